/*
 * Checks the buildings of a run: their starting values, production, upgrades, texts, pictures,
 * info pages and saving. Tests usually put a building at a level with set_level, which costs
 * nothing, then call add_resource, up_level or sync_after_load and read the effect from the run's
 * stocks. Messages, upgrade sounds and bus calls are recorded by the fixture and pile up, so tests
 * clear them, compare with an earlier count or look at the last entry.
 */
#include "data/building/building.h"

#include <gtest/gtest.h>

#include <functional>

#include "data/battle/force.h"
#include "data/building/building_collection.h"
#include "data/run_fixture.h"

namespace {

// Adds a building collection to the run fixture, so each test can go straight to buildings().
class BuildingTest : public RunFixture {
  protected:
    BuildingCollection& buildings() { return *run->building_collection; }
    void SetUp() override {
        // Has to come first, as run is used in the next statement.
        RunFixture::SetUp();
        // A collection the run already has is kept; only a missing one is created, since
        // buildings() dereferences the pointer unchecked.
        if (!run->building_collection) run->building_collection = std::make_shared<BuildingCollection>();
    }
};

TEST_F(BuildingTest, TheElevenBuildingsOfANewRun) {
    struct Case {
        std::shared_ptr<Building> b;
        const char* id;
        const char* name;
        int level, max_level;
    };
    auto& c = buildings();
    // Level 0 means not yet built: the quarry, lumber yard, barracks, magic tower, altar and
    // research institute start at 1, the other five at 0.
    const Case cases[] = {{c.stoneBuilding, "BU10002", "采石场", 1, 10},
                          {c.woodBuilding, "BU10001", "伐木场", 1, 10},
                          {c.tieBuilding, "BU10003", "铁矿场", 0, 10},
                          {c.goldBuilding, "BU10005", "金矿场", 0, 10},
                          {c.foodBuilding, "BU10006", "农田", 0, 10},
                          {c.tiedingBuilding, "BU10004", "熔炉", 0, 10},
                          {c.bingyingBuilding, "BU10007", "兵营", 1, 10},
                          {c.magicTwoerBuilding, "BU10008", "魔法塔", 1, 10},
                          {c.shitangBuilding, "BU10009", "食堂", 0, 10},
                          {c.jitanBuilding, "BU10010", "祭坛", 1, 3},
                          {c.researchInstituteBuilding, "BU10012", "研究所", 1, 1}};
    for (auto& k : cases) {
        EXPECT_EQ(k.b->id, k.id);
        EXPECT_EQ(k.b->name, k.name);
        EXPECT_EQ(k.b->level(), k.level) << k.name;
        EXPECT_EQ(k.b->max_level, k.max_level) << k.name;
        // Enough prices for each step from level 0 to the top; more entries are allowed.
        EXPECT_GE(k.b->up_level_cost.size(), static_cast<std::size_t>(k.max_level)) << k.name;
    }
}

TEST_F(BuildingTest, ProductionPerTurnByLevel) {
    struct Case {
        // A function rather than a pointer, so one table can return different building types as
        // the base type.
        std::function<std::shared_ptr<Building>()> b;
        int level;
        std::function<int()> stock;
        int gain;
    };
    auto& c = buildings();
    // The tower keeps its magic in itself, while the other producers here add to the stocks of the
    // run.
    auto magic = [&] { return c.magicTwoerBuilding->store_magic; };
    const Case cases[] = {
        {[&] { return c.foodBuilding; }, 0, [&] { return run->get_food(); }, 0},
        {[&] { return c.foodBuilding; }, 1, [&] { return run->get_food(); }, 8},
        {[&] { return c.foodBuilding; }, 10, [&] { return run->get_food(); }, 600},
        {[&] { return c.goldBuilding; }, 5, [&] { return run->get_jin(); }, 40},
        {[&] { return c.tiedingBuilding; }, 10, [&] { return run->get_iron_ingot(); }, 250},
        {[&] { return c.stoneBuilding; }, 1, [&] { return run->get_stone(); }, 5},
        {[&] { return c.tieBuilding; }, 7, [&] { return run->get_iron_ore(); }, 120},
        {[&] { return c.woodBuilding; }, 9, [&] { return run->get_wood(); }, 250},
        {[&] { return c.magicTwoerBuilding; }, 9, magic, 560},
        {[&] { return c.magicTwoerBuilding; }, 10, magic, 800},
    };
    for (auto& k : cases) {
        auto b = k.b();
        SCOPED_TRACE(b->name + std::to_string(k.level));
        b->set_level(k.level);
        int before = k.stock();
        // Only the difference is compared, so what earlier rows left in stock does not matter.
        b->add_resource();
        EXPECT_EQ(k.stock() - before, k.gain);
    }
    // Sets the stocks back to zero, including the ones not named, after the production above.
    give(0, 0);
    // The explicit base pointers give the braced list a single element type, which the loop needs.
    for (auto b :
         {std::shared_ptr<Building>(c.bingyingBuilding), std::shared_ptr<Building>(c.shitangBuilding),
          std::shared_ptr<Building>(c.jitanBuilding), std::shared_ptr<Building>(c.researchInstituteBuilding)})
        b->add_resource();
    // These four produce nothing, so the sum stays at 0.
    EXPECT_EQ(run->get_wood() + run->get_stone() + run->get_food() + run->get_iron_ore() + run->get_jin(), 0);
}

TEST_F(BuildingTest, UpgradesPayTheWholePriceOrNothing) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Building>()> b;
        int from;
        // wood, stone, iron ore, iron ingot, gold, food
        std::array<int, 6> stock;
        // Whether up_level succeeds. If it does not, left must equal stock in all six places.
        bool raised;
        std::array<int, 6> left;
        const char* toast;
    };
    auto& c = buildings();
    // Rows either meet a price exactly, exceed it or miss it by one. The farm at level 5 costs
    // 1200 wood, 1200 stone and 300 ingots, so 1300 stone leaves 100. With 29 wood of 30 nothing
    // is taken, not even the stone that would have sufficed. At the top level the message is about
    // the level and not about materials.
    const Case cases[] = {
        {"farm exact",
         [&] { return c.foodBuilding; },
         0,
         {30, 30, 0, 0, 0, 0},
         true,
         {0, 0, 0, 0, 0, 0},
         "升级成功"},
        {"farm short of wood",
         [&] { return c.foodBuilding; },
         0,
         {29, 30, 5, 0, 0, 0},
         false,
         {29, 30, 5, 0, 0, 0},
         "材料不足"},
        {"farm L5",
         [&] { return c.foodBuilding; },
         5,
         {1200, 1300, 0, 300, 0, 0},
         true,
         {0, 100, 0, 0, 0, 0},
         "升级成功"},
        {"gold mine L9",
         [&] { return c.goldBuilding; },
         9,
         {3500, 3500, 0, 1300, 500, 0},
         true,
         {0, 0, 0, 0, 0, 0},
         "升级成功"},
        {"furnace needs ore",
         [&] { return c.tiedingBuilding; },
         0,
         {50, 50, 9, 0, 0, 0},
         false,
         {50, 50, 9, 0, 0, 0},
         "材料不足"},
        {"iron mine L6",
         [&] { return c.tieBuilding; },
         6,
         {1000, 1000, 100, 0, 0, 0},
         true,
         {0, 0, 0, 0, 0, 0},
         "升级成功"},
        {"canteen L2",
         [&] { return c.shitangBuilding; },
         2,
         {0, 0, 500, 100, 0, 0},
         true,
         {0, 0, 0, 0, 0, 0},
         "升级成功"},
        {"lumber yard L1",
         [&] { return c.woodBuilding; },
         1,
         {40, 40, 0, 0, 0, 0},
         true,
         {0, 0, 0, 0, 0, 0},
         "升级成功"},
        {"magic tower L8",
         [&] { return c.magicTwoerBuilding; },
         8,
         {0, 0, 1500, 1000, 999, 0},
         false,
         {0, 0, 1500, 1000, 999, 0},
         "材料不足"},
        {"altar at its top",
         [&] { return c.jitanBuilding; },
         3,
         {99, 99, 0, 0, 0, 0},
         false,
         {99, 99, 0, 0, 0, 0},
         "已达到最大等级"},
        {"research institute",
         [&] { return c.researchInstituteBuilding; },
         1,
         {0, 0, 0, 0, 0, 0},
         false,
         {0, 0, 0, 0, 0, 0},
         "已达到最大等级"},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.name);
        auto b = k.b();
        b->set_level(k.from);
        // The order matches the stock array, and the left array further down is read back in that
        // order too.
        give(k.stock[0], k.stock[1], k.stock[2], k.stock[3], k.stock[4], k.stock[5]);
        toasts.clear();
        // The counter runs on through all rows, so each row compares with its own starting value.
        int sounds = upgrade_sounds;
        int notes = 0;
        auto conn = b->update_level.connect([&] { ++notes; });
        EXPECT_EQ(b->up_level(), k.raised);
        // notes belongs to this round of the loop. A connection left open would write to it after
        // it is gone, and the farm comes up in several rows.
        conn.disconnect();
        EXPECT_EQ(b->level(), k.from + (k.raised ? 1 : 0));
        EXPECT_EQ(notes, k.raised ? 1 : 0);
        EXPECT_EQ(upgrade_sounds - sounds, k.raised ? 1 : 0);
        std::array<int, 6> left{run->get_wood(),       run->get_stone(), run->get_iron_ore(),
                                run->get_iron_ingot(), run->get_jin(),   run->get_food()};
        EXPECT_EQ(left, k.left);
        // Exactly one message per attempt, whether it succeeded or not.
        EXPECT_EQ(toasts, std::vector<std::string>{k.toast});
    }
}

