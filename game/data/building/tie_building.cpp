/*
 * Produces iron ore for the current run, adding the amount for the present level to the ore
 * already held. The building begins at level 0, and the call is skipped while no run exists.
 */
#include "data/building/tie_building.h"

#include "data/building/home_services.h"
#include "data/game_main_data/game_main_data.h"
#include "global/event_manager/event_manager.h"

TieBuilding::TieBuilding() {
    id = "BU10003";
    name = "铁矿场";
    level_ = 0;
    max_level = 10;
    up_ani = {0, 1, 5, 10};
    add_count_list = {0, 5, 10, 20, 35, 55, 85, 120, 170, 250, 350};
    // One entry for each step. Stone and wood alone pay as far as level 6; the step from 6 to 7 is
    // the first to need ore, 100.
    up_level_cost = {
        {{"石头", 30}, {"木头", 30}},
        {{"石头", 70}, {"木头", 70}},
        {{"石头", 120}, {"木头", 120}},
        {{"石头", 200}, {"木头", 200}},
        {{"石头", 350}, {"木头", 350}},
        {{"石头", 600}, {"木头", 600}},
        {{"石头", 1000}, {"木头", 1000}, {"铁矿", 100}},
        {{"石头", 1400}, {"木头", 1400}, {"铁矿", 200}},
        {{"石头", 1900}, {"木头", 1900}, {"铁矿", 300}},
        {{"石头", 2500}, {"木头", 2500}, {"铁矿", 500}},
    };
    set_pictures("tiekuang", 0, 3);
}

void TieBuilding::add_resource() {
    auto run = HomeServices::get().run();
    if (!run) return;
    run->set_iron_ore(run->get_iron_ore() + production_at(level_));
}

int TieBuilding::info_event() const {
    return EventManager::RESOURCE_BUILDING_INFO;
}

FB_REGISTER_RECORD(TieBuilding);
