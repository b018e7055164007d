/*
 * Describes a forest and adds what is gathered to the run's wood stock, going through the run's
 * getter and setter.
 */
#include "data/map/wood_map.h"

#include "data/game_main_data/game_main_data.h"
#include "engine/core/format.h"

WoodMap::WoodMap() {
    address_name = "森林";
    address_color = COLOR_GREEN;
}

std::string WoodMap::get_desc() const {
    return fb::fmt("消耗10体力采集%s木头，总量%s", amount_per_collection(), count);
}

void WoodMap::grant(GameMainData& run, int gain) {
    run.set_wood(run.get_wood() + gain);
}

FB_REGISTER_RECORD(WoodMap);
