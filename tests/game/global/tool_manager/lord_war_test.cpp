#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/Treasure/treasure.h"
#include "data/battle/force.h"
#include "data/battle/spell.h"
#include "data/enemy_hero/EnemyHero.h"
#include "data/run_fixture.h"
#include "global/ItemManager/ItemManager.h"
#include "global/tool_manager/tool_manager.h"

namespace {

class LordWarTest : public RunFixture {
  protected:
    std::shared_ptr<ToolManager> tools() { return ToolManager::instance(); }
    std::shared_ptr<ItemManager> items() { return ItemManager::instance(); }

    template <class T>
    static bool distinct(const std::vector<T>& v) {
        return std::set<T>(v.begin(), v.end()).size() == v.size();
    }
    int cost_of(const std::string& id) {
        auto unit = items()->battle_entity_all_dic.get(id);
        return unit ? unit->costs : -1;
    }
    // Draws lords until one of each kind came: made from a template (its
    // first unit is `marker`) and made from nothing.
    void draw_both_kinds(const std::string& marker, std::shared_ptr<EnemyHero>& from_template,
                         std::shared_ptr<EnemyHero>& from_nothing) {
        for (int i = 0; i < 200 && !(from_template && from_nothing); ++i) {
            auto lord = tools()->make_enemy_hero(1, 1, 0);
            bool templ =
                !marker.empty() ? lord->force_arr.front() == marker : lord->spell_arr.front() != "SP1023";
            (templ ? from_template : from_nothing) = lord;
        }
        ASSERT_NE(from_template, nullptr);
        ASSERT_NE(from_nothing, nullptr);
    }
};

}  // namespace

TEST(LordWarCalendar, TurnsUntilTheWarAndWhetherOneIsDue) {
    struct Case {
        int bount, completed, until;
        bool calendar, due;
    };
    const Case cases[] = {
        {1, 0, 13, false, false},  {13, 0, 1, false, false}, {14, 0, 0, true, true},
        {14, 14, 7, true, false},  {15, 0, 6, false, false}, {15, 14, 6, false, false},
        {20, 14, 1, false, false}, {21, 14, 0, true, true},  {21, 21, 7, true, false},
        {28, 21, 0, true, true},   {35, 0, 0, true, true},   {36, 35, 6, false, false},
        {7, 0, 7, false, false},   {0, 0, 14, false, false}, {700, 0, 0, true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToolManager::get_rounds_until_lord_war(c.bount, c.completed), c.until)
            << c.bount << "/" << c.completed;
        EXPECT_EQ(ToolManager::is_lord_war_calendar_round(c.bount), c.calendar) << c.bount;
        EXPECT_EQ(ToolManager::is_lord_war_round(c.bount, c.completed), c.due)
            << c.bount << "/" << c.completed;
    }
    EXPECT_EQ(ToolManager::get_rounds_until_lord_war(14), 0);
    EXPECT_TRUE(ToolManager::is_lord_war_round(14));
}

// Level, treasure count and hp by the turn, map level and difficulty the lord
// is made at; over many draws the level covers its whole range.
TEST_F(LordWarTest, EnemyLordNumbersByTurnMapLevelAndDifficulty) {
    struct Case {
        int bount, map_level, difficulty;
        int lo, hi;  // level range after the map and difficulty terms
        int treasures, hp;
    };
    const Case cases[] = {
        {1, 1, 0, 1, 2, 1, 500},       {14, 1, 0, 1, 2, 1, 500},  {15, 1, 2, 1, 2, 1, 550},
        {22, 1, 0, 1, 3, 1, 550},      {29, 2, 0, 2, 4, 1, 600},  {57, 1, 0, 2, 4, 1, 700},
        {71, 1, 0, 2, 4, 2, 750},      {140, 1, 0, 3, 5, 2, 950}, {1, 1, 3, 2, 3, 1, 500},
        {1, 4, 0, 3, 5, 1, 500},       {1, 4, 3, 4, 6, 1, 500},   {140, 4, 3, 7, 9, 2, 950},
        {700, 4, 3, 10, 10, 10, 2950}, {1, 1, -1, 1, 2, 1, 500},
    };
    for (const auto& c : cases) {
        std::set<int> levels;
        for (int i = 0; i < 60; ++i) {
            auto lord = tools()->make_enemy_hero(c.bount, c.map_level, c.difficulty);
            levels.insert(lord->force_level);
            EXPECT_EQ(lord->treasure_level, lord->force_level);
            EXPECT_EQ(static_cast<int>(lord->treasure_arr.size()), c.treasures) << c.bount;
            EXPECT_EQ(lord->hp, c.hp) << c.bount;
            EXPECT_EQ(lord->force_arr.size(), 7u);
            EXPECT_EQ(lord->spell_arr.size(), 3u);
            EXPECT_TRUE(distinct(lord->treasure_arr));
            for (int t : lord->treasure_arr) EXPECT_TRUE(items()->treasure_fight_dic.contains(t)) << t;
            for (auto& s : lord->spell_arr) EXPECT_TRUE(items()->spell_objective_0_dic.contains(s)) << s;
        }
        EXPECT_EQ(*levels.begin(), c.lo) << c.bount << " " << c.map_level << " " << c.difficulty;
        EXPECT_EQ(*levels.rbegin(), c.hi) << c.bount << " " << c.map_level << " " << c.difficulty;
    }
}

