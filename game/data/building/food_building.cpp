/*
 * Sets up the farm's tables and adds its food to the run whenever add_resource is called.
 * Upgrades, pictures and text lines come from the base class, which reads the tables filled here.
 */
#include "data/building/food_building.h"

#include "data/building/home_services.h"
#include "data/game_main_data/game_main_data.h"
#include "global/event_manager/event_manager.h"

FoodBuilding::FoodBuilding() {
    id = "BU10006";
    name = "农田";
    level_ = 0;
    max_level = 10;
    up_ani = {0, 1, 5, 10};
    // Level 0, where the farm starts, yields nothing; level 3 yields 30.
    add_count_list = {0, 8, 15, 30, 50, 80, 120, 180, 250, 400, 600};
    up_level_cost = {
        {{"石头", 30}, {"木头", 30}},
        {{"石头", 80}, {"木头", 80}},
        {{"石头", 200}, {"木头", 200}},
        {{"石头", 500}, {"木头", 500}, {"铁矿", 200}},
        {{"石头", 800}, {"木头", 800}, {"铁矿", 400}},
        {{"石头", 1200}, {"木头", 1200}, {"铁锭", 300}},
        {{"铁矿", 500}, {"铁锭", 300}, {"金矿", 200}},
        {{"铁矿", 800}, {"铁锭", 400}, {"金矿", 400}},
        {{"石头", 1500}, {"木头", 1500}, {"金矿", 800}},
        {{"铁锭", 800}, {"金矿", 1500}},
    };
    set_pictures("nongtian", 0, 3);
}

void FoodBuilding::add_resource() {
    auto run = HomeServices::get().run();
    if (!run) return;
    // With 100 food at level 4, set_food receives 100 + 50 = 150.
    run->set_food(run->get_food() + production_at(level_));
}

int FoodBuilding::info_event() const {
    return EventManager::RESOURCE_BUILDING_INFO;
}

FB_REGISTER_RECORD(FoodBuilding);
