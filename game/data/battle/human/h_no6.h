#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 骑兵: attacks once on entry, the front unit of its row or the opposing hero.
class HNo6 : public Force {
  public:
    FB_CLASS_NAME(HNo6)

    HNo6();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> battlecry(int index, int side) override;

  private:
    std::string desc_at(int lv) const;
};
