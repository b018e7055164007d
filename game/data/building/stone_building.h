/*
 * Binds the common building behaviour to stone; both description texts come from base helpers that
 * are given the resource name.
 */
#pragma once

#include "data/building/building.h"

// The quarry: stone every turn.
class StoneBuilding : public Building {
  public:
    FB_CLASS_NAME(StoneBuilding)
    StoneBuilding();

    void add_resource() override;
    std::string get_desc() const override { return resource_desc("石头"); }
    std::string get_next_desc() const override { return resource_next_desc("石头"); }

  protected:
    int info_event() const override;
};
