#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 火元素: on death, two throws at the front of the opposing row.
class ENo2 : public Force {
  public:
    FB_CLASS_NAME(ENo2)

    std::vector<int> buff_hurt_num;

    ENo2();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> die(int index, int side) override;

  private:
    std::string desc_at(int lv) const;
};
