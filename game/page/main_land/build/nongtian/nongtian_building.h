#pragma once

#include "page/main_land/main_land_building.h"

// The farm on the home-base screen.
class NongtianBuildingNode : public MainLandBuilding {
  public:
    FB_CLASS_NAME(NongtianBuildingNode)
    static constexpr const char* CAPTION = "农田LV";
    void refresh_texture() override;
};
