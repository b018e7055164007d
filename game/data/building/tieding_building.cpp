/*
 * Produces iron ingots for the current run, adding the amount for the present level to those
 * already held. Ore matters here as an upgrade cost and not as an input to production.
 */
#include "data/building/tieding_building.h"

#include "data/building/home_services.h"
#include "data/game_main_data/game_main_data.h"
#include "global/event_manager/event_manager.h"

TiedingBuilding::TiedingBuilding() {
    id = "BU10004";
    name = "熔炉";
    level_ = 0;
    max_level = 10;
    up_ani = {0, 1, 5, 10};
    add_count_list = {0, 3, 8, 15, 25, 40, 60, 90, 130, 180, 250};
    // The first step already needs ore, 10 of it. Stone and wood drop out after level 5 and return
    // for the last step; the step from 8 to 9 costs ingots.
    up_level_cost = {
        {{"石头", 50}, {"木头", 50}, {"铁矿", 10}},
        {{"石头", 100}, {"木头", 100}, {"铁矿", 30}},
        {{"石头", 200}, {"木头", 200}, {"铁矿", 100}},
        {{"石头", 400}, {"木头", 400}, {"铁矿", 200}},
        {{"石头", 700}, {"木头", 700}, {"铁矿", 350}},
        {{"铁矿", 550}},
        {{"铁矿", 800}, {"金矿", 100}},
        {{"铁矿", 1000}, {"金矿", 300}},
        {{"铁锭", 500}, {"金矿", 500}},
        {{"石头", 2000}, {"木头", 2000}, {"金矿", 1000}},
    };
    set_pictures("ronglu", 0, 3);
}

void TiedingBuilding::add_resource() {
    auto run = HomeServices::get().run();
    if (!run) return;
    run->set_iron_ingot(run->get_iron_ingot() + production_at(level_));
}

int TiedingBuilding::info_event() const {
    return EventManager::RESOURCE_BUILDING_INFO;
}

FB_REGISTER_RECORD(TiedingBuilding);
