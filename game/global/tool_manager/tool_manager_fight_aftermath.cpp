// Battle aftermath: the retry snapshot and the retry, losses after a result
// and after an escape, and the move of a dead hero to the barracks.
#include <algorithm>

#include "data/EnemySetting.h"
#include "data/battle/card_helpers.h"
#include "data/battle/force.h"
#include "data/fight_scene/fight_retry_snapshot.h"
#include "data/fight_scene/fight_scene.h"
#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/hero.h"
#include "data/map/cell.h"
#include "global/tool_manager/tool_manager_battle.h"

namespace {

// Records what a battle starts from, puts it back for a retry, and takes a battle's losses off the
// hero. create_fight saves a snapshot on the run; the retry calls copy it back onto the hero and
// the map, clear the running battle, and then start it again or, against an enemy lord, return to
// the lord page. The loss functions go the other way, from the scene's tallies into the hero's
// card counts. A hero's place is held both in play_map_point and in the map cell, so moves update
// the two together; the barracks key has a list but no cell to update.
const fb::Vector2i kBarracks{-1, -1};

using HeroList = std::vector<std::shared_ptr<Hero>>;

bool list_holds(const HeroList& list, const std::shared_ptr<Hero>& hero) {
    return std::find(list.begin(), list.end(), hero) != list.end();
}

void erase_hero(HeroList& list, const std::shared_ptr<Hero>& hero) {
    list.erase(std::remove(list.begin(), list.end(), hero), list.end());
}

std::shared_ptr<Cell> map_cell_at(GameMainData& run, fb::Vector2i coord) {
    const auto* c = run.map_resource_point.get_ptr(coord);
    return c ? *c : nullptr;
}

// Takes the hero out of every list of the table except the barracks',
// clearing it from the map cells and dropping lists left empty.
void take_hero_off_map(GameMainData& run, const std::shared_ptr<Hero>& hero) {
    for (const auto& coord : run.play_map_point.keys()) {
        // The barracks list is left alone, so a caller that wants the hero out of there has to
        // erase it itself, as _restore_hero_map_position does.
        if (coord == kBarracks) continue;
        auto* list = run.play_map_point.get_ptr(coord);
        if (!list || !list_holds(*list, hero)) continue;
        erase_hero(*list, hero);
        if (auto cell = map_cell_at(run, coord)) cell->remove_hero(hero);
        if (list->empty()) run.play_map_point.erase(coord);
    }
}

// Subtracts by card id: 5 carried and 2 lost leaves 3. An id the hero does not carry is skipped,
// so no negative entry is created.
void lower_carried(fb::OrderedMap<std::string, int>& carried,
                   const fb::OrderedMap<std::string, int>& losses) {
    for (const auto& [id, lost] : losses) {
        auto* count = carried.get_ptr(id);
        if (!count) continue;
        *count -= lost;
        // A count that reaches zero or below drops its entry, so a loss larger than the stock ends
        // the same way as an exact one.
        if (*count <= 0) carried.erase(id);
    }
}

}  // namespace

// Overwrites any earlier snapshot, so the run remembers a single battle. It has to run before the
// battle changes the hero, since the values are read off the live object; create_fight calls it
// before opening the page.
void ToolManagerBattle::save_fight_retry_snapshot(const std::shared_ptr<Hero>& hero,
                                                  const std::shared_ptr<EnemySetting>& enemy_arr,
                                                  int fight_no) {
    auto run = current_run();
    if (!run) return;
    auto snap = std::make_shared<FightRetrySnapshot>();
    snap->fight_no = fight_no;
    snap->hero_ref = hero;
    if (hero) {
        snap->hero_hp = hero->get_hp();
        snap->hero_max_hp = hero->max_hp;
        snap->hero_status = hero->status;
        snap->hero_level = hero->level;
        snap->hero_now_exp = hero->now_exp;
        snap->hero_max_exp = hero->max_exp;
        snap->hero_my_force = hero->my_force;
        snap->hero_my_spell = hero->my_spell;
        // The first list holding the hero gives the coordinate, which may be the barracks. A hero
        // found in no list leaves the snapshot's coordinate as it was constructed.
        for (const auto& [coord, list] : run->play_map_point) {
            if (list_holds(list, hero)) {
                snap->hero_coordinate = coord;
                break;
            }
        }
    }
    snap->win_badge_num = run->win_badge_num;
    // A deep copy, so changes to the caller's line-up during the battle do not reach the one kept
    // for the retry.
    snap->enemy_setting = deep_copy_record(enemy_arr);
    run->fight_retry_snapshot = snap;
}

// Writes the saved values into the same Hero object the snapshot refers to, so other holders of
// that hero see them too. The snapshot itself stays on the run.
void ToolManagerBattle::restore_fight_retry_snapshot() {
    auto run = current_run();
    if (!run || !run->fight_retry_snapshot || !run->fight_retry_snapshot->hero_ref) return;
    auto snap = run->fight_retry_snapshot;
    auto hero = snap->hero_ref;
    hero->set_hp(snap->hero_hp);
    hero->max_hp = snap->hero_max_hp;
    hero->status = snap->hero_status;
    hero->level = snap->hero_level;
    hero->now_exp = snap->hero_now_exp;
    hero->max_exp = snap->hero_max_exp;
    hero->my_force = snap->hero_my_force;
    hero->my_spell = snap->hero_my_spell;
    run->win_badge_num = snap->win_badge_num;
    // Comes last because the move tests is_alive, which has to see the restored hero and not the
    // one the battle left behind.
    _restore_hero_map_position(hero, snap->hero_coordinate);
}

