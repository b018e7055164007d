#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/spell.h"

// 弹射治疗: heals its target, then bounces to random units of the same board.
class Spell20 : public Spell {
  public:
    FB_CLASS_NAME(Spell20)

    static constexpr int BOUNCE_COUNT = 3;
    std::vector<int> buff_heal_num;

    Spell20();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> use_spll(int index, int, bool is_my) override;
    bool meet_requirements(int) override;

  private:
    std::string desc_at(int lv) const;
};
