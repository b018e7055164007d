#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 魔法树精: strikes back at a random enemy whenever it is damaged.
class PNo5 : public Force {
  public:
    FB_CLASS_NAME(PNo5)

    std::vector<int> buff_hurt_num;

    PNo5();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> received_ack(std::shared_ptr<Force> attacker, int side) override;

  private:
    std::string desc_at(int lv) const;
};
