#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 圣骑士: on entry and at every turn end heals its side, and its hero for every unit healed.
class HNo7 : public Force {
  public:
    FB_CLASS_NAME(HNo7)

    std::vector<int> buff_hp_num;

    HNo7();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> battlecry(int index, int side) override;
    fb::Task<> bount_end(int index, int side) override;

  private:
    std::string desc_at(int lv) const;
    // Heals every unit of `side`, and its hero by a third of the heal for each.
    void heal_side(FightScene& fight, int side);
};
