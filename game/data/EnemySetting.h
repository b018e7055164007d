#pragma once

#include <string>
#include <vector>

#include "engine/core/archive.h"

// An enemy line-up: unit and spell ids with their counts (paired by
// position), treasures, and the strength class it is drawn by.
class EnemySetting : public fb::Record {
  public:
    FB_CLASS_NAME(EnemySetting)

    int id = 0;
    std::string name;
    std::vector<std::string> force_id_arr;
    std::vector<int> force_num_arr;
    std::vector<std::string> spell_id_arr;
    std::vector<int> spell_num_arr;
    int intensity = 0;
    int hp = 0;
    int level = 0;
    std::vector<int> treasure_arr;
    int treasure_level = 0;
    bool is_enemy_hero = false;

    void serialize(fb::Archive& ar) override;
};
