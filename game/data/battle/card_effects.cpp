/*
 * Carries out the effects that card classes share: stat changes, board queries, hits, throws,
 * summons and reaction chains. Board queries return BoardUnit snapshots that own their stack and
 * unit, and passes recheck each snapshot because an earlier step may have changed the slot. Hits
 * change hp at once and then start a death check that nobody waits for. Projectiles are purely
 * visual, so damage never depends on one being shown. Reactions share one static chain state that
 * limits both nesting and total length.
 */
#include "data/battle/card_effects.h"

#include <algorithm>
#include <deque>

#include "engine/core/random.h"
#include "global/ItemManager/card_factory.h"
#include "global/tool_manager/tool_manager_battle.h"

namespace {

// Offset from a slot's global position to the point where projectiles start and land.
const fb::Vector2 kCellCenter{90.0f, 90.0f};
constexpr double kProjectileScale = 0.7;
constexpr double kProjectileSpeed = 0.25;

}  // namespace

int next_text_level(int level) {
    // At the top level the clamp returns that same level, so the next-level text repeats the
    // current one.
    return clamp_card_level(level + 1);
}

void gain_stats(Force& unit, int ack, int hp) {
    unit.set_ack(unit.get_ack() + ack);
    unit.set_hp(unit.get_hp() + hp);
    // Max hp must rise too, or a later heal would cut the gain back. A unit at 50 of 50 gaining 20
    // ends at 70 of 70, whereas gain_hp would leave it at 70 of 50.
    unit.max_hp += hp;
}

void gain_attack(Force& unit, int ack) {
    unit.set_ack(unit.get_ack() + ack);
}

void gain_hp(Force& unit, int hp) {
    unit.set_hp(unit.get_hp() + hp);
}

void add_shield_charges(Force& unit, int charges) {
    // Stops a zero or negative count from creating the tag or lowering existing charges.
    if (charges <= 0) return;
    unit.entry.set("圣盾", unit.entry_value("圣盾") + charges);
}

BoardUnit unit_on(const FightScene& fight, int side, int index) {
    const auto& table = fight.fight_cell(side);
    auto it = table.find(index);
    // A slot may be absent from the table, hold a null stack, or hold a stack without a unit; all
    // three give the empty result that callers test as false.
    if (it == table.end() || !it->second) return {};
    auto unit = it->second->unit();
    if (!unit) return {};
    return BoardUnit{index, side, it->second, unit};
}

// The list is a copy holding shared pointers, so callers may loop over it while hits or summons
// change the live table.
std::vector<BoardUnit> board_units(const FightScene& fight, int side) {
    std::vector<BoardUnit> out;
    for (const auto& [index, stack] : fight.fight_cell(side)) {
        if (!stack) continue;
        if (auto unit = stack->unit()) out.push_back(BoardUnit{index, side, stack, unit});
    }
    return out;
}

bool still_on_board(const FightScene& fight, const BoardUnit& bu) {
    if (!bu) return false;
    const auto& table = fight.fight_cell(bu.side);
    auto it = table.find(bu.index);
    // Both pointers must match: a new stack on the slot and the same stack holding another unit
    // each count as a different occupant.
    return it != table.end() && it->second == bu.stack && it->second->force == bu.unit;
}

int unit_count(const FightScene& fight, int side) {
    return static_cast<int>(board_units(fight, side).size());
}

std::vector<int> occupied_slots(const FightScene& fight, int side) {
    std::vector<int> out;
    for (const auto& bu : board_units(fight, side)) out.push_back(bu.index);
    return out;
}

BoardUnit random_unit(const FightScene& fight, int side) {
    auto units = board_units(fight, side);
    auto i = fb::random().pick_index(units.size());
    // A negative index means there was nothing to draw; it must be caught before the cast to
    // size_t, which would turn it into a huge number.
    if (i < 0) return {};
    return units[static_cast<std::size_t>(i)];
}

BoardUnit front_unit(const FightScene& fight, int acting_side, int index) {
    const int opposing = other_side(acting_side);
    // Only the row matching the acting slot is searched. Units in other rows do not count, so
    // throw_at_front can reach the hero while the opposing board is still occupied.
    for (int slot : row_order_of_side(opposing, slot_row(index))) {
        if (auto bu = unit_on(fight, opposing, slot)) return bu;
    }
    return {};
}

