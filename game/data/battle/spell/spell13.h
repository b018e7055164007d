/*
 * Declares a random-target damage spell with a fixed shot count and a per-level damage table.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/spell.h"

// 魔法飞弹: three missiles, each at a random opposing unit.
class Spell13 : public Spell {
  public:
    FB_CLASS_NAME(Spell13)

    static constexpr int MISSILES = 3;
    // Damage of a single missile by level, before spell_damage; the total is spread over MISSILES
    // shots.
    std::vector<int> buff_ack_num;

    Spell13();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> use_spll(int index, int side, bool) override;
    bool meet_requirements(int side) override;

  private:
    std::string desc_at(int lv) const;
};
