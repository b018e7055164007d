/*
 * Moves units through one board slot without drawing: entry, attack, death check and clearing. A
 * unit arrives either by add_force_fight or by lay_pending followed by place, and both ways end in
 * run_entry, which puts the slot's own stack into the fight's board table. The slot and the table
 * therefore share one stack object, and comparing those pointers tells whether a unit is still the
 * one that entered. On death check_die takes the unit out of the table and runs its effects; die()
 * then empties the slot.
 */
#include "fake_fight_cell.h"

#include "data/Treasure/treasure_trigger.h"
#include "data/battle/card_helpers.h"
#include "data/game_main_data/game_main_data.h"
#include "global/tool_manager/tool_manager_battle.h"

// The battle is held weakly and locked where it is used, so a slot does not keep it alive. The
// slot starts with an empty stack rather than a null one.
FakeFightCell::FakeFightCell(std::weak_ptr<FightScene> fight, int index, int side)
    : fight_(std::move(fight)), index_(index), side_(side), stack_(std::make_shared<ForceFight>()) {}

// The copy is shown but not yet in the board table, so effects that search the board do not find
// it before place().
void FakeFightCell::lay_pending(const std::shared_ptr<ForceFight>& hand_stack) {
    stack_ = deep_copy_record(hand_stack);
    if (auto u = stack_->unit()) u->fight_flag = true;
    pending_ = true;
}

// Takes no reference to the slot itself: both callers hold one across the await.
fb::Task<> FakeFightCell::run_entry(std::shared_ptr<ForceFight> stack, int side, bool from_hand) {
    auto fight = fight_.lock();
    auto unit = stack->unit();
    if (!fight || !unit) co_return;
    auto& table = fight->fight_cell(side);
    // A stack already standing at this index is dropped without a death.
    table.erase(index_);
    // Registered before the battlecry, so that the entry effects find the unit on the board.
    table.set(index_, stack);
    const int index = index_;
    co_await unit->battlecry(index, side);
    // With animations skipped the battlecry runs once and no second one is tried.
    if (!fight_anim_skipped()) {
        // (the task is made first: the compiler mishandles temporaries of a co_await expression)
        std::function<fb::Task<>()> again = [unit, index, side] { return unit->battlecry(index, side); };
        auto doubled = battle_tools().try_double_force_effect_async(side, "battlecry", again);
        co_await std::move(doubled);
    }
    auto run = current_run();
    if (side == 1) {
        // Deployments count only units the player placed from the hand; the summoning counter
        // below also counts those that came through add_force_fight.
        if (from_hand) fight->my_deploy_id_and_num[unit->id] += 1;
        if (run && run->treasure_trigger) run->treasure_trigger->my_force_battlecry(unit, 1);
        if (fight->you_treasure_trigger) fight->you_treasure_trigger->you_force_battlecry(unit, 1);
        fight->my_summoningl_num += 1;
    } else {
        if (run && run->treasure_trigger) run->treasure_trigger->you_force_battlecry(unit, 2);
        if (fight->you_treasure_trigger) fight->you_treasure_trigger->my_force_battlecry(unit, 2);
        fight->you_summoningl_num += 1;
    }
    refresh_hp_display();
}

// Works on a deep copy, so the caller's card stays unchanged. Answers false when there is no card
// or the unit is refused.
fb::Task<bool> FakeFightCell::add_force_fight(std::shared_ptr<ForceFight> stack, int side) {
    auto keep = self();
    if (!stack || !stack->force) co_return false;
    if (stack->unit()) {
        auto copy = deep_copy_record(stack);
        auto unit = copy->unit();
        bool valid;
        if (unit->derivatives_flag) {
            valid = unit->max_hp > 0 || unit->get_hp() > 0 || unit->get_ack() > 0;
            // A derivative whose stats are all zero but which has an attack table is first filled
            // from its tables, and is refused only if it still has nothing.
            if (!valid && !unit->ack_num.empty()) {
                unit->init_attribute();
                valid = unit->max_hp > 0 || unit->get_hp() > 0 || unit->get_ack() > 0;
            }
        } else {
            valid = !unit->id.empty() || unit->costs > 0 || !unit->ack_num.empty();
        }
        if (!valid) co_return false;
        if (unit->idel_img.empty()) unit->setup_animation_imgs();
        unit->fight_flag = true;
        // The slot takes over the side of the call, which the death check and the attack use
        // later.
        side_ = side;
        stack_ = copy;
        pending_ = false;
        co_await run_entry(copy, side, false);
        co_return true;
    }
    // A spell is only stored as a chip here; it is not cast and the slot's unit stays.
    if (auto spell = stack->spell()) {
        chips.push_back(deep_copy_record(spell));
        co_return true;
    }
    co_return false;
}

