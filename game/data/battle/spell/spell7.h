#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/spell.h"

// 犒赏: summons two 军需官 of the spell's level for the caster.
class Spell7 : public Spell {
  public:
    FB_CLASS_NAME(Spell7)

    static constexpr const char* QUARTERMASTER_ID = "H1004";
    static constexpr int SUMMONS = 2;

    Spell7();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> use_spll(int, int side, bool) override;
    bool meet_requirements(int side) override;

  private:
    std::string desc_at(int lv) const;
};
