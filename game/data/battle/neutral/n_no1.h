#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 魔法书: raises its side's spell damage for the rest of the battle on entry.
class NNo1 : public Force {
  public:
    FB_CLASS_NAME(NNo1)

    static constexpr int SPELL_HURT_BONUS = 5;

    NNo1();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> battlecry(int index, int side) override;

  private:
    std::string desc_at(int lv) const;
};
