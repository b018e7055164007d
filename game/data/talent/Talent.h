#pragma once

#include <string>

#include "engine/core/archive.h"

// One row of the talent table. Id 0 never names a talent.
class Talent : public fb::Record {
  public:
    FB_CLASS_NAME(Talent)

    int id = 0;
    std::string name;
    std::string desc;
    int rarity = 0;

    void serialize(fb::Archive& ar) override;
};
