#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 火焰领主: on entry and on death, two throws at the front of the opposing row.
class ENo3 : public Force {
  public:
    FB_CLASS_NAME(ENo3)

    std::vector<int> buff_hurt_num;

    ENo3();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> battlecry(int index, int side) override;
    fb::Task<> die(int index, int side) override;

  private:
    std::string desc_at(int lv) const;
};