void gain_stats_all(const FightScene& fight, int side, int ack, int hp, const std::string& tag) {
    pass_over_side(fight, side, [&](const BoardUnit& bu) {
        if (tag.empty() || bu.unit->has_entry(tag)) gain_stats(*bu.unit, ack, hp);
    });
}

void start_death_check(int index, int side, const std::shared_ptr<BattleEntity>& killer) {
    // Detached, so callers continue without knowing whether the slot has been cleared yet; a pass
    // over the board therefore tests still_on_board before each visit.
    run_detached(killer, battle_tools().check_die(index, side, killer));
}

void direct_hit(const BoardUnit& target, int amount, const std::shared_ptr<BattleEntity>& killer) {
    if (!target) return;
    // The loss comes before the check is started, so the check sees the lowered hp.
    target.unit->sub_hp(amount);
    start_death_check(target.index, target.side, killer);
}

void hurt_unit(const BoardUnit& target, int amount, const std::shared_ptr<BattleEntity>& source) {
    if (!target) return;
    target.unit->take_hurt(amount, target.side, source);
    start_death_check(target.index, target.side, source);
}

void direct_hit_all(const FightScene& fight, int side, int amount,
                    const std::shared_ptr<BattleEntity>& killer) {
    pass_over_side(fight, side, [&](const BoardUnit& bu) { direct_hit(bu, amount, killer); });
}

void hurt_all(const FightScene& fight, int side, int amount, const std::shared_ptr<BattleEntity>& source) {
    pass_over_side(fight, side, [&](const BoardUnit& bu) { hurt_unit(bu, amount, source); });
}

void hit_hero(FightScene& fight, int side, int amount) {
    fight.sub_side_hp(side, std::max(0, amount));
}

void raise_hero_hp(FightScene& fight, int side, int amount) {
    const int gain = std::max(0, amount);
    if (side == 1) {
        fight.set_my_hp(fight.get_my_hp() + gain);
    } else {
        fight.set_you_hp(fight.get_you_hp() + gain);
    }
}

int spell_hurt_bonus(const FightScene& fight, int side) {
    return side == 1 ? fight.get_my_spell_hurt_buff() : fight.get_you_spell_hurt_buff();
}

int with_bonus(int base, int bonus) {
    // A base of 30 with a bonus of -50 gives 0, not -20, so a spell cannot turn into a heal.
    return std::max(0, base + bonus);
}

int spell_damage(const FightScene& fight, int side, int base) {
    return with_bonus(base, spell_hurt_bonus(fight, side));
}

void spell_hit_laid_unit(const FightScene& fight, int index, int side, bool is_my, int base,
                         const std::shared_ptr<BattleEntity>& spell) {
    // The two side arguments differ in role: is_my picks the board that is hit, while side picks
    // whose bonus counts. A spell of side 1 laid with is_my false hits board 2 with side 1's
    // bonus.
    auto target = unit_on(fight, board_side(is_my), index);
    if (!target) return;
    direct_hit(target, spell_damage(fight, side, base), spell);
}

int spells_cast(const FightScene& fight, int side) {
    return side == 1 ? fight.my_use_spell_num : fight.you_use_spell_num;
}

bool slot_center(const FightScene& fight, int side, int index, fb::Vector2& out) {
    auto cell = fight.cell(side, index);
    // On failure out is left untouched, so callers must test the result before using it.
    if (!cell) return false;
    out = cell->slot_global_position() + kCellCenter;
    return true;
}

fb::Vector2 hero_hp_position(const FightScene& fight, int side) {
    return side == 1 ? fight.my_hp_global_position : fight.you_hp_global_position;
}

namespace {

void launch_projectile(const FightScene& fight, fb::Vector2 from, fb::Vector2 to) {
    auto& services = battle_services();
    // The hook is optional; without it the projectile is dropped, and the callers still apply
    // their damage.
    if (!services.yuan_cheng_play) return;
    services.yuan_cheng_play(fight.fight_tree.lock(), from, to, kProjectileScale, kProjectileSpeed);
}

}  // namespace

void projectile_to_slot(const FightScene& fight, int from_side, int from_index, int to_side, int to_index) {
    fb::Vector2 from, to;
    // Both ends need a slot node; if either is missing, only the visual is lost.
    if (!slot_center(fight, from_side, from_index, from) || !slot_center(fight, to_side, to_index, to))
        return;
    launch_projectile(fight, from, to);
}

