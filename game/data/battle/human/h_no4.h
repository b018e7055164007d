#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 军需官: on entry every unit of its side, itself included, grows.
class HNo4 : public Force {
  public:
    FB_CLASS_NAME(HNo4)

    std::vector<int> buff_ack_num;
    std::vector<int> buff_hp_num;

    HNo4();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> battlecry(int index, int side) override;

  private:
    std::string desc_at(int lv) const;
};
