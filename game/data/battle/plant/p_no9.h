#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 荆棘女王: on entry and before each of its attacks, strengthens every unit of its side, then hurts each
// twice.
class PNo9 : public Force {
  public:
    FB_CLASS_NAME(PNo9)

    std::vector<int> buff_hurt_num;
    std::vector<int> buff_ack_num;
    std::vector<int> buff_hp_num;

    PNo9();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> battlecry(int index, int side) override;
    fb::Task<> ack_start(int index, std::shared_ptr<Force> target, int side) override;

  private:
    std::string desc_at(int lv) const;
    // Strengthens every unit of `side`, then hurts each twice.
    void thorns(const FightScene& fight, const std::shared_ptr<Force>& self_unit, int side);
};
