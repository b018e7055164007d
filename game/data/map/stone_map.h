#pragma once

#include "data/map/basic_resource_point_map.h"

// A mountain: stone for 10 energy a click, now and then iron ore instead.
class StoneMap : public BasicResourcePointMap {
  public:
    FB_CLASS_NAME(StoneMap)
    // Chance in 100 that a portion comes out as iron ore.
    static constexpr int IRON_ORE_CHANCE = 10;

    StoneMap();

    std::string get_desc() const override;

  protected:
    void grant(GameMainData& run, int gain) override;
};
