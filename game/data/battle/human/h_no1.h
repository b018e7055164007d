/*
 * Declares a Force card that keeps two extra per-level tables for its entry gain and overrides
 * battlecry to apply them to itself.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 民兵: grows on entry.
class HNo1 : public Force {
  public:
    FB_CLASS_NAME(HNo1)

    std::vector<int> buff_ack_num;
    std::vector<int> buff_hp_num;

    HNo1();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> battlecry(int index, int side) override;

  private:
    std::string desc_at(int lv) const;
};
