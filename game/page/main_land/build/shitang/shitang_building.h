#pragma once

#include "page/main_land/main_land_building.h"

// The canteen on the home-base screen.
class ShitangBuildingNode : public MainLandBuilding {
  public:
    FB_CLASS_NAME(ShitangBuildingNode)
    static constexpr const char* CAPTION = "食堂LV";
    void refresh_texture() override;
};
