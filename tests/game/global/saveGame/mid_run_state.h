/*
 * Builds the whole run in memory, in an order in which each stage needs the ones before it: the
 * card tables first, then the map, then the heroes, who take their cards from the tables and stand
 * in the cells, and last the battle, which uses the first hero and the beast. Some records are
 * deliberately the same object in several places, while others are deep copies. A save must keep
 * that difference, so anyone changing the builder should preserve which is which.
 */
#pragma once

// A run in the middle of a battle, as large as a real one: the 12 x 12 map
// with an entity on every cell, five heroes (on the map and in the barracks),
// every card, the buildings, treasures, the shop and a battle under way.
// Shared by the save round-trip test and the save benchmark.

#include <memory>
#include <string>

#include "data/Treasure/treasure.h"
#include "data/Treasure/treasure_trigger.h"
#include "data/battle/force.h"
#include "data/battle/spell.h"
#include "data/enemy_hero/EnemyHero.h"
#include "data/fight_scene/fight_retry_snapshot.h"
#include "data/fight_scene/fight_scene.h"
#include "data/fight_scene/force_fight.h"
#include "data/game_main_data/game_main_data.h"
#include "data/map/base_beast_map.h"
#include "data/map/cell.h"
#include "data/map/food_map.h"
#include "data/map/jin_map.h"
#include "data/map/space_map.h"
#include "data/map/stone_map.h"
#include "data/map/territory_map.h"
#include "data/map/wood_map.h"
#include "data/shop/shop_data.h"
#include "engine/core/archive.h"
#include "engine/core/format.h"
#include "global/ItemManager/ItemManager.h"

// The pointers are the very objects inside the run, not copies, so a caller can compare a reloaded
// run with them or find the same places again by coordinate.
struct MidRun {
    std::shared_ptr<GameMainData> run;
    std::shared_ptr<Hero> fighter;  // on the map, in its cell and in the battle
    fb::Vector2i fighter_coord;
    std::shared_ptr<BaseBeastMap> foe;  // in its cell and as the fought entity
    fb::Vector2i foe_coord;
};

