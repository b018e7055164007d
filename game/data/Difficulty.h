#pragma once

#include <string>

#include "engine/core/archive.h"

// One row of the difficulty table; the catalogue keys it by `level`.
class Difficulty : public fb::Record {
  public:
    FB_CLASS_NAME(Difficulty)

    int id = 0;
    int level = 0;
    std::string name;
    std::string desc;

    void serialize(fb::Archive& ar) override;
};
