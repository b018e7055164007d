/*
 * Names and describes the gold chest; its chance of 100 lets roll_rewards skip the chance draw.
 */
#include "data/map/gold_box_map.h"

#include "engine/core/format.h"

GoldBoxMap::GoldBoxMap(int level, int enemy_level) {
    setup(level, enemy_level, "黄金宝箱");
}

std::string GoldBoxMap::get_desc() const {
    return fb::fmt("随机%s~%s的随机资源，必定获得宝物，有极其强大的敌人守护", lower, ceiling);
}

FB_REGISTER_RECORD(GoldBoxMap);
