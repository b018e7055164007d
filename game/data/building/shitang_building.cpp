/*
 * Ties the building's level to the run's maximum energy. An upgrade and a load both end in
 * apply_max_ep_bonus, which works out the full maximum afresh and moves the run by the difference,
 * so a repeated call changes nothing. Without a run, both leave everything as it is.
 */
#include "data/building/shitang_building.h"

#include "data/building/home_services.h"
#include "data/game_main_data/game_main_data.h"
#include "engine/core/format.h"
#include "global/event_manager/event_manager.h"

ShitangBuilding::ShitangBuilding() {
    id = "BU10009";
    name = "食堂";
    level_ = 0;
    max_level = 10;
    up_ani = {0, 1, 5, 10};
    add_count_list = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    up_level_cost = {
        {{"石头", 300}, {"木头", 300}},
        {{"石头", 800}, {"木头", 800}},
        {{"铁矿", 500}, {"铁锭", 100}},
        {{"铁矿", 800}, {"铁锭", 300}},
        {{"铁矿", 1500}, {"铁锭", 600}},
        {{"铁矿", 2000}, {"铁锭", 1000}, {"金矿", 400}},
        {{"金矿", 800}},
        {{"金矿", 1200}},
        {{"金矿", 1800}},
        {{"金矿", 2500}},
    };
    set_pictures("shitang", 0, 3);
}

bool ShitangBuilding::up_level() {
    // The base raises level_ first; the bonus is then worked out from the new level.
    if (!Building::up_level()) return false;
    apply_max_ep_bonus();
    return true;
}

std::string ShitangBuilding::get_desc() const {
    return fb::fmt("当前:最大体力+%s", production_at(level_));
}

std::string ShitangBuilding::get_next_desc() const {
    if (level_ >= max_level) return "已达最高等级";
    return fb::fmt("升级后:最大体力+%s", production_at(level_ + 1));
}

int ShitangBuilding::get_building_max_ep() const {
    return BASE_MAX_EP + production_at(level_);
}

void ShitangBuilding::apply_max_ep_bonus() {
    auto run = HomeServices::get().run();
    if (!run) return;
    int new_max = get_building_max_ep() + run->hero_summon_ep_bonus;
    // Taken before the maximum is overwritten. Going from 160 to 170 gives 10, so an energy of 100
    // becomes 110.
    int difference = new_max - run->get_max_ep();
    if (difference == 0) return;
    run->set_max_ep(new_max);
    if (difference > 0) {
        run->set_ep(run->get_ep() + difference);
    } else if (run->get_ep() > new_max) {
        run->set_ep(new_max);
    }
}

void ShitangBuilding::sync_after_load() {
    auto run = HomeServices::get().run();
    if (!run) return;
    int building_max = get_building_max_ep();
    // A saved maximum of 210 against a building maximum of 160 yields a bonus of 50, which keeps
    // the next call from cutting it.
    if (run->hero_summon_ep_bonus <= 0 && run->get_max_ep() > building_max)
        run->hero_summon_ep_bonus = run->get_max_ep() - building_max;
    apply_max_ep_bonus();
}

int ShitangBuilding::info_event() const {
    return EventManager::RESOURCE_BUILDING_INFO;
}

FB_REGISTER_RECORD(ShitangBuilding);
