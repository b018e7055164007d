/*
 * Declares an area damage spell with its level table and its own condition for enemy use.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/spell.h"

// 火焰风暴: hits every opposing unit.
class Spell10 : public Spell {
  public:
    FB_CLASS_NAME(Spell10)

    std::vector<int> buff_ack_num;

    Spell10();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> use_spll(int, int side, bool) override;
    bool meet_requirements(int side) override;

  private:
    // Takes the level as an argument, so the next level can be previewed without touching level.
    std::string desc_at(int lv) const;
};
