#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/spell.h"

// 冥想: raises the caster's spell damage for the rest of the battle.
class Spell15 : public Spell {
  public:
    FB_CLASS_NAME(Spell15)

    std::vector<int> buff_num;

    Spell15();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> use_spll(int, int side, bool) override;
    bool meet_requirements(int) override;

  private:
    std::string desc_at(int lv) const;
};
