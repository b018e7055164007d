/*
 * Adds 20 food per level to the run at turn end; trigger type 6 is what gets bount_end called.
 */
#include "data/Treasure/treasure6.h"

#include "data/Treasure/treasure_effects.h"
#include "data/battle/card_helpers.h"
#include "data/battle/force.h"
#include "data/fight_scene/fight_scene.h"
#include "data/game_main_data/game_main_data.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(Treasure6);
FB_REGISTER_TREASURE(Treasure6, 200006);

Treasure6::Treasure6() {
    id = 200006;
    name = "果篮";
    desc = "回合结束时，获得20份食物";
    trigger_time = {6};
}

std::string Treasure6::get_desc() {
    return fb::fmt("回合结束时，获得%s份食物", GAIN_NUM * level);
}

fb::Task<> Treasure6::bount_end() {
    auto run = current_run();
    // Without a run there is no stock to add to, so the effect isn't marked as triggered either.
    if (!run) co_return;
    run->set_food(run->get_food() + GAIN_NUM * level);
    mark_effect_triggered();
}