TEST_F(BuildingTest, FarmTextsFollowItsLevel) {
    auto farm = buildings().foodBuilding;
    EXPECT_EQ(farm->get_desc(), "当前:每回合食物+0");
    give(30, 30);
    ASSERT_TRUE(farm->up_level());
    EXPECT_EQ(farm->get_desc(), "当前:每回合食物+8");
    // The next text looks one level ahead: at level 1 it already names the 15 of level 2.
    EXPECT_EQ(farm->get_next_desc(), "升级后:每回合食物+15");
    farm->set_level(10);
    // Level 10 has no next level, so a fixed text takes the place of an amount.
    EXPECT_EQ(farm->get_next_desc(), "已达最高等级");
    EXPECT_EQ(buildings().tiedingBuilding->get_desc(), "当前:每回合铁锭+0");
    EXPECT_EQ(buildings().shitangBuilding->get_next_desc(), "升级后:最大体力+10");
    EXPECT_EQ(buildings().researchInstituteBuilding->get_desc(), "研究科技，强化资源与战斗能力");
    EXPECT_EQ(buildings().researchInstituteBuilding->get_next_desc(), "无");
    EXPECT_EQ(buildings().bingyingBuilding->get_desc(), "");
}

TEST_F(BuildingTest, CanteenMaximumEnergy) {
    struct Case {
        const char* name;
        int level, summon_bonus, max_ep, ep;
        // Chooses the path: an upgrade raises maximum and current energy by 10 each, while a load
        // only brings the stored values into line with the level.
        bool upgrade;  // else sync_after_load
        int want_max, want_ep, want_bonus;
    };
    // The expected maximum is 150 + 10 per level + summon bonus. On load at level 2 that gives
    // 170, so a stored 220 with no bonus on record makes 50 the bonus. If a bonus of 10 is already
    // on record at level 0, the maximum drops from 200 to 160 instead, and energy is cut only
    // where it lies above that.
    const Case cases[] = {
        {"upgrade 0 to 1", 0, 0, 150, 150, true, 160, 160, 0},
        {"upgrade with a summon bonus", 0, 50, 200, 120, true, 210, 130, 50},
        {"load: excess becomes the bonus", 2, 0, 220, 100, false, 220, 100, 50},
        {"load: nothing to do", 2, 0, 170, 30, false, 170, 30, 0},
        {"load: lower maximum cuts energy", 0, 10, 200, 190, false, 160, 160, 10},
        {"load: lower maximum keeps lower energy", 0, 10, 200, 90, false, 160, 90, 10},
    };
    auto canteen = buildings().shitangBuilding;
    for (auto& k : cases) {
        SCOPED_TRACE(k.name);
        canteen->set_level(k.level);
        run->hero_summon_ep_bonus = k.summon_bonus;
        run->set_max_ep(k.max_ep);
        run->set_ep(k.ep);
        if (k.upgrade) {
            // More than the first upgrade needs, so the price plays no part here.
            give(300, 300);
            ASSERT_TRUE(canteen->up_level());
        } else {
            canteen->sync_after_load();
        }
        EXPECT_EQ(run->get_max_ep(), k.want_max);
        EXPECT_EQ(run->get_ep(), k.want_ep);
        EXPECT_EQ(run->hero_summon_ep_bonus, k.want_bonus);
    }
    canteen->set_level(3);
    EXPECT_EQ(canteen->get_building_max_ep(), 180);
}

