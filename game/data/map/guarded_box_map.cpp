/*
 * Runs the guarded chests: the subclasses give strength, chance and reward unit, and this code
 * turns them into guards, amounts and a battle. A click opens the fight first and then stores the
 * rolled rewards and the chest itself in the run. Nothing is paid out here.
 */
#include "data/map/guarded_box_map.h"

#include "data/EnemySetting.h"
#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/reward.h"
#include "data/map/map_services.h"
#include "engine/core/random.h"

// Call this from the subclass constructor body, where the virtual calls already reach that
// subclass; the base constructor could not make them. A negative level returns early, leaving no
// guards and a 0 to 0 range.
void GuardedBoxMap::setup(int level, int enemy_level, const char* name) {
    if (level < 0) return;
    address_color = COLOR_MAGENTA;
    update_level(level);
    enemy = MapServices::get().create_enemy(enemy_intensity(), enemy_level);
    address_name = name;
}

void GuardedBoxMap::update_level(int new_level) {
    MapEntity::update_level(new_level);
    int u = reward_unit();
    // With unit 10 at level 2, lower is 30 scaled to 45 and ceiling is 60 scaled to 90.
    lower = scale_resource_output(u + u * new_level);
    ceiling = scale_resource_output(2 * u + 2 * u * new_level);
}

std::vector<std::shared_ptr<Reward>> GuardedBoxMap::roll_rewards() const {
    std::vector<std::shared_ptr<Reward>> rewards;
    // A chance of 5 succeeds on the draws 0 to 4.
    bool with_treasure = treasure_chance() >= 100 || fb::random().randi_range(0, 99) < treasure_chance();
    if (with_treasure) {
        auto ids = MapServices::get().treasure_ids();
        // An empty catalogue yields no id, so the treasure is dropped and the resource reward
        // still follows.
        if (auto* id = fb::random().pick(ids)) rewards.push_back(std::make_shared<Reward>(6, *id));
    }
    int amount = fb::random().randi_range(lower, ceiling);
    int resource_no = fb::random().randi_range(1, 5);
    rewards.push_back(std::make_shared<Reward>(resource_no, amount));
    return rewards;
}

void GuardedBoxMap::chick(const std::shared_ptr<Hero>& hero) {
    auto& services = MapServices::get();
    auto run = services.run();
    if (!enemy || !run || run->play_fight_scene) return;
    const auto keep = keep_alive();
    // A refused battle registers nothing.
    if (!services.create_fight(hero, enemy)) return;
    // The rewards are rolled when the battle is created, filed under the fight count read after
    // create_fight.
    run->play_fight_reward.set(run->play_fight_count, roll_rewards());
    run->play_fight_address = keep;
}

void GuardedBoxMap::serialize(fb::Archive& ar) {
    MapEntity::serialize(ar);
    ar.field("ceiling", ceiling).field("lower", lower).field("enemy", enemy);
}
