/*
 * Keeps a mana bonus of MANA_NUM times level applied to the run for as long as the treasure is
 * held.
 */
#include "data/Treasure/treasure2.h"

#include "data/Treasure/treasure_effects.h"
#include "data/battle/card_helpers.h"
#include "data/battle/force.h"
#include "data/fight_scene/fight_scene.h"
#include "data/game_main_data/game_main_data.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(Treasure2);
FB_REGISTER_TREASURE(Treasure2, 200002);

Treasure2::Treasure2() {
    id = 200002;
    name = "魔法帽";
    desc = "友方英雄魔力上限+20";
    trigger_time = {1};
}

std::string Treasure2::get_desc() {
    return fb::fmt("友方英雄魔力上限+%s", MANA_NUM * level);
}

void Treasure2::add_treasure() {
    apply_named_bonus_to_run("英雄魔力", MANA_NUM * level, 1);
    mark_effect_triggered();
}

void Treasure2::up_level() {
    // add_exp has already raised level, so the old bonus is that of level - 1: going from 2 to 3
    // takes off 40, then add_treasure puts on 60.
    apply_named_bonus_to_run("英雄魔力", MANA_NUM * (level - 1), -1);
    add_treasure();
}

void Treasure2::discarded() {
    apply_named_bonus_to_run("英雄魔力", MANA_NUM * level, -1);
}
