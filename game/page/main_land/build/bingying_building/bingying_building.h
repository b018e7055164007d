#pragma once

#include "page/main_land/main_land_building.h"

// The barracks on the home-base screen.
class BingyingBuildingNode : public MainLandBuilding {
  public:
    FB_CLASS_NAME(BingyingBuildingNode)
    static constexpr const char* CAPTION = "兵营LV";
    void refresh_texture() override;
};
