#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 兽人督军: before each of its attacks, trades hp of every orc of its side for attack.
class ONo7 : public Force {
  public:
    FB_CLASS_NAME(ONo7)

    std::vector<int> hurt_orc_num;
    std::vector<int> buff_ack_num;

    ONo7();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> ack_start(int index, std::shared_ptr<Force> target, int side) override;

  private:
    std::string desc_at(int lv) const;
};
