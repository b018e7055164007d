#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 治疗水晶: cannot attack; a heal that raises its hp hurts a random enemy unit.
class NNo5 : public Force {
  public:
    FB_CLASS_NAME(NNo5)

    std::vector<int> buff_hurt_num;

    NNo5();

    std::string get_desc() override;
    std::string get_next_desc() override;
    void add_hp(int change) override;

  private:
    std::string desc_at(int lv) const;
};
