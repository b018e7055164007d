#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/spell.h"

// 庇护术: one unit of the caster gains attack, hp and holy-shield charges.
class Spell2 : public Spell {
  public:
    FB_CLASS_NAME(Spell2)

    std::vector<int> buff_ack_num;
    std::vector<int> buff_def_num;
    std::vector<int> dun_num;

    Spell2();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> use_spll(int index, int, bool is_my) override;

  private:
    std::string desc_at(int lv) const;
};
