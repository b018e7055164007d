#pragma once

#include "data/map/guarded_box_map.h"

// A gold chest with guards of strength 2; it always holds a treasure.
class GoldBoxMap : public GuardedBoxMap {
  public:
    FB_CLASS_NAME(GoldBoxMap)
    // A negative level makes a bare chest (as when a save is read).
    explicit GoldBoxMap(int level = -1, int enemy_level = -1);

    int enemy_intensity() const override { return 2; }
    int treasure_chance() const override { return 100; }
    int reward_unit() const override { return 40; }
    std::string get_desc() const override;
};
