/*
 * Runs the boss entity, whose enemy pointer decides what a click does. While it is set, a click
 * tries to start a battle and stores the rewards in the run; once it is null, a click sends
 * NEXT_MAP.
 */
#include "data/map/boss_map.h"

#include "data/EnemySetting.h"
#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/reward.h"
#include "data/map/map_services.h"
#include "engine/core/random.h"
#include "global/event_manager/event_manager.h"

BossMap::BossMap(int level) {
    if (level < 0) return;
    address_color = COLOR_PURPLE;
    update_level(level);
    address_name = "地图boss";
}

void BossMap::update_level(int new_level) {
    MapEntity::update_level(new_level);
    // Drawing an enemy also turns a beaten boss back into one to fight.
    enemy = MapServices::get().create_enemy(BOSS_INTENSITY, new_level);
}

std::string BossMap::get_desc() const {
    return enemy ? "地图boss，击败后开放下一层入口" : "地图boss，已被击败，点击前往下一层地图";
}

void BossMap::chick(const std::shared_ptr<Hero>& hero) {
    const auto keep = keep_alive();
    // Comes before the run is looked up, since the way down needs no run and no hero.
    if (!enemy) {
        // Beaten: the cell is the way to the next map level.
        if (auto bus = EventManager::instance()) bus->send(EventManager::NEXT_MAP);
        return;
    }
    auto& services = MapServices::get();
    auto run = services.run();
    if (!run || run->play_fight_scene) return;
    if (!services.create_fight(hero, enemy)) return;
    std::vector<std::shared_ptr<Reward>> rewards;
    auto ids = services.treasure_ids();
    // Nothing is removed from ids between the two picks, so both may give the same treasure. A
    // pick without a result adds no reward.
    for (int i = 0; i < 2; ++i) {
        if (auto* id = fb::random().pick(ids)) rewards.push_back(std::make_shared<Reward>(6, *id));
    }
    run->play_fight_reward.set(run->play_fight_count, rewards);
    run->play_fight_address = keep;
}

void BossMap::serialize(fb::Archive& ar) {
    MapEntity::serialize(ar);
    ar.field("enemy", enemy).field("intensity", intensity);
}

FB_REGISTER_RECORD(BossMap);
