#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 皇家卫队: on entry and at every turn end every unit of its side grows, itself included.
class HNo9 : public Force {
  public:
    FB_CLASS_NAME(HNo9)

    std::vector<int> buff_ack_num;
    std::vector<int> buff_hp_num;

    HNo9();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> battlecry(int index, int side) override;
    fb::Task<> bount_end(int index, int side) override;

  private:
    std::string desc_at(int lv) const;
};
