#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/battle_entity.h"
#include "engine/core/signal.h"

// A unit card. Its stats come from per-level tables of 11 entries (index =
// level, entry 0 unused) that the class fills in its constructor; a token
// made by a spell may have no tables and keeps the stats written into it.
class Force : public BattleEntity {
  public:
    FB_CLASS_NAME(Force)

    std::vector<int> ack_num;  // not saved
    std::vector<int> hp_num;   // not saved

    int base_ack = 0;
    int max_hp = 0;
    int base_hp = 0;
    bool derivatives_flag = false;
    std::string head_img;
    std::string back_img;
    std::string ack_img;
    std::string idel_img;
    bool fight_flag = false;

    // hp changed: new less old.
    fb::Signal<int> update_hp;
    // attack assigned.
    fb::Signal<> update_ack;
    // a heal raised hp by this much.
    fb::Signal<int> healed;

    void serialize(fb::Archive& ar) override;

    // Attack: every assignment stores max(0, v) and sends update_ack.
    int get_ack() const { return ack_; }
    void set_ack(int v);
    // hp: an assignment of a different value sends update_hp(new - old).
    int get_hp() const { return hp_; }
    void set_hp(int v);

    bool has_tables() const { return !ack_num.empty() || !hp_num.empty(); }
    int table_ack() const { return level_table_value(ack_num, level); }
    int table_hp() const { return level_table_value(hp_num, level); }

    bool can_ack() const override;
    // The animation folder name (the card's name, with its one renaming).
    std::string animation_name() const;
    void setup_animation_imgs();
    void init_attribute();

    // The attack of this unit from slot `index` of `side` on `target` (null:
    // the opposing hero).
    void carry_ack(std::shared_ptr<Force> target, int index, int side);
    // Healing up to max_hp; card classes that react to a heal override it.
    virtual void add_hp(int change);
    // Damage without an attacker; returns the damage taken.
    int sub_hp(int change, bool schedule_death = true);
    // Damage from `source` (a card or null) to this unit of `side`; returns the damage taken.
    int take_hurt(int change, int side, std::shared_ptr<BattleEntity> source = nullptr,
                  bool resolve_death = true);

    // Holy-shield charges and cold stacks, for the cards that add them.
    void add_shield(int charges);
    void add_cold(int stacks);

    fb::Task<> battlecry(int index, int side) override;
    fb::Task<> bount_end(int index, int side) override;

  private:
    int ack_ = 0;
    int hp_ = 0;
};
