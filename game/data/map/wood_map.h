#pragma once

#include "data/map/basic_resource_point_map.h"

// A forest: wood for 10 energy a click.
class WoodMap : public BasicResourcePointMap {
  public:
    FB_CLASS_NAME(WoodMap)
    WoodMap();

    std::string get_desc() const override;

  protected:
    void grant(GameMainData& run, int gain) override;
};
