#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/spell.h"

// 快速治疗: heals the unit on the slot it is laid on.
class Spell18 : public Spell {
  public:
    FB_CLASS_NAME(Spell18)

    std::vector<int> buff_heal_num;

    Spell18();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> use_spll(int index, int, bool is_my) override;
    bool meet_requirements(int) override;

  private:
    std::string desc_at(int lv) const;
};
