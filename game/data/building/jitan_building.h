#pragma once

#include "data/building/building.h"

// The altar: carries a level and opens the altar page.
class JitanBuilding : public Building {
  public:
    FB_CLASS_NAME(JitanBuilding)
    JitanBuilding();

  protected:
    int info_event() const override;
};
