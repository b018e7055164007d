#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/battle/card_helpers.h"
#include "data/battle/force.h"
#include "data/battle/spell.h"
#include "data/fight_scene/fight_scene.h"
#include "data/fight_scene/force_fight.h"
#include "engine/core/math.h"

// What many cards do, so that each card class reads as its own rule. Every
// helper takes the battle it acts on and does nothing without one.

// ---- texts ----------------------------------------------------------------------

// The level a card's next-level text is built at: one above `level`, never
// past the last entry of the per-level tables.
int next_text_level(int level);

// ---- stats of one unit ----------------------------------------------------------

// attack += a, hp += h, max hp += h: plain additions, no cap, no heal.
void gain_stats(Force& unit, int ack, int hp);
void gain_attack(Force& unit, int ack);
// hp += h alone; hp may then stand above max hp.
void gain_hp(Force& unit, int hp);
// Raises the unit's holy-shield charges ("圣盾"), creating the tag when absent.
void add_shield_charges(Force& unit, int charges);

// ---- the board -------------------------------------------------------------------

// A unit standing on a slot of one side, with the stack the board table holds
// for it (the stack tells whether the slot still holds that very unit).
struct BoardUnit {
    int index = 0;
    int side = 0;
    std::shared_ptr<ForceFight> stack;
    std::shared_ptr<Force> unit;

    explicit operator bool() const { return unit != nullptr; }
};

// The unit on slot `index` of `side`, or an empty BoardUnit.
BoardUnit unit_on(const FightScene& fight, int side, int index);
// The units of `side` in the order their slots were filled.
std::vector<BoardUnit> board_units(const FightScene& fight, int side);
// Whether the slot still holds the very unit it held when listed.
bool still_on_board(const FightScene& fight, const BoardUnit& bu);
// The number of units standing on the side's board.
int unit_count(const FightScene& fight, int side);
// The board a targeted spell acts on: the player's when `is_my`, else the enemy's.
inline int board_side(bool is_my) {
    return is_my ? 1 : 2;
}
// The occupied slots of `side` in table order.
std::vector<int> occupied_slots(const FightScene& fight, int side);
// A unit of `side` drawn uniformly among its occupied slots (empty: none).
BoardUnit random_unit(const FightScene& fight, int side);

// The front unit of the row facing slot `index` of `acting_side`: the first
// occupied slot of that row on the opposing side, front first. Empty when the
// row holds none.
BoardUnit front_unit(const FightScene& fight, int acting_side, int index);

// A pass over the side's board: visits the units listed when it begins, in
// table order, and skips a slot emptied (or refilled) while it runs.
template <class Fn>
void pass_over_side(const FightScene& fight, int side, Fn&& fn) {
    for (const auto& bu : board_units(fight, side)) {
        if (still_on_board(fight, bu)) fn(bu);
    }
}
// gain_stats on every unit of `side` (a pass over the side), or only on those
// carrying `tag` when one is given.
void gain_stats_all(const FightScene& fight, int side, int ack, int hp, const std::string& tag = {});

// ---- hits ------------------------------------------------------------------------

// Starts the death check of the slot with the killer (or none); not waited for.
void start_death_check(int index, int side, const std::shared_ptr<BattleEntity>& killer);
// A loss without an attacker (sub_hp; a shield charge takes it whole; no
// hit-received hook), then the slot's death check with `killer`.
void direct_hit(const BoardUnit& target, int amount, const std::shared_ptr<BattleEntity>& killer);
// Damage with a source (take_hurt: the hit-received hook runs, a lethal hurt
// is resolved at once), then the slot's death check with `source`.
void hurt_unit(const BoardUnit& target, int amount, const std::shared_ptr<BattleEntity>& source);

// The hero of `side` takes `amount`, armor first. An amount below 0 counts
// as 0: a hit never heals or armours a hero.
void hit_hero(FightScene& fight, int side, int amount);
// The hero of `side` gains `amount` hp with no cap at its maximum. An amount
// below 0 counts as 0: a heal never turns into damage.
void raise_hero_hp(FightScene& fight, int side, int amount);

// The spell damage bonus of `side` now.
int spell_hurt_bonus(const FightScene& fight, int side);
// base + bonus, never below 0 (a bonus may well be negative).
int with_bonus(int base, int bonus);
// A spell's damage: `base` with the spell damage bonus of the caster's `side`.
int spell_damage(const FightScene& fight, int side, int base);
// A targeted spell's hit: a direct hit of spell_damage(base) on the unit of
// slot `index` of the board it was laid on; nothing on an empty slot.
void spell_hit_laid_unit(const FightScene& fight, int index, int side, bool is_my, int base,
                         const std::shared_ptr<BattleEntity>& spell);
// Spells cast so far in this battle by `side`.
int spells_cast(const FightScene& fight, int side);

// A loss of `amount` (direct_hit) on every unit of `side`, in table order;
// a slot emptied by an earlier hit of the sweep is passed over.
void direct_hit_all(const FightScene& fight, int side, int amount,
                    const std::shared_ptr<BattleEntity>& killer);
// A hurt of `amount` (hurt_unit) on every unit of `side`, the same way.
void hurt_all(const FightScene& fight, int side, int amount, const std::shared_ptr<BattleEntity>& source);

