/*
 * Produces stone for the current run: each add_resource call adds the amount for the present level
 * to the stone already held, and does nothing while no run exists.
 */
#include "data/building/stone_building.h"

#include "data/building/home_services.h"
#include "data/game_main_data/game_main_data.h"
#include "global/event_manager/event_manager.h"

StoneBuilding::StoneBuilding() {
    id = "BU10002";
    name = "采石场";
    level_ = 1;
    max_level = 10;
    up_ani = {0, 1, 5, 10};
    // Indexed by level, hence eleven entries for levels 0 to 10.
    add_count_list = {0, 5, 10, 20, 35, 55, 85, 120, 170, 250, 350};
    up_level_cost = yard_upgrade_costs();
    set_pictures("stone", 0, 3);
}

void StoneBuilding::add_resource() {
    auto run = HomeServices::get().run();
    if (!run) return;
    run->set_stone(run->get_stone() + production_at(level_));
}

int StoneBuilding::info_event() const {
    return EventManager::RESOURCE_BUILDING_INFO;
}

FB_REGISTER_RECORD(StoneBuilding);