TEST_F(BuildingTest, BarracksRaisesTheCarryBonusAndUnlocksItsLists) {
    auto barracks = buildings().bingyingBuilding;
    // One list per level from 0 to 10. It must hold before the lists are indexed below.
    ASSERT_EQ(barracks->uncolockBingLevelList.size(), 11u);
    for (int x = 0; x <= 4; ++x) {
        std::string id = "B10" + std::to_string(10 + x);
        run->bing_all_dic.set(id, std::make_shared<Force>());
        // The lists hold only ids; the unit and its un_lock flag live in bing_all_dic.
        barracks->uncolockBingLevelList[static_cast<std::size_t>(x)].push_back(id);
    }
    give(200, 200);
    ASSERT_TRUE(barracks->up_level());
    ASSERT_TRUE(barracks->up_level());
    EXPECT_EQ(barracks->level(), 3);
    EXPECT_EQ(run->buff->hero_carry_force_max_num, 20);
    // The upgrade itself unlocks nothing; the barracks page does.
    EXPECT_FALSE(run->bing_all_dic.at("B1010")->un_lock);
    barracks->init_unlock_bing();
    // At level 3 the lists 0 to 3 are opened together, and B1014 in list 4 stays locked.
    for (int x = 0; x <= 4; ++x)
        EXPECT_EQ(run->bing_all_dic.at("B10" + std::to_string(10 + x))->un_lock, x <= 3) << x;
}

