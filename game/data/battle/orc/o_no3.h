#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 兽人萨满: on entry, raises the max hp and hp of every unit of its side.
class ONo3 : public Force {
  public:
    FB_CLASS_NAME(ONo3)

    std::vector<int> buff_max_hp_num;

    ONo3();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> battlecry(int index, int side) override;

  private:
    std::string desc_at(int lv) const;
};
