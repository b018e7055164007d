#pragma once

#include "engine/core/archive.h"

// Run-wide bonuses. The technology tree rebuilds them from the researched
// technologies; a barracks upgrade adds to the carry bonus.
class Buff : public fb::Record {
  public:
    FB_CLASS_NAME(Buff)

    static constexpr int BASE_FORCE_LEVEL_CAP = 3;

    int hero_carry_force_max_num = 0;
    int all_resource_production_bonus = 0;
    int wood_production_bonus = 0;
    int stone_production_bonus = 0;
    int iron_ore_production_bonus = 0;
    int iron_ingot_production_bonus = 0;
    int jin_production_bonus = 0;
    int food_production_bonus = 0;
    int magic_store_bonus = 0;
    int fight_start_energy_bonus = 0;
    int force_attack_bonus = 0;
    int force_hp_bonus = 0;
    int win_badge_bonus_percent = 0;
    int force_level_cap = BASE_FORCE_LEVEL_CAP;

    // Every field back to its default.
    void reset();

    void serialize(fb::Archive& ar) override;
};
