/*
 * Names and describes the bronze chest, while GuardedBoxMap supplies guards, amounts and the
 * click; the text states treasure_chance() as a literal 5.
 */
#include "data/map/bronze_box_map.h"

#include "engine/core/format.h"

BronzeBoxMap::BronzeBoxMap(int level, int enemy_level) {
    setup(level, enemy_level, "青铜宝箱");
}

std::string BronzeBoxMap::get_desc() const {
    return fb::fmt("随机%s~%s的随机资源，有5%s几率获得宝物，有敌人守护", lower, ceiling, "%");
}

FB_REGISTER_RECORD(BronzeBoxMap);
