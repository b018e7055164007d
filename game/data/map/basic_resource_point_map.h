#pragma once

#include "data/map/resource_point_map.h"

// The yield fruit trees, forests and mountains share: 10 energy a click,
// 8 + 2 a level a portion, 30 + 20 a level in all.
class BasicResourcePointMap : public ResourcePointMap {
  public:
    int energy_cost() const override { return 10; }
    int amount_per_collection() const override { return scale_resource_output(8 + 2 * address_level); }
    int total_at(int at_level) const override { return scale_resource_output(30 + 20 * at_level); }
};
