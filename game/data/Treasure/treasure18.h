/*
 * Declares the treasure that heals its side's hero at battle start, by HEAL_NUM per level.
 */
#pragma once

#include <memory>
#include <string>

#include "data/Treasure/treasure.h"

// "小血瓶"
class Treasure18 : public Treasure {
  public:
    FB_CLASS_NAME(Treasure18)

    static constexpr int HEAL_NUM = 20;

    Treasure18();
    std::string get_desc() override;
    fb::Task<> fight_start(int side) override;
};
