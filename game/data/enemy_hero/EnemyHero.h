#pragma once

#include <string>
#include <vector>

#include "engine/core/archive.h"

// An enemy lord, or a template for one (the template carries only the
// three lists).
class EnemyHero : public fb::Record {
  public:
    FB_CLASS_NAME(EnemyHero)

    int hp = 0;
    int treasure_level = 0;
    int force_level = 0;
    std::vector<std::string> force_arr;
    std::vector<std::string> spell_arr;
    std::vector<int> treasure_arr;

    void serialize(fb::Archive& ar) override;
};
