#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 哥布林勇士: grows with the goblins of its side before each of its attacks.
class MNo3 : public Force {
  public:
    FB_CLASS_NAME(MNo3)

    std::vector<int> buff_ack_num;
    std::vector<int> buff_hp_num;

    MNo3();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> ack_start(int index, std::shared_ptr<Force> target, int side) override;

  private:
    std::string desc_at(int lv) const;
};
