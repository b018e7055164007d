/*
 * Declares a one-target attack spell whose text and cast share one per-level table.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/spell.h"

// 力量祝福: one unit of the caster gains attack.
class Spell1 : public Spell {
  public:
    FB_CLASS_NAME(Spell1)

    std::vector<int> buff_num;

    Spell1();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> use_spll(int index, int, bool is_my) override;

  private:
    // Serves both public texts, which differ just in the level they pass.
    std::string desc_at(int lv) const;
};
