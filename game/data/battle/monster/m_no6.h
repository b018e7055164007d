#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 哥布林首领: on entry, gains for every goblin of its side by the goblin count; grows the same way before
// each of its attacks.
class MNo6 : public Force {
  public:
    FB_CLASS_NAME(MNo6)

    std::vector<int> buff_ack_num;
    std::vector<int> buff_hp_num;
    std::vector<int> buff_ack_start_num;
    std::vector<int> buff_hp_start_num;

    MNo6();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> battlecry(int index, int side) override;
    fb::Task<> ack_start(int index, std::shared_ptr<Force> target, int side) override;

  private:
    std::string desc_at(int lv) const;
};
