#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/fight_scene/fight_cell_slot.h"
#include "data/fight_scene/force_fight.h"
#include "engine/core/archive.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ordered_map.h"
#include "engine/core/signal.h"
#include "engine/scene/node.h"

class Hero;
class TreasureTrigger;

// The state of one battle. Side 1 is the player ("my_"), side 2 the enemy ("you_").
class FightScene : public fb::Record {
  public:
    FB_CLASS_NAME(FightScene)

    using BoardTable = fb::OrderedMap<int, std::shared_ptr<ForceFight>>;
    using CellTable = fb::OrderedMap<int, std::weak_ptr<FightCellSlot>>;

    // With a number of 0 or more sets fight_no; -1 (a save being read) keeps the defaults.
    explicit FightScene(int fight_number = -1);

    int bount = 1;
    bool is_enemy_hero = false;
    // slot -> stack of the unit standing there, in the order the slots were filled
    BoardTable my_fight_cell;
    BoardTable you_fight_cell;
    // slot -> board slot of the open battle page (not saved)
    CellTable my_cell;
    CellTable you_cell;
    int max_my_energy = 2;
    int you_energy = 2;
    int max_you_energy = 2;
    std::vector<std::shared_ptr<ForceFight>> my_force;
    std::vector<std::shared_ptr<ForceFight>> you_force;
    int my_hp_at_start = 100;
    int fight_no = 0;
    fb::Ref<fb::Node> fight_tree;  // not saved
    fb::Vector2 my_hp_global_position;
    fb::Vector2 you_hp_global_position;
    std::shared_ptr<Hero> hero;
    std::shared_ptr<TreasureTrigger> you_treasure_trigger;
    int my_use_spell_num = 0;
    int you_use_spell_num = 0;
    int my_summoningl_num = 0;
    int you_summoningl_num = 0;
    fb::OrderedMap<std::string, int> my_die_id_and_num;
    fb::OrderedMap<std::string, int> my_use_spell_id_and_num;
    fb::OrderedMap<std::string, int> my_deploy_id_and_num;
    fb::OrderedMap<std::string, int> you_die_id_and_num;
    int my_spell_16 = 0;
    int you_spell_16 = 0;
    double my_battlecry_double_chance = 0.0;
    double my_deathrattle_double_chance = 0.0;
    double my_kill_double_chance = 0.0;
    double my_turn_end_double_chance = 0.0;
    double my_pre_attack_double_chance = 0.0;
    double you_battlecry_double_chance = 0.0;
    double you_deathrattle_double_chance = 0.0;
    double you_kill_double_chance = 0.0;
    double you_turn_end_double_chance = 0.0;
    double you_pre_attack_double_chance = 0.0;

    // ---- notified fields (every assignment notifies)
    int get_my_energy() const { return my_energy_; }
    void set_my_energy(int v);
    int get_my_hp() const { return my_hp_; }
    void set_my_hp(int v);
    int get_my_max_hp() const { return my_max_hp_; }
    void set_my_max_hp(int v);
    int get_my_armor() const { return my_armor_; }
    void set_my_armor(int v);
    int get_you_hp() const { return you_hp_; }
    void set_you_hp(int v);
    int get_you_max_hp() const { return you_max_hp_; }
    void set_you_max_hp(int v);
    int get_you_armor() const { return you_armor_; }
    void set_you_armor(int v);
    int get_my_spell_hurt_buff() const { return my_spell_hurt_buff_; }
    void set_my_spell_hurt_buff(int v);
    int get_you_spell_hurt_buff() const { return you_spell_hurt_buff_; }
    void set_you_spell_hurt_buff(int v);

    fb::Signal<> update_my_energy;
    fb::Signal<> update_my_hp;
    fb::Signal<> update_you_hp;
    fb::Signal<> update_my_armor;
    fb::Signal<> update_you_armor;
    fb::Signal<> update_my_spell_hurt_buff;
    fb::Signal<> update_you_spell_hurt_buff;

    // ---- operations
    // Damage to the player's hero, armor first; hp has no floor.
    void sub_my_hp(int change);
    // Damage to the enemy hero, armor first; hp not below 0.
    void sub_you_hp(int change);
    // Damage to the hero of `side`.
    void sub_side_hp(int side, int change);
    void apply_treasure_double_chances(const std::shared_ptr<TreasureTrigger>& my_trigger,
                                       const std::shared_ptr<TreasureTrigger>& you_trigger);
    double get_double_chance(int side, const std::string& effect_type) const;

    // ---- helpers for the rules
    BoardTable& fight_cell(int side) { return side == 1 ? my_fight_cell : you_fight_cell; }
    const BoardTable& fight_cell(int side) const { return side == 1 ? my_fight_cell : you_fight_cell; }
    std::vector<std::shared_ptr<ForceFight>>& hand(int side) { return side == 1 ? my_force : you_force; }
    // The live board slot `index` of `side`, or null (no page open, or gone).
    std::shared_ptr<FightCellSlot> cell(int side, int index) const;
    // The unit standing on slot `index` of `side` (in the board table), or null.
    std::shared_ptr<Force> unit_at(int side, int index) const;
    // A copy of the side's board table, walked by passes over the board: a
    // slot emptied meanwhile shows up as unit_on(...) != the listed unit.
    std::vector<std::pair<int, std::shared_ptr<ForceFight>>> board_snapshot(int side) const;
    // Whether the stack still stands on slot `index` of `side`.
    bool still_on_board(int side, int index, const std::shared_ptr<ForceFight>& stack) const;
    // The units of `side` in table order.
    std::vector<std::shared_ptr<Force>> units(int side) const;

    void serialize(fb::Archive& ar) override;

  private:
    int my_energy_ = 2;
    int my_hp_ = 100;
    int my_max_hp_ = 100;
    int my_armor_ = 0;
    int you_hp_ = 100;
    int you_max_hp_ = 100;
    int you_armor_ = 0;
    int my_spell_hurt_buff_ = 0;
    int you_spell_hurt_buff_ = 0;
};
