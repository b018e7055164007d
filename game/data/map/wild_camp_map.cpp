/*
 * Rolls and keeps the card stock of a wild camp and opens its page by event. A click fills an
 * empty stock from the run's card pools, and subclasses decide which cards belong to the pools and
 * how one is unlocked. The two stock lists run in parallel and are saved together.
 */
#include "data/map/wild_camp_map.h"

#include "data/game_main_data/game_main_data.h"
#include "data/map/map_services.h"
#include "engine/core/random.h"
#include "global/event_manager/event_manager.h"

namespace {
// Takes a random id out of the pool.
std::string take_random(std::vector<std::string>& pool) {
    // The pool must not be empty. Erasing the id keeps later picks from drawing that entry again.
    auto index = static_cast<std::size_t>(fb::random().pick_index(pool.size()));
    std::string id = pool[index];
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
    return id;
}
}  // namespace

void WildCampMap::setup(int level, const char* name) {
    // A negative level skips the setup and leaves the default fields, ready to be filled by a
    // load.
    if (level < 0) return;
    address_color = COLOR_BLUE;
    MapEntity::update_level(level);
    address_name = name;
}

int WildCampMap::get_total_stock() const {
    int total = 0;
    for (int n : num) total += n;
    return total;
}

void WildCampMap::roll_stock(GameMainData& run) {
    std::vector<std::string> locked, unlocked;
    split_pools(run, locked, unlocked);
    // Level 5 gives 2 picks of 10 cards each, 20 in all.
    int picks = pick_count();
    int per_pick = stock_per_pick();
    for (int i = 0; i < picks; ++i) {
        std::string id;
        // With no locked cards left, the chance is not drawn at all.
        if (!locked.empty() && fb::random().randi_range(0, 99) < LOCKED_PICK_CHANCE) {
            id = take_random(locked);
            // The card is unlocked in the run as soon as the stock is rolled, before a hero takes
            // it.
            unlock(run, id);
        } else if (!unlocked.empty()) {
            id = take_random(unlocked);
        } else if (!locked.empty()) {
            // With no unlocked card left, a locked one is used even though the chance failed.
            id = take_random(locked);
            unlock(run, id);
        } else {
            // Both pools are used up, so the stock ends with fewer entries than picks.
            continue;
        }
        un_lock_id.push_back(id);
        num.push_back(per_pick);
    }
}

void WildCampMap::chick(const std::shared_ptr<Hero>& hero) {
    auto run = MapServices::get().run();
    // If there is no run or the roll finds no cards, the list stays empty, the page still opens,
    // and the next click tries again.
    if (un_lock_id.empty() && run) roll_stock(*run);
    auto self = keep_alive();
    if (auto bus = EventManager::instance())
        bus->send(EventManager::WILD_FORCE_MAP, fb::VariantArray{fb::Variant(self), fb::Variant(hero)});
}

void WildCampMap::serialize(fb::Archive& ar) {
    MapEntity::serialize(ar);
    ar.field("un_lock_id", un_lock_id).field("num", num);
    // Index i of both lists describes one card, so a save with unequal lengths is rejected.
    if (ar.loading() && un_lock_id.size() != num.size()) ar.fail("wild camp stock lists differ in length");
}
