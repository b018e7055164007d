#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/game_main_data/buff.h"
#include "data/game_main_data/hero.h"
#include "data/game_main_data/reward.h"
#include "data/game_main_data/save_data.h"
#include "data/game_main_data/shop.h"
#include "engine/core/math.h"
#include "engine/core/ordered_map.h"
#include "engine/core/signal.h"

class Cell;
class MapEntity;
class FightScene;
class FightRetrySnapshot;
class Spell;
class Force;
class BuildingCollection;
class TreasureTrigger;
class TechnologyTree;
class EnemyHero;

// The state of one run. Every public field and every field behind a setter
// is saved with the run; the notifications are not.
class GameMainData : public SaveData {
  public:
    FB_CLASS_NAME(GameMainData)

    static constexpr int BASE_MAX_EP = 150;
    // A run has four map levels; the fourth boss wins it.
    static constexpr int MAX_MAP_LEVEL = 4;
    // Key of `play_map_point` for heroes not on the map.
    static constexpr fb::Vector2i BARRACKS_COORD{-1, -1};

    GameMainData();

    std::string hero_id;
    int hero_summon_ep_bonus = 0;
    int map_level = 1;
    int difficulty_level = 0;
    fb::OrderedMap<fb::Vector2i, std::shared_ptr<Cell>> map_resource_point;
    fb::OrderedMap<fb::Vector2i, std::vector<std::shared_ptr<Hero>>> play_map_point;
    std::shared_ptr<FightScene> play_fight_scene;
    std::vector<int> active_talent_ids;
    int play_fight_count = 0;
    fb::OrderedMap<int, std::vector<std::shared_ptr<Reward>>> play_fight_reward;
    std::shared_ptr<MapEntity> play_fight_address;
    std::shared_ptr<FightRetrySnapshot> fight_retry_snapshot;
    fb::OrderedMap<std::string, std::shared_ptr<Spell>> spell1_all_dic;
    fb::OrderedMap<std::string, int> unlock_spell1_dic;
    fb::OrderedMap<std::string, int> my_spell_dic;
    fb::OrderedMap<std::string, std::shared_ptr<Force>> bing_all_dic;
    fb::OrderedMap<std::string, int> has_bing_dic;
    std::shared_ptr<BuildingCollection> building_collection;
    std::shared_ptr<TreasureTrigger> treasure_trigger;
    std::shared_ptr<Buff> buff = std::make_shared<Buff>();
    std::shared_ptr<TechnologyTree> technology_tree;
    std::shared_ptr<EnemyHero> enemy_hero;
    int lord_war_completed_bount = 0;
    int win_badge_num = 0;
    // false = explore, true = move.
    bool mode = false;
    bool auto_next_turn = false;
    std::shared_ptr<Shop> system_shop;
    fb::OrderedMap<int, int> buy_system_shop_data_num_dic;
    int hero_resurrection_num = 0;
    int hero_summon_num = 0;
    int treatment_potion_num = 0;
    int magic_potion_num = 0;
    int universal_treasure_module_num = 0;
    bool skip_fight_anim_unlocked = false;

    // Notifications, emitted on every assignment of their fields, also of an
    // unchanged value and while a save is read back.
    fb::Signal<> update_bount;
    fb::Signal<> lord_war_state_changed;
    fb::Signal<> update_wood;
    fb::Signal<> update_food;
    fb::Signal<> update_stone;
    fb::Signal<> update_iron_ore;
    fb::Signal<> update_iron_ingot;
    fb::Signal<> update_jin;
    fb::Signal<> update_ep;  // ep and max_ep
    fb::Signal<> update_map;

    int get_bount() const { return bount_; }
    void set_bount(int v);
    int get_ep() const { return ep_; }
    void set_ep(int v);
    int get_max_ep() const { return max_ep_; }
    void set_max_ep(int v);
    int get_food() const { return food_; }
    void set_food(int v);
    int get_wood() const { return wood_; }
    void set_wood(int v);
    int get_stone() const { return stone_; }
    void set_stone(int v);
    int get_iron_ore() const { return iron_ore_; }
    void set_iron_ore(int v);
    int get_iron_ingot() const { return iron_ingot_; }
    void set_iron_ingot(int v);
    int get_jin() const { return jin_; }
    void set_jin(int v);

    // Adds to ep, capped at max_ep; no lower bound.
    void add_ep(int change);
    // Spends energy: true at once for 0 or less; false (nothing spent, no
    // sound) when ep is short.
    bool consume_ep(int amount);
    // Marks this turn's lord war done and draws the next enemy lord.
    void complete_lord_war_for_current_round();

    void serialize(fb::Archive& ar) override;

  private:
    int bount_ = 1;
    int ep_ = BASE_MAX_EP;
    int max_ep_ = BASE_MAX_EP;
    int food_ = 0;
    int wood_ = 0;
    int stone_ = 0;
    int iron_ore_ = 0;
    int iron_ingot_ = 0;
    int jin_ = 0;
};
