#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 魔法树苗: at every turn end, feeds the plants of its side and hurts them a little.
class PNo2 : public Force {
  public:
    FB_CLASS_NAME(PNo2)

    std::vector<int> buff_hp_num;

    PNo2();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> bount_end(int index, int side) override;

  private:
    std::string desc_at(int lv) const;
};
