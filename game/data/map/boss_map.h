#pragma once

#include <memory>

#include "data/map/map_entity.h"

class EnemySetting;

// The boss of a map level. Beaten, it stays on the map as the way down: its
// click then leads to the next map level.
class BossMap : public MapEntity {
  public:
    FB_CLASS_NAME(BossMap)
    static constexpr int BOSS_INTENSITY = 3;

    // A negative level makes a bare boss (as when a save is read).
    explicit BossMap(int level = -1);

    std::shared_ptr<EnemySetting> enemy;
    int intensity = BOSS_INTENSITY;

    void chick(const std::shared_ptr<Hero>& hero) override;
    void update_level(int new_level) override;
    std::string get_desc() const override;

    void serialize(fb::Archive& ar) override;
};
