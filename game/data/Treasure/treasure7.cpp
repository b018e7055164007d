/*
 * Adds wood to the run at turn end, reached through trigger type 6.
 */
#include "data/Treasure/treasure7.h"

#include "data/Treasure/treasure_effects.h"
#include "data/battle/card_helpers.h"
#include "data/battle/force.h"
#include "data/fight_scene/fight_scene.h"
#include "data/game_main_data/game_main_data.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(Treasure7);
FB_REGISTER_TREASURE(Treasure7, 200007);

Treasure7::Treasure7() {
    id = 200007;
    name = "伐木斧";
    desc = "回合结束时，获得20份木材";
    trigger_time = {6};
}

std::string Treasure7::get_desc() {
    return fb::fmt("回合结束时，获得%s份木材", GAIN_NUM * level);
}

fb::Task<> Treasure7::bount_end() {
    auto run = current_run();
    if (!run) co_return;
    // The gain grows linearly with level, by the same product get_desc prints: level 3 turns 100
    // wood into 160.
    run->set_wood(run->get_wood() + GAIN_NUM * level);
    mark_effect_triggered();
}
