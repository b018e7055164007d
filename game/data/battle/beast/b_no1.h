#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 狼: on entry it grows once for every other wolf of its side.
class BNo1 : public Force {
  public:
    FB_CLASS_NAME(BNo1)

    std::vector<int> buff_ack_num;
    std::vector<int> buff_hp_num;

    BNo1();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> battlecry(int index, int side) override;

  private:
    std::string desc_at(int lv) const;
};
