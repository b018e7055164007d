#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ordered_map.h"
#include "engine/core/random.h"
#include "engine/core/variant.h"
#include "global/singletons.h"
#include "global/tool_manager/tool_manager_battle.h"

class GameMainData;
class Hero;
class Role;
class Reward;
class Shop;
class ShopData;
class EnemySetting;
class EnemyHero;
class FightScene;
class ForceFight;
class BattleEntity;
class Force;
class Spell;
class Treasure;
class MapEntity;
class Cell;
namespace fb {
class Control;
}

// The rules library. It holds no run data of its own: every operation reads
// and changes the current run (the controller's `game_main_data`) at the
// moment it is called.
//
// One header, one .cpp file per area of rules:
//   tool_manager.cpp          constants, rolls, numToString, game over, hero queries
//   tool_manager_styles.cpp   the fixed looks of a few controls
//   tool_manager_rewards.cpp  rewards, costs, named bonuses, random unlocks
//   tool_manager_shop.cpp     the system shop refresh
//   tool_manager_talents.cpp  run score and talent effects
//   tool_manager_new_run.cpp  new run, difficulty and card experience
//   tool_manager_map.cpp      map generation, reach, encounters, danger zones
//   tool_manager_lord_war.cpp lord-war calendar and enemy lord
//   tool_manager_fight.cpp    battle set-up, aftermath and runtime services
// An area adds its declarations to its own section below.
class ToolManager : public SingletonNode, public ToolManagerBattle {
  public:
    FB_CLASS_NAME(ToolManager)

    static std::shared_ptr<ToolManager> instance();
    // The run in progress, or none.
    static std::shared_ptr<GameMainData> current_run();

    ToolManager();

    // ==== frame (tool_manager.cpp) =========================================
    static constexpr int MAP_SIZE = 12;
    static constexpr fb::Vector2i TERRITORY_COORD{0, MAP_SIZE - 1};
    // Key of the heroes table for heroes off the map.
    static constexpr fb::Vector2i BARRACKS_COORD{-1, -1};
    static constexpr int LORD_WAR_FIRST_ROUND = 14;
    static constexpr int LORD_WAR_INTERVAL = 7;
    // Layout files of the battle page and the lord-war preparation page.
    static constexpr const char* FIGHT_PAGE = "page/fight/fight_page";
    static constexpr const char* ENEMY_HERO_FIGHT_PAGE = "page/EnemyHeroFight/enemy_hero_fight_page";

