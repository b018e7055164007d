#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 法师学徒: grows with every spell its side casts from the hand.
class HNo11 : public Force {
  public:
    FB_CLASS_NAME(HNo11)

    std::vector<int> buff_ack_num;
    std::vector<int> buff_hp_num;

    HNo11();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> use_spell(int, int) override;

  private:
    std::string desc_at(int lv) const;
};
