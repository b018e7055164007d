#pragma once

#include <string>

#include "engine/core/archive.h"
#include "engine/core/ordered_map.h"

// One good of a traveling merchant: victory badges for one resource.
class TravelingMerchantProduct : public fb::Record {
  public:
    FB_CLASS_NAME(TravelingMerchantProduct)

    int badge_count = 1;
    // One resource key and its amount.
    fb::OrderedMap<std::string, int> cost;
    bool bought = false;

    void serialize(fb::Archive& ar) override;
};