    // Board slots of each side, row by row, front slot first.
    const std::vector<std::vector<int>> index_order{{3, 2, 1}, {6, 5, 4}, {9, 8, 7}};
    const std::vector<std::vector<int>> enemy_index_order{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    // Experience a card needs to leave level L (entry 0 unused).
    const std::vector<int> battle_exp_arr{0, 10, 30, 90, 170, 270, 450, 650, 870, 1230};
    // Experience a treasure needs to leave level L; length - 1 is the top level.
    const std::vector<int> treasure_exp_arr{0, 1, 3, 5, 7, 9, 11, 13, 15, 17};

    // The library's own generator, seeded unpredictably and never re-seeded
    // by the game; it serves the two rolls below and the talent roll.
    fb::Random random;

    // Inner and middle ring of the map (x ascending, then y ascending).
    std::vector<fb::Vector2i> level_one_coordinate;
    std::vector<fb::Vector2i> level_two_coordinate;
    void _init_map_coordinates();

    int get_random_one_best();
    int get_random_one_thousand();
    // A number as prices and costs show it: above 100000000 "%.2f亿",
    // above 10000 "%.2f万", else rounded to a whole number.
    static std::string numToString(double num);

    // True when no list of the heroes table holds a living hero.
    bool check_game_over();

    // ---- hero queries (new lists; the lists given are not changed)
    static bool is_hero_map_coordinate(fb::Vector2i coordinate);
    bool has_alive_heroes_in_barracks();
    static std::vector<std::shared_ptr<Hero>> get_alive_heroes_from_arr(
        const std::vector<std::shared_ptr<Hero>>& heroes);
    // Level, highest first; equal levels by id as text, smaller first.
    static std::vector<std::shared_ptr<Hero>> sort_heroes_by_level_desc(
        std::vector<std::shared_ptr<Hero>> heroes);
    std::vector<std::shared_ptr<Hero>> get_all_alive_heroes_sorted();
    std::vector<std::shared_ptr<Hero>> get_alive_heroes_at_sorted(fb::Vector2i coordinate);
    // By the level of each role's hero in the run (none counts as -1),
    // highest first; equal levels by role id, smaller first.
    std::vector<std::shared_ptr<Role>> sort_roles_by_hero_level_desc(
        std::vector<std::shared_ptr<Role>> roles);
    std::shared_ptr<Hero> get_first_deployed_hero();
    // The first hero of the run made from the role (any key, alive or dead).
    static std::shared_ptr<Hero> find_role_hero(const Role& role);

    // ==== looks of controls (tool_manager_styles.cpp) ======================
    // Rounded boxes for the four states of a button, white text (grey when
    // disabled): the upgrade button of the resource building page.
    void apply_barracks_button_styles(const std::shared_ptr<fb::Control>& button);
    // The chosen and the other items of the barracks and magic tower lists.
    void set_select_pannel_style(const std::shared_ptr<fb::Control>& panel);
    void set_unselect_pannel_style(const std::shared_ptr<fb::Control>& panel);

    // ==== rewards, costs, named bonuses, unlocks (tool_manager_rewards.cpp)
    // Resource numbers of rewards.
    static constexpr int REWARD_FOOD = 1;
    static constexpr int REWARD_WOOD = 2;
    static constexpr int REWARD_STONE = 3;
    static constexpr int REWARD_IRON_ORE = 4;
    static constexpr int REWARD_JIN = 5;
    static constexpr int REWARD_TREASURE = 6;
    static constexpr int IRON_ORE_VALUE = 5;
    static constexpr int JIN_VALUE = 15;
    // The eleven named bonuses, in table order.
    static const std::vector<std::string>& named_bonus_keys();
    static bool is_named_bonus(const std::string& key);
    // The most a single bonus may grant at once (amount x rate), and the
    // most random unlocks a blueprint bonus may try at once.
    static constexpr double NAMED_BONUS_LIMIT = 1000000.0;
    static constexpr int BLUEPRINT_LIMIT = 100;
    // What one bonus grants: the whole part of amount x rate, the amount
    // held to 0..NAMED_BONUS_LIMIT; none for an amount that is not a finite
    // number of 0 or more (gift codes and shop rows are outside input).
    static std::optional<int> named_bonus_total(double amount, int rate);

    int get_reward_grant_amount(const std::shared_ptr<Reward>& reward);
    // What a reward of that resource number and amount adds to the run's stock:
    // iron ore and gold are granted at a fifth and a fifteenth (whole units);
    // 0 for a number that is no resource.
    static int granted_resource_amount(int resource_no, int amount);
    // "name", "amount", "icon_path", "is_treasure".
    fb::OrderedMap<std::string, fb::Variant> get_reward_display_info(const std::shared_ptr<Reward>& reward);
    void obtain_reward(const std::vector<std::shared_ptr<Reward>>& rewards);
    // Pays every amount or nothing; keys other than the six resources are ignored.
    bool resource_cost(const fb::OrderedMap<std::string, int>& costs);
    void add_treasure(int treasure_id);
    void buffUpdate(const fb::OrderedMap<std::string, double>& bonuses, int rate = 1);
    bool has_locked_bing();
    bool has_locked_spell();
    std::string unlock_random_bing_id();
    std::string unlock_random_spell_id();
    bool random_unlock_bing();
    bool random_unlock_spell();

    // ==== system shop (tool_manager_shop.cpp) ==============================
    void refresh_system_shop();
    // The price of a good bought `bought` times before in the run.
    static int shop_price(const ShopData& good, int bought);

    // ==== run score and talent effects (tool_manager_talents.cpp) ==========
    // The score of a run: "fight_count", "fight_score", "hero_level_total",
    // "hero_score", "entity_level_total", "entity_score",
    // "treasure_level_total", "treasure_score", "total_score",
    // "difficulty_level", "difficulty_multiplier" (real),
    // "base_talent_gained", "talent_gained" (real). Changes nothing.
    fb::OrderedMap<std::string, fb::Variant> calc_run_score_detail(
        const std::shared_ptr<GameMainData>& game_main_data);
    // 0 for a score of 0 or less, else the integer square root.
    static int calc_talent_points_from_score(long long score);
    // The weight of the units-and-spells level total in the score; the
    // run-end page prints it.
    static constexpr int ENTITY_SCORE_FACTOR = 15;
    // Grants the run-end talent points and writes the progress save; the
    // detail above plus "raw_talent_gained", "defeat_penalty_applied" and
    // "total_talent_points". Empty when no run exists.
    fb::OrderedMap<std::string, fb::Variant> award_run_end_talent_points(bool apply_defeat_penalty = false);

    // Talent ids whose effects the run knows.
    static constexpr int TALENT_START_RESOURCE_1 = 300001;
    static constexpr int TALENT_START_RESOURCE_2 = 300002;
    static constexpr int TALENT_START_RESOURCE_3 = 300003;
    static constexpr int TALENT_START_BING_1 = 300004;
    static constexpr int TALENT_START_BING_2 = 300005;
    static constexpr int TALENT_START_BING_3 = 300006;
    static constexpr int TALENT_START_SPELL_1 = 300007;
    static constexpr int TALENT_START_SPELL_2 = 300008;
    static constexpr int TALENT_START_SPELL_3 = 300009;
    static constexpr int TALENT_START_TREASURE_1 = 300010;
    static constexpr int TALENT_START_TREASURE_2 = 300011;
    static constexpr int TALENT_START_TREASURE_3 = 300012;
    static constexpr int TALENT_VETERAN_1 = 300013;
    static constexpr int TALENT_VETERAN_2 = 300014;
    static constexpr int TALENT_VETERAN_3 = 300015;
    static constexpr int TALENT_DEPLOY_EXP = 300016;
    static constexpr int TALENT_SPELL_CAST_EXP = 300017;
    static constexpr int TALENT_TREASURE_COPY = 300018;
    static constexpr int TALENT_FARM_1 = 300019;
    static constexpr int TALENT_FARM_2 = 300020;
    static constexpr int TALENT_FARM_3 = 300021;
    static constexpr int TALENT_LABOR_1 = 300022;
    static constexpr int TALENT_LABOR_2 = 300023;
    static constexpr int TALENT_LABOR_3 = 300024;
    static constexpr int TALENT_WIN_BADGE_1 = 300025;
    static constexpr int TALENT_WIN_BADGE_2 = 300026;

    // True when a run exists and holds the talent.
    bool has_talent(int talent_id);
    // Tier getters: only the highest tier the run holds counts.
    int get_talent_veteran_exp();
    int get_talent_deploy_exp_bonus();
    int get_talent_spell_cast_exp_bonus();
    double get_talent_treasure_copy_chance();
    int get_talent_extra_win_badge();
    int _talent_start_resource_flat();
    int _talent_start_unlock_bing_num();
    int _talent_start_unlock_spell_num();
    int _talent_start_treasure_num();
    struct TalentResourceBonus {
        int flat = 0;
        double factor = 1.0;
        bool operator==(const TalentResourceBonus&) const = default;
    };
    TalentResourceBonus _talent_farm_bonus();
    TalentResourceBonus _talent_labor_bonus();

    // Records the shared talent set's talents as the run's active talents.
    void _record_active_talents(const std::shared_ptr<Role>& role);
    // Start resources, unlocked cards (each also carried twice by `hero`)
    // and treasures of the run's talents.
    void apply_start_talents(const std::shared_ptr<Hero>& hero);
    // Up to `num` different random treasures of the catalogue.
    void _grant_random_treasures(int num);
    // Every living unit on the player's board gives the veteran experience
    // to the run's card of its id.
    void grant_veteran_talent_exp(const std::shared_ptr<FightScene>& play_fight_scene);
    // The farm and labour talents' food, wood and stone of one exploration turn.
    void apply_turn_talent_resource_bonuses();

    // ==== new run, difficulty, card experience (tool_manager_new_run.cpp) ==
    // (the difficulty answers and the deployment count the board slots use
    // are in ToolManagerBattle)
    // Makes the new run and makes it the current run; writes no save.
    void load_new_game(const std::shared_ptr<Role>& role, int difficulty_level = 0);
    // The role's hero, put in the barracks of the current run, with the
    // role's unlock lists and treasure given to the run; null without a run
    // or a role.
    std::shared_ptr<Hero> load_hero_from_role(const std::shared_ptr<Role>& role);
    // 1.0 + (difficulty_level + 1) x 0.5.
    static double get_difficulty_talent_multiplier(int difficulty_level);
    // The run's cards gain the experience of the battle's deployments and
    // casts (victory or defeat; an escape gives none).
    void grant_fight_entity_exp(const std::shared_ptr<FightScene>& play_fight_scene);

    // ==== map generation, reach, encounters (tool_manager_map.cpp) =========
    // Lays out the current map level anew: every hero back to the barracks,
    // the territory revealed, every other cell filled by ring and level.
    void update_next_map();
    // The pieces of the middle and outer rings, in table order, each on a
    // cell drawn from `free` (which loses it) and handed to `place`. An
    // outer-only piece without a free outer cell is skipped, except the
    // boss, which then takes any free cell.
    static void place_ring_pieces(std::vector<fb::Vector2i>& free, int map_level,
                                  const std::function<void(fb::Vector2i, std::shared_ptr<MapEntity>)>& place);
    // 1 inner ring, 2 middle ring, 3 outer ring (0 for the territory).
    static int map_ring(fb::Vector2i coordinate);

    // The key of the hero group that may act on the cell, or (-1, -1).
    fb::Vector2i is_nearby(fb::Vector2i coordinate);
    // The eight neighbours, orthogonal ones first, on the map or not.
    static std::vector<fb::Vector2i> get_adjacent_coordinates(fb::Vector2i coordinate);
    static std::vector<fb::Vector2i> get_orthogonal_coordinates(fb::Vector2i coordinate);
    // A beast or the boss that still has its guard line-up.
    static bool is_map_enemy(const std::shared_ptr<MapEntity>& entity);
    // The threatened cells (value true); empty when no run exists.
    fb::OrderedMap<fb::Vector2i, bool> get_enemy_danger_zone();
    struct NearbyEnemy {
        fb::Vector2i coordinate;
        std::shared_ptr<MapEntity> map_entity;
    };
    std::vector<NearbyEnemy> get_nearby_map_enemies(fb::Vector2i coordinate);
    // The enemy a hero meets on reaching the cell, or null.
    std::shared_ptr<MapEntity> get_move_encounter_enemy(fb::Vector2i coordinate);
    // The encounter dialog's text for the entity.
    std::string format_enemy_info_text(const std::shared_ptr<MapEntity>& entity);

    // ==== lord war (tool_manager_lord_war.cpp) =============================
    // Turns 14, 21, 28, ...
    static bool is_lord_war_calendar_round(int bount);
    // A lord-war turn whose war is not completed yet.
    static bool is_lord_war_round(int bount, int completed_bount = 0);
    // Turns left until the next lord war (0 while one is due).
    static int get_rounds_until_lord_war(int bount, int completed_bount = 0);
    // Draws the next enemy lord into the current run (replacing the last).
    void create_enemy_hero();
    // The same for the given run (its turn, map level and difficulty).
    void create_enemy_hero_for(GameMainData& run);
    // A lord drawn for those numbers from the catalogue.
    std::shared_ptr<EnemyHero> make_enemy_hero(int bount, int map_level, int difficulty_level);

    // ==== battle set-up, aftermath, runtime (tool_manager_fight_*.cpp) =====
    // Declared in ToolManagerBattle (global/tool_manager/tool_manager_battle.h),
    // whose operations the rules library offers as its own.
};
