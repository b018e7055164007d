/*
 * Offers a chance, growing with level, that an effect of type "battlecry" fires twice; the caller
 * asks for it by type.
 */
#include "data/Treasure/treasure11.h"

#include "data/Treasure/treasure_effects.h"
#include "data/battle/card_helpers.h"
#include "data/battle/force.h"
#include "data/fight_scene/fight_scene.h"
#include "data/game_main_data/game_main_data.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(Treasure11);
FB_REGISTER_TREASURE(Treasure11, 200011);

Treasure11::Treasure11() {
    id = 200011;
    name = "战斗号角";
    desc = "友方登场效果有10%几率触发两次";
    trigger_time = {4};
}

std::string Treasure11::get_desc() {
    // This 10.0 is DOUBLE_CHANCE as a percentage, written separately, so change both together.
    return fb::fmt("友方登场效果有%s%%几率触发两次", 10.0 * level);
}

double Treasure11::get_fight_double_chance(const std::string& effect_type) {
    return effect_type == EFFECT_TYPE ? DOUBLE_CHANCE * level : 0.0;
}
