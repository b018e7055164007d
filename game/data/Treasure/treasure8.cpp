/*
 * Adds stone to the run at turn end, reached through trigger type 6.
 */
#include "data/Treasure/treasure8.h"

#include "data/Treasure/treasure_effects.h"
#include "data/battle/card_helpers.h"
#include "data/battle/force.h"
#include "data/fight_scene/fight_scene.h"
#include "data/game_main_data/game_main_data.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(Treasure8);
// The number repeats the id set in the constructor, which is also the key TreasureTrigger stores
// the treasure under; keep both equal.
FB_REGISTER_TREASURE(Treasure8, 200008);

Treasure8::Treasure8() {
    id = 200008;
    name = "采石稿";
    desc = "回合结束时，获得20份石头";
    trigger_time = {6};
}

std::string Treasure8::get_desc() {
    return fb::fmt("回合结束时，获得%s份石头", GAIN_NUM * level);
}

fb::Task<> Treasure8::bount_end() {
    auto run = current_run();
    if (!run) co_return;
    run->set_stone(run->get_stone() + GAIN_NUM * level);
    mark_effect_triggered();
}
