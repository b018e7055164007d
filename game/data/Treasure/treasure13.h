/*
 * Declares a treasure that only reports a chance for "kill" effects; DOUBLE_CHANCE is the amount
 * for one level.
 */
#pragma once

#include <memory>
#include <string>

#include "data/Treasure/treasure.h"

// "剧毒短匕"
class Treasure13 : public Treasure {
  public:
    FB_CLASS_NAME(Treasure13)

    static constexpr double DOUBLE_CHANCE = 0.1;
    static constexpr const char* EFFECT_TYPE = "kill";

    Treasure13();
    std::string get_desc() override;
    double get_fight_double_chance(const std::string& effect_type) override;
};
