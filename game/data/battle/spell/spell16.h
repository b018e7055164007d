#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/spell.h"

// 双重施法: from now on the caster's cheaper spells take effect twice (the counter stays for the battle).
class Spell16 : public Spell {
  public:
    FB_CLASS_NAME(Spell16)

    std::vector<int> buff_num;

    Spell16();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> use_spll(int, int side, bool) override;
    bool meet_requirements(int) override;

  private:
    std::string desc_at(int lv) const;
};
