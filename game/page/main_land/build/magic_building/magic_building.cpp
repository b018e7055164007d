/*
 * Draws the magic tower by level, captioned for example "魔法塔LV4".
 */
#include "page/main_land/build/magic_building/magic_building.h"

#include "engine/layout/layout.h"

FB_REGISTER_NODE(MagicBuildingNode);

void MagicBuildingNode::refresh_texture() {
    draw_level(CAPTION);
}
