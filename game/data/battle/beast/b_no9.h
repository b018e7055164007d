#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 疾风狼王: on entry every wolf of its side grows; before attacking, a throw at the front unit.
class BNo9 : public Force {
  public:
    FB_CLASS_NAME(BNo9)

    std::vector<int> buff_ack_num;
    std::vector<int> buff_hp_num;
    std::vector<int> buff_hurt_num;

    BNo9();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> battlecry(int index, int side) override;
    fb::Task<> ack_start(int index, std::shared_ptr<Force>, int side) override;

  private:
    std::string desc_at(int lv) const;
};
