#pragma once

#include "data/map/map_entity.h"

// Empty ground: nothing happens here.
class SpaceMap : public MapEntity {
  public:
    FB_CLASS_NAME(SpaceMap)
    SpaceMap();

    std::string get_desc() const override { return "平平无奇的空地"; }
};
