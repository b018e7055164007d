#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 大萨满: on entry and at every turn end, raises the max hp of its side and heals it.
class ONo6 : public Force {
  public:
    FB_CLASS_NAME(ONo6)

    std::vector<int> buff_max_hp_num;
    std::vector<int> buff_heal_num;

    ONo6();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> battlecry(int index, int side) override;
    fb::Task<> bount_end(int index, int side) override;

  private:
    std::string desc_at(int lv) const;
    // Every unit of `side`: max hp raised, then healed.
    void raise_side(const FightScene& fight, int side);
};
