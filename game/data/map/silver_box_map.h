#pragma once

#include "data/map/guarded_box_map.h"

// A silver chest with guards of strength 1.
class SilverBoxMap : public GuardedBoxMap {
  public:
    FB_CLASS_NAME(SilverBoxMap)
    // A negative level makes a bare chest (as when a save is read).
    explicit SilverBoxMap(int level = -1, int enemy_level = -1);

    int enemy_intensity() const override { return 1; }
    int treasure_chance() const override { return 50; }
    int reward_unit() const override { return 20; }
    std::string get_desc() const override;
};
