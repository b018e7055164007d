/*
 * Draws the quarry's level picture and a caption such as "采石场LV5".
 */
#include "page/main_land/build/stone_building/stone_building.h"

#include "engine/layout/layout.h"

FB_REGISTER_NODE(StoneBuildingNode);

void StoneBuildingNode::refresh_texture() {
    draw_level(CAPTION);
}
