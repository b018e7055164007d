#pragma once

#include <memory>

#include "data/Treasure/treasure_trigger.h"
#include "data/fight_scene/fight_scene.h"
#include "data/game_main_data/hero.h"

// A battle neither side can lose, for benchmarks that play turn after turn.
inline std::shared_ptr<FightScene> sturdy_fight() {
    auto fight = std::make_shared<FightScene>(1);
    fight->you_treasure_trigger = std::make_shared<TreasureTrigger>();
    fight->hero = std::make_shared<Hero>();
    fight->set_my_max_hp(1000000000);
    fight->set_my_hp(1000000000);
    fight->set_you_max_hp(1000000000);
    fight->set_you_hp(1000000000);
    return fight;
}
