#pragma once

#include "page/main_land/main_land_building.h"

// The iron mine on the home-base screen.
class TiekuangBuildingNode : public MainLandBuilding {
  public:
    FB_CLASS_NAME(TiekuangBuildingNode)
    static constexpr const char* CAPTION = "铁矿场LV";
    void refresh_texture() override;
};
