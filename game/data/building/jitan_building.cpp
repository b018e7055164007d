/*
 * Sets up the altar at level 1 of 3; the inherited upgrade charges 10 石头 for level 2 and 20 for
 * level 3.
 */
#include "data/building/jitan_building.h"

#include "global/event_manager/event_manager.h"

JitanBuilding::JitanBuilding() {
    id = "BU10010";
    name = "祭坛";
    level_ = 1;
    max_level = 3;
    up_ani = {0, 5, 10};
    up_level_cost = {{{"石头", 0}}, {{"石头", 10}}, {{"石头", 20}}, {{"石头", 20}}};
    set_pictures("jitan", 1, 3);
}

int JitanBuilding::info_event() const {
    return EventManager::JITAN_BUILDING_INFO;
}

FB_REGISTER_RECORD(JitanBuilding);
