#pragma once

#include "page/main_land/main_land_building.h"

// The magic tower on the home-base screen.
class MagicBuildingNode : public MainLandBuilding {
  public:
    FB_CLASS_NAME(MagicBuildingNode)
    static constexpr const char* CAPTION = "魔法塔LV";
    void refresh_texture() override;
};
