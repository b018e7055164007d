/*
 * Names the gold vein and adds collected gold to the run; the colour stays at the default until
 * on_click.
 */
#include "data/map/jin_map.h"

#include "data/game_main_data/game_main_data.h"
#include "engine/core/format.h"

JinMap::JinMap() {
    address_name = "金矿";
}

std::string JinMap::get_desc() const {
    return fb::fmt("消耗50体力采集%s金，总量%s", amount_per_collection(), count);
}

void JinMap::grant(GameMainData& run, int gain) {
    run.set_jin(run.get_jin() + gain);
}

FB_REGISTER_RECORD(JinMap);