// Takes the hero out of the lists first and adds it back afterwards, so it ends in one list even
// if it was moved in the meantime. A hero that is not alive is taken off and not placed again.
void ToolManagerBattle::_restore_hero_map_position(const std::shared_ptr<Hero>& hero, fb::Vector2i coord) {
    auto run = current_run();
    if (!run || !hero) return;
    // The barracks need their own removal because take_hero_off_map skips them.
    if (auto* barracks = run->play_map_point.get_ptr(kBarracks); barracks && list_holds(*barracks, hero)) {
        erase_hero(*barracks, hero);
        if (barracks->empty()) run->play_map_point.erase(kBarracks);
    }
    take_hero_off_map(*run, hero);
    if (!hero->is_alive()) return;
    // Indexing creates the list again when the removal above dropped it for being empty.
    run->play_map_point[coord].push_back(hero);
    if (coord != kBarracks) {
        if (auto cell = map_cell_at(*run, coord)) cell->add_hero(hero);
    }
}

// Whether the hero is dead is not tested here; the caller decides that. A second call changes
// nothing, as the hero is added only when the barracks list lacks it.
void ToolManagerBattle::relocate_dead_hero_to_barracks(const std::shared_ptr<Hero>& hero) {
    auto run = current_run();
    if (!run || !hero) return;
    take_hero_off_map(*run, hero);
    auto& barracks = run->play_map_point[kBarracks];
    if (!list_holds(barracks, hero)) barracks.push_back(hero);
}

void ToolManagerBattle::retry_fight() {
    auto run = current_run();
    if (!run || !run->fight_retry_snapshot) return;
    // This local pointer keeps the snapshot alive while create_fight replaces the one stored on
    // the run.
    auto snap = run->fight_retry_snapshot;
    if (!snap->hero_ref || !snap->enemy_setting) return;
    if (snap->enemy_setting->is_enemy_hero) {
        retry_lord_war_fight();
        return;
    }
    // The hero must be restored before create_fight, which refuses a dead hero and builds the hand
    // from the hero's card counts.
    restore_fight_retry_snapshot();
    // create_fight refuses to start while the run still holds a battle.
    run->play_fight_scene = nullptr;
    // Passing the old number makes create_fight reuse it instead of raising the run's battle
    // counter.
    create_fight(snap->hero_ref, deep_copy_record(snap->enemy_setting), snap->fight_no);
}

// Restores the hero as an ordinary retry does but builds no battle; the player is taken back to
// the lord page instead.
void ToolManagerBattle::retry_lord_war_fight() {
    auto run = current_run();
    if (!run || !run->fight_retry_snapshot) return;
    auto snap = run->fight_retry_snapshot;
    if (!snap->hero_ref || !snap->enemy_setting) return;
    restore_fight_retry_snapshot();
    run->play_fight_scene = nullptr;
    auto& services = battle_services();
    services.play_explore_bgm();
    services.open_lord_war_page();
}

// Subtracts the dead units and the used spells. Nothing marks the losses as applied, so a second
// call for the same scene would subtract them again.
void ToolManagerBattle::apply_hero_fight_losses(const std::shared_ptr<FightScene>& play_fight_scene) {
    if (!play_fight_scene || !play_fight_scene->hero) return;
    auto hero = play_fight_scene->hero;
    lower_carried(hero->my_force, play_fight_scene->my_die_id_and_num);
    lower_carried(hero->my_spell, play_fight_scene->my_use_spell_id_and_num);
}

fb::OrderedMap<std::string, int> ToolManagerBattle::collect_fight_escape_force_losses(
    const std::shared_ptr<FightScene>& play_fight_scene) {
    fb::OrderedMap<std::string, int> losses;
    if (!play_fight_scene) return losses;
    // Starts from the units already dead; those still standing are added on top. With 2 dead of an
    // id and 1 of it on the board, the result is 3.
    losses = play_fight_scene->my_die_id_and_num;
    for (const auto& [slot, ff] : play_fight_scene->my_fight_cell) {
        auto unit = ff ? ff->unit() : nullptr;
        // Summoned tokens carry derivatives_flag and did not come from the hero's stock, so they
        // cost nothing.
        if (!unit || unit->derivatives_flag || unit->id.empty()) continue;
        losses[unit->id] += 1;
    }
    return losses;
}

// Escaping costs the units on the board as well as the dead ones, but no unit still in the hand.
// Spells are charged as after a normal result, by use.
void ToolManagerBattle::apply_hero_fight_escape_losses(const std::shared_ptr<FightScene>& play_fight_scene) {
    if (!play_fight_scene || !play_fight_scene->hero) return;
    auto hero = play_fight_scene->hero;
    lower_carried(hero->my_force, collect_fight_escape_force_losses(play_fight_scene));
    lower_carried(hero->my_spell, play_fight_scene->my_use_spell_id_and_num);
}
