#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/spell.h"

// 生命种子: the unit on the slot it is laid on gains hp and max hp.
class Spell21 : public Spell {
  public:
    FB_CLASS_NAME(Spell21)

    std::vector<int> buff_hp_num;

    Spell21();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> use_spll(int index, int, bool is_my) override;
    bool meet_requirements(int) override;

  private:
    std::string desc_at(int lv) const;
};
