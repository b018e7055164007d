#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 萨满学徒: at every turn end, hurts another unit of its side and a random enemy unit.
class ONo4 : public Force {
  public:
    FB_CLASS_NAME(ONo4)

    std::vector<int> buff_hurt_num;

    ONo4();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> bount_end(int index, int side) override;

  private:
    std::string desc_at(int lv) const;
};
