/*
 * Declares a spell that works on a whole side: use_spll leaves its first and last parameters
 * unnamed and goes by side alone.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/spell.h"

// 团结之力: every unit of the caster grows.
class Spell4 : public Spell {
  public:
    FB_CLASS_NAME(Spell4)

    std::vector<int> buff_ack_num;
    std::vector<int> buff_def_num;

    Spell4();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> use_spll(int, int side, bool) override;
    bool meet_requirements(int side) override;

  private:
    std::string desc_at(int lv) const;
};
