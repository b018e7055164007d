/*
 * Brings living heroes home: they leave the territory cell's drawing, join the barracks entry and
 * are taken out of the territory entry of play_map_point. Then an event opens the home base. With
 * no run or no living hero there, the click does nothing.
 */
#include "data/map/territory_map.h"

#include <algorithm>
#include <vector>

#include "data/game_main_data/game_main_data.h"
#include "data/map/cell.h"
#include "data/map/map_services.h"
#include "global/event_manager/event_manager.h"
#include "global/tool_manager/tool_manager.h"

// The coordinate is declared in two classes, and the build stops if they drift apart.
static_assert(TerritoryMap::TERRITORY_COORD == ToolManager::TERRITORY_COORD);

TerritoryMap::TerritoryMap() {
    address_name = "领地";
    address_color = COLOR_WHITE;
}

void TerritoryMap::chick(const std::shared_ptr<Hero>& /*hero*/) {
    auto run = MapServices::get().run();
    if (!run) return;
    auto* here = run->play_map_point.get_ptr(TERRITORY_COORD);
    if (!here) return;
    auto cell = run->map_resource_point.get(TERRITORY_COORD);

    std::vector<std::shared_ptr<Hero>> returning;
    for (auto& hero : *here) {
        // Dead heroes are skipped, so they remain in the territory entry.
        if (!hero || !hero->is_alive()) continue;
        returning.push_back(hero);
        if (cell) cell->remove_hero(hero);
    }
    if (returning.empty()) return;

    auto& barracks = run->play_map_point[GameMainData::BARRACKS_COORD];
    barracks.insert(barracks.end(), returning.begin(), returning.end());

    // The [] above may insert the barracks entry and move the map's storage, so the earlier
    // pointer is looked up again before use.
    here = run->play_map_point.get_ptr(TERRITORY_COORD);
    if (here) {
        std::erase_if(*here, [&](const std::shared_ptr<Hero>& h) {
            return std::find(returning.begin(), returning.end(), h) != returning.end();
        });
        // An entry without heroes is erased, so a later click stops at the null check.
        if (here->empty()) run->play_map_point.erase(TERRITORY_COORD);
    }
    if (auto bus = EventManager::instance()) bus->send(EventManager::OPEN_MAIN_LAND);
}

FB_REGISTER_RECORD(TerritoryMap);
