/*
 * Draws the barracks for its level; level 3 reads "兵营LV3".
 */
#include "page/main_land/build/bingying_building/bingying_building.h"

#include "engine/layout/layout.h"

FB_REGISTER_NODE(BingyingBuildingNode);

void BingyingBuildingNode::refresh_texture() {
    draw_level(CAPTION);
}
