/*
 * Labels the mountain and books each collected portion as stone or, by a draw, as iron ore.
 */
#include "data/map/stone_map.h"

#include "data/game_main_data/game_main_data.h"
#include "engine/core/format.h"
#include "engine/core/random.h"

StoneMap::StoneMap() {
    address_name = "矿山";
    address_color = COLOR_GREEN;
}

std::string StoneMap::get_desc() const {
    return fb::fmt("消耗10体力采集%s石头，有%s%s概率采集到铁矿，总量%s", amount_per_collection(),
                   IRON_ORE_CHANCE, "%", count);
}

void StoneMap::grant(GameMainData& run, int gain) {
    // The draws 0 to 9 turn the whole portion into ore; either way the caller counts it against
    // the same total.
    if (fb::random().randi_range(0, 99) < IRON_ORE_CHANCE) {
        run.set_iron_ore(run.get_iron_ore() + gain);
    } else {
        run.set_stone(run.get_stone() + gain);
    }
}

FB_REGISTER_RECORD(StoneMap);
