#pragma once

#include <memory>
#include <vector>

#include "data/map/map_entity.h"

class EnemySetting;
class Reward;

// A chest guarded by enemies: a click starts the battle for it, and a won
// battle pays a random resource and perhaps a treasure.
class GuardedBoxMap : public MapEntity {
  public:
    // Inclusive range of the resource reward.
    int ceiling = 0;
    int lower = 0;
    // The guards; empty for a chest made without arguments.
    std::shared_ptr<EnemySetting> enemy;

    void chick(const std::shared_ptr<Hero>& hero) override;
    void update_level(int new_level) override;

    // Strength class of the guards.
    virtual int enemy_intensity() const = 0;
    // Chance in 100 of a treasure; 100 gives one without a draw.
    virtual int treasure_chance() const = 0;
    // lower = scale(u + u L), ceiling = scale(2u + 2u L).
    virtual int reward_unit() const = 0;

    // The rewards of one won battle (drawn anew on every call).
    std::vector<std::shared_ptr<Reward>> roll_rewards() const;

    void serialize(fb::Archive& ar) override;

  protected:
    // Construction with arguments: colour, level, guards, then the name.
    void setup(int level, int enemy_level, const char* name);
};
