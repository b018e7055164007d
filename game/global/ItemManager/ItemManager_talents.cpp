#include <algorithm>
#include <climits>
#include <cstdint>

#include "data/game_main_data/role_talent_data.h"
#include "engine/core/random.h"
#include "global/ItemManager/ItemManager.h"
#include "global/game/game.h"
#include "global/saveGame/save_game_manager.h"
#include "global/tool_manager/tool_manager.h"
#include "music/music_manager.h"

// Talent slots, the talent odds and role unlocks. One set of slots, stored
// under SHARED_TALENT_KEY, serves every role.
//
// A set comes from the progress save, so its lists may be shorter than its
// slot count (or, set in code, the count out of range): every operation works
// on the open slots held to 0..TALENT_SLOT_MAX and touches list entries only
// where they exist.

namespace {

constexpr int RARITY_COUNT = 6;

void save_progress() {
    if (auto saves = SaveGameManager::instance()) saves->save_game_data();
}

void play_upgrade_sound() {
    if (auto music = MusicManager::instance()) music->play_upgrade_sfx();
}

int open_slots(const RoleTalentData& set) {
    return std::clamp(set.unlocked_slots, 0, ItemManager::TALENT_SLOT_MAX);
}

bool is_locked(const RoleTalentData& set, int slot) {
    return slot >= 0 && static_cast<std::size_t>(slot) < set.locked.size() && set.locked[slot];
}

int current_odds_level() {
    auto game = Game::instance();
    return game ? game->talent_odds_level : 1;
}

}  // namespace

std::shared_ptr<RoleTalentData> ItemManager::get_shared_talent_data() {
    auto game = Game::instance();
    if (!game) return nullptr;
    if (auto* found = game->role_talent_dic.get_ptr(SHARED_TALENT_KEY); found && *found) return *found;
    auto set = std::make_shared<RoleTalentData>();
    set->role_id = SHARED_TALENT_KEY;
    game->role_talent_dic.set(SHARED_TALENT_KEY, set);
    return set;
}

std::shared_ptr<RoleTalentData> ItemManager::get_role_talent_data(const std::string& /*_role_id*/) {
    return get_shared_talent_data();
}

// ---- rolls ------------------------------------------------------------------

int ItemManager::get_talent_odds_max_level() const {
    int top = 1;
    for (const auto& [level, weights] : talent_odds_dic) top = std::max(top, level);
    return top;
}

int ItemManager::get_talent_odds_upgrade_cost(int odds_level) {
    return odds_level * 3;
}

int ItemManager::roll_talent(int odds_level) {
    int level = odds_level;
    if (!talent_odds_dic.contains(level)) level = std::clamp(level, 1, get_talent_odds_max_level());
    const auto* weights = talent_odds_dic.get_ptr(level);
    if (!weights || weights->empty()) return 0;
    const std::size_t n = std::min<std::size_t>(weights->size(), RARITY_COUNT);
    std::int64_t total = 0;
    for (std::size_t i = 0; i < n; ++i) total += (*weights)[i];
    if (total <= 0) return 0;

    auto tools = ToolManager::instance();
    const std::int64_t r = tools ? tools->random.range(1, total) : fb::random().range(1, total);
    int rarity = RARITY_COUNT - 1;
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        sum += (*weights)[i];
        if (r <= sum) {
            rarity = static_cast<int>(i);
            break;
        }
    }
    // A rarity without talents hands its share down to the next one that has some.
    for (int k = rarity; k >= 0; --k) {
        const auto* ids = talent_by_rarity_dic.get_ptr(k);
        if (!ids || ids->empty()) continue;
        return *fb::random().pick(*ids);
    }
    return 0;
}

namespace {

// Appends rolled talents (and free flags) until every open slot has one.
// Returns whether one was added.
bool fill_slots(ItemManager& items, RoleTalentData& set) {
    const auto slots = static_cast<std::size_t>(open_slots(set));
    bool added = false;
    while (set.talent_ids.size() < slots) {
        // A shorter lock list first gets the flags of the slots it lacks, so
        // the new flag sits beside its talent.
        if (set.locked.size() < set.talent_ids.size()) set.locked.resize(set.talent_ids.size(), false);
        set.talent_ids.push_back(items.roll_talent(current_odds_level()));
        set.locked.push_back(false);
        added = true;
    }
    return added;
}

void reroll_free_slots(ItemManager& items, RoleTalentData& set) {
    const int slots = std::min<int>(open_slots(set), static_cast<int>(set.talent_ids.size()));
    for (int i = 0; i < slots; ++i)
        if (!is_locked(set, i)) set.talent_ids[i] = items.roll_talent(current_odds_level());
}

}  // namespace

