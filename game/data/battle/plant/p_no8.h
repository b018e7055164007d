#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 红枫守护: on entry and at every turn end, raises the hp of every plant of its side.
class PNo8 : public Force {
  public:
    FB_CLASS_NAME(PNo8)

    std::vector<int> buff_hp_num;

    PNo8();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> battlecry(int index, int side) override;
    fb::Task<> bount_end(int index, int side) override;

  private:
    std::string desc_at(int lv) const;
};
