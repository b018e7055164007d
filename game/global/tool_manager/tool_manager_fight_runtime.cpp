// Services the cards, treasures and board slots share while a battle runs.
#include <memory>

#include "data/Treasure/treasure_trigger.h"
#include "data/battle/card_helpers.h"
#include "data/battle/force.h"
#include "data/fight_scene/fight_scene.h"
#include "data/game_main_data/game_main_data.h"
#include "engine/core/random.h"
#include "global/tool_manager/tool_manager_battle.h"

// Lets card, treasure and slot code act on the current battle: extra runs of an effect, death
// checks, token summoning, whole attacks, and display refreshes. The functions look the battle up
// through current_fight when called and do nothing, or fall back to a plain answer, when there is
// none. Boards are addressed by side, 1 for the player and 2 for the enemy, and by slots 1 to 9.
// The work that takes time is written as coroutines, which hold their units by shared pointer
// across the waits. One stateless instance, built on first use, serves callers without a
// singleton.
ToolManagerBattle& battle_tools() {
    static ToolManagerBattle tools;
    return tools;
}

std::string ToolManagerBattle::fight_double_effect_name(const std::string& effect_type) {
    if (effect_type == "kill") return "击杀双倍";
    if (effect_type == "deathrattle") return "亡语双倍";
    if (effect_type == "turn_end") return "回合结束双倍";
    if (effect_type == "pre_attack") return "攻击前双倍";
    // An effect type without its own label still gets a tip, with the general wording.
    return "效果双倍";
}

namespace {

// The chance is a fraction: 0.25 succeeds when the draw falls below 0.25. Without a battle, or
// with a chance of zero or less, it fails before drawing, so no random number is used up.
bool roll_double(int side, const std::string& effect_type) {
    auto fight = current_fight();
    if (!fight) return false;
    const double chance = fight->get_double_chance(side, effect_type);
    if (chance <= 0.0) return false;
    return fb::random().randf() < chance;
}

}  // namespace

void ToolManagerBattle::try_double_force_effect(int side, const std::string& effect_type,
                                                const std::function<fb::Task<>()>& callback) {
    if (!callback || !roll_double(side, effect_type)) return;
    callback().detach();
    // Shown right after the repeat is started, which may still be running at this point.
    _show_fight_double_treasure_tips(side, effect_type);
}

// The effect type and the callback are taken by value so that the coroutine owns them; both are
// needed after it may have been suspended.
fb::Task<> ToolManagerBattle::try_double_force_effect_async(int side, std::string effect_type,
                                                            std::function<fb::Task<>()> callback) {
    if (!callback || !roll_double(side, effect_type)) co_return;
    co_await callback();
    _show_fight_double_treasure_tips(side, effect_type);
}

void ToolManagerBattle::_show_fight_double_treasure_tips(int side, const std::string& effect_type) {
    // The treasures searched below are the run's own, so a double rolled by the enemy side shows
    // no tip.
    if (side != 1) return;
    auto& services = battle_services();
    if (!services.treasure_tip_open()) return;
    auto run = current_run();
    if (!run || !run->treasure_trigger) return;
    const std::string tip = fight_double_effect_name(effect_type);
    for (const auto& [id, treasure] : run->treasure_trigger->all_treasure_dic) {
        // The roll used the side's chance as a whole, so it does not tell which treasure caused
        // it; each one that contributes to this effect type shows the tip.
        if (treasure && treasure->get_fight_double_chance(effect_type) > 0.0) treasure->show_trigger_tip(tip);
    }
}

// Finds the slot by the unit's identity, not by its id, so another copy of the same card is not
// mistaken for it. A unit with hp left, or one no longer on the board, ends the call without
// effect, which makes a repeated call harmless.
fb::Task<> ToolManagerBattle::try_resolve_force_death(std::shared_ptr<Force> force,
                                                      std::shared_ptr<BattleEntity> killer) {
    if (!force || force->get_hp() > 0) co_return;
    auto fight = current_fight();
    if (!fight) co_return;
    // The slot's check takes a stack, so the killer is wrapped in one with a count of 0. A null
    // killer is wrapped as well.
    auto wrapped = std::make_shared<ForceFight>(killer, 0);
    for (int side : {2, 1}) {
        for (const auto& [slot, ff] : fight->board_snapshot(side)) {
            if (!ff || ff->force != force) continue;
            if (auto cell = fight->cell(side, slot)) {
                if (co_await cell->check_die(wrapped)) cell->die();
            }
            // Ends the search at the slot that held the unit, so the loop is not resumed after the
            // wait, when the board may have changed.
            co_return;
        }
    }
}

// Goes by position and leaves the hp test to the slot, unlike try_resolve_force_death, which
// starts from a unit.
fb::Task<> ToolManagerBattle::check_die(int index, int power_type, std::shared_ptr<BattleEntity> skill) {
    auto fight = current_fight();
    if (!fight) co_return;
    auto cell = fight->cell(power_type, index);
    if (!cell) co_return;
    auto wrapped = std::make_shared<ForceFight>(std::move(skill), 0);
    if (co_await cell->check_die(wrapped)) cell->die();
}

