/*
 * Declares a treasure tied to the "turn_end" effect type; it overrides no battle hook, so the
 * base's empty ones apply.
 */
#pragma once

#include <memory>
#include <string>

#include "data/Treasure/treasure.h"

// "无尽钟表"
class Treasure14 : public Treasure {
  public:
    FB_CLASS_NAME(Treasure14)

    static constexpr double DOUBLE_CHANCE = 0.1;
    static constexpr const char* EFFECT_TYPE = "turn_end";

    Treasure14();
    std::string get_desc() override;
    double get_fight_double_chance(const std::string& effect_type) override;
};
