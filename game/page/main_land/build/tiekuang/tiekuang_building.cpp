/*
 * Draws the iron mine by level, captioned for example "铁矿场LV3".
 */
#include "page/main_land/build/tiekuang/tiekuang_building.h"

#include "engine/layout/layout.h"

FB_REGISTER_NODE(TiekuangBuildingNode);

void TiekuangBuildingNode::refresh_texture() {
    draw_level(CAPTION);
}
