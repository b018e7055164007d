/*
 * Draws a beast's enemy for its level and turns a hero's click into a battle. Once a battle is
 * created, its reward and this entity are stored in the run.
 */
#include "data/map/base_beast_map.h"

#include "data/EnemySetting.h"
#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/reward.h"
#include "data/map/map_services.h"
#include "engine/core/format.h"

BaseBeastMap::BaseBeastMap(int level, int intensity_) {
    if (level < 0) return;
    address_color = COLOR_RED;
    intensity = intensity_;
    // Needs intensity to be set already, and supplies the enemy whose name is taken next.
    update_level(level);
    if (enemy) address_name = enemy->name;
}

void BaseBeastMap::update_level(int new_level) {
    MapEntity::update_level(new_level);
    enemy = MapServices::get().create_enemy(intensity, new_level);
}

int BaseBeastMap::food_reward() const {
    // Level 2 at intensity -1 gives (5 + 20) * 1 = 25 before scaling; the + 2 keeps the factor at
    // 1 or more.
    return scale_resource_output((5 + 10 * address_level) * (intensity + 2));
}

std::string BaseBeastMap::get_desc() const {
    return fb::fmt("击败后获取%s食物", food_reward());
}

void BaseBeastMap::chick(const std::shared_ptr<Hero>& hero) {
    auto& services = MapServices::get();
    auto run = services.run();
    // A battle already in progress blocks a second one.
    if (!enemy || !run || run->play_fight_scene) return;
    const auto keep = keep_alive();
    // A refused battle registers nothing.
    if (!services.create_fight(hero, enemy)) return;
    run->play_fight_reward.set(run->play_fight_count, {std::make_shared<Reward>(1, food_reward())});
    run->play_fight_address = keep;
}

void BaseBeastMap::serialize(fb::Archive& ar) {
    MapEntity::serialize(ar);
    ar.field("enemy", enemy).field("intensity", intensity);
}

FB_REGISTER_RECORD(BaseBeastMap);
