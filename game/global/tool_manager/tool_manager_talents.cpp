/*
 * Turns a run into a score, the score into talent points, and the talents held into effects during
 * play. Scoring only reads the run; the award adds the points to Game and then saves. The tier
 * getters all go through has_talent, which reads the current run, so without a run they report no
 * bonus. _record_active_talents therefore has to fill the run's list before apply_start_talents or
 * a per-turn or per-fight bonus can have any effect.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "data/Treasure/treasure.h"
#include "data/Treasure/treasure_trigger.h"
#include "data/battle/force.h"
#include "data/battle/spell.h"
#include "data/building/building_collection.h"
#include "data/fight_scene/fight_scene.h"
#include "data/fight_scene/force_fight.h"
#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/hero.h"
#include "data/game_main_data/role.h"
#include "data/game_main_data/role_talent_data.h"
#include "engine/core/format.h"
#include "global/ItemManager/ItemManager.h"
#include "global/game/game.h"
#include "global/saveGame/save_game_manager.h"
#include "global/tool_manager/tool_manager.h"

// The run score, the talent points it gives, and what each talent does in a
// run. A run carries the talents recorded when it was made
// (`active_talent_ids`); of each group only the highest tier held counts.

namespace {

// Score per fight, per hero level and per treasure level; the weight for troops and spells is
// ToolManager::ENTITY_SCORE_FACTOR. EndPage writes the 10, the 100 and the 40 % defeat cut into
// its texts as literals, so a change here needs the same change there.
constexpr int FIGHT_SCORE = 10;
constexpr int HERO_SCORE = 100;
constexpr int TREASURE_SCORE = 10;
constexpr double DEFEAT_FACTOR = 0.6;

}  // namespace

// ---- run score --------------------------------------------------------------

int ToolManager::calc_talent_points_from_score(long long score) {
    // The result is the whole part of the square root: 99 gives 9 and 100 gives 10. The correction
    // loops divide rather than square, so root * root can never overflow, and this guard keeps
    // zero and negative scores away from the root.
    if (score <= 0) return 0;
    // The floating root is only a first guess: near large squares it can be
    // one off either way, so it is corrected with exact integer steps.
    auto root = static_cast<long long>(std::sqrt(static_cast<double>(score)));
    while (root > 0 && root > score / root) --root;
    while (root + 1 <= score / (root + 1)) ++root;
    return fb::clamp_to_int(static_cast<double>(root));
}

fb::OrderedMap<std::string, fb::Variant> ToolManager::calc_run_score_detail(
    const std::shared_ptr<GameMainData>& game_main_data) {
    fb::OrderedMap<std::string, fb::Variant> detail;
    if (!game_main_data) return detail;
    const GameMainData& run = *game_main_data;

    // Totals are kept as long long so that the weighted products below are not computed in int.
    const long long fight_count = run.play_fight_count;
    long long hero_levels = 0;
    for (const auto& [coord, heroes] : run.play_map_point)
        for (const auto& hero : heroes)
            if (hero) hero_levels += hero->level;
    long long entity_levels = 0;
    // A troop card counts only while its own un_lock flag is set. Spells carry no such flag here:
    // a spell is unlocked when its id is a key of unlock_spell1_dic, so the next loop walks those
    // ids and looks each card up, skipping ids without one.
    for (const auto& [id, card] : run.bing_all_dic)
        if (card && card->un_lock) entity_levels += card->level;
    for (const auto& [id, flag] : run.unlock_spell1_dic) {
        const auto* card = run.spell1_all_dic.get_ptr(id);
        if (card && *card) entity_levels += (*card)->level;
    }
    long long treasure_levels = 0;
    if (run.treasure_trigger)
        for (const auto& [id, t] : run.treasure_trigger->all_treasure_dic)
            if (t) treasure_levels += t->level;

    const long long fight_score = fight_count * FIGHT_SCORE;
    const long long hero_score = hero_levels * HERO_SCORE;
    const long long entity_score = entity_levels * ToolManager::ENTITY_SCORE_FACTOR;
    const long long treasure_score = treasure_levels * TREASURE_SCORE;
    const long long total = fight_score + hero_score + entity_score + treasure_score;
    const double multiplier = get_difficulty_talent_multiplier(run.difficulty_level);
    // The root is taken before the difficulty multiplier. With 5 fights, 3 hero levels, 4 treasure
    // levels and no cards the total is 50 + 300 + 40 = 390, so base is 19; a multiplier of 1.5
    // then makes talent_gained 28.5, stored with its fraction.
    const int base = calc_talent_points_from_score(total);

    detail.set("fight_count", fight_count);
    detail.set("fight_score", fight_score);
    detail.set("hero_level_total", hero_levels);
    detail.set("hero_score", hero_score);
    detail.set("entity_level_total", entity_levels);
    detail.set("entity_score", entity_score);
    detail.set("treasure_level_total", treasure_levels);
    detail.set("treasure_score", treasure_score);
    detail.set("total_score", total);
    detail.set("difficulty_level", run.difficulty_level);
    detail.set("difficulty_multiplier", multiplier);
    detail.set("base_talent_gained", base);
    detail.set("talent_gained", base * multiplier);
    return detail;
}

// Each call adds points again, so the caller must make sure it runs once per run; EndPage does so
// with its awarded_ flag. The run must still be loaded at this point, otherwise the record comes
// back empty and nothing is saved.
fb::OrderedMap<std::string, fb::Variant> ToolManager::award_run_end_talent_points(bool apply_defeat_penalty) {
    auto run = current_run();
    if (!run) return {};
    auto detail = calc_run_score_detail(run);
    // This lookup relies on calc_run_score_detail setting every key whenever it gets a run. The
    // unreduced gain is kept under its own key because the penalty overwrites talent_gained.
    const double gained = detail.at("talent_gained").to_real();
    detail.set("raw_talent_gained", gained);
    // A gain of 28.5 becomes 17.1 after the cut and is stored as 17. Without the penalty the
    // fraction stays in the record.
    if (apply_defeat_penalty && gained > 0.0)
        detail.set("talent_gained", fb::clamp_to_int(std::floor(gained * DEFEAT_FACTOR)));
    detail.set("defeat_penalty_applied", apply_defeat_penalty);

    auto game = Game::instance();
    if (game) {
        // The fraction is dropped only after adding to the points already held: 10 + 28.5 is
        // stored as 38.
        const double sum = game->talent_points + detail.at("talent_gained").to_real();
        game->talent_points = fb::clamp_to_int(std::floor(sum));
    }
    detail.set("total_talent_points", game ? game->talent_points : 0);
    if (!apply_defeat_penalty)
        if (auto items = ItemManager::instance()) items->reroll_talents_after_win();
    // The save comes last, once the new points and the reroll after a win are both in place.
    if (auto saves = SaveGameManager::instance()) saves->save_game_data();
    return detail;
}

// ---- tier getters -----------------------------------------------------------

bool ToolManager::has_talent(int talent_id) {
    auto run = current_run();
    if (!run) return false;
    // The list is the one recorded in the run, so changing a role's talents elsewhere has no
    // effect here until they are recorded again.
    const auto& ids = run->active_talent_ids;
    return std::find(ids.begin(), ids.end(), talent_id) != ids.end();
}

// Tiers are tested from the highest down and do not add up: holding tiers 1 and 3 gives 3, not 4.
// The other tiered getters depend on the same order.
int ToolManager::get_talent_veteran_exp() {
    if (has_talent(TALENT_VETERAN_3)) return 3;
    if (has_talent(TALENT_VETERAN_2)) return 2;
    if (has_talent(TALENT_VETERAN_1)) return 1;
    return 0;
}

int ToolManager::get_talent_deploy_exp_bonus() {
    return has_talent(TALENT_DEPLOY_EXP) ? 1 : 0;
}

int ToolManager::get_talent_spell_cast_exp_bonus() {
    return has_talent(TALENT_SPELL_CAST_EXP) ? 1 : 0;
}

double ToolManager::get_talent_treasure_copy_chance() {
    return has_talent(TALENT_TREASURE_COPY) ? 0.15 : 0.0;
}

int ToolManager::get_talent_extra_win_badge() {
    if (has_talent(TALENT_WIN_BADGE_2)) return 2;
    if (has_talent(TALENT_WIN_BADGE_1)) return 1;
    return 0;
}

int ToolManager::_talent_start_resource_flat() {
    if (has_talent(TALENT_START_RESOURCE_3)) return 400;
    if (has_talent(TALENT_START_RESOURCE_2)) return 150;
    if (has_talent(TALENT_START_RESOURCE_1)) return 50;
    return 0;
}

int ToolManager::_talent_start_unlock_bing_num() {
    if (has_talent(TALENT_START_BING_3)) return 3;
    if (has_talent(TALENT_START_BING_2)) return 2;
    if (has_talent(TALENT_START_BING_1)) return 1;
    return 0;
}

int ToolManager::_talent_start_unlock_spell_num() {
    if (has_talent(TALENT_START_SPELL_3)) return 3;
    if (has_talent(TALENT_START_SPELL_2)) return 2;
    if (has_talent(TALENT_START_SPELL_1)) return 1;
    return 0;
}

int ToolManager::_talent_start_treasure_num() {
    if (has_talent(TALENT_START_TREASURE_3)) return 3;
    if (has_talent(TALENT_START_TREASURE_2)) return 2;
    if (has_talent(TALENT_START_TREASURE_1)) return 1;
    return 0;
}

// The pair is a flat amount and a factor. The flat part joins the building's production first and
// the sum is then multiplied, as apply_turn_talent_resource_bonuses does. The empty value means no
// talent and is what that method compares against.
ToolManager::TalentResourceBonus ToolManager::_talent_farm_bonus() {
    if (has_talent(TALENT_FARM_3)) return {15, 3.0};
    if (has_talent(TALENT_FARM_2)) return {10, 2.5};
    if (has_talent(TALENT_FARM_1)) return {5, 2.0};
    return {};
}

ToolManager::TalentResourceBonus ToolManager::_talent_labor_bonus() {
    if (has_talent(TALENT_LABOR_3)) return {8, 3.0};
    if (has_talent(TALENT_LABOR_2)) return {5, 2.5};
    if (has_talent(TALENT_LABOR_1)) return {2, 2.0};
    return {};
}

// ---- the start of a run -----------------------------------------------------

void ToolManager::_record_active_talents(const std::shared_ptr<Role>& role) {
    auto run = current_run();
    if (!run) return;
    // Clearing first means a role without talent data leaves the run with no talents rather than
    // with an earlier list.
    run->active_talent_ids.clear();
    auto items = ItemManager::instance();
    auto set = items ? items->get_role_talent_data(role ? role->id : std::string()) : nullptr;
    if (!set) return;
    // The slot count is forced into range and then capped by the list's length, so the loop cannot
    // read past the end: 4 open slots with 2 stored ids reads 2. An id of 0 is an empty slot and
    // is skipped.
    const int slots = std::clamp(set->unlocked_slots, 0, ItemManager::TALENT_SLOT_MAX);
    const int held = std::min<int>(slots, static_cast<int>(set->talent_ids.size()));
    for (int i = 0; i < held; ++i)
        if (set->talent_ids[i] != 0) run->active_talent_ids.push_back(set->talent_ids[i]);
}

void ToolManager::apply_start_talents(const std::shared_ptr<Hero>& hero) {
    auto run = current_run();
    if (!run) return;
    if (const int flat = _talent_start_resource_flat(); flat > 0) {
        run->set_wood(run->get_wood() + flat);
        run->set_stone(run->get_stone() + flat);
        run->set_food(run->get_food() + flat);
    }
    // Each unlocked card also goes into the hero's load as two copies: a count of 1 becomes 3, and
    // a card not carried yet starts at 2.
    auto carry_twice = [](fb::OrderedMap<std::string, int>& carried, const std::string& id) {
        int* count = carried.get_ptr(id);
        if (count)
            *count += 2;
        else
            carried.set(id, 2);
    };
    // Every pass draws from the cards still locked, so one card is not unlocked twice. Once none
    // are left the id is empty and nothing is carried. A null hero still gets the unlocks for the
    // run, just no copies.
    for (int i = _talent_start_unlock_bing_num(); i > 0; --i) {
        auto id = unlock_random_bing_id();
        if (!id.empty() && hero) carry_twice(hero->my_force, id);
    }
    for (int i = _talent_start_unlock_spell_num(); i > 0; --i) {
        auto id = unlock_random_spell_id();
        if (!id.empty() && hero) carry_twice(hero->my_spell, id);
    }
    if (const int n = _talent_start_treasure_num(); n > 0) _grant_random_treasures(n);
}

void ToolManager::_grant_random_treasures(int num) {
    auto items = ItemManager::instance();
    if (!items || num <= 0) return;
    std::vector<int> ids;
    for (const auto& [id, t] : items->treasure_all_dic) ids.push_back(id);
    // Taking the front of a shuffled list gives different ids without repeats, and fewer than num
    // when the catalogue is short. add_treasure may add a copy of each, so the run can gain more
    // than num.
    fb::random().shuffle(ids);
    const std::size_t n = std::min(ids.size(), static_cast<std::size_t>(num));
    for (std::size_t i = 0; i < n; ++i) add_treasure(ids[i]);
}

// ---- during a run -----------------------------------------------------------

void ToolManager::grant_veteran_talent_exp(const std::shared_ptr<FightScene>& play_fight_scene) {
    if (!play_fight_scene) return;
    const int amount = get_talent_veteran_exp();
    auto run = current_run();
    if (amount == 0 || !run) return;
    for (const auto& [slot, stack] : play_fight_scene->my_fight_cell) {
        auto unit = stack ? stack->unit() : nullptr;
        // Only living units count, and the experience goes to the run's card with the same id, not
        // to the unit in the fight. Two living stacks of one id at amount 3 therefore give that
        // card 6.
        if (!unit || unit->get_hp() <= 0) continue;
        const auto* card = run->bing_all_dic.get_ptr(unit->id);
        if (card && *card) (*card)->add_exp(amount);
    }
}

void ToolManager::apply_turn_talent_resource_bonuses() {
    auto run = current_run();
    if (!run) return;
    auto* buildings = run->building_collection.get();
    // What the talent adds on top of a building's own production this turn.
    auto extra = [](const Building* building, const TalentResourceBonus& bonus) {
        // A missing building counts as production 0, so the talent still pays: farm tier 1 gives
        // (0 + 5) x 2 = 10. With production 20 and farm tier 2, (20 + 10) x 2.5 is 75, and taking
        // off the 20 leaves 55 to add.
        const int base = building ? building->production_at(building->level()) : 0;
        return fb::clamp_to_int(std::floor((base + bonus.flat) * bonus.factor)) - base;
    };
    const TalentResourceBonus none;
    if (const auto farm = _talent_farm_bonus(); !(farm == none)) {
        const Building* food = buildings ? buildings->foodBuilding.get() : nullptr;
        run->set_food(run->get_food() + extra(food, farm));
    }
    // Wood and stone are worked out separately, so each gets the full flat amount and factor.
    if (const auto labor = _talent_labor_bonus(); !(labor == none)) {
        const Building* wood = buildings ? buildings->woodBuilding.get() : nullptr;
        const Building* stone = buildings ? buildings->stoneBuilding.get() : nullptr;
        run->set_wood(run->get_wood() + extra(wood, labor));
        run->set_stone(run->get_stone() + extra(stone, labor));
    }
}
