#pragma once

#include "page/main_land/main_land_building.h"

// The altar on the home-base screen.
class JitanBuildingNode : public MainLandBuilding {
  public:
    FB_CLASS_NAME(JitanBuildingNode)
    // Keeps the caption and picture of its layout at every level.
};
