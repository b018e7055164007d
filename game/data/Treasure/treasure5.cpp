/*
 * Adds a random amount, possibly negative, to food, wood and stone at turn end, through trigger
 * type 6.
 */
#include "data/Treasure/treasure5.h"

#include "data/Treasure/treasure_effects.h"
#include "data/battle/card_helpers.h"
#include "data/battle/force.h"
#include "data/fight_scene/fight_scene.h"
#include "data/game_main_data/game_main_data.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

#include "engine/core/random.h"
FB_REGISTER_RECORD(Treasure5);
FB_REGISTER_TREASURE(Treasure5, 200005);

Treasure5::Treasure5() {
    id = 200005;
    name = "狗运当骰";
    desc = "回合结束时，随机获得 -15 ~ 36 份的食物/木材/石头";
    trigger_time = {6};
}

std::string Treasure5::get_desc() {
    return fb::fmt("回合结束时，随机获得 %s ~ %s 份的食物/木材/石头", DRAW_MIN * level, DRAW_MAX * level);
}

fb::Task<> Treasure5::bount_end() {
    auto run = current_run();
    if (!run) co_return;
    // One roll serves all three resources, and the level scales it after the draw: a roll of -15
    // at level 2 is -30.
    const int amount = fb::random().randi_range(DRAW_MIN, DRAW_MAX) * level;
    run->set_food(run->get_food() + amount);
    run->set_wood(run->get_wood() + amount);
    run->set_stone(run->get_stone() + amount);
    // A loss stops at zero: 20 food with -30 ends at 0.
    if (run->get_food() < 0) run->set_food(0);
    if (run->get_wood() < 0) run->set_wood(0);
    if (run->get_stone() < 0) run->set_stone(0);
    mark_effect_triggered();
}
