/*
 * Sets the iron vein's energy price, portion and total, which the shared click code in
 * ResourcePointMap reads.
 */
#pragma once

#include "data/map/resource_point_map.h"

// An iron ore vein: iron ore for 20 energy a click.
class IronOreMap : public ResourcePointMap {
  public:
    FB_CLASS_NAME(IronOreMap)
    IronOreMap();

    int energy_cost() const override { return 20; }
    // Level 3 gives 7, scaled to 10.5 and rounded to 11.
    int amount_per_collection() const override { return scale_resource_output(4 + address_level); }
    // Level 3 gives 35, scaled to 53, so five clicks empty it.
    int total_at(int at_level) const override { return scale_resource_output(20 + 5 * at_level); }
    std::string get_desc() const override;

  protected:
    void grant(GameMainData& run, int gain) override;
};
