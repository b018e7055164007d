/*
 * Draws the furnace's level picture and a caption such as "熔炉LV2".
 */
#include "page/main_land/build/ronglu/ronglu_building.h"

#include "engine/layout/layout.h"

FB_REGISTER_NODE(RongluBuildingNode);

void RongluBuildingNode::refresh_texture() {
    draw_level(CAPTION);
}
