/*
 * Checks the general helpers of ToolManager: number texts, constant tables, its own dice, and the
 * sorting and searching of heroes. The hero queries work on play_map_point of the run in the Game
 * singleton, which maps a coordinate to the heroes standing there and sets one coordinate aside
 * for the barracks. Tests fill that table by hand and compare the ids that come back, as ids also
 * settle the order of equal levels.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/hero.h"
#include "data/game_main_data/role.h"
#include "game_fixture.h"
#include "global/game/game.h"
#include "global/tool_manager/tool_manager.h"

namespace {

// A status of 0 is alive and 1 is dead. Dead heroes stay in the lists, so the queries have to
// filter them.
std::shared_ptr<Hero> hero(const std::string& id, int level, bool alive = true) {
    auto h = std::make_shared<Hero>();
    h->id = id;
    h->level = level;
    h->status = alive ? 0 : 1;
    return h;
}

// A role gets no level here; it is matched to a hero in the run by having the same id.
std::shared_ptr<Role> role(const std::string& id) {
    auto r = std::make_shared<Role>();
    r->id = id;
    return r;
}

// A null hero becomes "-", so its place in a sorted list can be compared too.
std::vector<std::string> ids(const std::vector<std::shared_ptr<Hero>>& heroes) {
    std::vector<std::string> out;
    for (auto& h : heroes) out.push_back(h ? h->id : "-");
    return out;
}

class ToolManagerFrame : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        tm = ToolManager::instance();
        run = std::make_shared<GameMainData>();
        Game::instance()->game_main_data = run;
    }
    std::shared_ptr<ToolManager> tm;
    std::shared_ptr<GameMainData> run;
};

}  // namespace

// Up to 10000 the number is rounded to a whole one, so 999.6 reads 1000. Above that it is divided
// by 10^4 and shown with two decimals and 万, and above 10^8 it is divided by 10^8 and shown with
// 亿. A number equal to a limit keeps the smaller unit: exactly 10^8 still reads 10000.00万.
TEST(ToolManagerNumbers, NumToString) {
    struct Case {
        double num;
        const char* text;
    };
    for (auto c : std::vector<Case>{{0, "0"},
                                    {999.6, "1000"},
                                    {12.4, "12"},
                                    {10000, "10000"},
                                    {10000.5, "1.00万"},
                                    {123456, "12.35万"},
                                    {100000000, "10000.00万"},
                                    {250000000, "2.50亿"},
                                    {-5, "-5"}}) {
        EXPECT_EQ(ToolManager::numToString(c.num), c.text) << c.num;
    }
}

TEST_F(ToolManagerFrame, ConstantsAndRings) {
    EXPECT_EQ(ToolManager::TERRITORY_COORD, fb::Vector2i(0, 11));
    EXPECT_EQ(tm->index_order[0], (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(tm->enemy_index_order[2], (std::vector<int>{7, 8, 9}));
    EXPECT_EQ(tm->battle_exp_arr[9], 1230);
    // Ten entries, so 9 is the last valid index.
    EXPECT_EQ(tm->treasure_exp_arr.size() - 1, 9u);
    ASSERT_EQ(tm->level_one_coordinate.size(), 8u);
    EXPECT_EQ(tm->level_one_coordinate.front(), fb::Vector2i(0, 9));
    EXPECT_EQ(tm->level_two_coordinate.size(), 72u);
    EXPECT_EQ(tm->level_two_coordinate.front(), fb::Vector2i(0, 3));
}

TEST_F(ToolManagerFrame, OwnRollsStayInRangeAndLeaveTheGlobalGeneratorAlone) {
    // This generator gets the same seed as the global one and is left alone during the rolls. Had
    // the 4000 rolls drawn from the global one, the two would no longer agree in the comparison at
    // the end.
    fb::Random probe(12345);
    fb::random().seed(12345);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int a = tm->get_random_one_best();
        int b = tm->get_random_one_thousand();
        ASSERT_GE(a, 1);
        ASSERT_LE(a, 100);
        ASSERT_GE(b, 1);
        ASSERT_LE(b, 1000);
        seen.insert(a);
    }
    // With even rolls a given value is missing from 2000 tries only about twice in 10^9, so it is
    // fair to ask for all 100.
    EXPECT_EQ(seen.size(), 100u);
    EXPECT_EQ(fb::random().range(0, 1 << 30), probe.range(0, 1 << 30));
}

TEST_F(ToolManagerFrame, HeroSortsBreakTiesById) {
    // Three heroes share level 3, so the smaller id goes first among them; 100003 leads with level
    // 4 and the null goes last.
    auto a = hero("100002", 3), b = hero("100001", 3), c = hero("100003", 4), d = hero("100010", 3);
    std::vector<std::shared_ptr<Hero>> given{a, nullptr, b, c, d};
    EXPECT_EQ(ids(ToolManager::sort_heroes_by_level_desc(given)),
              (std::vector<std::string>{"100003", "100001", "100002", "100010", "-"}));
    EXPECT_EQ(given[0], a);  // the list given is not changed
}

TEST_F(ToolManagerFrame, HeroQueriesOverTheRun) {
    // The dead 100005 has the highest level of all, so a query that did not filter the dead would
    // put it first.
    run->play_map_point.set(ToolManager::BARRACKS_COORD, {hero("100004", 2), hero("100005", 9, false)});
    run->play_map_point.set({3, 4}, {hero("100002", 3, false), hero("100001", 1)});
    run->play_map_point.set({0, 11}, {hero("100003", 5)});

    EXPECT_EQ(ids(tm->get_all_alive_heroes_sorted()),
              (std::vector<std::string>{"100003", "100004", "100001"}));
    EXPECT_EQ(ids(tm->get_alive_heroes_at_sorted({3, 4})), (std::vector<std::string>{"100001"}));
    EXPECT_TRUE(tm->get_alive_heroes_at_sorted({7, 7}).empty());
    // 100004 is in the barracks and 100002 is dead, so neither can be the answer in spite of their
    // higher levels.
    EXPECT_EQ(tm->get_first_deployed_hero()->id, "100001");
    EXPECT_TRUE(tm->has_alive_heroes_in_barracks());
    EXPECT_FALSE(tm->check_game_over());
    EXPECT_TRUE(ToolManager::is_hero_map_coordinate({0, 0}));
    EXPECT_FALSE(ToolManager::is_hero_map_coordinate(ToolManager::BARRACKS_COORD));

    // Roles sort by their hero's level, dead heroes included; no hero counts as -1.
    auto sorted = tm->sort_roles_by_hero_level_desc(
        {role("100009"), role("100001"), role("100005"), role("100008"), role("100004")});
    std::vector<std::string> role_ids;
    for (auto& r : sorted) role_ids.push_back(r->id);
    // The levels behind this order are 9, 2, 1 and twice -1, where the smaller id goes first.
    EXPECT_EQ(role_ids, (std::vector<std::string>{"100005", "100004", "100001", "100008", "100009"}));
}

TEST_F(ToolManagerFrame, GameOverAndTheBarracks) {
    EXPECT_TRUE(tm->check_game_over());  // empty table
    EXPECT_FALSE(tm->has_alive_heroes_in_barracks());

    // Dead heroes alone, on the map or in the barracks, do not keep the game going.
    run->play_map_point.set({2, 2}, {hero("100001", 1, false)});
    run->play_map_point.set(ToolManager::BARRACKS_COORD, {hero("100002", 1, false)});
    EXPECT_TRUE(tm->check_game_over());

    // One living hero in the barracks is enough to go on, even though no living hero is deployed.
    run->play_map_point.at(ToolManager::BARRACKS_COORD).push_back(hero("100003", 1));
    EXPECT_FALSE(tm->check_game_over());
    EXPECT_EQ(tm->get_first_deployed_hero(), nullptr);

    // Without a run the queries have to give empty lists instead of reading through a null
    // pointer.
    Game::instance()->game_main_data = nullptr;
    EXPECT_TRUE(tm->get_all_alive_heroes_sorted().empty());
    EXPECT_TRUE(tm->get_alive_heroes_at_sorted(ToolManager::BARRACKS_COORD).empty());
}
