/*
 * Declares a fight-start treasure whose damage is DAMAGE_NUM times its level.
 */
#pragma once

#include <memory>
#include <string>

#include "data/Treasure/treasure.h"

// "真理大炮"
class Treasure4 : public Treasure {
  public:
    FB_CLASS_NAME(Treasure4)

    static constexpr int DAMAGE_NUM = 20;

    Treasure4();
    std::string get_desc() override;
    fb::Task<> fight_start(int side) override;
};