TEST_F(BuildingTest, MagicTowerUnlocksTheSpellsOfItsNewLevel) {
    auto tower = buildings().magicTwoerBuilding;
    tower->un_lock_id[2] = {"SP1001", "SP1002"};
    tower->un_lock_id[3] = {"SP1003"};
    // Already owned at level 4 before the unlock, to show that unlocking does not reset it.
    run->my_spell_dic.set("SP1002", 4);
    // The tower asks this service for the name to print, so the test supplies one for SP1003.
    HomeServices::get().spell_name = [](const std::string& id) { return id == "SP1003" ? "火球" : "?"; };
    EXPECT_EQ(tower->get_desc(), "每回合存储魔力+20");
    give(50, 50);
    ASSERT_TRUE(tower->up_level());
    EXPECT_EQ(run->unlock_spell1_dic.get("SP1001"), 1);
    EXPECT_EQ(run->unlock_spell1_dic.get("SP1002"), 1);
    EXPECT_FALSE(run->unlock_spell1_dic.contains("SP1003"));
    // The fallback of -1 tells an entry holding 0 from a missing one.
    EXPECT_EQ(run->my_spell_dic.get("SP1001", -1), 0);
    EXPECT_EQ(run->my_spell_dic.get("SP1002"), 4);
    // Now at level 2, the tower describes level 3: its amount and the spell listed under 3.
    EXPECT_EQ(tower->get_next_desc(), "每回合存储魔力+68,解锁火球");
    // a level that unlocks nothing names no spell
    tower->set_level(9);
    EXPECT_EQ(tower->get_next_desc(), "每回合存储魔力+800");
    tower->un_lock_id[10] = {"SP1003"};
    EXPECT_EQ(tower->get_next_desc(), "每回合存储魔力+800,解锁火球");
}

TEST_F(BuildingTest, PictureByLevel) {
    struct Case {
        std::shared_ptr<Building> b;
        std::vector<std::pair<int, int>> level_to_picture;
    };
    auto& c = buildings();
    // Pictures change at levels 5 and 10. The farm also has one for level 0, which moves its
    // others up by one: at level 5 it shows picture 2, the lumber yard picture 1.
    const Case cases[] = {
        {c.foodBuilding, {{0, 0}, {1, 1}, {4, 1}, {5, 2}, {9, 2}, {10, 3}}},
        {c.woodBuilding, {{0, 0}, {1, 0}, {4, 0}, {5, 1}, {10, 2}}},
        {c.bingyingBuilding, {{1, 0}, {4, 0}, {5, 1}, {9, 1}, {10, 2}}},
    };
    for (auto& k : cases) {
        for (auto [level, picture] : k.level_to_picture) {
            k.b->set_level(level);
            EXPECT_EQ(k.b->get_level_texture_index(), picture) << k.b->name << level;
        }
    }
    c.foodBuilding->set_level(5);
    // The farm's index 2 is the file numbered 2, while the lumber yard's files start with number 1
    // at index 0.
    EXPECT_EQ(c.foodBuilding->get_level_texture(), "image/ground/build/nongtian/农田2.png");
    EXPECT_EQ(c.woodBuilding->level_textures.front(), "image/ground/build/wood/伐木场1.png");
    EXPECT_EQ(c.researchInstituteBuilding->get_level_texture(), "image/ground/build/yanjiusuo/研究所.png");
}

