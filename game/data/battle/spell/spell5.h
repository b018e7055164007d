/*
 * Declares a spell aimed at one unit, so use_spll takes index and is_my, while meet_requirements
 * is left to the base class.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/spell.h"

// 王者祝福: one unit of the caster grows.
class Spell5 : public Spell {
  public:
    FB_CLASS_NAME(Spell5)

    std::vector<int> buff_ack_num;
    std::vector<int> buff_def_num;

    Spell5();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> use_spll(int index, int, bool is_my) override;

  private:
    std::string desc_at(int lv) const;
};
