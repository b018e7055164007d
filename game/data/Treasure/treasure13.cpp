/*
 * Offers a level-scaled chance that a "kill" effect fires twice, and leaves acting on that chance
 * to the caller.
 */
#include "data/Treasure/treasure13.h"

#include "data/Treasure/treasure_effects.h"
#include "data/battle/card_helpers.h"
#include "data/battle/force.h"
#include "data/fight_scene/fight_scene.h"
#include "data/game_main_data/game_main_data.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(Treasure13);
FB_REGISTER_TREASURE(Treasure13, 200013);

Treasure13::Treasure13() {
    id = 200013;
    name = "剧毒短匕";
    desc = "友方击杀效果有10%几率触发两次";
    trigger_time = {4};
}

std::string Treasure13::get_desc() {
    return fb::fmt("友方击杀效果有%s%%几率触发两次", 10.0 * level);
}

double Treasure13::get_fight_double_chance(const std::string& effect_type) {
    // Not capped here: at level 9, the highest reached by experience, it gives about 0.9.
    return effect_type == EFFECT_TYPE ? DOUBLE_CHANCE * level : 0.0;
}
