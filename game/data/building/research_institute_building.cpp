/*
 * Sets up a building whose starting level equals its maximum of 1, so no upgrade step is left, and
 * answers with the event id for its information page.
 */
#include "data/building/research_institute_building.h"

#include "global/event_manager/event_manager.h"

ResearchInstituteBuilding::ResearchInstituteBuilding() {
    id = "BU10012";
    name = "研究所";
    level_ = 1;
    max_level = 1;
    up_ani = {1};
    up_level_cost = {{{"石头", 0}, {"木头", 0}}};
    // One picture, named after the building alone.
    level_textures = {"image/ground/build/yanjiusuo/研究所.png"};
}

int ResearchInstituteBuilding::info_event() const {
    return EventManager::RESEARCH_BUILDING_INFO;
}

FB_REGISTER_RECORD(ResearchInstituteBuilding);
