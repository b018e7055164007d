#pragma once

#include "data/map/guarded_box_map.h"

// A bronze chest with guards of strength 0.
class BronzeBoxMap : public GuardedBoxMap {
  public:
    FB_CLASS_NAME(BronzeBoxMap)
    // A negative level makes a bare chest (as when a save is read).
    explicit BronzeBoxMap(int level = -1, int enemy_level = -1);

    int enemy_intensity() const override { return 0; }
    int treasure_chance() const override { return 5; }
    int reward_unit() const override { return 10; }
    std::string get_desc() const override;
};