fb::Task<> FakeFightCell::place() {
    auto keep = self();
    if (!pending_) co_return;
    // Cleared before the await, so a second place() during the entry does nothing.
    pending_ = false;
    co_await run_entry(stack_, 1, true);
}

// Answers true when the slot still shows a unit at 0 hp and should be cleared, false when nothing
// died or another unit has moved in.
fb::Task<bool> FakeFightCell::check_die(std::shared_ptr<ForceFight> killer) {
    auto keep = self();
    auto fight = fight_.lock();
    auto victim_stack = stack_;
    auto victim = victim_stack ? victim_stack->unit() : nullptr;
    if (!fight || !victim) co_return false;
    // Copied because a unit entering during the death effects can change side_.
    const int side = side_;
    const int index = index_;
    // A slot whose unit already left the board table has had its death resolved.
    if (!fight->still_on_board(side, index, victim_stack)) co_return false;
    // A unit healed above 0 before the check survives.
    if (victim->get_hp() > 0) co_return false;
    if (killer && killer->force) {
        if (auto killer_unit = killer->unit()) {
            // A killer unit reacts only while it is alive itself; a killer that is no unit always
            // does. Neither reaction is awaited.
            if (killer_unit->get_hp() > 0) {
                run_detached(killer_unit, killer_unit->kill(victim, side));
                battle_tools().try_double_force_effect(other_side(side), "kill", [killer_unit, victim, side] {
                    return keep_alive(killer_unit, killer_unit->kill(victim, side));
                });
            }
        } else {
            run_detached(killer->force, killer->force->kill(victim, side));
        }
    }
    // Derivatives leave no trace in the death records.
    if (!victim->derivatives_flag) {
        auto& deaths = side == 1 ? fight->my_die_id_and_num : fight->you_die_id_and_num;
        deaths[victim->id] += 1;
    }
    // Erased before the deathrattle, so a nested check on this slot stops at still_on_board and
    // the death is not run twice.
    fight->fight_cell(side).erase(index);
    dead_stack_ = victim_stack;
    co_await victim->die(index, side);
    std::function<fb::Task<>()> again = [victim, index, side] { return victim->die(index, side); };
    auto doubled = battle_tools().try_double_force_effect_async(side, "deathrattle", again);
    co_await std::move(doubled);
    auto shown = stack_ ? stack_->unit() : nullptr;
    co_return shown && shown->get_hp() <= 0;
}

void FakeFightCell::die() {
    // A unit that entered this slot after the death stays.
    if (stack_ && stack_->force && dead_stack_ && stack_ != dead_stack_) return;
    if (auto fight = fight_.lock()) {
        // The table may already hold another stack at this index, and that one must stay.
        if (fight->fight_cell(side_).get(index_) == stack_) fight->fight_cell(side_).erase(index_);
    }
    const bool had_card = stack_ && stack_->force;
    // Empties the shared stack too, so other holders of it no longer find a card in it.
    if (stack_) stack_->force = nullptr;
    stack_ = std::make_shared<ForceFight>();
    dead_stack_ = nullptr;
    pending_ = false;
    refresh_hp_display();
    if (had_card) ++death_marks;
}

// A null or empty target is passed on as null, which carry_ack turns into an attack on the
// opposing hero or, when piercing, on the row.
fb::Task<int> FakeFightCell::ack(std::shared_ptr<ForceFight> target) {
    auto keep = self();
    auto unit = stack_ ? stack_->unit() : nullptr;
    if (!unit) co_return 0;
    std::shared_ptr<Force> target_unit;
    if (target && target->force) target_unit = battle_tools().get_force_from_fight_ff(target);
    unit->carry_ack(target_unit, index_, side_);
    if (target_unit) battle_tools().refresh_force_hp_display(target_unit);
    co_return 0;
}
