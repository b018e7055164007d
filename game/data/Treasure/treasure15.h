/*
 * Declares a treasure tied to the "pre_attack" effect type; it overrides no battle hook, so the
 * base's empty ones apply.
 */
#pragma once

#include <memory>
#include <string>

#include "data/Treasure/treasure.h"

// "英勇鼙鼓"
class Treasure15 : public Treasure {
  public:
    FB_CLASS_NAME(Treasure15)

    static constexpr double DOUBLE_CHANCE = 0.1;
    static constexpr const char* EFFECT_TYPE = "pre_attack";

    Treasure15();
    std::string get_desc() override;
    double get_fight_double_chance(const std::string& effect_type) override;
};
