/*
 * Labels the fruit trees and books each collected portion as food; portion, total and energy cost
 * come from the base classes.
 */
#include "data/map/food_map.h"

#include "data/game_main_data/game_main_data.h"
#include "engine/core/format.h"

FoodMap::FoodMap() {
    address_name = "果林";
    address_color = COLOR_GREEN;
}

std::string FoodMap::get_desc() const {
    return fb::fmt("消耗10体力采集%s食物，总量%s", amount_per_collection(), count);
}

void FoodMap::grant(GameMainData& run, int gain) {
    run.set_food(run.get_food() + gain);
}

FB_REGISTER_RECORD(FoodMap);
