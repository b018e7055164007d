/*
 * Declares the treasure that boosts newly played units; PRINCE_ROLE_ID is the role whose presence
 * doubles the gain for side 1.
 */
#pragma once

#include <memory>
#include <string>

#include "data/Treasure/treasure.h"

// "阵旗"
class Treasure1 : public Treasure {
  public:
    FB_CLASS_NAME(Treasure1)

    static constexpr int BONUS_NUM = 5;
    static constexpr const char* PRINCE_ROLE_ID = "100001";

    Treasure1();
    std::string get_desc() override;
    fb::Task<> my_force_battlecry(std::shared_ptr<Force> unit, int side) override;
};
