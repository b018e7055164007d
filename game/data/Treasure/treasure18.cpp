/*
 * Restores hp to the hero of the given side when a battle starts, never beyond that hero's
 * maximum.
 */
#include "data/Treasure/treasure18.h"
#include <algorithm>

#include "data/Treasure/treasure_effects.h"
#include "data/battle/card_helpers.h"
#include "data/battle/force.h"
#include "data/fight_scene/fight_scene.h"
#include "data/game_main_data/game_main_data.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(Treasure18);
FB_REGISTER_TREASURE(Treasure18, 200018);

Treasure18::Treasure18() {
    id = 200018;
    name = "小血瓶";
    desc = "战斗开始时，恢复英雄20生命";
    trigger_time = {4};
}

std::string Treasure18::get_desc() {
    return fb::fmt("战斗开始时，恢复英雄%s生命", HEAL_NUM * level);
}

fb::Task<> Treasure18::fight_start(int side) {
    auto fight = current_fight();
    if (!fight) co_return;
    const int heal = HEAL_NUM * level;
    if (side == 1) {
        // The check also protects hp already above the maximum, which std::min alone would cut
        // down. At level 1, 50 of 60 becomes min(70, 60) = 60.
        if (fight->get_my_hp() < fight->get_my_max_hp())
            fight->set_my_hp(std::min(fight->get_my_hp() + heal, fight->get_my_max_hp()));
    } else if (side == 2) {
        if (fight->get_you_hp() < fight->get_you_max_hp())
            fight->set_you_hp(std::min(fight->get_you_hp() + heal, fight->get_you_max_hp()));
    } else {
        co_return;
    }
    // Reached for side 1 or 2 even when the hero needed no healing.
    mark_effect_triggered();
}
