// Battle set-up: the enemy line-up, the battle state, the hand order and the
// figures of a battle's result.
#include <algorithm>

#include "data/EnemySetting.h"
#include "data/Treasure/treasure.h"
#include "data/Treasure/treasure_trigger.h"
#include "data/battle/card_helpers.h"
#include "data/battle/force.h"
#include "data/battle/spell.h"
#include "data/fight_scene/fight_scene.h"
#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/hero.h"
#include "engine/core/format.h"
#include "engine/core/random.h"
#include "global/ItemManager/ItemManager.h"
#include "global/tool_manager/tool_manager_battle.h"

namespace {

// Turns a hero and an enemy line-up into a battle and works out the figures shown after it.
// create_enemy copies a catalogue line-up and adapts it to the difficulty; create_fight checks
// that a battle may start, has build_fight_scene fill both hands, life, energy and treasures, then
// stores the scene, saves the retry snapshot and opens the page. Cards and treasures are
// deep-copied on the way in, so a battle does not alter the run's tables or the catalogue. The
// result functions read the scene afterwards without changing it.
int run_difficulty_level() {
    auto run = current_run();
    return run ? run->difficulty_level : 0;
}

// Life grows linearly with level, and faster for higher classes: intensity 1 at level 2 gives 250
// + 150 * 2 = 550. An unlisted intensity gets a flat 100 whatever the level.
int enemy_hp_for(int intensity, int level) {
    switch (intensity) {
        case -1:
            return 100 + 50 * level;
        case 0:
            return 175 + 50 * level;
        case 1:
            return 250 + 150 * level;
        case 2:
            return 350 + 250 * level;
        case 3:
            return 500 + 350 * level;
        default:
            return 100;
    }
}

template <class Card>
std::string card_name_of(const fb::OrderedMap<std::string, std::shared_ptr<Card>>* cards,
                         const std::string& id) {
    if (cards) {
        if (const auto* c = cards->get_ptr(id); c && *c) return (*c)->name;
    }
    // An id that is not in the table, or a missing table, shows the raw id instead of a name.
    return id;
}

template <class Card>
std::string format_losses(const fb::OrderedMap<std::string, int>& loss_dic,
                          const fb::OrderedMap<std::string, std::shared_ptr<Card>>* cards) {
    if (loss_dic.empty()) return "无";
    std::string out;
    for (const auto& [id, count] : loss_dic) {
        // The break goes before every entry but the first, so the text has no trailing empty line.
        if (!out.empty()) out += "\n";
        out += fb::fmt("%s x%s", card_name_of(cards, id), count);
    }
    return out;
}

}  // namespace

std::shared_ptr<EnemySetting> ToolManagerBattle::create_enemy(int intensity, int level) {
    auto items = ItemManager::instance();
    if (!items) return nullptr;
    const auto* lineups = items->enemy_intensity_setting_dic.get_ptr(intensity);
    if (!lineups || lineups->empty()) return nullptr;
    const auto* picked = fb::random().pick(*lineups);
    if (!picked || !*picked) return nullptr;
    // The difficulty changes below edit the line-up in place, so they must work on a copy and not
    // on the catalogue's entry.
    auto enemy = deep_copy_record(*picked);
    if (!enemy) return nullptr;
    // The level has to be set before the difficulty is applied, which derives the treasure level
    // from it and may raise it.
    enemy->level = level;
    apply_difficulty_to_enemy(enemy);
    return enemy;
}

// Spells are kept from difficulty 1 and treasures from 2; from 3 the line-up also gains a level.
// That gain is added on each call, so a line-up should pass through here once.
void ToolManagerBattle::apply_difficulty_to_enemy(const std::shared_ptr<EnemySetting>& enemy) {
    if (!enemy) return;
    const int d = run_difficulty_level();
    if (d < 1) {
        enemy->spell_id_arr.clear();
        enemy->spell_num_arr.clear();
    }
    if (d < 2) {
        enemy->treasure_arr.clear();
    } else {
        // Taken before the level is raised below: at difficulty 3 a level 4 line-up gets treasures
        // of level 4 and cards of level 5.
        enemy->treasure_level = std::max(1, enemy->level);
    }
    if (d >= 3) enemy->level += 1;
}

int ToolManagerBattle::enemy_start_hp(const EnemySetting& enemy) {
    // An enemy lord brings its own life; every other line-up goes by its class.
    if (enemy.is_enemy_hero && enemy.hp > 0) return enemy.hp;
    // Uses the level after the difficulty change: intensity 2 created at level 3 on difficulty 3
    // counts as level 4, giving 350 + 250 * 4 = 1350. A lord whose hp is 0 or less also ends up
    // here.
    return enemy_hp_for(enemy.intensity, enemy.level);
}

