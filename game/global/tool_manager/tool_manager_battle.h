#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ordered_map.h"
#include "engine/core/task.h"

class BattleEntity;
class EnemySetting;
class FightScene;
class Force;
class ForceFight;
class Hero;

// The battle operations of the rules library: setting a battle up, its
// aftermath (retry, losses, escape) and the services the cards, treasures and
// board slots share while it runs. They keep no state of their own; the rules
// library offers them as its own operations, and battle_tools() reaches them
// where no singleton is at hand.
class ToolManagerBattle {
  public:
    virtual ~ToolManagerBattle() = default;

    // ---- set-up
    // A line-up of that intensity drawn at random (a deep copy) at `level`,
    // adapted to the difficulty; null when none has that intensity.
    std::shared_ptr<EnemySetting> create_enemy(int intensity, int level);
    void apply_difficulty_to_enemy(const std::shared_ptr<EnemySetting>& enemy);
    // The life the enemy side opens a battle against this line-up with; the
    // encounter dialog shows the same figure.
    static int enemy_start_hp(const EnemySetting& enemy);
    // Card is Force or Spell (the two catalogues and the run's two card tables).
    template <class Card>
    std::shared_ptr<ForceFight> _build_fight_force_fight(
        const std::string& entity_id, int num, int level,
        const fb::OrderedMap<std::string, std::shared_ptr<Card>>& entity_dic);
    static bool compare_fight_hand_entries(const std::shared_ptr<ForceFight>& a,
                                           const std::shared_ptr<ForceFight>& b);
    static void sort_fight_hand(std::vector<std::shared_ptr<ForceFight>>& forces);
    // Builds the battle and opens its page; answers whether it did (a dead or
    // missing hero and a battle already under way are refused with a toast).
    bool create_fight(const std::shared_ptr<Hero>& hero, const std::shared_ptr<EnemySetting>& enemy_arr,
                      int reuse_fight_no = -1);
    // The battle state create_fight would store, without the page, the toasts
    // or the run's counters (the set-up proper).
    std::shared_ptr<FightScene> build_fight_scene(const std::shared_ptr<Hero>& hero,
                                                  const std::shared_ptr<EnemySetting>& enemy_arr,
                                                  int fight_no);
    double calc_win_badge_num(const std::shared_ptr<FightScene>& play_fight_scene);
    int calc_fight_hp_lost(const std::shared_ptr<FightScene>& play_fight_scene);
    std::string format_fight_force_losses(const fb::OrderedMap<std::string, int>& loss_dic);
    std::string format_fight_spell_losses(const fb::OrderedMap<std::string, int>& loss_dic);

    // ---- aftermath
    void save_fight_retry_snapshot(const std::shared_ptr<Hero>& hero,
                                   const std::shared_ptr<EnemySetting>& enemy_arr, int fight_no);
    void restore_fight_retry_snapshot();
    void _restore_hero_map_position(const std::shared_ptr<Hero>& hero, fb::Vector2i coord);
    void relocate_dead_hero_to_barracks(const std::shared_ptr<Hero>& hero);
    void retry_fight();
    void retry_lord_war_fight();
    void apply_hero_fight_losses(const std::shared_ptr<FightScene>& play_fight_scene);
    fb::OrderedMap<std::string, int> collect_fight_escape_force_losses(
        const std::shared_ptr<FightScene>& play_fight_scene);
    void apply_hero_fight_escape_losses(const std::shared_ptr<FightScene>& play_fight_scene);

    // ---- difficulty and deployments (tool_manager_new_run.cpp)
    // The run's difficulty, 0 without a run.
    int get_difficulty_level();
    // (attack, hp) added to the player's units entering the board.
    std::pair<int, int> get_difficulty_deploy_bonus();
    // Called by the board slot for every unit entering the player's side,
    // after its deploy effect.
    void apply_difficulty_deploy_bonus(const std::shared_ptr<Force>& force);
    // Counts one deployment of the unit from the player's hand.
    void record_fight_deploy(const std::string& force_id);

    // ---- runtime services
    // Rolls the side's double chance of `effect_type`; on success runs the
    // action once more (not waited for) and shows the double tips.
    void try_double_force_effect(int side, const std::string& effect_type,
                                 const std::function<fb::Task<>()>& callback);
    // The same, waiting for the action before the tips.
    fb::Task<> try_double_force_effect_async(int side, std::string effect_type,
                                             std::function<fb::Task<>()> callback);
    void _show_fight_double_treasure_tips(int side, const std::string& effect_type);
    // The death check of the slot holding this very unit, with the killer.
    fb::Task<> try_resolve_force_death(std::shared_ptr<Force> force,
                                       std::shared_ptr<BattleEntity> killer = nullptr);
    // The death check of slot `index` of `power_type`, with the damaging card (or null).
    fb::Task<> check_die(int index, int power_type, std::shared_ptr<BattleEntity> skill);
    // A token copy of the unit onto a free slot of the side, drawn at random
    // (not waited for).
    void fight_summoning(const std::shared_ptr<Force>& force, int power_type);
    // The same, ending when the token's entry (its entry effect included) has.
    fb::Task<> fight_summoning_async(std::shared_ptr<Force> force, int power_type);
    // The slot's whole attack (animation, then carry_ack) on `enemy` (null: the
    // hero). Then, with `resolve_death`, the deaths it caused are resolved as a
    // lane's are, the attacker's and then the struck unit's, before it ends; a
    // pre-attack leaves them to its lane's death check.
    fb::Task<> animated_carry_ack_async(int index, int power_type, std::shared_ptr<Force> enemy,
                                        bool resolve_death = true);
    std::shared_ptr<Force> get_force_from_fight_ff(const std::shared_ptr<ForceFight>& ff);
    void refresh_all_force_hp_display();
    void refresh_force_hp_display(const std::shared_ptr<Force>& force);
    void play_burn_on_fight_cells(const std::vector<int>& cell_indices, int power_type);

    // Tip names of the doubles, by effect type.
    static std::string fight_double_effect_name(const std::string& effect_type);
    static constexpr const char* BURN_ANIM_NAME = "quan_ti_shang_hai";
    static constexpr double BURN_ANIM_SCALE = 0.24;
    static constexpr double BURN_ANIM_DURATION = 0.25;
    static constexpr fb::Vector2 BURN_CELL_CENTER{90.0f, 90.0f};
};

// The battle operations where no rules-library singleton is at hand (they
// keep no state, so any instance serves).
ToolManagerBattle& battle_tools();
