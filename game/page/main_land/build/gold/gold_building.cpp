/*
 * Draws the gold mine's level picture and a caption like "金矿场LV2".
 */
#include "page/main_land/build/gold/gold_building.h"

#include "engine/layout/layout.h"

FB_REGISTER_NODE(GoldBuildingNode);

void GoldBuildingNode::refresh_texture() {
    draw_level(CAPTION);
}
