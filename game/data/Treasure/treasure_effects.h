#pragma once

#include <memory>
#include <string>
#include <vector>

class Force;

// Whether the run's hero table (map and barracks, alive or dead) holds a hero
// of that role id.
bool run_has_hero_of_role(const std::string& role_id);
// The named run bonus `key` = amount x rate, as the treasures apply it.
void apply_named_bonus_to_run(const std::string& key, int amount, int rate);
// The first unit whose hp is strictly lower than every one before it (ties go
// to the earlier unit), or null for an empty list.
std::shared_ptr<Force> lowest_hp_unit(const std::vector<std::shared_ptr<Force>>& units);
