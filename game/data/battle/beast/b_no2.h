#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 狼王: on entry every wolf of its side, itself included, grows.
class BNo2 : public Force {
  public:
    FB_CLASS_NAME(BNo2)

    std::vector<int> buff_ack_num;
    std::vector<int> buff_hp_num;

    BNo2();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> battlecry(int index, int side) override;

  private:
    std::string desc_at(int lv) const;
};
