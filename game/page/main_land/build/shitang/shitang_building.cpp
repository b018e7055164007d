/*
 * Draws the canteen by level; without a building nothing is redrawn.
 */
#include "page/main_land/build/shitang/shitang_building.h"

#include "engine/layout/layout.h"

FB_REGISTER_NODE(ShitangBuildingNode);

void ShitangBuildingNode::refresh_texture() {
    draw_level(CAPTION);
}