template <class Card>
std::shared_ptr<ForceFight> ToolManagerBattle::_build_fight_force_fight(
    const std::string& entity_id, int num, int level,
    const fb::OrderedMap<std::string, std::shared_ptr<Card>>& entity_dic) {
    if (entity_id.empty()) return nullptr;
    const auto* card = entity_dic.get_ptr(entity_id);
    if (!card || !*card) return nullptr;
    auto copy = deep_copy_record(*card);
    if (!copy) return nullptr;
    // A level of 0 or less means the card keeps its own; the player's cards are built with -1 for
    // that reason.
    if (level > 0) copy->level = clamp_card_level(level);
    // Runs after the level is set, so that the unit's attributes are initialised with the final
    // level. Spells skip it at compile time.
    if constexpr (std::is_base_of_v<Force, Card>) copy->init_attribute();
    return std::make_shared<ForceFight>(copy, num);
}

// The template's body is in this source file, so other files can link only against the card types
// instantiated here. A further card type needs its own line.
template std::shared_ptr<ForceFight> ToolManagerBattle::_build_fight_force_fight<Force>(
    const std::string&, int, int, const fb::OrderedMap<std::string, std::shared_ptr<Force>>&);
template std::shared_ptr<ForceFight> ToolManagerBattle::_build_fight_force_fight<Spell>(
    const std::string&, int, int, const fb::OrderedMap<std::string, std::shared_ptr<Spell>>&);

// Orders units before spells, then by lower cost, then by id. Entries without a card go last and
// count as equal to one another, which keeps this a valid strict ordering for the sort.
bool ToolManagerBattle::compare_fight_hand_entries(const std::shared_ptr<ForceFight>& a,
                                                   const std::shared_ptr<ForceFight>& b) {
    const bool ha = a && a->force;
    const bool hb = b && b->force;
    if (!ha || !hb) return ha && !hb;
    const bool sa = a->force->is_spell();
    const bool sb = b->force->is_spell();
    if (sa != sb) return !sa;
    if (a->force->costs != b->force->costs) return a->force->costs < b->force->costs;
    return a->force->id < b->force->id;
}

void ToolManagerBattle::sort_fight_hand(std::vector<std::shared_ptr<ForceFight>>& forces) {
    // Stable, so entries the comparison treats as equal stay in the order they were added.
    std::stable_sort(forces.begin(), forces.end(), &ToolManagerBattle::compare_fight_hand_entries);
}

std::shared_ptr<FightScene> ToolManagerBattle::build_fight_scene(
    const std::shared_ptr<Hero>& hero, const std::shared_ptr<EnemySetting>& enemy_arr, int fight_no) {
    auto run = current_run();
    auto fight = std::make_shared<FightScene>(fight_no);
    // Switched off before any treasure is added, so the enemy's treasures raise no trigger tips.
    fight->you_treasure_trigger->show_trigger_tip_enabled = false;

    // the player's hand, from the run's own cards
    if (hero && run) {
        for (const auto& [id, count] : hero->my_force) {
            if (count <= 0) continue;
            if (auto ff = _build_fight_force_fight(id, count, -1, run->bing_all_dic))
                fight->my_force.push_back(ff);
        }
        for (const auto& [id, count] : hero->my_spell) {
            if (count <= 0) continue;
            if (auto ff = _build_fight_force_fight(id, count, -1, run->spell1_all_dic))
                fight->my_force.push_back(ff);
        }
    }

    // the enemy's hand, from the catalogue
    auto items = ItemManager::instance();
    if (enemy_arr && items) {
        // At least 1, because _build_fight_force_fight reads 0 or less as "keep the card's own
        // level".
        const int level = std::max(1, enemy_arr->level);
        auto count_at = [](const std::vector<int>& counts, std::size_t i) {
            // The id and count lists may differ in length. An id without a count gets 0 and is
            // then skipped.
            return i < counts.size() ? counts[i] : 0;
        };
        for (std::size_t i = 0; i < enemy_arr->force_id_arr.size(); ++i) {
            const int count = count_at(enemy_arr->force_num_arr, i);
            if (count <= 0) continue;
            if (auto ff = _build_fight_force_fight(enemy_arr->force_id_arr[i], count, level,
                                                   items->battle_entity_all_dic))
                fight->you_force.push_back(ff);
        }
        for (std::size_t i = 0; i < enemy_arr->spell_id_arr.size(); ++i) {
            const int count = count_at(enemy_arr->spell_num_arr, i);
            if (count <= 0) continue;
            if (auto ff =
                    _build_fight_force_fight(enemy_arr->spell_id_arr[i], count, level, items->spell1_all_dic))
                fight->you_force.push_back(ff);
        }
    }
    // Sorted once both units and spells are in, so the page gets a settled order and
    // calc_win_badge_num finds a unit at the front while the enemy hand has one.
    sort_fight_hand(fight->my_force);
    sort_fight_hand(fight->you_force);

    if (hero) {
        fight->set_my_hp(hero->get_hp());
        // Kept apart from the current life so that calc_fight_hp_lost can compare the two after
        // the battle.
        fight->my_hp_at_start = hero->get_hp();
        fight->set_my_max_hp(hero->max_hp);
        fight->hero = hero;
    }
    // Two energy plus the run's bonus, used for both the current amount and the maximum: a bonus
    // of 1 starts the battle at 3 of 3.
    const int energy = 2 + (run && run->buff ? run->buff->fight_start_energy_bonus : 0);
    fight->set_my_energy(energy);
    fight->max_my_energy = energy;

    if (enemy_arr) {
        const int enemy_hp = enemy_start_hp(*enemy_arr);
        fight->set_you_hp(enemy_hp);
        fight->set_you_max_hp(enemy_hp);
        fight->is_enemy_hero = enemy_arr->is_enemy_hero;
        if (items) {
            for (int tid : enemy_arr->treasure_arr) {
                const auto* proto = items->treasure_all_dic.get_ptr(tid);
                if (!proto || !*proto) continue;
                auto copy = deep_copy_record(*proto);
                if (!copy) continue;
                copy->level = enemy_arr->treasure_level;
                fight->you_treasure_trigger->add_new_treasure(copy);
            }
        }
    }
    // Has to follow the loop above, since the enemy's double chances come from the treasures just
    // added. Without a run the player's side is passed as null.
    fight->apply_treasure_double_chances(run ? run->treasure_trigger : nullptr, fight->you_treasure_trigger);
    return fight;
}