void projectile_to_hero(const FightScene& fight, int from_side, int from_index, int hero_side) {
    fb::Vector2 from;
    if (!slot_center(fight, from_side, from_index, from)) return;
    launch_projectile(fight, from, hero_hp_position(fight, hero_side));
}

void throw_at_slot(FightScene& fight, const std::shared_ptr<Force>& thrower, int index, int side,
                   int target_index, int amount) {
    const int opposing = other_side(side);
    projectile_to_slot(fight, side, index, opposing, target_index);
    // The hit lands in this same call and does not wait for the projectile to arrive.
    if (auto target = unit_on(fight, opposing, target_index)) {
        direct_hit(target, amount, thrower);
    } else {
        hit_hero(fight, opposing, amount);
    }
}

void throw_at_front(FightScene& fight, const std::shared_ptr<Force>& thrower, int index, int side,
                    int amount) {
    const int opposing = other_side(side);
    // The target is found first because it decides both where the projectile flies and who takes
    // the hit.
    if (auto target = front_unit(fight, side, index)) {
        projectile_to_slot(fight, side, index, opposing, target.index);
        direct_hit(target, amount, thrower);
    } else {
        projectile_to_hero(fight, side, index, opposing);
        hit_hero(fight, opposing, amount);
    }
}

void shoot_random_enemy(const FightScene& fight, const std::shared_ptr<BattleEntity>& source, int index,
                        int side, int amount) {
    const int opposing = other_side(side);
    auto target = random_unit(fight, opposing);
    if (!target) return;
    projectile_to_slot(fight, side, index, opposing, target.index);
    direct_hit(target, amount, source);
}

void burn_slots(const std::vector<int>& slots, int side) {
    if (fight_anim_skipped() || slots.empty()) return;
    battle_tools().play_burn_on_fight_cells(slots, side);
}

void burn_side(const FightScene& fight, int side) {
    burn_slots(occupied_slots(fight, side), side);
}

std::shared_ptr<Force> new_unit_card(const std::string& id, int level) {
    for (auto& entry : card_factory::units()) {
        // An entry with the right id but no maker is passed over and the search goes on.
        if (entry.id != id || !entry.make) continue;
        auto card = entry.make().card;
        // The maker may yield no card, in which case null is returned just as for an unknown id.
        if (card) card->level = level;
        return card;
    }
    return nullptr;
}

std::shared_ptr<Spell> new_spell_card(const std::string& id, int level) {
    for (auto& entry : card_factory::spells()) {
        if (entry.id != id || !entry.make) continue;
        auto card = entry.make().card;
        if (card) card->level = level;
        return card;
    }
    return nullptr;
}

void summon_unit(const std::shared_ptr<Force>& unit, int side) {
    if (unit) battle_tools().fight_summoning(unit, side);
}

// The unit is taken by value so the coroutine frame owns it until the summon ends; a reference
// could dangle once the caller moves on.
fb::Task<> summon_unit_async(std::shared_ptr<Force> unit, int side) {
    if (!unit) co_return;
    auto summoning = battle_tools().fight_summoning_async(unit, side);
    co_await std::move(summoning);
}

namespace {

// Bookkeeping of one reaction chain: depth is the number of reactions nested on the call stack,
// steps counts those requested since the chain began, and waiting holds those postponed for being
// too deep.
struct ReactionChain {
    int depth = 0;
    int steps = 0;
    bool cut = false;
    std::deque<std::function<void()>> waiting;
};

ReactionChain& reaction_chain() {
    // One state serves every caller and has no lock, so reactions must all be run from the same
    // thread.
    static ReactionChain chain;
    return chain;
}

}  // namespace

