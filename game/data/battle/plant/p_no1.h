#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 小树精: strikes back at a random enemy whenever it is damaged.
class PNo1 : public Force {
  public:
    FB_CLASS_NAME(PNo1)

    std::vector<int> buff_hurt_num;

    PNo1();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> received_ack(std::shared_ptr<Force> attacker, int side) override;

  private:
    std::string desc_at(int lv) const;
};
