#pragma once

#include <memory>

#include "data/map/map_entity.h"

class EnemySetting;

// A wild beast: an enemy on the map, met by moving next to it; a won battle
// pays food. Intensity -1, 0 or 1 (1 is an elite).
class BaseBeastMap : public MapEntity {
  public:
    FB_CLASS_NAME(BaseBeastMap)
    // A negative level makes a bare beast (as when a save is read).
    explicit BaseBeastMap(int level = -1, int intensity = 0);

    std::shared_ptr<EnemySetting> enemy;
    int intensity = 0;

    void chick(const std::shared_ptr<Hero>& hero) override;
    // Sets the level and draws a new line-up for it.
    void update_level(int new_level) override;
    std::string get_desc() const override;

    // Food paid for a won battle.
    int food_reward() const;

    void serialize(fb::Archive& ar) override;
};
