#pragma once

#include "data/map/basic_resource_point_map.h"

// Fruit trees: food for 10 energy a click.
class FoodMap : public BasicResourcePointMap {
  public:
    FB_CLASS_NAME(FoodMap)
    FoodMap();

    std::string get_desc() const override;

  protected:
    void grant(GameMainData& run, int gain) override;
};
