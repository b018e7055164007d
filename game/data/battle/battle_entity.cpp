/*
 * Shared base of all cards: saved fields, experience and levelling, prices, and hooks that do
 * nothing until a card overrides them. add_exp drives the levelling, bounded by the card's own
 * max_level and the run's force_level_cap. The prices follow from costs and the experience still
 * missing.
 */
#include "data/battle/battle_entity.h"

#include <algorithm>

#include "data/battle/force.h"
#include "data/game_main_data/game_main_data.h"

FB_REGISTER_RECORD(BattleEntity);

namespace {

// Experience the next level needs, by current level (entry 0 unused).
const std::array<int, 10> kBattleExp{0, 10, 30, 90, 170, 270, 450, 650, 870, 1230};

int battle_exp_for(int level) {
    // The clamp keeps the index inside the ten entries, so level 10 would read the entry for 9.
    return kBattleExp[static_cast<std::size_t>(std::clamp(level, 0, 9))];
}

}  // namespace

void BattleEntity::serialize(fb::Archive& ar) {
    ar.field("id", id)
        .field("name", name)
        .field("desc", desc)
        .field("next_desc", next_desc)
        .field("costs", costs)
        .field("type", type)
        .field("level", level)
        .field("entry", entry)
        .field("now_exp", now_exp)
        .field("max_exp", max_exp)
        .field("un_lock", un_lock)
        .field("max_level", max_level);
}

std::string BattleEntity::get_desc() {
    return desc;
}

std::string BattleEntity::get_next_desc() {
    return next_desc;
}

int BattleEntity::get_effective_max_level() const {
    auto run = current_run();
    if (!run || !run->buff) return max_level;
    // The run's cap can lower a card's limit but never raise it.
    return std::min(max_level, run->buff->force_level_cap);
}

void BattleEntity::add_exp(int change) {
    const int cap = get_effective_max_level();
    const int start_level = level;
    now_exp += change;
    // One call can cross several levels, carrying the rest over: 45 experience on a fresh card
    // spends 10, then 30, and ends at level 3 with 5 of 90.
    while (now_exp >= max_exp && level < cap && level < max_level) {
        now_exp -= max_exp;
        level += 1;
        if (level < max_level) {
            max_exp = battle_exp_for(level);
        } else {
            // Reached on arriving at max_level, not at a lower run cap. A unit costing 10 or more
            // unlocks all three unit achievements.
            auto& services = battle_services();
            if (type == 1) {
                services.unlock_achievement("Tolvessin10");
            } else {
                services.unlock_achievement("Tolvessin9");
                if (costs >= 4) services.unlock_achievement("Tolvessin11");
                if (costs >= 10) services.unlock_achievement("Tolvessin12");
            }
        }
    }
    if (level > start_level) battle_services().play_upgrade_sound();
    // At a limit the bar stays full at most, so surplus experience is dropped.
    if (level >= cap || level >= max_level) now_exp = std::min(now_exp, max_exp);
}

int BattleEntity::get_buy_consumption() const {
    return 9 + costs;
}

int BattleEntity::get_up_level_consumption() const {
    // Priced per missing point: costs 1 with 0 of 10 experience gives 10 * 10 = 100, and a full
    // bar gives 0.
    return get_buy_consumption() * (max_exp - now_exp);
}

// The co_return makes each empty hook a coroutine, so callers can await it like an overridden one.
fb::Task<> BattleEntity::battlecry(int, int) {
    co_return;
}
fb::Task<> BattleEntity::ack_start(int, std::shared_ptr<Force>, int) {
    co_return;
}
fb::Task<> BattleEntity::received_ack(std::shared_ptr<Force>, int) {
    co_return;
}
fb::Task<> BattleEntity::bount_end(int, int) {
    co_return;
}
fb::Task<> BattleEntity::kill(std::shared_ptr<Force>, int) {
    co_return;
}
fb::Task<> BattleEntity::die(int, int) {
    co_return;
}
fb::Task<> BattleEntity::use_spell(int, int) {
    co_return;
}
