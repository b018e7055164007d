/*
 * Declares a turn-end treasure that yields GAIN_NUM food for each of its levels.
 */
#pragma once

#include <memory>
#include <string>

#include "data/Treasure/treasure.h"

// "果篮"
class Treasure6 : public Treasure {
  public:
    FB_CLASS_NAME(Treasure6)

    static constexpr int GAIN_NUM = 20;

    Treasure6();
    std::string get_desc() override;
    fb::Task<> bount_end() override;
};
