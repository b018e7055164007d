#include <gtest/gtest.h>

#include "data/Treasure/treasure.h"
#include "data/battle/force.h"
#include "data/battle/spell.h"
#include "data/map/base_beast_map.h"
#include "data/map/boss_map.h"
#include "data/map/cell.h"
#include "data/map/gold_box_map.h"
#include "data/map/space_map.h"
#include "data/map/traveling_merchant_map.h"
#include "data/run_fixture.h"
#include "global/ItemManager/ItemManager.h"
#include "global/tool_manager/tool_manager.h"

namespace {

class MapGenerationTest : public RunFixture {
  protected:
    std::shared_ptr<ToolManager> tools() { return ToolManager::instance(); }

    std::shared_ptr<Hero> hero(int status = 0) {
        auto h = std::make_shared<Hero>();
        h->status = status;
        return h;
    }
    // Places an entity on a fresh cell of the run's map.
    std::shared_ptr<Cell> put(fb::Vector2i c, std::shared_ptr<MapEntity> e, bool found = true) {
        auto cell = std::make_shared<Cell>();
        cell->coordinate = c;
        e->coordinate = c;
        cell->data = std::move(e);
        cell->set_found(found);
        run->map_resource_point.set(c, cell);
        return cell;
    }
    void fill_empty_map() {
        for (int x = 0; x < 12; ++x)
            for (int y = 0; y < 12; ++y) put({x, y}, std::make_shared<SpaceMap>());
    }
    std::shared_ptr<BaseBeastMap> beast(int level) {
        auto b = std::make_shared<BaseBeastMap>(level, 0);
        return b;
    }
};

}  // namespace

TEST_F(MapGenerationTest, EveryLevelHoldsTheSameCountsByKindAndRing) {
    for (int map_level = 1; map_level <= 4; ++map_level) {
        for (unsigned seed : {1u, 7u, 99u}) {
            fb::random().seed(seed);
            run->map_level = map_level;
            auto a = hero(), dead = hero(1), b = hero();
            run->play_map_point.clear();
            run->play_map_point.set({4, 4}, {a, dead});
            run->play_map_point.set(ToolManager::BARRACKS_COORD, {b});
            int updates = 0;
            auto conn = run->update_map.connect([&] { ++updates; });
            tools()->update_next_map();
            conn.disconnect();
            EXPECT_EQ(updates, 1);

            ASSERT_EQ(run->map_resource_point.size(), 144u);
            ASSERT_EQ(run->play_map_point.size(), 1u);
            EXPECT_EQ(run->play_map_point.at(ToolManager::BARRACKS_COORD),
                      (std::vector<std::shared_ptr<Hero>>{a, dead, b}));

            const int o = (map_level - 1) * 2;
            fb::OrderedMap<std::string, int> kinds;
            int found = 0, boss_level = -1, strong_beasts = 0;
            for (auto& [c, cell] : run->map_resource_point) {
                ASSERT_TRUE(cell->data);
                EXPECT_EQ(cell->coordinate, c);
                EXPECT_EQ(cell->data->coordinate, c);
                EXPECT_TRUE(cell->hero_arr.empty());
                found += cell->found();
                kinds[cell->data->class_name()] += 1;
                int ring = ToolManager::map_ring(c);
                const std::string kind = cell->data->class_name();
                int level = cell->data->address_level;
                if (ring == 1) {
                    EXPECT_TRUE(kind == "StoneMap" || kind == "WoodMap" || kind == "FoodMap" ||
                                kind == "SpaceMap")
                        << kind;
                    if (kind != "SpaceMap") {
                        EXPECT_EQ(level, 1 + o);
                    }
                }
                if (auto b = std::dynamic_pointer_cast<BaseBeastMap>(cell->data)) {
                    if (ring == 2) {
                        EXPECT_EQ(level, 1 + o);
                        EXPECT_TRUE(b->intensity == -1 || b->intensity == 0);
                    } else {
                        EXPECT_EQ(ring, 3);
                        EXPECT_TRUE(level == 2 + o || level == 3 + o);
                    }
                    if (b->intensity == 1) {
                        EXPECT_EQ(ring, 3);
                        ++strong_beasts;
                    }
                }
                if (kind == "BossMap" || kind == "GoldBoxMap") {
                    EXPECT_EQ(ring, 3) << kind;
                }
                if (kind == "BossMap") boss_level = level;
            }
            EXPECT_EQ(found, 1);
            EXPECT_TRUE(run->map_resource_point.at(ToolManager::TERRITORY_COORD)->found());
            EXPECT_EQ(boss_level, 3 + o);
            bool merchant = map_level >= 3;
            EXPECT_EQ(kinds.get("TravelingMerchantMap"), merchant ? 1 : 0);
            EXPECT_EQ(kinds.get("SpaceMap"), merchant ? 38 : 39);
            EXPECT_EQ(kinds.get("TerritoryMap"), 1);
            EXPECT_EQ(kinds.get("StoneMap"), 15);
            EXPECT_EQ(kinds.get("WoodMap"), 15);
            EXPECT_EQ(kinds.get("FoodMap"), 8);
            EXPECT_EQ(kinds.get("BaseBeastMap"), 24);
            EXPECT_EQ(strong_beasts, 12);  // the outer-only step, and only it
            EXPECT_EQ(kinds.get("ResourceBoxMap"), 10);
            EXPECT_EQ(kinds.get("IronOreMap"), 6);
            EXPECT_EQ(kinds.get("JinMap"), 1);
            EXPECT_EQ(kinds.get("BronzeBoxMap"), 10);
            EXPECT_EQ(kinds.get("SilverBoxMap"), 6);
            EXPECT_EQ(kinds.get("GoldBoxMap"), 2);
            EXPECT_EQ(kinds.get("BossMap"), 1);
            EXPECT_EQ(kinds.get("WildForceMap"), 3);
            EXPECT_EQ(kinds.get("WildLibraryMap"), 3);
        }
    }
}

