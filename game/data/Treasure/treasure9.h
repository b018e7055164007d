/*
 * Declares a fight-start treasure that adds BONUS_NUM spell damage per level, doubled by a hero of
 * MAGE_ROLE_ID.
 */
#pragma once

#include <memory>
#include <string>

#include "data/Treasure/treasure.h"

// "魔法法杖"
class Treasure9 : public Treasure {
  public:
    FB_CLASS_NAME(Treasure9)

    static constexpr int BONUS_NUM = 5;
    static constexpr const char* MAGE_ROLE_ID = "100002";

    Treasure9();
    std::string get_desc() override;
    fb::Task<> fight_start(int side) override;
};
