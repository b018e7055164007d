#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 魔法防御石像: armours its hero for every spell its side casts.
class NNo2 : public Force {
  public:
    FB_CLASS_NAME(NNo2)

    std::vector<int> buff_num;

    NNo2();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> use_spell(int index, int side) override;

  private:
    std::string desc_at(int lv) const;
};
