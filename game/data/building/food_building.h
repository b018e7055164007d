/*
 * Declares the farm, whose texts are the base class's resource lines with 食物 filled in as the
 * word.
 */
#pragma once

#include "data/building/building.h"

// The farm: food every turn.
class FoodBuilding : public Building {
  public:
    FB_CLASS_NAME(FoodBuilding)
    FoodBuilding();

    void add_resource() override;
    std::string get_desc() const override { return resource_desc("食物"); }
    std::string get_next_desc() const override { return resource_next_desc("食物"); }

  protected:
    int info_event() const override;
};
