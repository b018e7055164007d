/*
 * Changes the numbers of a run, tells listeners about them, and moves the whole run to and from an
 * archive. The energy methods and the loading code both go through the setters, so their changes
 * are announced like any other. On loading, serialize takes in the fields first, then rejects
 * out-of-range numbers and empty entries, or fills in a missing part. The sound and the draw of an
 * enemy lord go out through run_links.
 */
#include "data/game_main_data/game_main_data.h"

#include <climits>

#include "data/Treasure/treasure_trigger.h"
#include "data/battle/card_helpers.h"
#include "data/battle/force.h"
#include "data/battle/spell.h"
#include "data/building/building_collection.h"
#include "data/enemy_hero/EnemyHero.h"
#include "data/fight_scene/fight_retry_snapshot.h"
#include "data/fight_scene/fight_scene.h"
#include "data/game_main_data/run_links.h"
#include "data/game_main_data/save_checks.h"
#include "data/map/cell.h"
#include "data/map/map_entity.h"
#include "data/shop/shop_data.h"
#include "data/technology/technology_tree.h"

// These three are created here and not in the header, where their types are only forward declared;
// buff has its full type there and is created in place.
GameMainData::GameMainData()
    : building_collection(std::make_shared<BuildingCollection>()),
      treasure_trigger(std::make_shared<TreasureTrigger>()),
      technology_tree(std::make_shared<TechnologyTree>()) {}

// Like the setters below, this stores before it emits, so a listener that calls the getter reads
// the new value.
void GameMainData::set_bount(int v) {
    bount_ = v;
    update_bount.emit();
}
void GameMainData::set_ep(int v) {
    ep_ = v;
    update_ep.emit();
}
// Leaves ep alone even when it now exceeds the new maximum. With ep 150 and a new maximum of 120,
// ep stays 150 until the next add_ep pulls it down to 120.
void GameMainData::set_max_ep(int v) {
    max_ep_ = v;
    update_ep.emit();
}
void GameMainData::set_food(int v) {
    food_ = v;
    update_food.emit();
}
void GameMainData::set_wood(int v) {
    wood_ = v;
    update_wood.emit();
}
void GameMainData::set_stone(int v) {
    stone_ = v;
    update_stone.emit();
}
void GameMainData::set_iron_ore(int v) {
    iron_ore_ = v;
    update_iron_ore.emit();
}
void GameMainData::set_iron_ingot(int v) {
    iron_ingot_ = v;
    update_iron_ingot.emit();
}
void GameMainData::set_jin(int v) {
    jin_ = v;
    update_jin.emit();
}

// The sum is formed in a wider type so that it cannot overflow before it is limited: ep 145 plus
// 10 with a maximum of 150 gives 155, stored as 150. The cap also applies to a negative change.
void GameMainData::add_ep(int change) {
    long long v = static_cast<long long>(ep_) + change;
    if (v > max_ep_) v = max_ep_;
    if (v < INT_MIN) v = INT_MIN;
    set_ep(static_cast<int>(v));
}

bool GameMainData::consume_ep(int amount) {
    if (amount <= 0) return true;
    if (ep_ < amount) return false;
    // The check above guarantees that at least 0 is left. Listeners hear of the new ep before the
    // sound plays.
    set_ep(ep_ - amount);
    run_links::play_explore_ep_sfx();
    return true;
}

// The signal comes last, so listeners find the round already recorded and the draw already
// attempted.
void GameMainData::complete_lord_war_for_current_round() {
    lord_war_completed_bount = bount_;
    run_links::create_enemy_hero(*this);
    lord_war_state_changed.emit();
}

namespace {
// A null card fails. The maximum is checked along with the level: level 3 with max_level 2 fails,
// and so does a max_level above CARD_MAX_LEVEL.
bool card_level_ok(const BattleEntity* card) {
    return card && card->max_level >= 1 && card->max_level <= CARD_MAX_LEVEL && card->level >= 1 &&
           card->level <= card->max_level;
}

// A notified field: read into a local, then assigned through its setter so
// a load emits like any other assignment.
template <class Set>
void notified(fb::Archive& ar, const char* key, int current, Set set) {
    // Starts from the current value, which is what gets written when saving.
    int v = current;
    ar.field(key, v);
    // Saving calls no setter and so emits nothing; a failed read leaves the field as it was.
    if (ar.loading() && ar.ok()) set(v);
}
}  // namespace

