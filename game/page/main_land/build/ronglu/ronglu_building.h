#pragma once

#include "page/main_land/main_land_building.h"

// The furnace on the home-base screen.
class RongluBuildingNode : public MainLandBuilding {
  public:
    FB_CLASS_NAME(RongluBuildingNode)
    static constexpr const char* CAPTION = "熔炉LV";
    void refresh_texture() override;
};
