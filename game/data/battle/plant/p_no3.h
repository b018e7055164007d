#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 死亡荆棘: on death, hurts every unit of both boards, the enemy's first.
class PNo3 : public Force {
  public:
    FB_CLASS_NAME(PNo3)

    std::vector<int> buff_enemy_hurt_num;
    std::vector<int> buff_ally_hurt_num;

    PNo3();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> die(int index, int side) override;

  private:
    std::string desc_at(int lv) const;
};
