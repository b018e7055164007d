#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/archive.h"
#include "engine/core/ordered_map.h"

class Hero;

// A selectable hero as the role table describes it (catalogue record).
class Role : public fb::Record {
  public:
    FB_CLASS_NAME(Role)

    std::string id;
    std::string name;
    std::string desc;
    // Treasure the hero starts with and gains again at every level; 0 = none.
    int init_treasure = 0;
    int hp = 0;
    int mp = 0;
    int hp_growth = 0;
    int mp_growth = 0;
    std::vector<std::string> init_force;
    std::vector<int> init_force_num;
    std::vector<std::string> init_unlock_force;
    // Barracks level -> unit ids unlocked at that level.
    fb::OrderedMap<int, std::vector<std::string>> bing_can_unlock_force;
    std::vector<std::string> init_unlock_spell;
    // Magic tower level -> spell ids unlocked at that level.
    fb::OrderedMap<int, std::vector<std::string>> magic_can_unlock_spell;

    // True when the current run already has a hero of this role, alive or
    // dead, on the map or in the barracks.
    bool get_is_unlock() const;
    // That hero: the first in key order, then list order; or none.
    std::shared_ptr<Hero> get_hero() const;

    void serialize(fb::Archive& ar) override;
};
