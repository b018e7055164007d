/*
 * Offers a level-scaled chance that a "deathrattle" effect fires twice, and 0 for other effect
 * types.
 */
#include "data/Treasure/treasure12.h"

#include "data/Treasure/treasure_effects.h"
#include "data/battle/card_helpers.h"
#include "data/battle/force.h"
#include "data/fight_scene/fight_scene.h"
#include "data/game_main_data/game_main_data.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(Treasure12);
FB_REGISTER_TREASURE(Treasure12, 200012);

Treasure12::Treasure12() {
    id = 200012;
    name = "安息神龛";
    desc = "友方亡语效果有10%几率触发两次";
    trigger_time = {4};
}

std::string Treasure12::get_desc() {
    return fb::fmt("友方亡语效果有%s%%几率触发两次", 10.0 * level);
}

double Treasure12::get_fight_double_chance(const std::string& effect_type) {
    // A fraction, not a percentage: level 3 gives about 0.3, which get_desc shows as 10.0 * 3 = 30
    // percent.
    return effect_type == EFFECT_TYPE ? DOUBLE_CHANCE * level : 0.0;
}
