/*
 * Declares a Force card with two extra per-level tables, one for attack and one for hp, from which
 * its kill override raises itself.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 斥候: grows with every kill credited to it.
class HNo2 : public Force {
  public:
    FB_CLASS_NAME(HNo2)

    std::vector<int> buff_ack_num;
    std::vector<int> buff_hp_num;

    HNo2();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> kill(std::shared_ptr<Force>, int) override;

  private:
    std::string desc_at(int lv) const;
};
