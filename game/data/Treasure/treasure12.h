/*
 * Declares a treasure that changes no unit itself and only reports a chance for effects of type
 * "deathrattle".
 */
#pragma once

#include <memory>
#include <string>

#include "data/Treasure/treasure.h"

// "安息神龛"
class Treasure12 : public Treasure {
  public:
    FB_CLASS_NAME(Treasure12)

    static constexpr double DOUBLE_CHANCE = 0.1;
    static constexpr const char* EFFECT_TYPE = "deathrattle";

    Treasure12();
    std::string get_desc() override;
    double get_fight_double_chance(const std::string& effect_type) override;
};
