/*
 * Declares a turn-end gamble; the negative DRAW_MIN means that a roll can cost resources.
 */
#pragma once

#include <memory>
#include <string>

#include "data/Treasure/treasure.h"

// "狗运当骰"
class Treasure5 : public Treasure {
  public:
    FB_CLASS_NAME(Treasure5)

    static constexpr int DRAW_MIN = -15;
    static constexpr int DRAW_MAX = 35;

    Treasure5();
    std::string get_desc() override;
    fb::Task<> bount_end() override;
};
