#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/spell.h"

// 集结号角: summons four 民兵 of the spell's level for the caster.
class Spell3 : public Spell {
  public:
    FB_CLASS_NAME(Spell3)

    static constexpr const char* MILITIA_ID = "H1001";
    static constexpr int SUMMONS = 4;

    Spell3();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> use_spll(int, int side, bool) override;
    bool meet_requirements(int side) override;

  private:
    std::string desc_at(int lv) const;
};
