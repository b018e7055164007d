#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 哥布林侦察兵: lowers a random enemy's attack on entry; grows with its goblins at every turn end; no cold
// upkeep.
class MNo2 : public Force {
  public:
    FB_CLASS_NAME(MNo2)

    std::vector<int> buff_ack_num;
    std::vector<int> buff_enemy_ack_num;

    MNo2();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> battlecry(int index, int side) override;
    fb::Task<> bount_end(int index, int side) override;

  private:
    std::string desc_at(int lv) const;
};
