/*
 * Labels the iron vein and adds each collected portion to the run's iron ore; ResourcePointMap
 * decides when grant runs and caps the gain.
 */
#include "data/map/iron_ore_map.h"

#include "data/game_main_data/game_main_data.h"
#include "engine/core/format.h"

IronOreMap::IronOreMap() {
    address_name = "铁矿";
    address_color = COLOR_GREEN;
}

std::string IronOreMap::get_desc() const {
    return fb::fmt("消耗20体力采集%s铁，总量%s", amount_per_collection(), count);
}

void IronOreMap::grant(GameMainData& run, int gain) {
    run.set_iron_ore(run.get_iron_ore() + gain);
}

FB_REGISTER_RECORD(IronOreMap);