// The refusals come before anything is changed, so a refused call leaves the counter, the snapshot
// and the running battle as they were. A missing run is refused without a toast.
bool ToolManagerBattle::create_fight(const std::shared_ptr<Hero>& hero,
                                     const std::shared_ptr<EnemySetting>& enemy_arr, int reuse_fight_no) {
    auto& services = battle_services();
    if (!hero || !hero->is_alive()) {
        services.show_error_message("英雄已阵亡，无法出战");
        return false;
    }
    auto run = current_run();
    if (!run) return false;
    if (run->play_fight_scene) {
        services.show_error_message("已在战斗中");
        return false;
    }
    int fight_no = reuse_fight_no;
    // A negative number asks for a new one from the run's counter; a retry passes its old number,
    // and the counter stays put.
    if (fight_no < 0) {
        run->play_fight_count += 1;
        fight_no = run->play_fight_count;
    }
    auto fight = build_fight_scene(hero, enemy_arr, fight_no);
    run->play_fight_scene = fight;
    // Saved before the page opens, while the hero still has its pre-battle life, cards and place
    // on the map.
    save_fight_retry_snapshot(hero, enemy_arr, fight_no);
    services.open_fight_page();
    return true;
}

// Sums enemy maximum life / 300, the first hand card's level and the treasure levels, then applies
// the multipliers. With 600 life, a level 3 card and one level 2 treasure: 2 + 3 + 2 = 7; a lord
// doubles it to 14, and a 50 percent bonus makes 21.
double ToolManagerBattle::calc_win_badge_num(const std::shared_ptr<FightScene>& play_fight_scene) {
    if (!play_fight_scene) return 0.0;
    double b = static_cast<double>(play_fight_scene->get_you_max_hp()) / 300.0;
    if (!play_fight_scene->you_force.empty()) {
        const auto& first = play_fight_scene->you_force.front();
        if (first && first->force) b += first->force->level;
    }
    if (play_fight_scene->you_treasure_trigger) {
        for (const auto& [id, t] : play_fight_scene->you_treasure_trigger->all_treasure_dic) {
            if (t) b += t->level;
        }
    }
    if (play_fight_scene->is_enemy_hero) b *= 2.0;
    auto run = current_run();
    const int p = run && run->buff ? run->buff->win_badge_bonus_percent : 0;
    if (p > 0) b *= 1.0 + p / 100.0;
    auto& services = battle_services();
    // Added after the multipliers, so the talent's share is neither doubled nor raised by the
    // percentage. The service is optional.
    if (services.talent_extra_win_badge) b += services.talent_extra_win_badge();
    return b;
}

int ToolManagerBattle::calc_fight_hp_lost(const std::shared_ptr<FightScene>& play_fight_scene) {
    if (!play_fight_scene) return 0;
    // Life below zero counts as zero, and a gain counts as no loss: from 80 to -5 is 80 lost, from
    // 80 to 90 is 0.
    return std::max(0, play_fight_scene->my_hp_at_start - std::max(0, play_fight_scene->get_my_hp()));
}

std::string ToolManagerBattle::format_fight_force_losses(const fb::OrderedMap<std::string, int>& loss_dic) {
    auto run = current_run();
    // Names come from the run's own card table; without a run the list falls back to ids.
    return format_losses(loss_dic, run ? &run->bing_all_dic : nullptr);
}

std::string ToolManagerBattle::format_fight_spell_losses(const fb::OrderedMap<std::string, int>& loss_dic) {
    auto run = current_run();
    return format_losses(loss_dic, run ? &run->spell1_all_dic : nullptr);
}
