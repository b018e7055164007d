/*
 * Checks how ToolManager turns rewards, costs and named bonuses into changes of the current run.
 * Each test starts from a blank run installed in Game, lets ToolManager change it and reads the
 * resources, item counts and heroes back through the same object. Rewards are converted to an
 * amount by kind, costs are paid in full or not at all, and bonuses are amount times rate, cut to
 * a whole number and kept within a limit. Setting Game's run to null covers the calls made outside
 * a run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/hero.h"
#include "data/game_main_data/reward.h"
#include "game_fixture.h"
#include "global/game/game.h"
#include "global/tool_manager/tool_manager.h"

namespace {

// run and Game's pointer share one object, so what ToolManager changes is visible through run
// without fetching it again.
class Rewards : public GameFixture {
  protected:
    void SetUp() override {
        // Must come first: the blank run is installed afterwards, so whatever the base set-up
        // leaves in Game cannot take its place.
        GameFixture::SetUp();
        tm = ToolManager::instance();
        run = std::make_shared<GameMainData>();
        Game::instance()->game_main_data = run;
    }
    // The hero starts hurt, 80 of 100 life, so a change of life can be told apart from a change of
    // the maximum. Status 0 means alive and 1 dead. The list for the cell is created on first use,
    // so two heroes given the same cell share it.
    std::shared_ptr<Hero> add_hero(fb::Vector2i at, bool alive) {
        auto h = std::make_shared<Hero>();
        h->max_hp = 100;
        h->set_hp(80);
        h->max_mp = 50;
        h->set_mp(50);
        h->status = alive ? 0 : 1;
        run->play_map_point[at].push_back(h);
        return h;
    }
    std::shared_ptr<ToolManager> tm;
    std::shared_ptr<GameMainData> run;
};

}  // namespace

TEST_F(Rewards, GrantAmountsAndResources) {
    struct Case {
        int no, num, amount;
    };
    // Kinds 1 to 3 pay the number itself. The results for kind 4 fit whole fifths, 14 / 5 = 2 and
    // 4 / 5 = 0, and those for kind 5 whole fifteenths, 30 / 15 = 2 and 14 / 15 = 0. Kind 6 pays 1
    // even for 999999, and kinds 0 and 7 pay nothing.
    for (auto c : std::vector<Case>{{1, 30, 30},
                                    {2, 7, 7},
                                    {3, 0, 0},
                                    {4, 14, 2},
                                    {4, 4, 0},
                                    {5, 14, 0},
                                    {5, 30, 2},
                                    {6, 999999, 1},
                                    {0, 10, 0},
                                    {7, 10, 0}}) {
        EXPECT_EQ(tm->get_reward_grant_amount(std::make_shared<Reward>(c.no, c.num)), c.amount)
            << c.no << " " << c.num;
    }
    EXPECT_EQ(tm->get_reward_grant_amount(nullptr), 0);

    int food_notes = 0;
    run->update_food.connect([&] { ++food_notes; });
    // The two rewards of kind 5 give 0 and 3, hence 3 in total. The unknown kind 9 and the null
    // entry are passed over and do not stop the rest of the list.
    tm->obtain_reward({std::make_shared<Reward>(1, 30), std::make_shared<Reward>(2, 5),
                       std::make_shared<Reward>(3, 6), std::make_shared<Reward>(4, 14),
                       std::make_shared<Reward>(5, 14), std::make_shared<Reward>(5, 45),
                       std::make_shared<Reward>(9, 100), nullptr});
    EXPECT_EQ(run->get_food(), 30);
    EXPECT_EQ(run->get_wood(), 5);
    EXPECT_EQ(run->get_stone(), 6);
    EXPECT_EQ(run->get_iron_ore(), 2);
    EXPECT_EQ(run->get_jin(), 3);
    EXPECT_EQ(food_notes, 1);
}

TEST_F(Rewards, ResourceCostIsAllOrNothing) {
    struct Case {
        int wood, stone;
        fb::OrderedMap<std::string, int> cost;
        bool paid;
        int wood_after, stone_after;
    };
    // In the first case the wood would suffice but the stone is one short, so the wood must stay
    // too: every balance is checked before anything is taken. A name that is no resource, as in
    // the fourth case, neither blocks the payment nor costs anything.
    for (auto& c : std::vector<Case>{
             {10, 4, {{"木头", 10}, {"石头", 5}}, false, 10, 4},
             {10, 5, {{"木头", 10}, {"石头", 5}}, true, 0, 0},
             {10, 5, {}, true, 10, 5},
             {10, 5, {{"魔力", 1000}}, true, 10, 5},
             {10, 5, {{"石头", 6}, {"木头", 1}}, false, 10, 5},
         }) {
        run->set_wood(c.wood);
        run->set_stone(c.stone);
        EXPECT_EQ(tm->resource_cost(c.cost), c.paid);
        EXPECT_EQ(run->get_wood(), c.wood_after);
        EXPECT_EQ(run->get_stone(), c.stone_after);
    }
    run->set_jin(3);
    run->set_iron_ore(2);
    run->set_iron_ingot(1);
    run->set_food(9);
    // Each price equals the whole balance, so an exact match is enough to pay.
    EXPECT_TRUE(tm->resource_cost({{"金矿", 3}, {"铁矿", 2}, {"铁锭", 1}, {"食物", 9}}));
    EXPECT_EQ(run->get_jin() + run->get_iron_ore() + run->get_iron_ingot() + run->get_food(), 0);

    Game::instance()->game_main_data = nullptr;
    // An empty cost was paid above, so this refusal comes from the missing run alone.
    EXPECT_FALSE(tm->resource_cost({}));
}

TEST_F(Rewards, HeroBonusesReachEveryLivingHero) {
    auto barracks = add_hero(ToolManager::BARRACKS_COORD, true);
    auto mapped = add_hero({4, 4}, true);
    // Shares a cell with a living hero, so the dead one has to be left out by its own status and
    // not by its place.
    auto dead = add_hero({4, 4}, false);
    int hp_notes = 0;
    barracks->update_hp.connect([&] { ++hp_notes; });

    // Life and maximum both rise by 50: 80 of 100 becomes 130 of 150, announced by a single
    // signal.
    tm->buffUpdate({{"英雄生命", 50}});
    for (auto& h : {barracks, mapped}) {
        EXPECT_EQ(h->get_hp(), 130);
        EXPECT_EQ(h->max_hp, 150);
    }
    EXPECT_EQ(dead->get_hp(), 80);
    EXPECT_EQ(dead->max_hp, 100);
    EXPECT_EQ(hp_notes, 1);

    // A rate of -1 takes a bonus back: 50 - 40 leaves 10 for both the mana and its maximum.
    tm->buffUpdate({{"英雄魔力", 40}}, -1);
    EXPECT_EQ(mapped->get_mp(), 10);
    EXPECT_EQ(mapped->max_mp, 10);
    EXPECT_EQ(dead->get_mp(), 50);
}

TEST_F(Rewards, ItemBonusesAndRandomResources) {
    tm->buffUpdate({{"英雄复活道具", 1},
                    {"英雄召唤道具", 2},
                    {"治疗药水", 3},
                    {"魔法药水", 4},
                    {"万能宝物模组", 5},
                    {"金币", 100}});
    EXPECT_EQ(run->hero_resurrection_num, 1);
    EXPECT_EQ(run->hero_summon_num, 2);
    EXPECT_EQ(run->treatment_potion_num, 3);
    EXPECT_EQ(run->magic_potion_num, 4);
    EXPECT_EQ(run->universal_treasure_module_num, 5);
    // 2.9 x 2 = 5.8 gives 5, and 3 + 5 = 8. Cutting the amount before multiplying would give only
    // 4 and end at 7.
    tm->buffUpdate({{"治疗药水", 2.9}}, 2);  // the whole part of amount x rate
    EXPECT_EQ(run->treatment_potion_num, 8);

    // The resource is picked at random, so the draw is repeated to reach the different kinds.
    for (int i = 0; i < 40; ++i) {
        auto before = std::vector<int>{run->get_food(), run->get_wood(), run->get_stone(),
                                       run->get_iron_ore(), run->get_jin()};
        tm->buffUpdate({{"随机资源", 30}});
        auto after = std::vector<int>{run->get_food(), run->get_wood(), run->get_stone(), run->get_iron_ore(),
                                      run->get_jin()};
        int changed = 0;
        // In the order of the lists above: the first three get the full 30, iron ore 30 / 5 = 6
        // and gold ore 30 / 15 = 2.
        const int expected[] = {30, 30, 30, 6, 2};
        for (int k = 0; k < 5; ++k) {
            if (after[k] != before[k]) {
                ++changed;
                EXPECT_EQ(after[k] - before[k], expected[k]) << k;
            }
        }
        EXPECT_EQ(changed, 1);
    }
}

TEST_F(Rewards, OutsideAmountsAreRefusedOrClamped) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    auto h = add_hero({1, 1}, true);
    // An amount that is negative or not finite is refused outright: the hero keeps 80 life and
    // does not drop to 0.
    tm->buffUpdate({{"治疗药水", nan}, {"魔法药水", inf}, {"英雄复活道具", -5}, {"英雄生命", -1000}});
    EXPECT_EQ(run->treatment_potion_num, 0);
    EXPECT_EQ(run->magic_potion_num, 0);
    EXPECT_EQ(run->hero_resurrection_num, 0);
    EXPECT_EQ(h->get_hp(), 80);

    tm->buffUpdate({{"万能宝物模组", 1e300}});
    EXPECT_EQ(run->universal_treasure_module_num, static_cast<int>(ToolManager::NAMED_BONUS_LIMIT));
    // The limit applies to the product, so even this rate adds just one more limit to the count.
    tm->buffUpdate({{"万能宝物模组", 1e300}}, 1 << 30);
    EXPECT_EQ(run->universal_treasure_module_num, 2 * static_cast<int>(ToolManager::NAMED_BONUS_LIMIT));

    // A field near the top of its range stops there instead of wrapping.
    run->magic_potion_num = std::numeric_limits<int>::max() - 1;
    tm->buffUpdate({{"魔法药水", 100}});
    EXPECT_EQ(run->magic_potion_num, std::numeric_limits<int>::max());

    struct Case {
        double amount;
        int rate;
        std::optional<int> total;
    };
    // An empty result means refused, which differs from a valid total of 0. The amount may not be
    // negative, not even -0.5, but the rate may: 40 x -1 = -40. The limit holds in both
    // directions, so 1e300 x -1 stops at -1000000.
    for (auto c : std::vector<Case>{{50, 1, 50},
                                    {40, -1, -40},
                                    {2.9, 1, 2},
                                    {0, 1, 0},
                                    {-0.5, 1, std::nullopt},
                                    {nan, 1, std::nullopt},
                                    {-inf, -1, std::nullopt},
                                    {1e300, -1, -1000000}}) {
        EXPECT_EQ(ToolManager::named_bonus_total(c.amount, c.rate), c.total) << c.amount << " x " << c.rate;
    }

    Game::instance()->game_main_data = nullptr;
    tm->buffUpdate({{"治疗药水", 1}});  // no run: nothing happens
}
