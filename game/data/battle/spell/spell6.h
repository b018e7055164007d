#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/spell.h"

// 治疗之环: heals the caster's units and hits every opposing unit (no spell bonus).
class Spell6 : public Spell {
  public:
    FB_CLASS_NAME(Spell6)

    std::vector<int> buff_ack_num;
    std::vector<int> buff_def_num;

    Spell6();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> use_spll(int, int side, bool) override;
    bool meet_requirements(int side) override;

  private:
    std::string desc_at(int lv) const;
};
