// New run, heroes from roles, the difficulty answers, deployment counts and
// the card experience of a battle.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "data/Treasure/treasure.h"
#include "data/Treasure/treasure_trigger.h"
#include "data/battle/card_helpers.h"
#include "data/battle/force.h"
#include "data/battle/spell.h"
#include "data/building/building_collection.h"
#include "data/fight_scene/fight_scene.h"
#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/hero.h"
#include "data/game_main_data/role.h"
#include "engine/core/archive.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "global/ItemManager/ItemManager.h"
#include "global/game/game.h"
#include "global/tool_manager/tool_manager.h"

namespace {

constexpr int EASY_DIFFICULTY = -1;
constexpr int EASY_DEPLOY_ATTACK = 10;
constexpr int EASY_DEPLOY_HP = 10;

// Appends the per-level id lists of a role to a building's lists; levels
// that name no list are passed over.
void append_level_lists(std::vector<std::vector<std::string>>& lists,
                        const fb::OrderedMap<int, std::vector<std::string>>& by_level) {
    // The level is used as an index, and the lists are never extended: with three lists, level 3
    // is skipped. Unlike append_starting_cards, this adds ids without looking for duplicates.
    for (const auto& [level, ids] : by_level) {
        if (level < 0 || level >= static_cast<int>(lists.size())) continue;
        auto& list = lists[static_cast<std::size_t>(level)];
        list.insert(list.end(), ids.begin(), ids.end());
    }
}

// The role's starting cards are open from the first level: they go to the
// building's level-0 list (the can-unlock lists name only the cards a role
// gains later). A card the lists already hold is not added twice.
void append_starting_cards(std::vector<std::vector<std::string>>& lists,
                           const std::vector<std::string>& ids) {
    if (lists.empty()) return;
    for (const auto& id : ids) {
        bool listed = false;
        // The search covers the lists of all levels, so a card already planned for a later level
        // stays there and is not opened early. An id repeated in the input is caught as well,
        // because its first copy is in the front list by then.
        for (const auto& list : lists)
            listed = listed || std::find(list.begin(), list.end(), id) != list.end();
        if (!listed) lists.front().push_back(id);
    }
}

}  // namespace

// ---- difficulty and deployments (offered to the board slots) ----------------

int ToolManagerBattle::get_difficulty_level() {
    // Without a run the answer is 0, which differs from the easy value, so no deployment bonus
    // applies.
    auto run = current_run();
    return run ? run->difficulty_level : 0;
}

std::pair<int, int> ToolManagerBattle::get_difficulty_deploy_bonus() {
    if (get_difficulty_level() == EASY_DIFFICULTY) return {EASY_DEPLOY_ATTACK, EASY_DEPLOY_HP};
    return {0, 0};
}

// Maximum and current hit points rise by the same amount, so the bonus does not leave the unit
// looking wounded. Nothing marks the unit as treated: a second call would add the bonus again, so
// call it once per deployed unit.
void ToolManagerBattle::apply_difficulty_deploy_bonus(const std::shared_ptr<Force>& force) {
    if (!force) return;
    const auto [attack, hp] = get_difficulty_deploy_bonus();
    if (attack <= 0 && hp <= 0) return;
    force->set_ack(force->get_ack() + attack);
    force->max_hp += hp;
    force->set_hp(force->get_hp() + hp);
}

// These counts are what grant_fight_entity_exp later turns into card experience, so a deployment
// not recorded here earns none.
void ToolManagerBattle::record_fight_deploy(const std::string& force_id) {
    auto run = current_run();
    if (!run || !run->play_fight_scene || force_id.empty()) return;
    run->play_fight_scene->my_deploy_id_and_num[force_id] += 1;
}

// ---- new run ---------------------------------------------------------------------------------

double ToolManager::get_difficulty_talent_multiplier(int difficulty_level) {
    // The easy level -1 gives 1.0, level 0 gives 1.5 and level 3 gives 3.0.
    return 1.0 + (difficulty_level + 1) * 0.5;
}

void ToolManager::load_new_game(const std::shared_ptr<Role>& role, int difficulty_level) {
    auto game = Game::instance();
    auto items = ItemManager::instance();
    if (!game || !items || !role) {
        fb::log::error("load_new_game: no role or no game controller");
        return;
    }
    auto run = std::make_shared<GameMainData>();
    run->difficulty_level = difficulty_level;
    // The run is installed before it is filled, because the calls below fetch the current run
    // themselves instead of receiving it. Its difficulty is already set, as create_enemy_hero
    // reads it.
    game->game_main_data = run;

    // The run gets its own copies because cards gain experience during play. Sharing the
    // ItemManager's objects would carry that experience into the next run.
    for (const auto& [id, spell] : items->spell1_all_dic) {
        if (auto copy = fb::Archive::deep_copy(spell)) run->spell1_all_dic.set(id, copy);
    }
    for (const auto& [id, force] : items->battle_entity_all_dic) {
        if (auto copy = fb::Archive::deep_copy(force)) run->bing_all_dic.set(id, copy);
    }
    // The hero is put in the barracks here, and update_next_map then carries it over when it
    // rebuilds the positions. The start talents at the end need the hero as well.
    auto hero = load_hero_from_role(role);
    if (hero) run->hero_id = hero->id;
    update_next_map();
    create_enemy_hero();
    refresh_system_shop();
    _record_active_talents(role);
    apply_start_talents(hero);
}

