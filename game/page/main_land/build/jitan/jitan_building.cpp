/*
 * Registers the altar node, which inherits the base's empty refresh_texture.
 */
#include "page/main_land/build/jitan/jitan_building.h"

#include "engine/layout/layout.h"

FB_REGISTER_NODE(JitanBuildingNode);