TEST_F(MapGenerationTest, ANearbyGroupActsOnItsCellAndTheFourBesideIt) {
    run->play_map_point.set({4, 4}, {hero()});
    run->play_map_point.set({8, 8}, {hero(1)});  // all dead: never acts
    run->play_map_point.set(ToolManager::BARRACKS_COORD, {hero()});
    struct Case {
        fb::Vector2i cell, want;
    } cases[] = {{{4, 4}, {4, 4}},   {{4, 5}, {4, 4}},   {{5, 4}, {4, 4}},
                 {{4, 3}, {4, 4}},   {{3, 4}, {4, 4}},   {{5, 5}, {-1, -1}},
                 {{8, 8}, {-1, -1}}, {{8, 9}, {-1, -1}}, {{-1, -1}, {-1, -1}}};
    for (auto& c : cases) EXPECT_EQ(tools()->is_nearby(c.cell), c.want) << c.cell.x << "," << c.cell.y;
    // The group added first wins where two border the cell.
    run->play_map_point.set({6, 4}, {hero()});
    EXPECT_EQ(tools()->is_nearby({5, 4}), (fb::Vector2i{4, 4}));
}

TEST_F(MapGenerationTest, DangerZonesAndEncounters) {
    fill_empty_map();
    put({0, 0}, beast(3));
    auto zone = tools()->get_enemy_danger_zone();
    EXPECT_EQ(zone.keys(), (std::vector<fb::Vector2i>{{0, 1}, {1, 0}, {1, 1}}));

    // A fogged beast beside the destination stops nobody; revealed it does.
    auto fogged = put({5, 6}, beast(3), false);
    EXPECT_EQ(tools()->get_move_encounter_enemy({5, 5}), nullptr);
    fogged->set_found(true);
    EXPECT_EQ(tools()->get_move_encounter_enemy({5, 5}), fogged->data);
    // Equal levels: first in neighbour order; a stronger diagonal beats both.
    put({6, 5}, beast(3));
    EXPECT_EQ(tools()->get_move_encounter_enemy({5, 5}), fogged->data);
    auto strong = put({6, 6}, beast(4));
    EXPECT_EQ(tools()->get_move_encounter_enemy({5, 5}), strong->data);
    // The destination's own enemy comes first even beside a stronger one.
    auto own = put({5, 5}, beast(1));
    EXPECT_EQ(tools()->get_move_encounter_enemy({5, 5}), own->data);

    // A defeated boss (no line-up) is no map enemy and shows its own text.
    auto boss = std::make_shared<BossMap>(3);
    boss->enemy = nullptr;
    EXPECT_FALSE(ToolManager::is_map_enemy(boss));
    EXPECT_EQ(tools()->format_enemy_info_text(boss), boss->get_desc());
    EXPECT_EQ(tools()->format_enemy_info_text(nullptr), "");
}