// Weeks 1-3 on map level 1: a drawn 0 becomes 1, so level 1 comes about
// twice as often as level 2.
TEST_F(LordWarTest, EarlyLordsAreLevelOneTwiceAsOftenAsLevelTwo) {
    int ones = 0;
    const int n = 3000;
    for (int i = 0; i < n; ++i) ones += tools()->make_enemy_hero(8, 1, 1)->force_level == 1;
    EXPECT_NEAR(static_cast<double>(ones) / n, 2.0 / 3.0, 0.04);
}

// The run's lord is made from the run's numbers and replaced; completing a
// war draws the next one before its notification goes out.
TEST_F(LordWarTest, CreateEnemyHeroReplacesTheRunsLordAndCompletingAWarDrawsTheNext) {
    Game::instance()->game_main_data.reset();
    tools()->create_enemy_hero();  // no run: nothing
    Game::instance()->game_main_data = run;

    run->set_bount(57);
    run->map_level = 2;
    tools()->create_enemy_hero();
    auto first = run->enemy_hero;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->hp, 700);
    EXPECT_GE(first->force_level, 3);

    run->set_bount(21);
    std::shared_ptr<EnemyHero> seen;
    auto conn = run->lord_war_state_changed.connect([&] { seen = run->enemy_hero; });
    run->complete_lord_war_for_current_round();
    conn.disconnect();
    EXPECT_EQ(run->lord_war_completed_bount, 21);
    ASSERT_NE(seen, nullptr);
    EXPECT_NE(seen, first);
    EXPECT_EQ(seen->hp, 550);
    EXPECT_FALSE(ToolManager::is_lord_war_round(run->get_bount(), run->lord_war_completed_bount));
}

// A template's units and spells are kept and its treasures dropped, the
// template itself untouched; a lord made from nothing holds "SP1023".
TEST_F(LordWarTest, TemplateLordKeepsItsListsAndOneFromNothingHoldsItsOwnSpell) {
    auto templ = std::make_shared<EnemyHero>();
    templ->force_arr = {"O1002", "O1003"};
    templ->spell_arr = {"SP1019"};
    templ->treasure_arr = {200002};
    items()->enemy_hero_arr = {templ};

    std::shared_ptr<EnemyHero> a, b;
    draw_both_kinds("O1002", a, b);

    EXPECT_NE(a, templ);
    EXPECT_EQ(templ->force_arr, (std::vector<std::string>{"O1002", "O1003"}));
    EXPECT_EQ(templ->spell_arr, (std::vector<std::string>{"SP1019"}));
    EXPECT_EQ(templ->treasure_arr, (std::vector<int>{200002}));
    EXPECT_EQ(templ->hp, 0);
    EXPECT_EQ(a->force_arr.size(), 7u);
    EXPECT_EQ(a->force_arr[1], "O1003");
    EXPECT_TRUE(distinct(a->force_arr));
    EXPECT_EQ(a->spell_arr.size(), 3u);
    EXPECT_EQ(a->spell_arr[0], "SP1019");
    EXPECT_TRUE(distinct(a->spell_arr));
    ASSERT_EQ(a->treasure_arr.size(), 1u);
    EXPECT_NE(a->treasure_arr[0], 200002);

    EXPECT_EQ(b->spell_arr.size(), 3u);
    EXPECT_EQ(b->spell_arr[0], "SP1023");
    EXPECT_TRUE(distinct(b->spell_arr));
    EXPECT_EQ(b->force_arr.size(), 7u);
    EXPECT_TRUE(distinct(b->force_arr));
    EXPECT_EQ(cost_of(b->force_arr[0]), 2);
    EXPECT_EQ(cost_of(b->force_arr[1]), 3);
    EXPECT_EQ(cost_of(b->force_arr[2]), 5);
    EXPECT_EQ(cost_of(b->force_arr[3]), 7);
}

