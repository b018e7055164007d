#pragma once

#include "page/main_land/main_land_building.h"

// The lumber yard on the home-base screen.
class WoodBuildingNode : public MainLandBuilding {
  public:
    FB_CLASS_NAME(WoodBuildingNode)
    static constexpr const char* CAPTION = "伐木场LV";
    void refresh_texture() override;
};
