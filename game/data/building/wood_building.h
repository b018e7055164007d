/*
 * Binds the common building behaviour to wood; both description texts come from base helpers that
 * are given the resource name.
 */
#pragma once

#include "data/building/building.h"

// The lumber yard: wood every turn.
class WoodBuilding : public Building {
  public:
    FB_CLASS_NAME(WoodBuilding)
    WoodBuilding();

    void add_resource() override;
    std::string get_desc() const override { return resource_desc("木头"); }
    std::string get_next_desc() const override { return resource_next_desc("木头"); }

  protected:
    int info_event() const override;
};
