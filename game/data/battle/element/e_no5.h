/*
 * Declares a Force that overrides the being-hit hook and the two text hooks, with its cold stacks
 * per level kept in buff_num.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 冰精灵: chills the unit that hits it.
class ENo5 : public Force {
  public:
    FB_CLASS_NAME(ENo5)

    std::vector<int> buff_num;

    ENo5();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> received_ack(std::shared_ptr<Force> attacker, int side) override;

  private:
    std::string desc_at(int lv) const;
};
