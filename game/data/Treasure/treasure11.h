/*
 * Declares a treasure that acts through get_fight_double_chance alone; the base's empty battle
 * hooks stay in force.
 */
#pragma once

#include <memory>
#include <string>

#include "data/Treasure/treasure.h"

// "战斗号角"
class Treasure11 : public Treasure {
  public:
    FB_CLASS_NAME(Treasure11)

    static constexpr double DOUBLE_CHANCE = 0.1;
    // Compared with the caller's string by content, so the spelling must match exactly.
    static constexpr const char* EFFECT_TYPE = "battlecry";

    Treasure11();
    std::string get_desc() override;
    double get_fight_double_chance(const std::string& effect_type) override;
};
