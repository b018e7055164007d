#pragma once

#include "data/building/building.h"

// The furnace: iron ingots every turn (no ore is used up).
class TiedingBuilding : public Building {
  public:
    FB_CLASS_NAME(TiedingBuilding)
    TiedingBuilding();

    void add_resource() override;
    std::string get_desc() const override { return resource_desc("铁锭"); }
    std::string get_next_desc() const override { return resource_next_desc("铁锭"); }

  protected:
    int info_event() const override;
};
