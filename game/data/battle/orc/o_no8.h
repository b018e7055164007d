#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 年迈的剑圣: enters wounded; a heal that raises its hp hurts every opposing unit.
class ONo8 : public Force {
  public:
    FB_CLASS_NAME(ONo8)

    std::vector<int> entry_hurt_num;
    std::vector<int> hurt_enemy_num;

    ONo8();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> battlecry(int index, int side) override;
    void add_hp(int change) override;

  private:
    std::string desc_at(int lv) const;
};
