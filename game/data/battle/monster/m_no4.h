#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 哥布林祭祀: on entry, raises the hp of every goblin of its side by the goblin count.
class MNo4 : public Force {
  public:
    FB_CLASS_NAME(MNo4)

    std::vector<int> buff_hp_num;

    MNo4();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> battlecry(int index, int side) override;

  private:
    std::string desc_at(int lv) const;
};
