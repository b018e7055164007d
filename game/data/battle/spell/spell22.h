#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/spell.h"

// 邪恶荆棘种子: hurts every unit of the caster, then summons a 死亡荆棘 for it.
class Spell22 : public Spell {
  public:
    FB_CLASS_NAME(Spell22)

    static constexpr const char* THORN_ID = "P1003";
    std::vector<int> buff_hurt_num;

    Spell22();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> use_spll(int, int side, bool) override;
    bool meet_requirements(int side) override;

  private:
    std::string desc_at(int lv) const;
};
