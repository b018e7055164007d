#pragma once

#include "data/building/building.h"

// The canteen: raises the run's maximum exploration energy by 10 a level.
class ShitangBuilding : public Building {
  public:
    FB_CLASS_NAME(ShitangBuilding)
    static constexpr int BASE_MAX_EP = 150;
    static constexpr int HERO_SUMMON_EP_BONUS = 50;

    ShitangBuilding();

    bool up_level() override;
    std::string get_desc() const override;
    std::string get_next_desc() const override;

    // 150 plus the bonus of the current level.
    int get_building_max_ep() const;
    // Sets the run's maximum energy to the building maximum plus the summon
    // bonus; a rise is added to the energy, a fall cuts the energy down.
    void apply_max_ep_bonus();
    // A save from before the summon bonus was kept: the excess of the saved
    // maximum becomes the summon bonus, then the maximum is applied.
    void sync_after_load();

  protected:
    int info_event() const override;
};