void run_reaction(std::function<void()> fn) {
    if (!fn) return;
    auto& chain = reaction_chain();
    // Depth 0 marks a new chain. Resetting here, not at the end, leaves the cut flag readable
    // through reaction_chain_cut after the chain is over.
    if (chain.depth == 0) {
        chain.steps = 0;
        chain.cut = false;
    }
    // Postponed reactions are counted when they are queued, not again when they run. With a budget
    // of 4000, request 4001 is the first one dropped, and the warning is logged once per chain.
    if (++chain.steps > kReactionChainBudget) {
        if (!chain.cut) fb::log::warning("连锁反应过长，已中止");
        chain.cut = true;
        return;
    }
    // Depths 0 to 31 run at once; a request made at depth 32 is queued, so the call stack stops
    // growing there.
    if (chain.depth >= kReactionInlineDepth) {
        chain.waiting.push_back(std::move(fn));
        return;
    }
    const bool first = chain.depth == 0;
    ++chain.depth;
    fn();
    // Only the outermost call drains the queue. Depth stays at 1 meanwhile, so queued reactions
    // and whatever they set off belong to the same chain and budget, and can nest again from a
    // shallow stack.
    if (first) {
        while (!chain.waiting.empty()) {
            // Moved out before the pop destroys the element. Running it may append more work,
            // which the loop condition picks up.
            auto next = std::move(chain.waiting.front());
            chain.waiting.pop_front();
            next();
        }
    }
    --chain.depth;
}

bool reaction_chain_cut() {
    return reaction_chain().cut;
}

BoardUnit board_slot_of(const FightScene& fight, const Force& unit) {
    for (int side : {1, 2}) {
        for (const auto& bu : board_units(fight, side)) {
            if (bu.unit.get() == &unit) return bu;
        }
    }
    return {};
}

bool heal_that_counts(Force& unit, int amount) {
    // Decided before the heal, since add_hp changes the hp being compared.
    const bool counts = amount > 0 && unit.get_hp() < unit.max_hp;
    // The qualified call goes straight to the base heal, so a card whose own add_hp uses this
    // helper does not enter itself again.
    unit.Force::add_hp(amount);
    return counts;
}

std::vector<BoardUnit> other_units(const FightScene& fight, int side, const Force& unit) {
    std::vector<BoardUnit> out;
    for (auto& bu : board_units(fight, side)) {
        if (bu.unit.get() != &unit) out.push_back(bu);
    }
    return out;
}

BoardUnit pick_unit(const std::vector<BoardUnit>& units) {
    auto i = fb::random().pick_index(units.size());
    if (i < 0) return {};
    return units[static_cast<std::size_t>(i)];
}

int count_tagged(const FightScene& fight, int side, const std::string& tag) {
    int n = 0;
    for (const auto& bu : board_units(fight, side)) {
        if (bu.unit->has_entry(tag)) ++n;
    }
    return n;
}

void throw_at_front_twice(FightScene& fight, const std::shared_ptr<Force>& thrower, int index, int side,
                          int amount) {
    for (int i = 0; i < 2; ++i) throw_at_front(fight, thrower, index, side, amount);
}

void add_spell_hurt_bonus(FightScene& fight, int side, int amount) {
    if (side == 1) {
        fight.set_my_spell_hurt_buff(fight.get_my_spell_hurt_buff() + amount);
    } else {
        fight.set_you_spell_hurt_buff(fight.get_you_spell_hurt_buff() + amount);
    }
}

void strike_back(FightScene& fight, const std::shared_ptr<Force>& plant, int side, int amount) {
    if (!plant) return;
    BoardUnit me;
    // The plant's slot is looked up now because the projectile needs its present position; a plant
    // no longer on this side leaves me empty and strikes nobody.
    for (const auto& bu : board_units(fight, side)) {
        if (bu.unit == plant) me = bu;
    }
    if (!me) return;
    const int opposing = other_side(side);
    if (auto victim = random_unit(fight, opposing)) {
        projectile_to_slot(fight, side, me.index, opposing, victim.index);
        // A hurt, not a direct hit, so the victim's own hit-received hook runs and may carry the
        // chain on.
        hurt_unit(victim, amount, plant);
    } else {
        projectile_to_hero(fight, side, me.index, opposing);
        hit_hero(fight, opposing, amount);
    }
}

void gain_then_hurt_twice(const FightScene& fight, int side, int ack, int hp, int hurt,
                          const std::shared_ptr<Force>& source) {
    pass_over_side(fight, side, [&](const BoardUnit& bu) {
        gain_stats(*bu.unit, ack, hp);
        bu.unit->take_hurt(hurt, side, source);
        // The first hurt can remove the unit. An unshielded unit at 20 hp that gains 10 and is
        // hurt for 15 twice goes 30, 15, 0; hurt for 30, it falls at once and the second hurt is
        // skipped.
        if (still_on_board(fight, bu)) bu.unit->take_hurt(hurt, side, source);
    });
}
