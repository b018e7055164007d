/*
 * Checks what happens when a hero clicks a map entity: beasts, bosses and guarded chests start a
 * battle, while resource chests, wells and empty ground act without one. A started battle leaves
 * three things in the run: the entity as play_fight_address, a raised play_fight_count, and the
 * rewards stored under that new count. The fixture stands in for the battle set-up by recording
 * each request in fights and answering with fight_answer; the last test uses the real services
 * instead. Entities that start battles are held by shared_ptr, because the run keeps a pointer to
 * them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "data/fight_scene/fight_scene.h"
#include "data/map/base_beast_map.h"
#include "data/map/boss_map.h"
#include "data/map/bronze_box_map.h"
#include "data/map/gold_box_map.h"
#include "data/map/magic_well.h"
#include "data/map/resource_box_map.h"
#include "data/map/silver_box_map.h"
#include "data/map/space_map.h"
#include "data/run_fixture.h"
#include "engine/core/format.h"

namespace {

using GuardedMap = RunFixture;

TEST_F(GuardedMap, BeastFoodRewardByIntensity) {
    // Intensity moves the food around 45. The wanted numbers equal 45 times 0.5, 1 and 1.5 with
    // halves rounded up: 22.5 becomes 23 and 67.5 becomes 68.
    const std::pair<int, int> cases[] = {{-1, 23}, {0, 45}, {1, 68}};
    for (auto [intensity, food] : cases) {
        BaseBeastMap beast(1, intensity);
        EXPECT_EQ(beast.food_reward(), food) << intensity;
        EXPECT_EQ(beast.get_desc(), "击败后获取" + std::to_string(food) + "食物");
    }
}

TEST_F(GuardedMap, AWonBattleIsRegisteredForTheBeastThatStartedIt) {
    auto beast = std::make_shared<BaseBeastMap>(1, 0);
    auto hero = make_hero("a");
    // Starting from 4 rather than 0 shows that the count is raised first and the rewards are
    // stored under the new number, 5.
    run->play_fight_count = 4;
    beast->chick(hero);
    ASSERT_EQ(fights.size(), 1u);
    EXPECT_EQ(fights[0].first, hero);
    EXPECT_EQ(fights[0].second, beast->enemy);
    EXPECT_EQ(run->play_fight_address, beast);
    auto* rewards = run->play_fight_reward.get_ptr(5);
    ASSERT_TRUE(rewards);
    ASSERT_EQ(rewards->size(), 1u);
    EXPECT_EQ((*rewards)[0]->resource_no, 1);
    EXPECT_EQ((*rewards)[0]->resource_num, 45);
}

// The battle set-up may refuse (a dead hero, a battle under way): then the
// battle that was registered before stays as it was.
TEST_F(GuardedMap, ARefusedBattleLeavesTheRegisteredBattleUntouched) {
    auto earlier = std::make_shared<SpaceMap>();
    run->play_fight_address = earlier;
    run->play_fight_count = 2;
    run->play_fight_reward.set(2, {std::make_shared<Reward>(1, 7)});
    // The request is still made and recorded, but answered with a refusal. An entity may therefore
    // not leave its address, count or rewards in the run before it knows the answer.
    fight_answer = false;

    std::vector<std::shared_ptr<MapEntity>> guarded{
        std::make_shared<BaseBeastMap>(1, 0), std::make_shared<BossMap>(3),
        std::make_shared<BronzeBoxMap>(1, 1), std::make_shared<SilverBoxMap>(1, 1),
        std::make_shared<GoldBoxMap>(2, 2)};
    for (auto& e : guarded) e->chick(make_hero("a"));
    // All five did ask for a battle, so the unchanged run below comes from the refusal and not
    // from a click that was ignored.
    EXPECT_EQ(fights.size(), guarded.size());
    EXPECT_EQ(run->play_fight_address, earlier);
    EXPECT_EQ(run->play_fight_count, 2);
    ASSERT_EQ(run->play_fight_reward.size(), 1u);
    EXPECT_EQ(run->play_fight_reward.at(2)[0]->resource_num, 7);
}

TEST_F(GuardedMap, ABattleUnderWayIsLeftAlone) {
    // With a scene already present the click ends earlier than in the refused case: no battle is
    // even requested, so fights stays empty.
    run->play_fight_scene = std::make_shared<FightScene>(3);
    run->play_fight_count = 3;
    std::vector<std::shared_ptr<MapEntity>> guarded{
        std::make_shared<BaseBeastMap>(1, 0), std::make_shared<BossMap>(3),
        std::make_shared<BronzeBoxMap>(1, 1), std::make_shared<GoldBoxMap>(2, 2)};
    for (auto& e : guarded) e->chick(make_hero("a"));
    EXPECT_TRUE(fights.empty());
    EXPECT_FALSE(run->play_fight_address);
    EXPECT_TRUE(run->play_fight_reward.empty());
    // A boss that still has its enemy must not open the way down just because its battle could not
    // start.
    EXPECT_EQ(bus->count(EventManager::NEXT_MAP), 0);
}

TEST_F(GuardedMap, ChestRangesByLevel) {
    struct Case {
        std::shared_ptr<GuardedBoxMap> box;
        int lower, ceiling;
    };
    // In each row the ceiling is twice the lower bound. Level 3 brings bronze to 60 to 120, the
    // range silver has at level 1.
    const Case cases[] = {{std::make_shared<BronzeBoxMap>(1, 1), 30, 60},
                          {std::make_shared<SilverBoxMap>(1, 1), 60, 120},
                          {std::make_shared<GoldBoxMap>(2, 2), 180, 360},
                          {std::make_shared<BronzeBoxMap>(3, 3), 60, 120}};
    for (auto& c : cases) {
        EXPECT_EQ(c.box->lower, c.lower) << c.box->class_name();
        EXPECT_EQ(c.box->ceiling, c.ceiling) << c.box->class_name();
    }
    EXPECT_EQ(cases[0].box->get_desc(), "随机30~60的随机资源，有5%几率获得宝物，有敌人守护");
    EXPECT_EQ(cases[1].box->get_desc(), "随机60~120的随机资源，有50%几率获得宝物，有强大敌人守护");
    EXPECT_EQ(cases[2].box->get_desc(), "随机180~360的随机资源，必定获得宝物，有极其强大的敌人守护");
}

TEST_F(GuardedMap, ChestRewardListsByStrength) {
    struct Case {
        std::shared_ptr<GuardedBoxMap> box;
        double treasure_share;
    };
    const Case cases[] = {{std::make_shared<BronzeBoxMap>(1, 1), 0.05},
                          {std::make_shared<SilverBoxMap>(1, 1), 0.50},
                          {std::make_shared<GoldBoxMap>(1, 1), 1.0}};
    // At 4000 rolls the share of a 50% chance has a standard deviation of about 0.008, so the 0.03
    // tolerance below is nearly four of them and a chance failure is rare.
    const int rolls = 4000;
    for (auto& c : cases) {
        SCOPED_TRACE(c.box->class_name());
        int treasures = 0;
        std::map<int, int> kinds;
        for (int i = 0; i < rolls; ++i) {
            auto rewards = c.box->roll_rewards();
            ASSERT_GE(rewards.size(), 1u);
            ASSERT_LE(rewards.size(), 2u);
            // Two rewards mean a treasure was won. It comes first, with number 6, and its
            // resource_num holds a treasure id instead of an amount.
            if (rewards.size() == 2) {
                ++treasures;
                EXPECT_EQ(rewards[0]->resource_no, 6);
                EXPECT_NE(std::find(treasure_ids.begin(), treasure_ids.end(), rewards[0]->resource_num),
                          treasure_ids.end());
            }
            // The resource is the last entry with or without a treasure, so back() finds it in
            // both cases.
            auto& last = *rewards.back();
            ASSERT_GE(last.resource_no, 1);
            ASSERT_LE(last.resource_no, 5);
            ASSERT_GE(last.resource_num, c.box->lower);
            ASSERT_LE(last.resource_num, c.box->ceiling);
            ++kinds[last.resource_no];
        }
        EXPECT_NEAR(treasures / double(rolls), c.treasure_share, 0.03);
        // Each of the five resources must have turned up at least once.
        EXPECT_EQ(kinds.size(), 5u);
    }
}

TEST_F(GuardedMap, AChestStartsItsBattleAtTheClickAndRegistersItsRewards) {
    // Gold is used because its treasure is certain, so the two rewards expected below do not
    // depend on luck.
    auto gold = std::make_shared<GoldBoxMap>(1, 1);
    gold->chick(make_hero("a"));
    EXPECT_EQ(run->play_fight_address, gold);
    auto& rewards = run->play_fight_reward.at(1);
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[0]->resource_no, 6);
}

TEST_F(GuardedMap, AChestWithATreasureLessCatalogueStillPaysItsResource) {
    // With no ids to draw from, even gold's certain treasure is left out of the list, and the
    // resource reward remains alone.
    treasure_ids.clear();
    EXPECT_EQ(GoldBoxMap(1, 1).roll_rewards().size(), 1u);
}

TEST_F(GuardedMap, BossPaysTwoTreasuresAndWhenBeatenLeadsDown) {
    auto boss = std::make_shared<BossMap>(3);
    EXPECT_EQ(boss->get_desc(), "地图boss，击败后开放下一层入口");
    boss->chick(make_hero("a"));
    // The first battle of a new run is stored under 1, since the count starts at 0.
    auto& rewards = run->play_fight_reward.at(1);
    ASSERT_EQ(rewards.size(), 2u);
    for (auto& r : rewards) EXPECT_EQ(r->resource_no, 6);
    EXPECT_EQ(run->play_fight_address, boss);
    EXPECT_EQ(bus->count(EventManager::NEXT_MAP), 0);

    // The map board turns the beaten boss into the exit.
    boss->enemy.reset();
    boss->address_name = "下一层";
    EXPECT_EQ(boss->get_desc(), "地图boss，已被击败，点击前往下一层地图");
    boss->chick(make_hero("a"));
    EXPECT_EQ(bus->count(EventManager::NEXT_MAP), 1);
    EXPECT_EQ(fights.size(), 1u);
}

TEST_F(GuardedMap, ResourceChestOpensForNothing) {
    struct Case {
        const char* name;
        int low, high;
        std::function<int()> stock;
    };
    // Iron ore is granted as a fifth of the amount, gold as a fifteenth.
    const Case by_type[] = {{"", 0, 0, nullptr},
                            {"食物宝箱", 30, 60, [&] { return run->get_food(); }},
                            {"木头宝箱", 30, 60, [&] { return run->get_wood(); }},
                            {"石头宝箱", 30, 60, [&] { return run->get_stone(); }},
                            {"铁矿宝箱", 6, 12, [&] { return run->get_iron_ore(); }},
                            {"金矿宝箱", 2, 4, [&] { return run->get_jin(); }}};
    std::map<int, int> types;
    for (int i = 0; i < 200; ++i) {
        auto box = std::make_shared<ResourceBoxMap>();
        // These two must stop the test before the type is used as an index; type 0 would lead to a
        // call of an empty std::function, which throws.
        ASSERT_GE(box->type, 1);
        ASSERT_LE(box->type, 5);
        auto& c = by_type[box->type];
        EXPECT_EQ(box->address_name, c.name);
        ++types[box->type];
        // The box is built without a level, so its range has to be set before the description is
        // read or the box is opened.
        box->update_level(1);
        // the description gives the range the stock gains
        EXPECT_EQ(box->get_desc(), fb::fmt("随机%s~%s的相应资源，无人看守，打开即可获得", c.low, c.high));
        int removals = 0;
        box->del_map.connect([&](std::shared_ptr<MapEntity>) { ++removals; });
        // All 200 boxes pay into the same run, so only the difference across one click can be
        // checked.
        int before = c.stock();
        box->chick(make_hero("a"));
        EXPECT_GE(c.stock() - before, c.low) << c.name;
        EXPECT_LE(c.stock() - before, c.high) << c.name;
        EXPECT_EQ(removals, 1);
    }
    EXPECT_EQ(types.size(), 5u);
    // Opening boxes costs no energy: after 200 of them the run still has its starting 150.
    EXPECT_EQ(run->get_ep(), 150);
    EXPECT_TRUE(fights.empty());
}

TEST_F(GuardedMap, MagicWellRestoresTheHerosManaOnce) {
    auto well = std::make_shared<MagicWell>();
    EXPECT_EQ(well->get_desc(), "使用后恢复10魔力");
    auto hero = make_hero("a");
    // The well cannot take itself off the map; it asks for that through del_map, and one use must
    // ask exactly once.
    int removals = 0;
    well->del_map.connect([&](std::shared_ptr<MapEntity>) { ++removals; });
    well->chick(hero);
    EXPECT_EQ(hero->get_mp(), 20);
    EXPECT_EQ(removals, 1);
    EXPECT_EQ(well->address_color, MapEntity::COLOR_GREEN);
}

TEST_F(GuardedMap, EmptyGroundDoesNothing) {
    SpaceMap ground;
    ground.chick(make_hero("a"));
    EXPECT_EQ(ground.get_desc(), "平平无奇的空地");
    EXPECT_TRUE(fights.empty());
    // No event of any kind may be sent, not just no battle.
    EXPECT_TRUE(bus->calls.empty());
}

}  // namespace

namespace {

// The real line-up draw and battle set-up behind the map's guarded kinds.
TEST_F(GuardedMap, WithTheRulesLibrarysBattleSetUp) {
    // Must come before the beast is built, because the constructor already draws the enemy through
    // these services.
    MapServices::reset();
    auto beast = std::make_shared<BaseBeastMap>(1, 0);
    ASSERT_TRUE(beast->enemy) << "the enemy table has line-ups of intensity 0";
    EXPECT_EQ(beast->address_name, beast->enemy->name);
    EXPECT_EQ(beast->enemy->level, 1);

    // A dead hero is refused: nothing is registered.
    beast->chick(make_hero("dead", false));
    EXPECT_FALSE(run->play_fight_scene);
    EXPECT_FALSE(run->play_fight_address);
    EXPECT_TRUE(run->play_fight_reward.empty());

    beast->chick(make_hero("a"));
    ASSERT_TRUE(run->play_fight_scene);
    // The count is 1 and not 2: the refused click used up no battle number, and the same beast can
    // be clicked again afterwards.
    EXPECT_EQ(run->play_fight_count, 1);
    EXPECT_EQ(run->play_fight_address, beast);
    EXPECT_EQ(run->play_fight_reward.at(1)[0]->resource_num, 45);
}

}  // namespace
