/*
 * Sorts map cells into rings, rolls and formats numbers, and answers questions about the heroes of
 * the current run. Hero queries fetch the run afresh on each call and walk its table of coordinate
 * to hero list, where the barracks is one more key. Without a run they return an empty list, null
 * or false, except the game-over test, which returns true. Null entries in the hero lists are
 * skipped, and sorting works on copies.
 */
#include "global/tool_manager/tool_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/hero.h"
#include "data/game_main_data/role.h"
#include "global/game/game.h"

FB_REGISTER_SINGLETON(ToolManager, 20);

std::shared_ptr<ToolManager> ToolManager::instance() {
    return singletons::get<ToolManager>("ToolManager");
}

std::shared_ptr<GameMainData> ToolManager::current_run() {
    auto game = Game::instance();
    return game ? game->game_main_data : nullptr;
}

// Filling the rings here makes them ready before any singleton's init runs, since all are
// constructed first.
ToolManager::ToolManager() {
    _init_map_coordinates();
}

void ToolManager::_init_map_coordinates() {
    level_one_coordinate.clear();
    level_two_coordinate.clear();
    for (int x = 0; x < MAP_SIZE; ++x) {
        for (int y = 0; y < MAP_SIZE; ++y) {
            fb::Vector2i c{x, y};
            if (c == TERRITORY_COORD) continue;
            // The territory is the corner (0, 11), so the inner ring is x 0..2, y 9..11 without
            // it: 8 cells. The next branch takes the rest of x 0..8, y 3..11: 81 - 9 = 72 cells.
            // The remaining 63 cells go in neither list.
            bool inner = x <= 2 && y >= 9;
            if (inner) {
                level_one_coordinate.push_back(c);
            } else if (x <= 8 && y >= 3) {
                level_two_coordinate.push_back(c);
            }
        }
    }
}

int ToolManager::get_random_one_best() {
    return random.randi_range(1, 100);
}

int ToolManager::get_random_one_thousand() {
    return random.randi_range(1, 1000);
}

std::string ToolManager::numToString(double num) {
    if (!std::isfinite(num)) return "0";
    char buf[64];
    // Both limits are strict and the unit is chosen before rounding: 10000 prints as "10000",
    // 25000 as "2.50万", and 99999999 as "10000.00万". Negative numbers of any size take the last
    // branch.
    if (num > 100000000.0) {
        std::snprintf(buf, sizeof buf, "%.2f亿", num / 100000000.0);
    } else if (num > 10000.0) {
        std::snprintf(buf, sizeof buf, "%.2f万", num / 10000.0);
    } else {
        std::snprintf(buf, sizeof buf, "%.0f", num);
    }
    return buf;
}

// Every key is scanned, so a living hero in the barracks keeps the run going even with nobody on
// the map.
bool ToolManager::check_game_over() {
    auto run = current_run();
    if (!run) return true;
    for (auto& [coord, heroes] : run->play_map_point)
        for (auto& h : heroes)
            if (h && h->is_alive()) return false;
    return true;
}

// Tells map keys from the barracks key (-1, -1) by sign alone; the upper map edge is not tested.
bool ToolManager::is_hero_map_coordinate(fb::Vector2i coordinate) {
    return coordinate.x >= 0 && coordinate.y >= 0;
}

bool ToolManager::has_alive_heroes_in_barracks() {
    auto run = current_run();
    if (!run) return false;
    auto* list = run->play_map_point.get_ptr(BARRACKS_COORD);
    if (!list) return false;
    return std::any_of(list->begin(), list->end(), [](auto& h) { return h && h->is_alive(); });
}

std::vector<std::shared_ptr<Hero>> ToolManager::get_alive_heroes_from_arr(
    const std::vector<std::shared_ptr<Hero>>& heroes) {
    std::vector<std::shared_ptr<Hero>> out;
    for (auto& h : heroes)
        if (h && h->is_alive()) out.push_back(h);
    return out;
}

std::vector<std::shared_ptr<Hero>> ToolManager::sort_heroes_by_level_desc(
    std::vector<std::shared_ptr<Hero>> heroes) {
    // Entries that are not heroes go last, in their order.
    std::stable_sort(heroes.begin(), heroes.end(),
                     [](const std::shared_ptr<Hero>& a, const std::shared_ptr<Hero>& b) {
                         // Two nulls compare as equal, which keeps this a valid strict ordering
                         // for the sort and prevents a null from being dereferenced below.
                         if (!a || !b) return a && !b;
                         if (a->level != b->level) return a->level > b->level;
                         // Ids compare as text, so "10" comes before "9".
                         return a->id < b->id;
                     });
    return heroes;
}

std::vector<std::shared_ptr<Hero>> ToolManager::get_all_alive_heroes_sorted() {
    auto run = current_run();
    if (!run) return {};
    std::vector<std::shared_ptr<Hero>> all;
    for (auto& [coord, heroes] : run->play_map_point)
        for (auto& h : heroes)
            if (h && h->is_alive()) all.push_back(h);
    return sort_heroes_by_level_desc(std::move(all));
}

std::vector<std::shared_ptr<Hero>> ToolManager::get_alive_heroes_at_sorted(fb::Vector2i coordinate) {
    auto run = current_run();
    if (!run) return {};
    auto* list = run->play_map_point.get_ptr(coordinate);
    if (!list) return {};
    return sort_heroes_by_level_desc(get_alive_heroes_from_arr(*list));
}

std::vector<std::shared_ptr<Role>> ToolManager::sort_roles_by_hero_level_desc(
    std::vector<std::shared_ptr<Role>> roles) {
    // The level of each role's hero is looked up once, before sorting.
    std::vector<std::pair<int, std::shared_ptr<Role>>> keyed;
    keyed.reserve(roles.size());
    for (auto& r : roles) {
        // A role without a hero in the run keeps -1 and sorts after those whose hero has a level
        // of 0 or more. A null role also gets -1, but the comparison puts it last before looking
        // at levels.
        int level = -1;
        // Each lookup walks the whole hero table, which would be costly to repeat inside the
        // comparison.
        if (auto hero = r ? find_role_hero(*r) : nullptr) level = hero->level;
        keyed.emplace_back(level, r);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (!a.second || !b.second) return a.second && !b.second;
        if (a.first != b.first) return a.first > b.first;
        return a.second->id < b.second->id;
    });
    std::vector<std::shared_ptr<Role>> out;
    out.reserve(keyed.size());
    for (auto& [level, r] : keyed) out.push_back(r);
    return out;
}

std::shared_ptr<Hero> ToolManager::find_role_hero(const Role& role) {
    auto run = current_run();
    if (!run) return nullptr;
    for (auto& [coord, heroes] : run->play_map_point)
        for (auto& h : heroes)
            if (h && h->id == role.id) return h;
    return nullptr;
}

std::shared_ptr<Hero> ToolManager::get_first_deployed_hero() {
    auto run = current_run();
    if (!run) return nullptr;
    for (auto& [coord, heroes] : run->play_map_point) {
        // Skips the barracks key, so only heroes placed on the map count; which one is first
        // follows the table's order, not level.
        if (coord.x < 0 || coord.y < 0) continue;
        for (auto& h : heroes)
            if (h && h->is_alive()) return h;
    }
    return nullptr;
}
