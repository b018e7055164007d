#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ordered_map.h"

class GameMainData;

// The calls that the buildings and the technology tree make into the run's
// services (game controller, rules library, catalogues, music). Each entry is
// filled by default with the real service; tests may swap one out and put
// the defaults back with reset().
struct HomeServices {
    using Cost = fb::OrderedMap<std::string, int>;

    // The current run, or null between runs.
    std::function<std::shared_ptr<GameMainData>()> run;
    std::function<void(const std::string&)> show_error_message;
    // Pays the whole price or nothing; false without a run.
    std::function<bool(const Cost&)> resource_cost;
    // Applies named bonuses to the run at a rate.
    std::function<void(const fb::OrderedMap<std::string, double>&, int)> buff_update;
    std::function<void()> play_upgrade_sfx;
    // The catalogue name of a spell id (the id itself when unknown).
    std::function<std::string(const std::string&)> spell_name;
    // Experience a card needs at each level.
    std::function<std::vector<int>()> battle_exp_arr;

    static HomeServices& get();
    static void reset();
};
