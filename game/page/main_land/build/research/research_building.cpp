/*
 * Registers the institute node; its level changes redraw nothing here.
 */
#include "page/main_land/build/research/research_building.h"

#include "engine/layout/layout.h"

FB_REGISTER_NODE(ResearchBuildingNode);