// One field list serves both directions. Signals fire while the list is still being read, so a
// listener called for max_ep still sees the old ep.
void GameMainData::serialize(fb::Archive& ar) {
    SaveData::serialize(ar);
    ar.field("hero_id", hero_id);
    notified(ar, "bount", bount_, [this](int v) { set_bount(v); });
    notified(ar, "max_ep", max_ep_, [this](int v) { set_max_ep(v); });
    notified(ar, "ep", ep_, [this](int v) { set_ep(v); });
    ar.field("hero_summon_ep_bonus", hero_summon_ep_bonus);
    notified(ar, "food", food_, [this](int v) { set_food(v); });
    notified(ar, "wood", wood_, [this](int v) { set_wood(v); });
    notified(ar, "stone", stone_, [this](int v) { set_stone(v); });
    notified(ar, "iron_ore", iron_ore_, [this](int v) { set_iron_ore(v); });
    notified(ar, "iron_ingot", iron_ingot_, [this](int v) { set_iron_ingot(v); });
    notified(ar, "jin", jin_, [this](int v) { set_jin(v); });
    ar.field("map_level", map_level);
    ar.field("difficulty_level", difficulty_level);
    ar.field("map_resource_point", map_resource_point);
    ar.field("play_map_point", play_map_point);
    ar.field("play_fight_scene", play_fight_scene);
    ar.field("active_talent_ids", active_talent_ids);
    ar.field("play_fight_count", play_fight_count);
    ar.field("play_fight_reward", play_fight_reward);
    ar.field("play_fight_address", play_fight_address);
    ar.field("fight_retry_snapshot", fight_retry_snapshot);
    ar.field("spell1_all_dic", spell1_all_dic);
    ar.field("unlock_spell1_dic", unlock_spell1_dic);
    ar.field("my_spell_dic", my_spell_dic);
    ar.field("bing_all_dic", bing_all_dic);
    ar.field("has_bing_dic", has_bing_dic);
    ar.field("building_collection", building_collection);
    ar.field("treasure_trigger", treasure_trigger);
    ar.field("buff", buff);
    ar.field("technology_tree", technology_tree);
    ar.field("enemy_hero", enemy_hero);
    ar.field("lord_war_completed_bount", lord_war_completed_bount);
    ar.field("win_badge_num", win_badge_num);
    ar.field("mode", mode);
    ar.field("auto_next_turn", auto_next_turn);
    ar.field("system_shop", system_shop);
    ar.field("buy_system_shop_data_num_dic", buy_system_shop_data_num_dic);
    ar.field("hero_resurrection_num", hero_resurrection_num);
    ar.field("hero_summon_num", hero_summon_num);
    ar.field("treatment_potion_num", treatment_potion_num);
    ar.field("magic_potion_num", magic_potion_num);
    ar.field("universal_treasure_module_num", universal_treasure_module_num);
    ar.field("skip_fight_anim_unlocked", skip_fight_anim_unlocked);
    // The checks need the complete set of fields, so they wait until the list is through. The
    // first one that fails ends the method.
    if (ar.loading() && ar.ok()) {
        if (map_level < 1 || map_level > MAX_MAP_LEVEL) return ar.fail("map level out of range");
        if (!save_checks::counts_in_range(has_bing_dic) || !save_checks::counts_in_range(my_spell_dic))
            return ar.fail("card count out of range");
        // A missing buff or building collection is replaced by a fresh one, while a missing
        // treasure_trigger stays null and only skips its check below.
        if (!buff) buff = std::make_shared<Buff>();
        if (!building_collection) building_collection = std::make_shared<BuildingCollection>();
        for (auto& [coord, cell] : map_resource_point)
            if (!cell) return ar.fail("empty map cell");
        for (auto& [id, card] : bing_all_dic)
            if (!card_level_ok(card.get())) return ar.fail("unit card missing or level out of range");
        for (auto& [id, card] : spell1_all_dic)
            if (!card_level_ok(card.get())) return ar.fail("spell card missing or level out of range");
        if (treasure_trigger)
            for (auto& [id, t] : treasure_trigger->all_treasure_dic)
                if (!t || t->level < 1 || t->level > Treasure::top_level())
                    return ar.fail("treasure missing or level out of range");
        // Covers the barracks too, since they are a key of the same map.
        for (auto& [coord, heroes] : play_map_point)
            for (auto& h : heroes)
                if (!h) return ar.fail("empty hero entry");
    }
}

FB_REGISTER_RECORD(GameMainData);
