#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "data/Treasure/treasure_trigger.h"
#include "data/battle/card_helpers.h"
#include "data/battle/force.h"
#include "data/fight_scene/fight_scene.h"
#include "data/game_main_data/hero.h"
#include "engine/render/texture.h"
#include "global/ItemManager/ItemManager.h"

// A battle neither side can lose, for benchmarks that play turn after turn.
inline std::shared_ptr<FightScene> sturdy_fight() {
    auto fight = std::make_shared<FightScene>(1);
    fight->you_treasure_trigger = std::make_shared<TreasureTrigger>();
    fight->hero = std::make_shared<Hero>();
    fight->set_my_max_hp(1000000000);
    fight->set_my_hp(1000000000);
    fight->set_you_max_hp(1000000000);
    fight->set_you_hp(1000000000);
    return fight;
}

// Up to `count` different units with idle and attack frames, from the
// `first`-th such kind on, that no blow kills and that strike for 1.
inline std::vector<std::shared_ptr<Force>> sturdy_units(std::size_t first, std::size_t count) {
    std::vector<std::shared_ptr<Force>> units;
    std::size_t kinds = 0;
    for (const auto& [id, proto] : ItemManager::instance()->battle_entity_all_dic) {
        auto u = deep_copy_record(proto);
        u->setup_animation_imgs();
        if (!fb::textures::exists(u->idel_img) || !fb::textures::exists(u->ack_img)) continue;
        if (kinds++ < first) continue;
        u->max_hp = 1000000000;
        u->set_hp(1000000000);
        u->set_ack(1);
        units.push_back(u);
        if (units.size() == count) break;
    }
    return units;
}
