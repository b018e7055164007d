/*
 * Sets up the gold mine and adds its yield to the run's gold through get_jin and set_jin. It
 * starts at level 0 with a yield of 0, so the first upgrade is what makes it produce.
 */
#include "data/building/gold_building.h"

#include "data/building/home_services.h"
#include "data/game_main_data/game_main_data.h"
#include "global/event_manager/event_manager.h"

GoldBuilding::GoldBuilding() {
    id = "BU10005";
    name = "金矿场";
    level_ = 0;
    max_level = 10;
    up_ani = {0, 1, 5, 10};
    add_count_list = {0, 3, 8, 15, 25, 40, 60, 90, 130, 180, 250};
    // From level 8 on, an upgrade spends gold as well: 8 to 9 takes 200 金矿 and 9 to 10 takes 500.
    up_level_cost = {
        {{"铁矿", 30}},
        {{"铁矿", 80}},
        {{"铁矿", 150}},
        {{"铁矿", 300}},
        {{"铁矿", 500}},
        {{"铁矿", 800}, {"铁锭", 100}},
        {{"铁矿", 1200}, {"铁锭", 300}},
        {{"铁矿", 1800}, {"铁锭", 600}},
        {{"铁矿", 2500}, {"铁锭", 900}, {"金矿", 200}},
        {{"木头", 3500}, {"石头", 3500}, {"铁锭", 1300}, {"金矿", 500}},
    };
    set_pictures("gold", 0, 3);
}

void GoldBuilding::add_resource() {
    auto run = HomeServices::get().run();
    if (!run) return;
    run->set_jin(run->get_jin() + production_at(level_));
}

int GoldBuilding::info_event() const {
    return EventManager::RESOURCE_BUILDING_INFO;
}

FB_REGISTER_RECORD(GoldBuilding);
