/*
 * Declares the treasure that strikes the other side's lowest unit when a battle round ends.
 */
#pragma once

#include <memory>
#include <string>

#include "data/Treasure/treasure.h"

// "绝息之弓"
class Treasure17 : public Treasure {
  public:
    FB_CLASS_NAME(Treasure17)

    static constexpr int DAMAGE_NUM = 20;

    Treasure17();
    std::string get_desc() override;
    fb::Task<> fight_bount_end(int side) override;
};
