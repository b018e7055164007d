#pragma once

#include "page/main_land/main_land_building.h"

// The gold mine on the home-base screen.
class GoldBuildingNode : public MainLandBuilding {
  public:
    FB_CLASS_NAME(GoldBuildingNode)
    static constexpr const char* CAPTION = "金矿场LV";
    void refresh_texture() override;
};
