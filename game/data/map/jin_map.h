#pragma once

#include "data/map/resource_point_map.h"

// A gold vein: gold for 50 energy a click. Its level shows in green once it
// has been clicked.
class JinMap : public ResourcePointMap {
  public:
    FB_CLASS_NAME(JinMap)
    JinMap();

    int energy_cost() const override { return 50; }
    int amount_per_collection() const override { return scale_resource_output(1 + address_level); }
    int total_at(int at_level) const override { return scale_resource_output(15 + 5 * at_level); }
    std::string get_desc() const override;

  protected:
    void on_click() override { address_color = COLOR_GREEN; }
    void grant(GameMainData& run, int gain) override;
};
