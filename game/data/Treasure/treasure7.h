/*
 * Declares a turn-end treasure that yields GAIN_NUM wood for each of its levels.
 */
#pragma once

#include <memory>
#include <string>

#include "data/Treasure/treasure.h"

// "伐木斧"
class Treasure7 : public Treasure {
  public:
    FB_CLASS_NAME(Treasure7)

    static constexpr int GAIN_NUM = 20;

    Treasure7();
    std::string get_desc() override;
    fb::Task<> bount_end() override;
};