// Does more than build the hero: it also places it in the barracks, extends the building lists and
// grants the role's treasure. Calling it again for the same role would append the level lists a
// second time. Returns null without a run or role.
std::shared_ptr<Hero> ToolManager::load_hero_from_role(const std::shared_ptr<Role>& role) {
    auto run = current_run();
    if (!run || !role) return nullptr;
    auto hero = std::make_shared<Hero>();
    hero->id = role->id;
    hero->name = role->name;
    hero->max_hp = role->hp;
    hero->set_hp(role->hp);
    hero->hp_growth = role->hp_growth;
    hero->max_mp = role->mp;
    hero->set_mp(role->mp);
    hero->mp_growth = role->mp_growth;
    // Ids and counts are matched by index, and the shorter list sets the end.
    for (std::size_t i = 0; i < role->init_force.size() && i < role->init_force_num.size(); ++i) {
        hero->my_force.set(role->init_force[i], role->init_force_num[i]);
    }
    run->play_map_point[BARRACKS_COORD].push_back(hero);

    if (auto buildings = run->building_collection) {
        if (auto barracks = buildings->bingyingBuilding) {
            // Starting cards must go first. If the level lists were already in, a starting card
            // also named for a later level would be found there and not be opened at level 0.
            append_starting_cards(barracks->uncolockBingLevelList, role->init_unlock_force);
            append_level_lists(barracks->uncolockBingLevelList, role->bing_can_unlock_force);
        }
        if (auto tower = buildings->magicTwoerBuilding) {
            append_starting_cards(tower->un_lock_id, role->init_unlock_spell);
            append_level_lists(tower->un_lock_id, role->magic_can_unlock_spell);
            // Spells of all levels the tower has reached are opened at once: at level 1 these are
            // lists 0 and 1. This must follow the two appends, or the role's own spells would be
            // missed. Spells already unlocked keep their entry.
            for (int level = 0; level <= tower->level() && level < static_cast<int>(tower->un_lock_id.size());
                 ++level) {
                for (const auto& spell_id : tower->un_lock_id[static_cast<std::size_t>(level)]) {
                    if (!run->unlock_spell1_dic.contains(spell_id)) run->unlock_spell1_dic.set(spell_id, 1);
                }
            }
        }
    }

    // A treasure id of 0 means the role starts without one. An unknown id is logged, and the hero
    // is still returned.
    if (role->init_treasure != 0 && run->treasure_trigger) {
        auto items = ItemManager::instance();
        auto prototype = items ? items->treasure_all_dic.get(role->init_treasure) : nullptr;
        if (prototype) {
            run->treasure_trigger->add_new_treasure(fb::Archive::deep_copy(prototype));
        } else {
            fb::log::error(fb::fmt("角色 %s 的初始宝物 %s 不存在", role->id, role->init_treasure));
        }
    }
    return hero;
}

// ---- card experience of a battle -------------------------------------------------------------

void ToolManager::grant_fight_entity_exp(const std::shared_ptr<FightScene>& play_fight_scene) {
    auto run = current_run();
    if (!play_fight_scene || !run) return;
    // Every deployment earns one point plus the talent bonus: with a bonus of 1, a unit deployed
    // three times gains 2 * 3 = 6.
    const int per_deploy = 1 + get_talent_deploy_exp_bonus();
    for (const auto& [id, count] : play_fight_scene->my_deploy_id_and_num) {
        // The product is formed as a double and limited to the int range, since an int product
        // could overflow. Ids without a card in this run are passed over.
        auto card = run->bing_all_dic.get(id);
        if (card && count > 0) card->add_exp(fb::clamp_to_int(static_cast<double>(per_deploy) * count));
    }
    const int per_cast = 1 + get_talent_spell_cast_exp_bonus();
    for (const auto& [id, count] : play_fight_scene->my_use_spell_id_and_num) {
        auto card = run->spell1_all_dic.get(id);
        if (card && count > 0) card->add_exp(fb::clamp_to_int(static_cast<double>(per_cast) * count));
    }
}
