#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 法师: with every spell its side casts from the hand, a bolt at a random opposing unit.
class HNo12 : public Force {
  public:
    FB_CLASS_NAME(HNo12)

    std::vector<int> buff_ack_num;

    HNo12();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> use_spell(int index, int side) override;

  private:
    std::string desc_at(int lv) const;
};