TEST_F(BuildingTest, InfoAsksForTheBuildingsPage) {
    auto& c = buildings();
    const std::pair<std::shared_ptr<Building>, int> cases[] = {
        {c.foodBuilding, EventManager::RESOURCE_BUILDING_INFO},
        {c.shitangBuilding, EventManager::RESOURCE_BUILDING_INFO},
        {c.magicTwoerBuilding, EventManager::MAGIC_BUILDING_INFO},
        {c.bingyingBuilding, EventManager::BINGYING_BUILDING_INFO},
        {c.jitanBuilding, EventManager::JITAN_BUILDING_INFO},
        {c.researchInstituteBuilding, EventManager::RESEARCH_BUILDING_INFO}};
    for (auto& [b, event] : cases) {
        b->info();
        // Without this, back() on an empty list would be undefined behaviour.
        ASSERT_FALSE(bus->calls.empty());
        EXPECT_EQ(bus->calls.back().event, event) << b->name;
        ASSERT_EQ(bus->calls.back().args.size(), 1u);
        // The building itself goes along with the event, so the receiver knows which one to show.
        EXPECT_EQ(bus->calls.back().args[0].as<Building>(), b);
    }
}

TEST_F(BuildingTest, SavedFieldsComeBackTablesComeFromTheDefinitions) {
    auto& c = buildings();
    c.foodBuilding->set_level(4);
    // Changes both kinds of field: prices, stored magic and unlock lists are saved, while
    // production amounts and picture levels are not.
    c.foodBuilding->up_level_cost[4] = {{"石头", 1}};
    c.foodBuilding->add_count_list[4] = 9999;
    c.foodBuilding->up_ani = {7};
    c.magicTwoerBuilding->store_magic = 321;
    c.magicTwoerBuilding->un_lock_id[1] = {"SP1005"};
    c.bingyingBuilding->uncolockBingLevelList[6] = {"H1001"};
    c.jitanBuilding->set_level(2);

    std::string err;
    auto loaded = fb::Archive::load<BuildingCollection>(fb::Archive::save(run->building_collection), &err);
    ASSERT_TRUE(loaded) << err;
    EXPECT_EQ(loaded->foodBuilding->level(), 4);
    EXPECT_EQ(loaded->foodBuilding->up_level_cost[4], (Building::Cost{{"石头", 1}}));
    // The 9999 is gone: the table comes from the definition, which has 50 at level 4.
    EXPECT_EQ(loaded->foodBuilding->add_count_list[4], 50);
    // The levels at which the farm's picture changes; the position in this list is the picture
    // index.
    EXPECT_EQ(loaded->foodBuilding->up_ani, (std::vector<int>{0, 1, 5, 10}));
    EXPECT_EQ(loaded->foodBuilding->level_textures.size(), 4u);
    EXPECT_EQ(loaded->magicTwoerBuilding->store_magic, 321);
    EXPECT_EQ(loaded->magicTwoerBuilding->un_lock_id[1], std::vector<std::string>{"SP1005"});
    EXPECT_EQ(loaded->bingyingBuilding->uncolockBingLevelList[6], std::vector<std::string>{"H1001"});
    EXPECT_EQ(loaded->jitanBuilding->level(), 2);
    EXPECT_EQ(loaded->jitanBuilding->max_level, 3);
    EXPECT_EQ(loaded->all().size(), 11u);
}

TEST_F(BuildingTest, ALevelOutsideItsRangeIsABadSave) {
    auto text = fb::Archive::save(run->building_collection);
    // Finds the first building at level 1 in the saved text; the assertion guards the replace that
    // follows.
    auto pos = text.find("\"level\":1");
    ASSERT_NE(pos, std::string::npos);
    // The 9 characters of the found text give way to level 11, above the highest maximum of 10.
    text.replace(pos, 9, "\"level\":11");
    std::string err;
    // One bad level makes the whole load fail, and the message has to name the field.
    EXPECT_FALSE(fb::Archive::load<BuildingCollection>(text, &err));
    EXPECT_NE(err.find("level"), std::string::npos);
}

TEST_F(BuildingTest, ProductionOrderOfTheNextTurn) {
    auto order = buildings().production_order();
    std::vector<std::string> names;
    for (auto& b : order) names.push_back(b->name);
    // Compared as a sequence, so a changed order fails as well as a missing name. The four
    // buildings that add no resource are not in it.
    EXPECT_EQ(names,
              (std::vector<std::string>{"金矿场", "伐木场", "采石场", "铁矿场", "农田", "熔炉", "魔法塔"}));
}

}  // namespace