TEST_F(LordWarTest, EmptyTemplateStartsWithUnitsOfCostTwoThreeFiveAndSeven) {
    items()->enemy_hero_arr = {std::make_shared<EnemyHero>()};
    // Out of the pool, "SP1023" marks the lords made from nothing.
    items()->spell_objective_0_dic.erase("SP1023");
    std::shared_ptr<EnemyHero> a, b;
    draw_both_kinds("", a, b);
    ASSERT_EQ(a->force_arr.size(), 7u);
    EXPECT_EQ(cost_of(a->force_arr[0]), 2);
    EXPECT_EQ(cost_of(a->force_arr[1]), 3);
    EXPECT_EQ(cost_of(a->force_arr[2]), 5);
    EXPECT_EQ(cost_of(a->force_arr[3]), 7);
    EXPECT_TRUE(distinct(a->force_arr));
    EXPECT_EQ(a->spell_arr.size(), 3u);
    EXPECT_TRUE(distinct(a->spell_arr));
}

// Every distinct draw takes from what is left, so a pool smaller than asked
// gives all it has instead of drawing for ever.
TEST_F(LordWarTest, SmallPoolsGiveWhatTheyHave) {
    auto im = items();
    im->enemy_hero_arr.clear();
    auto keep_units = [&](std::vector<std::string> ids) {
        fb::OrderedMap<std::string, std::shared_ptr<Force>> kept;
        for (auto& id : ids) kept.set(id, im->battle_entity_all_dic.get(id));
        im->battle_entity_all_dic = kept;
    };
    keep_units({"B1001", "B1002", "B1003"});
    auto spell = im->spell_objective_0_dic.get("SP1023");
    im->spell_objective_0_dic = {{"SP1023", spell}};

    for (int i = 0; i < 20; ++i) {
        auto lord = tools()->make_enemy_hero(1, 1, 0);
        // The four by cost, then whichever of the three are not among them.
        EXPECT_GE(lord->force_arr.size(), 4u);
        EXPECT_LE(lord->force_arr.size(), 7u);
        for (auto& id : std::vector<std::string>{"B1001", "B1002", "B1003"})
            EXPECT_EQ(std::count(lord->force_arr.begin(), lord->force_arr.end(), id), 1) << id;
        EXPECT_EQ(lord->spell_arr, (std::vector<std::string>{"SP1023"}));
    }

    // Week 131 on asks for 14 treasures of the 13 fight treasures.
    auto late = tools()->make_enemy_hero(911, 1, 0);
    EXPECT_EQ(late->treasure_arr.size(), im->treasure_fight_dic.size());
    EXPECT_TRUE(distinct(late->treasure_arr));
    EXPECT_EQ(tools()->make_enemy_hero(910, 1, 0)->treasure_arr.size(), 13u);

    // Nothing at all in the catalogue: a lord of numbers alone.
    im->battle_entity_all_dic.clear();
    im->battle_entity_by_costs_dic.clear();
    im->spell_objective_0_dic.clear();
    im->treasure_fight_dic.clear();
    auto bare = tools()->make_enemy_hero(1, 1, 0);
    EXPECT_TRUE(bare->force_arr.empty());
    EXPECT_EQ(bare->spell_arr, (std::vector<std::string>{"SP1023"}));
    EXPECT_TRUE(bare->treasure_arr.empty());
    EXPECT_EQ(bare->hp, 500);
    EXPECT_GE(bare->force_level, 1);
}