bool ItemManager::refresh_shared_talents() {
    auto set = get_shared_talent_data();
    if (!set || !fill_slots(*this, *set)) return false;
    save_progress();
    return true;
}

// ---- purchases --------------------------------------------------------------

bool ItemManager::upgrade_talent_odds() {
    auto game = Game::instance();
    if (!game) return false;
    if (game->talent_odds_level >= get_talent_odds_max_level()) return false;
    const int cost = get_talent_odds_upgrade_cost(game->talent_odds_level);
    if (game->talent_points < cost) return false;
    game->talent_points -= cost;
    game->talent_odds_level += 1;
    play_upgrade_sound();
    save_progress();
    return true;
}

bool ItemManager::unlock_role_talent_slot(const std::string& _role_id) {
    auto game = Game::instance();
    auto set = get_role_talent_data(_role_id);
    if (!game || !set) return false;
    const int slots = open_slots(*set);
    if (slots >= TALENT_SLOT_MAX) return false;
    const int cost = TALENT_SLOT_UNLOCK_COSTS[slots];
    if (game->talent_points < cost) return false;
    game->talent_points -= cost;
    set->unlocked_slots = slots + 1;
    // Normally this appends one talent for the new slot; a list the save left
    // short is completed at the same time, one left long gains nothing.
    fill_slots(*this, *set);
    save_progress();
    return true;
}

int ItemManager::get_role_talent_reroll_cost(const std::string& _role_id) {
    auto set = get_role_talent_data(_role_id);
    if (!set) return 0;
    const int slots = open_slots(*set);
    if (slots == 0) return 0;
    // Every flag of the set counts, also those of slots beyond the open ones.
    std::int64_t cost = 3LL * slots;
    for (bool flag : set->locked) {
        if (!flag) continue;
        cost *= 3;
        if (cost >= INT_MAX) return INT_MAX;
    }
    return static_cast<int>(cost);
}

bool ItemManager::reroll_role_talents(const std::string& _role_id) {
    auto game = Game::instance();
    auto set = get_role_talent_data(_role_id);
    if (!game || !set || open_slots(*set) == 0) return false;
    const int cost = get_role_talent_reroll_cost(_role_id);
    if (game->talent_points < cost) return false;
    game->talent_points -= cost;
    reroll_free_slots(*this, *set);
    save_progress();
    return true;
}

void ItemManager::reroll_talents_after_win() {
    auto set = get_shared_talent_data();
    if (!set) return;
    fill_slots(*this, *set);
    reroll_free_slots(*this, *set);
}

void ItemManager::toggle_role_talent_lock(const std::string& _role_id, int slot_index) {
    auto set = get_role_talent_data(_role_id);
    if (!set || slot_index < 0 || static_cast<std::size_t>(slot_index) >= set->locked.size()) return;
    set->locked[slot_index] = !set->locked[slot_index];
    save_progress();
}

// ---- older saves ------------------------------------------------------------

void ItemManager::migrate_role_talents_to_shared() {
    auto game = Game::instance();
    if (!game || game->role_talent_dic.contains(SHARED_TALENT_KEY)) return;
    std::shared_ptr<RoleTalentData> best;
    for (const auto& [key, set] : game->role_talent_dic) {
        if (!set) continue;
        if (!best || set->unlocked_slots > best->unlocked_slots ||
            (set->unlocked_slots == best->unlocked_slots && set->talent_ids.size() > best->talent_ids.size()))
            best = set;
    }
    game->role_talent_dic.clear();
    if (best) {
        best->role_id = SHARED_TALENT_KEY;
        game->role_talent_dic.set(SHARED_TALENT_KEY, best);
    } else {
        get_shared_talent_data();
    }
}

// ---- roles ------------------------------------------------------------------

bool ItemManager::is_role_unlocked(const std::string& role_id) const {
    if (role_id == DEFAULT_UNLOCKED_ROLE_ID) return true;
    auto game = Game::instance();
    if (!game) return false;
    const auto& ids = game->unlocked_role_ids;
    return std::find(ids.begin(), ids.end(), role_id) != ids.end();
}

bool ItemManager::unlock_role(const std::string& role_id) {
    if (is_role_unlocked(role_id)) return true;
    auto game = Game::instance();
    if (!game || game->talent_points < ROLE_UNLOCK_COST) return false;
    game->talent_points -= ROLE_UNLOCK_COST;
    game->unlocked_role_ids.push_back(role_id);
    play_upgrade_sound();
    save_progress();
    return true;
}
