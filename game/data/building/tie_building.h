/*
 * Binds the common building behaviour to iron ore; both description texts come from base helpers
 * that are given the resource name.
 */
#pragma once

#include "data/building/building.h"

// The iron mine: iron ore every turn.
class TieBuilding : public Building {
  public:
    FB_CLASS_NAME(TieBuilding)
    TieBuilding();

    void add_resource() override;
    std::string get_desc() const override { return resource_desc("铁矿"); }
    std::string get_next_desc() const override { return resource_next_desc("铁矿"); }

  protected:
    int info_event() const override;
};
