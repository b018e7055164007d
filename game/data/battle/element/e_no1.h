#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 火精灵: on death, hits the front unit of the opposing row (or the hero).
class ENo1 : public Force {
  public:
    FB_CLASS_NAME(ENo1)

    std::vector<int> buff_hurt_num;

    ENo1();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> die(int index, int side) override;

  private:
    std::string desc_at(int lv) const;
};
