#pragma once

#include "page/main_land/main_land_building.h"

// The research institute on the home-base screen.
class ResearchBuildingNode : public MainLandBuilding {
  public:
    FB_CLASS_NAME(ResearchBuildingNode)
    // Keeps the caption and picture of its layout at every level.
};
