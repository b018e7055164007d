/*
 * Turns card levels and slots into table values and row orders, and reaches the running game
 * through the hooks in battle_services(). current_fight builds on current_run, so replacing the
 * run hook changes both.
 */
#include "data/battle/card_helpers.h"

#include <algorithm>

#include "data/fight_scene/fight_scene.h"
#include "data/game_main_data/game_main_data.h"

namespace {

const std::array<std::array<int, 3>, 3> kPlayerRows{{{3, 2, 1}, {6, 5, 4}, {9, 8, 7}}};
const std::array<std::array<int, 3>, 3> kEnemyRows{{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}};

}  // namespace

int clamp_card_level(int level) {
    return std::clamp(level, 1, CARD_MAX_LEVEL);
}

int level_table_value(const std::vector<int>& table, int level) {
    auto i = static_cast<std::size_t>(clamp_card_level(level));
    // Level 12 reads entry 10; a table too short for the clamped level gives 0 instead of reading
    // past its end.
    return i < table.size() ? table[i] : 0;
}

int slot_row(int index) {
    int row = index / 3;
    // Slots count from 1, so the last slot of a row divides into the next: 6 / 3 is 2, corrected
    // to row 1. Index 0 becomes -1 and is clamped to row 0.
    if (index % 3 == 0) row -= 1;
    return std::clamp(row, 0, 2);
}

const std::array<std::array<int, 3>, 3>& player_row_order() {
    return kPlayerRows;
}
const std::array<std::array<int, 3>, 3>& enemy_row_order() {
    return kEnemyRows;
}

const std::array<int, 3>& row_order_of_side(int side, int row) {
    const auto& rows = side == 1 ? kPlayerRows : kEnemyRows;
    return rows[static_cast<std::size_t>(std::clamp(row, 0, 2))];
}

std::shared_ptr<GameMainData> current_run() {
    auto& s = battle_services();
    // Calling an empty std::function throws, so an unset hook counts as no run.
    return s.run ? s.run() : nullptr;
}

bool fight_anim_skipped() {
    auto& s = battle_services();
    return s.skip_fight_anim && s.skip_fight_anim();
}

std::shared_ptr<FightScene> current_fight() {
    auto run = current_run();
    return run ? run->play_fight_scene : nullptr;
}
