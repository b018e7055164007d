/*
 * Labels empty ground, whose clicks reach the do-nothing MapEntity::chick.
 */
#include "data/map/space_map.h"

SpaceMap::SpaceMap() {
    address_name = "空地";
    address_color = COLOR_WHITE;
}

FB_REGISTER_RECORD(SpaceMap);
