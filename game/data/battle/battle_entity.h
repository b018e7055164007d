#pragma once

#include <memory>
#include <string>

#include "data/battle/card_helpers.h"
#include "engine/core/archive.h"
#include "engine/core/ordered_map.h"
#include "engine/core/task.h"

class Force;

// Any card: a unit (Force) or a spell (Spell). The record is saved whole with
// the run; card classes set their identity and tables in the constructor.
//
// Hooks are coroutines. The caller either waits for a hook (co_await) or lets
// it run on by itself (it runs at once up to its first suspension). Hook
// parameters are taken by value, so a suspended hook still holds them.
class BattleEntity : public fb::Record {
  public:
    FB_CLASS_NAME(BattleEntity)

    std::string id;
    std::string name;
    std::string desc;
    std::string next_desc;
    int costs = 0;
    int type = 0;  // 1 spell, 0 unit
    int level = 1;
    fb::OrderedMap<std::string, int> entry;  // tags
    int now_exp = 0;
    int max_exp = 10;
    bool un_lock = false;
    int max_level = 10;

    void serialize(fb::Archive& ar) override;

    // ---- texts, levels and prices
    virtual std::string get_desc();
    virtual std::string get_next_desc();
    void add_exp(int change);
    int get_effective_max_level() const;
    int get_buy_consumption() const;
    int get_up_level_consumption() const;
    virtual bool can_ack() const { return false; }
    bool is_spell() const { return type == 1; }

    bool has_entry(const std::string& tag) const { return entry.contains(tag); }
    int entry_value(const std::string& tag) const { return entry.get(tag, 0); }

    // ---- hooks (the bases do nothing unless said)
    // Entry onto the board; waited for. Force: stats from the tables and the run bonus.
    virtual fb::Task<> battlecry(int index, int side);
    // Before the pair of attacks; waited for. `target` is the opposing front unit or null.
    virtual fb::Task<> ack_start(int index, std::shared_ptr<Force> target, int side);
    // A hit removed hp or spent a shield charge; not waited for. `attacker` is null
    // for damage from a spell, a treasure, cold or nothing.
    virtual fb::Task<> received_ack(std::shared_ptr<Force> attacker, int side);
    // End of the attack phase; waited for. Force: cold upkeep.
    virtual fb::Task<> bount_end(int index, int side);
    // This card killed `victim` (of `victim_side`); not waited for.
    virtual fb::Task<> kill(std::shared_ptr<Force> victim, int victim_side);
    // Death, after the death was counted and the slot left the board table; waited for.
    virtual fb::Task<> die(int index, int side);
    // A spell of `side` was cast from slot `index`; not waited for.
    virtual fb::Task<> use_spell(int index, int side);
};
