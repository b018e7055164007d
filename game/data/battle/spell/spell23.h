#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/spell.h"

// 爆炸果实: hurts every unit of both boards; the opposing ones with the spell bonus.
class Spell23 : public Spell {
  public:
    FB_CLASS_NAME(Spell23)

    std::vector<int> buff_hurt_num;

    Spell23();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> use_spll(int, int side, bool) override;
    bool meet_requirements(int side) override;

  private:
    std::string desc_at(int lv) const;
};
