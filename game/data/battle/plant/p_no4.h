/*
 * Declares a card unit that reacts through the damage hook received_ack, keeping its growth tables
 * beside the attack and hp tables inherited from Force.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 成长荆棘: grows whenever it is damaged.
class PNo4 : public Force {
  public:
    FB_CLASS_NAME(PNo4)

    std::vector<int> buff_ack_num;
    std::vector<int> buff_hp_num;

    PNo4();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> received_ack(std::shared_ptr<Force> attacker, int side) override;

  private:
    std::string desc_at(int lv) const;
};
