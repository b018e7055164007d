#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 甜蜜花蕾: heals every unit of its side whenever it is damaged.
class PNo6 : public Force {
  public:
    FB_CLASS_NAME(PNo6)

    std::vector<int> buff_heal_num;

    PNo6();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> received_ack(std::shared_ptr<Force> attacker, int side) override;

  private:
    std::string desc_at(int lv) const;
};
