#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 宫廷法师: on entry hits every opposing unit, a quarter harder for every spell its side has cast.
class HNo15 : public Force {
  public:
    FB_CLASS_NAME(HNo15)

    std::vector<int> buff_ack_num;
    // The damage of its entry hit after `spells` casts of its side, as a real number.
    double damage_after(int lv, int spells) const;

    HNo15();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> battlecry(int index, int side) override;

  private:
    std::string desc_at(int lv) const;
};
