// The lord-war calendar and the enemy lord of the next war.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/Treasure/treasure.h"
#include "data/battle/force.h"
#include "data/battle/spell.h"
#include "data/enemy_hero/EnemyHero.h"
#include "data/game_main_data/game_main_data.h"
#include "engine/core/archive.h"
#include "engine/core/random.h"
#include "global/ItemManager/ItemManager.h"
#include "global/tool_manager/tool_manager.h"

namespace {

constexpr int TEMPLATE_CHANCE = 50;  // in 100
constexpr int LORD_UNIT_COUNT = 7;
constexpr int LORD_SPELL_COUNT = 3;
constexpr int LORD_MAX_LEVEL = 10;
constexpr int LORD_BASE_HP = 450;
constexpr int LORD_HP_PER_FORTNIGHT = 50;
constexpr int WEEK_LENGTH = 7;
constexpr int HARD_DIFFICULTY = 3;
const char* const LORD_OWN_SPELL = "SP1023";
const int FIRST_UNIT_COSTS[] = {2, 3, 5, 7};

// Appends ids drawn uniformly from those of `pool` not yet in `list` until
// the list holds `wanted` items or the pool has nothing left to give.
template <class T>
void fill_distinct(std::vector<T>& list, const std::vector<T>& pool, std::size_t wanted) {
    // Ids already in the list and repeats inside the pool are both dropped, so every id that
    // remains has the same chance. Entries the list already holds stay as they are, and a list
    // that starts at or above the wanted size is left unchanged.
    std::vector<T> left;
    for (const auto& id : pool) {
        if (std::find(list.begin(), list.end(), id) == list.end() &&
            std::find(left.begin(), left.end(), id) == left.end()) {
            left.push_back(id);
        }
    }
    while (list.size() < wanted && !left.empty()) {
        auto i = static_cast<std::size_t>(fb::random().pick_index(left.size()));
        list.push_back(left[i]);
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Floor of the square root: 8 gives 2, 9 gives 3, zero or below gives 0. The product is widened to
// 64 bits so that it cannot overflow for n near the top of the int range.
int integer_sqrt(int n) {
    if (n <= 0) return 0;
    int r = 0;
    while (static_cast<std::int64_t>(r + 1) * (r + 1) <= n) ++r;
    return r;
}

}  // namespace

// ---- calendar --------------------------------------------------------------------------------

bool ToolManager::is_lord_war_calendar_round(int bount) {
    return bount >= LORD_WAR_FIRST_ROUND && (bount - LORD_WAR_FIRST_ROUND) % LORD_WAR_INTERVAL == 0;
}

bool ToolManager::is_lord_war_round(int bount, int completed_bount) {
    return is_lord_war_calendar_round(bount) && completed_bount != bount;
}

// Before the first war this is a plain difference. After it, r counts the rounds since the last
// war date. On a war date the answer is 0 while that war is pending and a full interval once it is
// completed.
int ToolManager::get_rounds_until_lord_war(int bount, int completed_bount) {
    if (bount < LORD_WAR_FIRST_ROUND) return LORD_WAR_FIRST_ROUND - bount;
    const int r = (bount - LORD_WAR_FIRST_ROUND) % LORD_WAR_INTERVAL;
    if (r == 0) return completed_bount == bount ? LORD_WAR_INTERVAL : 0;
    return LORD_WAR_INTERVAL - r;
}

// ---- enemy lord ------------------------------------------------------------------------------

void ToolManager::create_enemy_hero() {
    if (auto run = current_run()) create_enemy_hero_for(*run);
}

// The turn, map level and difficulty are read at this moment, so they must be set first. A lord
// already stored in the run is replaced.
void ToolManager::create_enemy_hero_for(GameMainData& run) {
    run.enemy_hero = make_enemy_hero(run.get_bount(), run.map_level, run.difficulty_level);
}

std::shared_ptr<EnemyHero> ToolManager::make_enemy_hero(int bount, int map_level, int difficulty_level) {
    auto items = ItemManager::instance();
    std::shared_ptr<EnemyHero> lord;
    const bool from_template = fb::random().randi_range(0, 99) < TEMPLATE_CHANCE;
    if (from_template && items && !items->enemy_hero_arr.empty()) {
        const auto& chosen = *fb::random().pick(items->enemy_hero_arr);
        // The copy matters: level, treasures, hit points and perhaps units are written to the lord
        // below, and without it those writes would alter the shared template. A null entry leaves
        // the lord empty, and a fresh one is made.
        if (chosen) lord = fb::Archive::deep_copy(chosen);
    }
    if (!lord) {
        lord = std::make_shared<EnemyHero>();
        lord->spell_arr.push_back(LORD_OWN_SPELL);
    }

    if (items) {
        // A template that brings its own units keeps them. Otherwise one unit of each listed cost
        // is drawn, a cost without units being skipped, and the fill below tops the list up.
        if (lord->force_arr.empty()) {
            for (int cost : FIRST_UNIT_COSTS) {
                const auto* units = items->battle_entity_by_costs_dic.get_ptr(cost);
                const auto* unit = units ? fb::random().pick(*units) : nullptr;
                if (unit && *unit) lord->force_arr.push_back((*unit)->id);
            }
        }
        fill_distinct(lord->force_arr, items->battle_entity_all_dic.keys(), LORD_UNIT_COUNT);
        fill_distinct(lord->spell_arr, items->spell_objective_0_dic.keys(), LORD_SPELL_COUNT);
    }

    // Week of the turn (turns 1-7 are week 1); a turn below 1 counts as week 1.
    const int week = std::max(1, (std::max(bount, 1) - 1) / WEEK_LENGTH + 1);
    // Turn 22 is week 4, so s is 2 and the draw runs from 1 to 3. On map level 2 that becomes 2 to
    // 4, and at difficulty 3 it becomes 3 to 5.
    const int s = integer_sqrt(week);
    int level = fb::random().randi_range(s - 1, s + 1) + (map_level - 1);
    if (level < 1) level = 1;
    // The floor of 1 comes before this step and the cap after it, so a hard lord has at least
    // level 2 and still cannot pass the maximum.
    if (difficulty_level >= HARD_DIFFICULTY) level += 1;
    if (level > LORD_MAX_LEVEL) level = LORD_MAX_LEVEL;
    lord->force_level = level;

    // Weeks 1 and 2 share fortnight 1. Every five fortnights add a treasure: week 11 is fortnight
    // 6 and gives two.
    const int fortnight = (week - 1) / 2 + 1;
    const int treasure_count = std::max(1, (fortnight - 1) / 5 + 1);
    lord->treasure_level = std::max(1, level);
    // Unlike units and spells, a template's treasures are thrown away and drawn anew.
    lord->treasure_arr.clear();
    if (items) {
        fill_distinct(lord->treasure_arr, items->treasure_fight_dic.keys(),
                      static_cast<std::size_t>(treasure_count));
    }

    const std::int64_t hp = LORD_BASE_HP + static_cast<std::int64_t>(LORD_HP_PER_FORTNIGHT) * fortnight;
    lord->hp = static_cast<int>(std::min<std::int64_t>(hp, INT32_MAX));
    return lord;
}