// ---- throws --------------------------------------------------------------------------

// A throw of `thrower` (slot `index` of `side`) at slot `target_index` of the
// opposing side: a projectile to that slot, then a direct hit of `amount` on
// its unit, or on the opposing hero when the slot is empty.
void throw_at_slot(FightScene& fight, const std::shared_ptr<Force>& thrower, int index, int side,
                   int target_index, int amount);
// A throw at the front unit of the opposing row; with none, a projectile to
// the opposing hero's hp bar and a hit on that hero.
void throw_at_front(FightScene& fight, const std::shared_ptr<Force>& thrower, int index, int side,
                    int amount);
// A projectile from slot `index` of `side` to a random opposing unit and a
// direct hit of `amount` on it from `source`; nothing when the opposing board
// is empty.
void shoot_random_enemy(const FightScene& fight, const std::shared_ptr<BattleEntity>& source, int index,
                        int side, int amount);

// ---- effects on screen ---------------------------------------------------------------

// The centre of slot `index` of `side` on screen, or none without a slot node.
bool slot_center(const FightScene& fight, int side, int index, fb::Vector2& out);
// The centre of the hp bar of the hero of `side`.
fb::Vector2 hero_hp_position(const FightScene& fight, int side);
// A projectile from slot `from_index` of `from_side` to slot `to_index` of
// `to_side`; played also while animations are skipped, never waited for.
void projectile_to_slot(const FightScene& fight, int from_side, int from_index, int to_side, int to_index);
// A projectile from a slot to the hp bar of the hero of `hero_side`.
void projectile_to_hero(const FightScene& fight, int from_side, int from_index, int hero_side);
// The burn effect on the given slots of `side`, only while animations are
// shown; not waited for.
void burn_slots(const std::vector<int>& slots, int side);
// The burn effect on every occupied slot of `side`.
void burn_side(const FightScene& fight, int side);

// ---- new cards and summons ---------------------------------------------------------------

// A fresh card of the class registered under `id`, at `level`; null when no
// such class is registered.
std::shared_ptr<Force> new_unit_card(const std::string& id, int level);
std::shared_ptr<Spell> new_spell_card(const std::string& id, int level);
// A token copy of the unit onto a random free slot of `side` (not waited for).
void summon_unit(const std::shared_ptr<Force>& unit, int side);
// The same summon, over once the token has entered and its entry effect
// (an attack with its animation) has ended: a spell's cast waits for it.
fb::Task<> summon_unit_async(std::shared_ptr<Force> unit, int side);

// ---- reactions ------------------------------------------------------------------------
//
// A heal or a hit may set off a reaction that heals or hits again (a plant
// striking back, a crystal hurting on a heal, an orc hurting on a heal). Every
// such reaction runs through run_reaction: it runs at once while the chain is
// shallow; past kReactionInlineDepth it waits in a queue that the chain's
// first reaction works off, so a long chain never grows the call stack. A
// chain that goes on past kReactionChainBudget reactions (units that heal
// each other back to full for ever) is cut off there.
constexpr int kReactionInlineDepth = 32;
constexpr int kReactionChainBudget = 4000;
void run_reaction(std::function<void()> fn);
// Whether the chain under way was cut off (for the tests).
bool reaction_chain_cut();

// The slot of this very unit: the player's board first, then the enemy's;
// empty when it stands on neither (or no battle is on).
BoardUnit board_slot_of(const FightScene& fight, const Force& unit);

// The heal of a unit that reacts to being healed: the plain heal, answering
// whether it counts for the reaction (a positive amount on a unit below its
// max hp). A unit at or above max hp is only cut back, with no reaction.
bool heal_that_counts(Force& unit, int amount);

// The units of `side` other than `unit`, in table order.
std::vector<BoardUnit> other_units(const FightScene& fight, int side, const Force& unit);
// One of `units` drawn uniformly (empty: none).
BoardUnit pick_unit(const std::vector<BoardUnit>& units);
// The units of `side` carrying `tag`, counted now.
int count_tagged(const FightScene& fight, int side, const std::string& tag);

// Two throws at the front unit of the opposing row (throw_at_front), the
// second looking at the row again after the first.
void throw_at_front_twice(FightScene& fight, const std::shared_ptr<Force>& thrower, int index, int side,
                          int amount);

// The spell damage bonus of `side` rises by `amount` (below 0: falls; it may
// end below 0, and the spells count a negative total as 0 damage).
void add_spell_hurt_bonus(FightScene& fight, int side, int amount);

// The strike back of a plant of `side` that was damaged: a projectile and a
// hurt of `amount` (then a death check) on a random opposing unit, or on the
// opposing hero when the opposing board is empty. Nothing when the plant
// stands on no slot of `side`.
void strike_back(FightScene& fight, const std::shared_ptr<Force>& plant, int side, int amount);
// For each unit of `side`, in table order: attack += ack, hp and max hp +=
// hp, then a hurt of `hurt` from `source` and, while the unit still stands,
// a second one. Each hurt's reaction runs before the pass moves on.
void gain_then_hurt_twice(const FightScene& fight, int side, int ack, int hp, int hurt,
                          const std::shared_ptr<Force>& source);
