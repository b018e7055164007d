#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 仙人球: on entry, strengthens every unit of its side, then hurts each twice.
class PNo7 : public Force {
  public:
    FB_CLASS_NAME(PNo7)

    std::vector<int> buff_hurt_num;
    std::vector<int> buff_ack_num;
    std::vector<int> buff_hp_num;

    PNo7();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> battlecry(int index, int side) override;

  private:
    std::string desc_at(int lv) const;
};