TEST_F(MapGenerationTest, EncounterTextListsOnlyWhatTheLineUpHolds) {
    auto b = beast(2);
    ASSERT_TRUE(b->enemy);
    b->enemy->name = "狼群";
    b->enemy->level = 4;
    b->enemy->hp = 120;
    b->enemy->force_id_arr = {"NOPE1"};
    b->enemy->force_num_arr = {3};
    b->enemy->spell_id_arr = {};
    b->enemy->treasure_arr = {-5};
    // Unknown cards and treasures give no lines; the entity's text ends it. The
    // life is the one its battle opens with, not the table's field.
    EXPECT_EQ(tools()->format_enemy_info_text(b), "名称：狼群\n等级：LV4\n生命：375\n" + b->get_desc());

    // Known cards with a count above 0 are listed; a count of 0 or a missing
    // count leaves the entry out, and a missing treasure is passed over.
    auto items = ItemManager::instance();
    ASSERT_GE(items->battle_entity_all_dic.size(), 2u);
    ASSERT_GE(items->treasure_all_dic.size(), 2u);
    ASSERT_FALSE(items->spell1_all_dic.empty());
    auto u1 = items->battle_entity_all_dic.begin(), u2 = std::next(u1);
    auto sp = items->spell1_all_dic.begin();
    auto t1 = items->treasure_all_dic.begin(), t2 = std::next(t1);
    b->enemy->force_id_arr = {u1->first, "NOPE1", u2->first, u2->first};
    b->enemy->force_num_arr = {2, 3, 0};
    b->enemy->spell_id_arr = {sp->first, sp->first};
    b->enemy->spell_num_arr = {1, 0};
    b->enemy->treasure_arr = {t1->first, -5, t2->first};
    EXPECT_EQ(tools()->format_enemy_info_text(b), "名称：狼群\n等级：LV4\n生命：375\n部队：" +
                                                      u1->second->name + " x2\n法术：" + sp->second->name +
                                                      " x1\n宝物：" + t1->second->name + "、" +
                                                      t2->second->name + "\n" + b->get_desc());
}

// The unrestricted pieces can, in principle, take the whole outer ring. Here
// no outer cell is free at all (the 80 cells of the inner and middle rings):
// the outer-only beasts and gold boxes are skipped, the boss still stands,
// at its own level, and the pieces after it take what is left.
TEST_F(MapGenerationTest, WithoutAFreeOuterCellTheBossStillGetsOne) {
    for (unsigned seed : {3u, 40u}) {
        fb::random().seed(seed);
        std::vector<fb::Vector2i> free;
        for (int x = 0; x < 12; ++x)
            for (int y = 0; y < 12; ++y)
                if (fb::Vector2i c{x, y}; ToolManager::map_ring(c) == 1 || ToolManager::map_ring(c) == 2)
                    free.push_back(c);
        ASSERT_EQ(free.size(), 80u);
        fb::OrderedMap<std::string, int> kinds;
        int boss_level = -1, strong_beasts = 0;
        tools()->place_ring_pieces(free, 2, [&](fb::Vector2i, std::shared_ptr<MapEntity> e) {
            kinds[e->class_name()] += 1;
            if (e->class_name() == "BossMap") boss_level = e->address_level;
            if (auto b = std::dynamic_pointer_cast<BaseBeastMap>(e)) strong_beasts += b->intensity == 1;
        });
        EXPECT_TRUE(free.empty());
        EXPECT_EQ(kinds.get("BossMap"), 1);
        EXPECT_EQ(boss_level, 3 + 2);
        EXPECT_EQ(kinds.get("GoldBoxMap"), 0);
        EXPECT_EQ(strong_beasts, 0);
        EXPECT_EQ(kinds.get("BaseBeastMap"), 12);
        // 77 unrestricted pieces and the boss leave two cells for the camps.
        EXPECT_EQ(kinds.get("WildForceMap") + kinds.get("WildLibraryMap"), 2);
    }
}
