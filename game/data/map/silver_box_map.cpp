/*
 * Names and describes the silver chest, leaving the rest to GuardedBoxMap; the text states
 * treasure_chance() as a literal 50.
 */
#include "data/map/silver_box_map.h"

#include "engine/core/format.h"

SilverBoxMap::SilverBoxMap(int level, int enemy_level) {
    setup(level, enemy_level, "白银宝箱");
}

std::string SilverBoxMap::get_desc() const {
    return fb::fmt("随机%s~%s的随机资源，有50%s几率获得宝物，有强大敌人守护", lower, ceiling, "%");
}

FB_REGISTER_RECORD(SilverBoxMap);
