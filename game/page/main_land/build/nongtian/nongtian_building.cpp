/*
 * Draws the farm by level through draw_level, captioned like "农田LV1".
 */
#include "page/main_land/build/nongtian/nongtian_building.h"

#include "engine/layout/layout.h"

FB_REGISTER_NODE(NongtianBuildingNode);

void NongtianBuildingNode::refresh_texture() {
    draw_level(CAPTION);
}
