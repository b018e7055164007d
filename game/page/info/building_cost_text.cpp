/*
 * Turns the price stored for a building's current level into one line of text.
 */
#include "page/info/building_cost_text.h"

#include "data/building/building.h"

std::string building_cost_text(const Building& building) {
    std::string text = "(";
    const int level = building.level();
    // Level 2 reads entry 2; a negative level must not reach the unsigned cast.
    if (level >= 0 && level < static_cast<int>(building.up_level_cost.size())) {
        for (const auto& [word, amount] : building.up_level_cost[static_cast<std::size_t>(level)])
            text += word + ":" + std::to_string(amount) + "  ";
    }
    return text + ")";
}
