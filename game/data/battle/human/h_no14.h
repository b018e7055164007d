#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 元素使: on entry a bolt at a random opposing unit, stronger for every spell its side has cast.
class HNo14 : public Force {
  public:
    FB_CLASS_NAME(HNo14)

    std::vector<int> buff_ack_num;

    HNo14();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> battlecry(int index, int side) override;

  private:
    std::string desc_at(int lv) const;
};
