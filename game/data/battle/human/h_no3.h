#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 训练官: on entry summons a 民兵 of its own level on a random free slot.
class HNo3 : public Force {
  public:
    FB_CLASS_NAME(HNo3)

    static constexpr const char* MILITIA_ID = "H1001";

    HNo3();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> battlecry(int index, int side) override;

  private:
    std::string desc_at(int lv) const;
};
