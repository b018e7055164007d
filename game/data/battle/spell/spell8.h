#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/spell.h"

// 圣疗术: heals the caster's hero and strikes the opposing hero.
class Spell8 : public Spell {
  public:
    FB_CLASS_NAME(Spell8)

    std::vector<int> buff_ack_num;
    std::vector<int> buff_def_num;

    Spell8();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> use_spll(int, int side, bool) override;
    bool meet_requirements(int) override;

  private:
    std::string desc_at(int lv) const;
};
