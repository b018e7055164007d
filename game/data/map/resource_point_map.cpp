/*
 * Drives the click on every resource point: show the click, check what is left, pay energy, grant
 * a portion, and ask for removal once the total is reached. Subclasses supply the numbers and the
 * grant.
 */
#include "data/map/resource_point_map.h"

#include <algorithm>

#include "data/game_main_data/game_main_data.h"
#include "data/map/map_services.h"

void ResourcePointMap::chick(const std::shared_ptr<Hero>& /*hero*/) {
    const auto keep = keep_alive();
    on_click();
    // A point with nothing left, such as one whose level was never set, leaves without costing
    // energy.
    if (count <= collecting_num) {
        request_removal();
        return;
    }
    auto& services = MapServices::get();
    auto run = services.run();
    if (!run) return;
    if (!run->consume_ep(energy_cost())) {
        services.handle_insufficient_ep();
        return;
    }
    // The last portion is cut to the remainder: with 53 in all and 44 taken, a portion of 11
    // becomes 9.
    int gain = std::min(amount_per_collection(), count - collecting_num);
    grant(*run, gain);
    collecting_num += gain;
    if (count <= collecting_num) request_removal();
}

void ResourcePointMap::update_level(int new_level) {
    MapEntity::update_level(new_level);
    count = total_at(new_level);
    collecting_num = 0;
}

void ResourcePointMap::serialize(fb::Archive& ar) {
    MapEntity::serialize(ar);
    ar.field("count", count).field("collecting_num", collecting_num);
}
