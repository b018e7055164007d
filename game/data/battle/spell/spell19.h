/*
 * Declares a healing spell for a whole side, with its level table and its condition for enemy use.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/spell.h"

// 群体治疗: heals every unit of the caster.
class Spell19 : public Spell {
  public:
    FB_CLASS_NAME(Spell19)

    std::vector<int> buff_heal_num;

    Spell19();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> use_spll(int, int side, bool) override;
    // Counts hurt units, not units present, so a full but unhurt board gives false.
    bool meet_requirements(int side) override;

  private:
    std::string desc_at(int lv) const;
};
