#pragma once

#include "page/main_land/main_land_building.h"

// The quarry on the home-base screen.
class StoneBuildingNode : public MainLandBuilding {
  public:
    FB_CLASS_NAME(StoneBuildingNode)
    static constexpr const char* CAPTION = "采石场LV";
    void refresh_texture() override;
};
