#pragma once

#include <string>
#include <vector>

#include "data/building/building.h"

// The barracks: every upgrade raises the carry limit of every hero by 10, and
// its lists name the unit cards that it unlocks at each level.
class BingyingBuilding : public Building {
  public:
    FB_CLASS_NAME(BingyingBuilding)
    static constexpr int CARRY_BONUS_PER_LEVEL = 10;

    BingyingBuilding();

    // List x holds the unit ids unlocked at barracks level x (x = 0 to 10).
    std::vector<std::vector<std::string>> uncolockBingLevelList;

    bool up_level() override;
    // Unlocks the run's unit cards of every list up to the current level.
    void init_unlock_bing();

    void serialize(fb::Archive& ar) override;

  protected:
    int info_event() const override;
};
