/*
 * Keeps the state of one battle and the operations that act on it directly: damage through armor,
 * double chances taken from treasures, and board lookups. Each side has two tables keyed by slot
 * number: one holds the stacks and is saved, the other points weakly at the slots of the open page
 * and is not. A pass over a board that may change meanwhile can walk board_snapshot and ask
 * still_on_board before acting on an entry.
 */
#include "data/fight_scene/fight_scene.h"

#include <algorithm>

#include "data/Treasure/treasure_trigger.h"
#include "data/battle/force.h"
#include "data/game_main_data/hero.h"

FB_REGISTER_RECORD(FightScene);

// The enemy's trigger is created at once, so it is present even when no fight number is given.
FightScene::FightScene(int fight_number) : you_treasure_trigger(std::make_shared<TreasureTrigger>()) {
    if (fight_number >= 0) fight_no = fight_number;
}

// Like the setters below, stores before it emits, so a listener that reads the getter sees the new
// value. An unchanged value is announced too.
void FightScene::set_my_energy(int v) {
    my_energy_ = v;
    update_my_energy.emit();
}
void FightScene::set_my_hp(int v) {
    my_hp_ = v;
    update_my_hp.emit();
}
// Shares the signal of the current hp, since a display of hp depends on both numbers. The current
// hp is not cut down when the maximum falls below it.
void FightScene::set_my_max_hp(int v) {
    my_max_hp_ = v;
    update_my_hp.emit();
}
void FightScene::set_my_armor(int v) {
    my_armor_ = v;
    update_my_armor.emit();
}
void FightScene::set_you_hp(int v) {
    you_hp_ = v;
    update_you_hp.emit();
}
void FightScene::set_you_max_hp(int v) {
    you_max_hp_ = v;
    update_you_hp.emit();
}
void FightScene::set_you_armor(int v) {
    you_armor_ = v;
    update_you_armor.emit();
}
void FightScene::set_my_spell_hurt_buff(int v) {
    my_spell_hurt_buff_ = v;
    update_my_spell_hurt_buff.emit();
}
void FightScene::set_you_spell_hurt_buff(int v) {
    you_spell_hurt_buff_ = v;
    update_you_spell_hurt_buff.emit();
}

void FightScene::sub_my_hp(int change) {
    // Armor larger than the damage absorbs it all: armor 5 against damage 3 leaves armor 2 and
    // does not touch hp.
    if (my_armor_ > change) {
        set_my_armor(my_armor_ - change);
        return;
    }
    // Worked out before the armor is cleared. Armor 5 against damage 8 leaves 3 for hp, so 100
    // becomes 97. Equal armor and damage leave 0, and hp is still assigned and announced.
    const int rest = change - my_armor_;
    set_my_armor(0);
    set_my_hp(my_hp_ - rest);
}

void FightScene::sub_you_hp(int change) {
    if (you_armor_ > change) {
        set_you_armor(you_armor_ - change);
        return;
    }
    const int rest = change - you_armor_;
    set_you_armor(0);
    // With hp 2 and a rest of 5 the result is 0, whereas the player's hp would become -3.
    set_you_hp(std::max(0, you_hp_ - rest));
}

// A side other than 1 or 2 is ignored here, unlike in the table lookups, which treat every value
// except 1 as the enemy.
void FightScene::sub_side_hp(int side, int change) {
    if (side == 1) {
        sub_my_hp(change);
    } else if (side == 2) {
        sub_you_hp(change);
    }
}

// Stores the sums as plain numbers, so they do not follow later treasure changes until this is
// called again. A null trigger overwrites that side's chances with 0.
void FightScene::apply_treasure_double_chances(const std::shared_ptr<TreasureTrigger>& my_trigger,
                                               const std::shared_ptr<TreasureTrigger>& you_trigger) {
    auto sum = [](const std::shared_ptr<TreasureTrigger>& t, const char* type) {
        return t ? t->sum_fight_double_chance(type) : 0.0;
    };
    my_battlecry_double_chance = sum(my_trigger, "battlecry");
    my_deathrattle_double_chance = sum(my_trigger, "deathrattle");
    my_kill_double_chance = sum(my_trigger, "kill");
    my_turn_end_double_chance = sum(my_trigger, "turn_end");
    my_pre_attack_double_chance = sum(my_trigger, "pre_attack");
    you_battlecry_double_chance = sum(you_trigger, "battlecry");
    you_deathrattle_double_chance = sum(you_trigger, "deathrattle");
    you_kill_double_chance = sum(you_trigger, "kill");
    you_turn_end_double_chance = sum(you_trigger, "turn_end");
    you_pre_attack_double_chance = sum(you_trigger, "pre_attack");
}

// Reads the stored sums and does not ask the treasures. The effect names must match those used
// when the sums were taken; an unknown name or side gives 0.
double FightScene::get_double_chance(int side, const std::string& effect_type) const {
    if (side != 1 && side != 2) return 0.0;
    const bool my = side == 1;
    if (effect_type == "battlecry") return my ? my_battlecry_double_chance : you_battlecry_double_chance;
    if (effect_type == "deathrattle")
        return my ? my_deathrattle_double_chance : you_deathrattle_double_chance;
    if (effect_type == "kill") return my ? my_kill_double_chance : you_kill_double_chance;
    if (effect_type == "turn_end") return my ? my_turn_end_double_chance : you_turn_end_double_chance;
    if (effect_type == "pre_attack") return my ? my_pre_attack_double_chance : you_pre_attack_double_chance;
    return 0.0;
}

