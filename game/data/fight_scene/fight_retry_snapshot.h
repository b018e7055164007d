/*
 * Holds the hero, the enemy setup and the progress values needed to start a battle over.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/core/archive.h"
#include "engine/core/math.h"
#include "engine/core/ordered_map.h"

class Hero;
class EnemySetting;

// What a retry of the battle restores.
class FightRetrySnapshot : public fb::Record {
  public:
    FB_CLASS_NAME(FightRetrySnapshot)

    int fight_no = 0;
    // Shared with other holders, so the object may change during the battle; the hero values below
    // are separate copies that such changes do not touch.
    std::shared_ptr<Hero> hero_ref;
    int hero_hp = 0;
    int hero_max_hp = 0;
    int hero_status = 0;
    int hero_level = 1;
    int hero_now_exp = 0;
    int hero_max_exp = 10;
    fb::OrderedMap<std::string, int> hero_my_force;
    fb::OrderedMap<std::string, int> hero_my_spell;
    int win_badge_num = 0;
    fb::Vector2i hero_coordinate;
    std::shared_ptr<EnemySetting> enemy_setting;

    void serialize(fb::Archive& ar) override;
};
