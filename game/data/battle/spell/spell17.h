#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/spell.h"

// 多重火球术: strikes the opposing hero once per cast, whatever its text says.
class Spell17 : public Spell {
  public:
    FB_CLASS_NAME(Spell17)

    std::vector<int> buff_num;

    Spell17();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> use_spll(int, int side, bool) override;
    bool meet_requirements(int) override;

  private:
    std::string desc_at(int lv) const;
};
