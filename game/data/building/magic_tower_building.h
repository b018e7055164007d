#pragma once

#include <string>
#include <vector>

#include "data/building/building.h"

// The magic tower: stores magic every turn and unlocks spell cards as it rises.
class MagicTowerBuilding : public Building {
  public:
    FB_CLASS_NAME(MagicTowerBuilding)

    MagicTowerBuilding();

    // Magic held by the tower.
    int store_magic = 0;
    // List x holds the spell ids unlocked at tower level x (x = 0 to 10).
    std::vector<std::vector<std::string>> un_lock_id;

    bool up_level() override;
    void add_resource() override;
    std::string get_desc() const override;
    std::string get_next_desc() const override;

    void serialize(fb::Archive& ar) override;

  protected:
    int info_event() const override;
};