void ToolManagerBattle::fight_summoning(const std::shared_ptr<Force>& force, int power_type) {
    if (!force) return;
    run_detached(force, fight_summoning_async(force, power_type));
}

fb::Task<> ToolManagerBattle::fight_summoning_async(std::shared_ptr<Force> force, int power_type) {
    if (!force) co_return;
    auto fight = current_fight();
    if (!fight) co_return;
    std::vector<int> free_slots;
    const auto& table = fight->fight_cell(power_type);
    for (int slot = 1; slot <= 9; ++slot) {
        if (table.contains(slot)) continue;
        // A unit laid there that waits to enter holds the slot too.
        if (auto cell = fight->cell(power_type, slot); cell && cell->has_pending_unit()) continue;
        free_slots.push_back(slot);
    }
    // With a full side nothing is summoned. The pick below is dereferenced directly and needs at
    // least one free slot.
    if (free_slots.empty()) co_return;
    const int slot = *fb::random().pick(free_slots);
    // Copying keeps the token's later damage and changes apart from the unit it was made from.
    auto token = deep_copy_record(force);
    if (!token) co_return;
    // The flag keeps the token out of the hero's losses when the player escapes.
    token->derivatives_flag = true;
    token->init_attribute();
    if (token->idel_img.empty()) token->setup_animation_imgs();
    auto stack = std::make_shared<ForceFight>(token, 1);
    if (auto cell = fight->cell(power_type, slot)) {
        auto entering = cell->add_force_fight(stack, power_type);
        co_await std::move(entering);
    }
}

fb::Task<> ToolManagerBattle::animated_carry_ack_async(int index, int power_type,
                                                       std::shared_ptr<Force> enemy, bool resolve_death) {
    auto fight = current_fight();
    if (!fight) co_return;
    auto cell = fight->cell(power_type, index);
    if (!cell) co_return;
    // Read before the attack, since the slot may be empty or hold another unit once the attack has
    // ended.
    auto attacker = cell->slot_force_fight() ? cell->slot_force_fight()->unit() : nullptr;
    std::shared_ptr<ForceFight> target;
    if (enemy) target = std::make_shared<ForceFight>(enemy, 0);
    auto attack = cell->ack(target);
    co_await std::move(attack);
    if (!resolve_death) co_return;
    // A unit left at 0 hp would otherwise stand until some later check: a
    // repeat of the attack would strike its corpse, a heal bring it back.
    auto resolving_attacker = try_resolve_force_death(attacker, enemy);
    co_await std::move(resolving_attacker);
    auto resolving_target = try_resolve_force_death(enemy, attacker);
    co_await std::move(resolving_target);
}

// Answers the unit standing on the board for this stack, matching either the stack itself or its
// unit. When there is no match or no battle, the stack's own unit is returned; null means the
// stack is missing or holds no unit.
std::shared_ptr<Force> ToolManagerBattle::get_force_from_fight_ff(const std::shared_ptr<ForceFight>& ff) {
    if (!ff || !ff->force) return nullptr;
    auto own = ff->unit();
    if (!own) return nullptr;
    auto fight = current_fight();
    if (!fight) return own;
    for (int side : {1, 2}) {
        for (const auto& [slot, entry] : fight->fight_cell(side)) {
            if (!entry) continue;
            if (entry == ff || entry->force == own) {
                if (auto u = entry->unit()) return u;
            }
        }
    }
    return own;
}

void ToolManagerBattle::refresh_all_force_hp_display() {
    auto fight = current_fight();
    if (!fight) return;
    for (int side : {1, 2}) {
        for (int slot = 1; slot <= 9; ++slot) {
            if (auto cell = fight->cell(side, slot)) cell->refresh_hp_display();
        }
    }
}

void ToolManagerBattle::refresh_force_hp_display(const std::shared_ptr<Force>& force) {
    if (!force) return;
    auto fight = current_fight();
    if (!fight) return;
    for (int side : {1, 2}) {
        for (const auto& [slot, entry] : fight->fight_cell(side)) {
            // Identity is compared here too, and the search stops after the first slot holding the
            // unit.
            if (entry && entry->force == force) {
                if (auto cell = fight->cell(side, slot)) cell->refresh_hp_display();
                return;
            }
        }
    }
}

void ToolManagerBattle::play_burn_on_fight_cells(const std::vector<int>& cell_indices, int power_type) {
    // The burn is purely visual, so it is dropped when animations are skipped, when the battle's
    // scene tree is gone, or when no animation service is set.
    if (fight_anim_skipped()) return;
    auto fight = current_fight();
    if (!fight || !fight->fight_tree.valid()) return;
    auto& services = battle_services();
    if (!services.run_animation) return;
    for (int index : cell_indices) {
        auto cell = fight->cell(power_type, index);
        if (!cell) continue;
        // The slot's position is shifted by BURN_CELL_CENTER to centre the effect: a slot at (300,
        // 200) plays it at (390, 290).
        services.run_animation(fight->fight_tree.lock(), BURN_ANIM_NAME,
                               cell->slot_global_position() + BURN_CELL_CENTER, BURN_ANIM_SCALE,
                               BURN_ANIM_DURATION);
    }
}
