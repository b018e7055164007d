#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 皇家狮鹫骑士: hits back every unit that hits it; heals with every kill credited to it.
class HNo10 : public Force {
  public:
    FB_CLASS_NAME(HNo10)

    std::vector<int> buff_hp_num;

    HNo10();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> received_ack(std::shared_ptr<Force> attacker, int) override;
    fb::Task<> kill(std::shared_ptr<Force>, int) override;

  private:
    std::string desc_at(int lv) const;
};
