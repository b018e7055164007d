/*
 * Draws the lumber yard's level picture and a caption like "伐木场LV2".
 */
#include "page/main_land/build/wood/wood_building.h"

#include "engine/layout/layout.h"

FB_REGISTER_NODE(WoodBuildingNode);

void WoodBuildingNode::refresh_texture() {
    draw_level(CAPTION);
}
