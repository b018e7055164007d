#pragma once

#include "data/map/resource_point_map.h"

// A mountain: stone for 10 energy a click, now and then iron ore instead.
class StoneMap : public ResourcePointMap {
  public:
    FB_CLASS_NAME(StoneMap)
    // Chance in 100 that a portion comes out as iron ore.
    static constexpr int IRON_ORE_CHANCE = 10;

    StoneMap();

    int energy_cost() const override { return 10; }
    int amount_per_collection() const override { return scale_resource_output(8 + 2 * address_level); }
    int total_at(int at_level) const override { return scale_resource_output(30 + 20 * at_level); }
    std::string get_desc() const override;

  protected:
    void grant(GameMainData& run, int gain) override;
};
