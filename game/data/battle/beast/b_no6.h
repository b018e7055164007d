#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 猴王: on entry and before attacking, two throws at random opposing slots.
class BNo6 : public Force {
  public:
    FB_CLASS_NAME(BNo6)

    std::vector<int> buff_ack_num;

    BNo6();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> battlecry(int index, int side) override;
    fb::Task<> ack_start(int index, std::shared_ptr<Force>, int side) override;

  private:
    std::string desc_at(int lv) const;
    // Two throws from slot `index` of `side` at random opposing slots.
    void throw_twice(FightScene& fight, const std::shared_ptr<Force>& self_unit, int index, int side);
};