inline MidRun make_mid_run_state() {
    MidRun m;
    auto run = std::make_shared<GameMainData>();
    m.run = run;
    run->hero_id = "100001";
    run->set_bount(23);
    run->set_food(1200);
    run->set_wood(800);
    run->set_stone(640);
    run->set_iron_ore(90);
    run->set_iron_ingot(12);
    run->set_jin(40);
    run->set_ep(35);
    run->map_level = 2;
    run->difficulty_level = 1;
    run->win_badge_num = 17;
    run->active_talent_ids = {300001, 300014, 300025};

    // Every card: the catalogue's when it has them, else a full set of the
    // base classes.
    auto items = ItemManager::instance();
    // Without a catalogue, or with an empty one, the made-up cards below stand in, so the run is
    // large either way.
    if (items && !items->battle_entity_all_dic.empty()) {
        for (auto& [id, card] : items->battle_entity_all_dic)
            run->bing_all_dic.set(id, fb::Archive::deep_copy(card));
        for (auto& [id, card] : items->spell1_all_dic)
            run->spell1_all_dic.set(id, fb::Archive::deep_copy(card));
    } else {
        for (int i = 1; i <= 120; ++i) {
            auto f = std::make_shared<Force>();
            f->id = fb::fmt("BNo%s", i);
            f->name = fb::fmt("兵种%s", i);
            f->desc = "攻击，生命，一段描述文字";
            // Costs cycle through 1 to 6 and levels through 1 to 3; card 6, for example, costs 1 +
            // 0 = 1 and has level 1. Every second card is unlocked, so both states occur.
            f->costs = 1 + i % 6;
            f->level = 1 + i % 3;
            f->un_lock = i % 2 == 0;
            run->bing_all_dic.set(f->id, f);
        }
        for (int i = 1; i <= 40; ++i) {
            auto s = std::make_shared<Spell>();
            s->id = fb::fmt("Spell%s", i);
            s->name = fb::fmt("法术%s", i);
            s->costs = 1 + i % 5;
            run->spell1_all_dic.set(s->id, s);
        }
    }
    // Runs after either branch, so the owned counts cover whichever cards were put in: two of each
    // unit and one of each spell.
    for (auto& [id, card] : run->bing_all_dic) run->has_bing_dic.set(id, 2);
    for (auto& [id, card] : run->spell1_all_dic) {
        run->unlock_spell1_dic.set(id, 1);
        run->my_spell_dic.set(id, 1);
    }

    // The map: one cell per coordinate.
    m.foe_coord = fb::Vector2i(2, 8);
    // The fighter stands on the cell next to the beast, one row further down.
    m.fighter_coord = fb::Vector2i(2, 9);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            fb::Vector2i at(x, y);
            auto cell = std::make_shared<Cell>();
            cell->coordinate = at;
            std::shared_ptr<MapEntity> e;
            if (at == fb::Vector2i(0, 11)) {
                e = std::make_shared<TerritoryMap>();
            } else if (at == m.foe_coord) {
                m.foe = std::make_shared<BaseBeastMap>();
                m.foe->address_name = "狼群";
                e = m.foe;
            } else {
                // Spreads five kinds of terrain without randomness, so each call builds the same
                // map. At (0,0) the sum is 0, which gives stone; at (1,0) it is 7, remainder 2,
                // which gives food.
                switch ((x * 7 + y * 3) % 5) {
                    case 0:
                        e = std::make_shared<StoneMap>();
                        break;
                    case 1:
                        e = std::make_shared<WoodMap>();
                        break;
                    case 2:
                        e = std::make_shared<FoodMap>();
                        break;
                    case 3:
                        e = std::make_shared<JinMap>();
                        break;
                    default:
                        e = std::make_shared<SpaceMap>();
                        break;
                }
            }
            e->coordinate = at;
            e->address_level = 1 + (x + y) % 5;
            cell->data = e;
            // Two thirds of the cells are found, so both states get saved. (0,0) is not; the cells
            // where heroes or the beast stand are: (2,9) gives 11, remainder 2.
            cell->set_found((x + y) % 3 != 0);
            run->map_resource_point.set(at, cell);
        }
    }

    // Five heroes: three on the map, two in the barracks (one of them dead).
    const fb::Vector2i places[] = {m.fighter_coord, fb::Vector2i(0, 11), fb::Vector2i(5, 5),
                                   GameMainData::BARRACKS_COORD, GameMainData::BARRACKS_COORD};
    // The index ties a hero to its entry in places; the last two share the barracks, which gives
    // one coordinate with a list of two heroes.
    for (int i = 0; i < 5; ++i) {
        auto h = std::make_shared<Hero>();
        h->id = fb::fmt("10000%s", i + 1);
        h->name = fb::fmt("英雄%s", i + 1);
        // Each hero gets its own maximum and current hit points, so heroes swapped by a load would
        // show.
        h->max_hp = 300 + 10 * i;
        h->set_hp(200 + i);
        h->max_mp = 50;
        h->set_mp(20);
        h->level = 2 + i;
        h->max_exp = 30;
        int n = 0;
        for (auto& [id, card] : run->bing_all_dic) {
            // Stops after six kinds of card, so every hero carries the same first six, three of
            // each.
            if (++n > 6) break;
            h->my_force.set(id, 3);
        }
        // Takes the first spell, so the spell table must not be empty.
        h->my_spell.set(run->spell1_all_dic.begin()->first, 2);
        // The fifth hero is the dead one; the round-trip test expects is_alive() to be false for
        // it.
        if (i == 4) h->status = 1;
        run->play_map_point[places[i]].push_back(h);
        // A coordinate without a cell gives null, and the hero is then listed in play_map_point
        // alone. Otherwise the same object goes into both.
        if (auto* cell = run->map_resource_point.get_ptr(places[i])) (*cell)->add_hero(h);
        if (i == 0) m.fighter = h;
    }

    // Treasures of the player.
    for (int id = 1; id <= 8; ++id) {
        auto t = std::make_shared<Treasure>();
        t->id = id;
        t->name = fb::fmt("宝物%s", id);
        // Trigger times run from 1 to 7 and wrap: treasure 6 gets 7, treasure 7 gets 1 and
        // treasure 8 gets 2.
        t->trigger_time = {id % 7 + 1};
        t->level = 1 + id % 4;
        run->treasure_trigger->all_treasure_dic.set(id, t);
    }
    // The treasures were put straight into the table, so the lists derived from it must be rebuilt
    // once the loop is done.
    run->treasure_trigger->rebuild_trigger_lists();

    // The shop and the enemy lord.
    run->system_shop = std::make_shared<Shop>();
    for (int i = 1; i <= 12; ++i) {
        auto d = std::make_shared<ShopData>();
        d->item_no = i;
        d->data_name = fb::fmt("商品%s", i);
        d->price = 10 * i;
        run->system_shop->shop_data_list.push_back(d);
        // The first four are also on sale, as separate copies: a change to one leaves the other
        // alone.
        if (i <= 4) run->system_shop->now_shop_data_list.push_back(fb::Archive::deep_copy(d));
    }
    run->enemy_hero = std::make_shared<EnemyHero>();
    run->enemy_hero->hp = 900;

    // The battle under way against the beast.
    auto fight = std::make_shared<FightScene>(1);
    fight->hero = m.fighter;
    fight->bount = 3;
    fight->set_my_hp(m.fighter->get_hp());
    fight->set_you_hp(260);
    fight->set_my_energy(4);
    // The ids were taken from the run's own card table, so at() finds each of them. Both sides get
    // their own copies, three of each kind for the hero and two for the enemy.
    for (auto& [id, count] : m.fighter->my_force) {
        auto card = fb::Archive::deep_copy(run->bing_all_dic.at(id));
        fight->my_force.push_back(std::make_shared<ForceFight>(card, count));
        fight->you_force.push_back(std::make_shared<ForceFight>(fb::Archive::deep_copy(card), 2));
    }
    // Needs at least one entry in my_force, which holds because the fighter was given cards above.
    fight->my_fight_cell.set(
        3, std::make_shared<ForceFight>(fb::Archive::deep_copy(fight->my_force[0]->force), 1));
    fight->you_fight_cell.set(
        1, std::make_shared<ForceFight>(fb::Archive::deep_copy(fight->you_force[0]->force), 1));
    fight->my_deploy_id_and_num.set(fight->my_force[0]->force->id, 1);
    fight->you_treasure_trigger = std::make_shared<TreasureTrigger>();
    auto snapshot = std::make_shared<FightRetrySnapshot>();
    snapshot->fight_no = 1;
    // Refers to the live hero itself, while the fields after it copy its values as they are now.
    snapshot->hero_ref = m.fighter;
    snapshot->hero_hp = m.fighter->get_hp();
    snapshot->hero_level = m.fighter->level;
    snapshot->hero_my_force = m.fighter->my_force;
    snapshot->hero_coordinate = m.fighter_coord;
    run->fight_retry_snapshot = snapshot;
    run->play_fight_count = 1;
    run->play_fight_scene = fight;
    // The same object as the data of the beast's cell, so a load must restore one entity and not
    // two.
    run->play_fight_address = m.foe;
    // The reward list is keyed by the same number as the fight, and indexing creates it on first
    // use.
    run->play_fight_reward[1].push_back(std::make_shared<Reward>(1, 90));
    run->play_fight_reward[1].push_back(std::make_shared<Reward>(6, 3));
    return m;
}
