#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/spell.h"

// 不稳定的传送门: summons two random units of cost 6 at the spell's level for the caster.
class Spell9 : public Spell {
  public:
    FB_CLASS_NAME(Spell9)

    static constexpr int SUMMON_COST = 6;
    static constexpr int SUMMONS = 2;

    Spell9();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> use_spll(int, int side, bool) override;
    bool meet_requirements(int side) override;

  private:
    std::string desc_at(int lv) const;
};
