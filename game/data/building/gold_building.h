/*
 * Declares the gold mine, which overrides production, texts and page event but leaves up_level and
 * saving to the base class.
 */
#pragma once

#include "data/building/building.h"

// The gold mine: gold every turn.
class GoldBuilding : public Building {
  public:
    FB_CLASS_NAME(GoldBuilding)
    GoldBuilding();

    void add_resource() override;
    std::string get_desc() const override { return resource_desc("金矿"); }
    std::string get_next_desc() const override { return resource_next_desc("金矿"); }

  protected:
    int info_event() const override;
};
