#pragma once

#include <string>

class Building;

// A building's upgrade price at its level: "(" then, for each resource of the
// price in stored order, the word, ":", the amount and two blanks, then ")".
// "()" when no price is stored for the level.
std::string building_cost_text(const Building& building);
