#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 魔法增幅石像: raises its side's spell damage while it stands; its death takes the raise back.
class NNo3 : public Force {
  public:
    FB_CLASS_NAME(NNo3)

    std::vector<int> buff_num;

    NNo3();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> battlecry(int index, int side) override;
    fb::Task<> die(int index, int side) override;

  private:
    std::string desc_at(int lv) const;
};
