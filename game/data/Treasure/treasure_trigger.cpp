/*
 * Holds one side's treasures and calls their hooks when a game event arrives. all_treasure_dic
 * owns one entry per id, and the type lists share the same objects, filed by trigger_time. The
 * event methods for types 2 to 7 all go through dispatch, which runs the matching hook on each
 * listed treasure. The dictionary and the lists must stay in step: add_new_treasure extends both,
 * and rebuild_trigger_lists derives the lists again.
 */
#include "data/Treasure/treasure_trigger.h"

#include "data/battle/card_helpers.h"
#include "data/battle/force.h"
#include "data/game_main_data/game_main_data.h"

FB_REGISTER_RECORD(TreasureTrigger);

void TreasureTrigger::serialize(fb::Archive& ar) {
    ar.field("all_treasure_dic", all_treasure_dic)
        .field("type_1_treasure_arr", type_1_treasure_arr)
        .field("type_2_treasure_arr", type_2_treasure_arr)
        .field("type_3_treasure_arr", type_3_treasure_arr)
        .field("type_4_treasure_arr", type_4_treasure_arr)
        .field("type_5_treasure_arr", type_5_treasure_arr)
        .field("type_6_treasure_arr", type_6_treasure_arr)
        .field("type_7_treasure_arr", type_7_treasure_arr)
        .field("show_trigger_tip_enabled", show_trigger_tip_enabled);
}

TreasureTrigger::List* TreasureTrigger::list_of_type(int type) {
    switch (type) {
        case 1:
            return &type_1_treasure_arr;
        case 2:
            return &type_2_treasure_arr;
        case 3:
            return &type_3_treasure_arr;
        case 4:
            return &type_4_treasure_arr;
        case 5:
            return &type_5_treasure_arr;
        case 6:
            return &type_6_treasure_arr;
        case 7:
            return &type_7_treasure_arr;
        default:
            return nullptr;
    }
}

void TreasureTrigger::add_new_treasure(std::shared_ptr<Treasure> treasure) {
    if (!treasure) return;
    // A duplicate only feeds the held copy and returns, so add_treasure doesn't run again and the
    // held one isn't listed twice. A null entry under the id counts as not held and is
    // overwritten.
    if (auto* held = all_treasure_dic.get_ptr(treasure->id); held && *held) {
        if ((*held)->level >= Treasure::top_level()) {
            if (auto run = current_run()) run->universal_treasure_module_num += 1;
        } else {
            (*held)->add_exp(1);
        }
        return;
    }
    all_treasure_dic.set(treasure->id, treasure);
    treasure->begin_effect_check();
    treasure->add_treasure();
    if (show_trigger_tip_enabled) treasure->finish_effect_check("获得时");
    // Filed after add_treasure, so the trigger_time it leaves behind is the one used. Types
    // outside 1 to 7 get no list and are skipped.
    for (int type : treasure->trigger_time) {
        if (auto* list = list_of_type(type)) list->push_back(treasure);
    }
}

void TreasureTrigger::rebuild_trigger_lists() {
    // Clearing first matters: appending to the old lists would make each treasure act twice per
    // event.
    for (int t = 1; t <= 7; ++t) list_of_type(t)->clear();
    for (auto& [id, treasure] : all_treasure_dic) {
        if (!treasure) continue;
        for (int type : treasure->trigger_time) {
            if (auto* list = list_of_type(type)) list->push_back(treasure);
        }
    }
}

void TreasureTrigger::dispatch(List& list, const std::string& tip_name,
                               const std::function<fb::Task<>(Treasure&)>& hook) {
    // A hook may add treasures; walk the list as it stood.
    const List snapshot = list;
    for (const auto& treasure : snapshot) {
        if (!treasure) continue;
        treasure->begin_effect_check();
        // The hook is not waited for. Anything it does after its first suspension comes after
        // finish_effect_check, so an effect should be marked before the hook suspends.
        run_detached(treasure, hook(*treasure));
        if (show_trigger_tip_enabled) treasure->finish_effect_check(tip_name);
    }
}

void TreasureTrigger::my_force_battlecry(std::shared_ptr<Force> unit, int side) {
    // Capturing by reference is enough here: dispatch calls the lambda before it returns, and the
    // hook takes its own copies of unit and side.
    dispatch(type_2_treasure_arr, "友方登场", [&](Treasure& t) { return t.my_force_battlecry(unit, side); });
}

void TreasureTrigger::you_force_battlecry(std::shared_ptr<Force> unit, int side) {
    dispatch(type_3_treasure_arr, "敌方登场", [&](Treasure& t) { return t.you_force_battlecry(unit, side); });
}

void TreasureTrigger::fight_start(int side) {
    dispatch(type_4_treasure_arr, "战斗开始", [&](Treasure& t) { return t.fight_start(side); });
}

void TreasureTrigger::fight_end(int side) {
    dispatch(type_5_treasure_arr, "战斗结束", [&](Treasure& t) { return t.fight_end(side); });
}

void TreasureTrigger::bount_end() {
    dispatch(type_6_treasure_arr, "回合结束", [&](Treasure& t) { return t.bount_end(); });
}

void TreasureTrigger::fight_bount_end(int side) {
    dispatch(type_7_treasure_arr, "战斗回合结束", [&](Treasure& t) { return t.fight_bount_end(side); });
}

double TreasureTrigger::sum_fight_double_chance(const std::string& effect_type) const {
    double sum = 0.0;
    // Walks the dictionary and not a trigger list, so a treasure counts whatever its trigger_time.
    for (const auto& [id, treasure] : all_treasure_dic) {
        if (treasure) sum += treasure->get_fight_double_chance(effect_type);
    }
    return sum;
}