std::shared_ptr<FightCellSlot> FightScene::cell(int side, int index) const {
    const CellTable& table = side == 1 ? my_cell : you_cell;
    // Null when no slot was entered under this number, which is the case while no battle page has
    // filled the table.
    auto* w = table.get_ptr(index);
    if (!w) return nullptr;
    auto slot = w->lock();
    // Two checks are needed: the weak pointer may have expired, or the object may still exist
    // although its node is already queued for freeing.
    if (!slot || !slot->slot_alive()) return nullptr;
    return slot;
}

std::shared_ptr<Force> FightScene::unit_at(int side, int index) const {
    const auto* ff = fight_cell(side).get_ptr(index);
    // Covers both a missing entry and an entry holding a null stack. A stack whose card is not a
    // unit also ends in null, through the cast in unit().
    if (!ff || !*ff) return nullptr;
    return (*ff)->unit();
}

// The copy shares ownership of the stacks, so a unit removed from the board during a pass stays
// valid for the caller. The stacks themselves are not copied, so changes to them show through.
std::vector<std::pair<int, std::shared_ptr<ForceFight>>> FightScene::board_snapshot(int side) const {
    std::vector<std::pair<int, std::shared_ptr<ForceFight>>> out;
    const auto& table = fight_cell(side);
    out.reserve(table.size());
    for (const auto& [slot, ff] : table) out.emplace_back(slot, ff);
    return out;
}

bool FightScene::still_on_board(int side, int index, const std::shared_ptr<ForceFight>& stack) const {
    const auto* ff = fight_cell(side).get_ptr(index);
    // Compares the stack object and not its card: a new stack of the same card on the same slot
    // does not count. The last two tests keep a null or cardless stack from matching.
    return ff && *ff == stack && stack && stack->force;
}

std::vector<std::shared_ptr<Force>> FightScene::units(int side) const {
    std::vector<std::shared_ptr<Force>> out;
    for (const auto& [slot, ff] : fight_cell(side)) {
        if (ff) {
            // A stack without a unit is left out, so positions in the result are not slot numbers.
            if (auto u = ff->unit()) out.push_back(u);
        }
    }
    return out;
}

// Works on the private members and not through the setters, so loading emits none of the update
// signals; a view must read the values itself afterwards. The page's slot tables and fight_tree
// are left out because they belong to an open page.
void FightScene::serialize(fb::Archive& ar) {
    ar.field("bount", bount)
        .field("is_enemy_hero", is_enemy_hero)
        .field("my_fight_cell", my_fight_cell)
        .field("you_fight_cell", you_fight_cell)
        .field("my_energy", my_energy_)
        .field("max_my_energy", max_my_energy)
        .field("you_energy", you_energy)
        .field("max_you_energy", max_you_energy)
        .field("my_force", my_force)
        .field("you_force", you_force)
        .field("my_hp", my_hp_)
        .field("my_max_hp", my_max_hp_)
        .field("my_hp_at_start", my_hp_at_start)
        .field("my_armor", my_armor_)
        .field("you_hp", you_hp_)
        .field("you_max_hp", you_max_hp_)
        .field("you_armor", you_armor_)
        .field("fight_no", fight_no)
        .field("my_hp_global_position", my_hp_global_position)
        .field("you_hp_global_position", you_hp_global_position)
        .field("hero", hero)
        .field("you_treasure_trigger", you_treasure_trigger)
        .field("my_use_spell_num", my_use_spell_num)
        .field("you_use_spell_num", you_use_spell_num)
        .field("my_summoningl_num", my_summoningl_num)
        .field("you_summoningl_num", you_summoningl_num)
        .field("my_die_id_and_num", my_die_id_and_num)
        .field("my_use_spell_id_and_num", my_use_spell_id_and_num)
        .field("my_deploy_id_and_num", my_deploy_id_and_num)
        .field("you_die_id_and_num", you_die_id_and_num)
        .field("my_spell_hurt_buff", my_spell_hurt_buff_)
        .field("you_spell_hurt_buff", you_spell_hurt_buff_)
        .field("my_spell_16", my_spell_16)
        .field("you_spell_16", you_spell_16)
        .field("my_battlecry_double_chance", my_battlecry_double_chance)
        .field("my_deathrattle_double_chance", my_deathrattle_double_chance)
        .field("my_kill_double_chance", my_kill_double_chance)
        .field("my_turn_end_double_chance", my_turn_end_double_chance)
        .field("my_pre_attack_double_chance", my_pre_attack_double_chance)
        .field("you_battlecry_double_chance", you_battlecry_double_chance)
        .field("you_deathrattle_double_chance", you_deathrattle_double_chance)
        .field("you_kill_double_chance", you_kill_double_chance)
        .field("you_turn_end_double_chance", you_turn_end_double_chance)
        .field("you_pre_attack_double_chance", you_pre_attack_double_chance);
    // Runs after the fields have been read, and only on loading. A board key such as 0 or 10 fails
    // the archive, because slots run from 1 to 9. A save without an enemy trigger gets a fresh
    // one, which keeps the constructor's promise that it exists.
    if (ar.loading()) {
        auto bad_slot = [](const BoardTable& t) {
            for (const auto& [slot, ff] : t)
                if (slot < 1 || slot > 9) return true;
            return false;
        };
        if (bad_slot(my_fight_cell) || bad_slot(you_fight_cell)) ar.fail("board slot out of range");
        if (!you_treasure_trigger) you_treasure_trigger = std::make_shared<TreasureTrigger>();
    }
}
