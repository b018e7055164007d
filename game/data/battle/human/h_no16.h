#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 战斗牧师: on entry and with every kill credited to it, every unit of its side gains hp.
class HNo16 : public Force {
  public:
    FB_CLASS_NAME(HNo16)

    std::vector<int> buff_hp_num;

    HNo16();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> battlecry(int index, int side) override;
    fb::Task<> kill(std::shared_ptr<Force>, int victim_side) override;

  private:
    std::string desc_at(int lv) const;
};
