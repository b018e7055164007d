/*
 * Makes the map entity kinds in two ways: bare, through the record registry, and with a level,
 * which for guarded kinds draws a line-up through the fixture's fake create_enemy. Bare
 * construction must work without a current run and leave enemy_draws empty; levelled construction
 * is checked by the exact order of the noted draws. Names, colours and levels are then compared on
 * the finished entities.
 */
#include <gtest/gtest.h>

#include "data/map/base_beast_map.h"
#include "data/map/boss_map.h"
#include "data/map/bronze_box_map.h"
#include "data/map/gold_box_map.h"
#include "data/map/silver_box_map.h"
#include "data/run_fixture.h"
#include "engine/core/archive.h"

namespace {

const char* const KINDS[] = {
    "TerritoryMap",   "StoneMap",     "WoodMap",      "FoodMap",        "IronOreMap",          "JinMap",
    "ResourceBoxMap", "BronzeBoxMap", "SilverBoxMap", "GoldBoxMap",     "BaseBeastMap",        "BossMap",
    "SpaceMap",       "MagicWell",    "WildForceMap", "WildLibraryMap", "TravelingMerchantMap"};

using MapKindConstruction = RunFixture;

// Loading a save makes every entity with no arguments first.
TEST_F(MapKindConstruction, EveryKindIsMadeBareWithoutDrawingOnTheRun) {
    // The fixture still holds the run, but Game no longer offers it, so a constructor that reached
    // for the current run would find null.
    Game::instance()->game_main_data.reset();
    for (const char* kind : KINDS) {
        auto record = fb::RecordRegistry::instance().create(kind);
        // The cast gives null for a record that is not a map entity, which the assertion reports
        // with the kind's name.
        auto entity = std::dynamic_pointer_cast<MapEntity>(record);
        ASSERT_TRUE(entity) << kind;
        EXPECT_EQ(entity->class_name(), kind);
        EXPECT_EQ(entity->address_level, 0) << kind;
        EXPECT_EQ(entity->address_desc, "") << kind;
    }
    EXPECT_TRUE(enemy_draws.empty());
    EXPECT_FALSE(BaseBeastMap().enemy);
    EXPECT_FALSE(BossMap().enemy);
    EXPECT_FALSE(BronzeBoxMap().enemy);
    EXPECT_FALSE(SilverBoxMap().enemy);
    EXPECT_FALSE(GoldBoxMap().enemy);
}

TEST_F(MapKindConstruction, NamesAndLevelColours) {
    struct Case {
        const char* kind;
        const char* name;
        fb::Color color;
    };
    const fb::Color green{0, 0.675f, 0, 1}, black{0, 0, 0, 1}, white{1, 1, 1, 1};
    const Case cases[] = {{"FoodMap", "果林", green},
                          {"WoodMap", "森林", green},
                          {"StoneMap", "矿山", green},
                          {"IronOreMap", "铁矿", green},
                          {"JinMap", "金矿", black},
                          {"SpaceMap", "空地", white},
                          {"MagicWell", "魔力井", black},
                          {"TerritoryMap", "领地", white},
                          {"TravelingMerchantMap", "游商", {1, 0.85f, 0.2f, 1}}};
    for (auto& c : cases) {
        auto e = std::dynamic_pointer_cast<MapEntity>(fb::RecordRegistry::instance().create(c.kind));
        EXPECT_EQ(e->address_name, c.name) << c.kind;
        EXPECT_EQ(e->address_color, c.color) << c.kind;
    }
}

TEST_F(MapKindConstruction, GuardedKindsDrawTheirLineUpWhenMadeWithALevel) {
    BaseBeastMap beast(2, 1);
    BossMap boss(3);
    BronzeBoxMap bronze(1, 2);
    SilverBoxMap silver(2, 3);
    GoldBoxMap gold(3, 3);
    // Pairs are intensity, then level, the reverse of the beast's arguments: BaseBeastMap(2, 1)
    // draws {1, 2}. The boss uses its level for both, and the bronze, silver and gold boxes draw
    // with intensity 0, 1 and 2.
    EXPECT_EQ(enemy_draws, (std::vector<std::pair<int, int>>{{1, 2}, {3, 3}, {0, 2}, {1, 3}, {2, 3}}));

    // The name comes from the fake line-up, which appends its intensity to a fixed prefix.
    EXPECT_EQ(beast.address_name, "敌军1");
    EXPECT_EQ(beast.address_color, fb::Color(1, 0, 0, 1));
    EXPECT_EQ(beast.address_level, 2);
    EXPECT_EQ(boss.address_name, "地图boss");
    EXPECT_EQ(boss.intensity, 3);
    EXPECT_EQ(boss.address_color, fb::Color(0.572f, 0, 0.572f, 1));
    EXPECT_EQ(bronze.address_name, "青铜宝箱");
    EXPECT_EQ(silver.address_name, "白银宝箱");
    EXPECT_EQ(gold.address_name, "黄金宝箱");
    EXPECT_EQ(gold.address_color, fb::Color(1, 0, 1, 1));
    // The box's own level sets its range, the second argument its guards.
    EXPECT_EQ(bronze.address_level, 1);
    EXPECT_EQ(bronze.enemy->level, 2);
}

TEST_F(MapKindConstruction, ABeastWithoutALineUpHasNoName) {
    // Makes the fake return null after noting the draw. The beast must then stay nameless, and a
    // click on it must not reach create_fight.
    no_line_ups = true;
    BaseBeastMap beast(1, 0);
    EXPECT_FALSE(beast.enemy);
    EXPECT_EQ(beast.address_name, "");
    beast.chick(make_hero("a"));
    EXPECT_TRUE(fights.empty());
}

}  // namespace
