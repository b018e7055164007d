/*
 * Declares a turn-end treasure that yields GAIN_NUM stone for each of its levels.
 */
#pragma once

#include <memory>
#include <string>

#include "data/Treasure/treasure.h"

// "采石稿"
class Treasure8 : public Treasure {
  public:
    FB_CLASS_NAME(Treasure8)

    static constexpr int GAIN_NUM = 20;

    Treasure8();
    std::string get_desc() override;
    fb::Task<> bount_end() override;
};
