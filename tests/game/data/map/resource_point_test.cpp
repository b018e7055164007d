/*
 * Clicks resource points with a hero and checks what the run gains, what energy it pays and when
 * the point asks to leave. A click with enough energy moves one portion into the run's stock and
 * raises collecting_num; once that reaches count, the point emits del_map. Full sequences run
 * through collect_all, which refills the energy before each click so that the point's total ends
 * the sequence. Other tests cover used-up points, short energy, the stone's chance of iron ore and
 * the texts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "data/map/food_map.h"
#include "data/map/iron_ore_map.h"
#include "data/map/jin_map.h"
#include "data/map/stone_map.h"
#include "data/map/wood_map.h"
#include "data/run_fixture.h"

namespace {

class ResourcePoint : public RunFixture {
  protected:
    // Clicks until the point asks to leave (at most 20 clicks); returns the
    // gain of every click and the energy spent.
    struct Outcome {
        std::vector<int> gains;
        // Overwritten on each click, so at the end it holds the cost of the last click, not a sum.
        int energy = 0;
        int removals = 0;
    };
    Outcome collect_all(const std::shared_ptr<ResourcePointMap>& point, const std::function<int()>& stock) {
        Outcome out;
        point->del_map.connect([&](std::shared_ptr<MapEntity> e) {
            EXPECT_EQ(e, point);
            ++out.removals;
        });
        // Stops at the first del_map. The cap of 20 ends the loop for a point that fails to ask;
        // the longest sequence in the table takes 8 clicks.
        for (int i = 0; i < 20 && out.removals == 0; ++i) {
            run->set_ep(1000);
            int before = stock();
            point->chick(make_hero("a"));
            out.gains.push_back(stock() - before);
            out.energy = 1000 - run->get_ep();
        }
        return out;
    }
};

TEST_F(ResourcePoint, CollectionSequencesLastClickPaysTheRemainder) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<ResourcePointMap>()> make;
        int level;
        int total;
        std::vector<int> gains;
        int energy_per_click;
        std::function<int(GameMainData&)> stock;
    };
    // The last gain is what the full portions leave over: wood 5 x 18 = 90 leaves 15 of 105, iron
    // ore 4 x 8 = 32 leaves 6 of 38, gold 7 x 5 = 35 leaves 3 of 38 and stone 6 x 21 = 126 leaves
    // 9 of 135. Food divides evenly, 5 x 15 = 75, and gets no extra click.
    const Case cases[] = {
        {"food L1",
         [] { return std::make_shared<FoodMap>(); },
         1,
         75,
         {15, 15, 15, 15, 15},
         10,
         [](GameMainData& r) { return r.get_food(); }},
        {"wood L2",
         [] { return std::make_shared<WoodMap>(); },
         2,
         105,
         {18, 18, 18, 18, 18, 15},
         10,
         [](GameMainData& r) { return r.get_wood(); }},
        {"iron ore L1",
         [] { return std::make_shared<IronOreMap>(); },
         1,
         38,
         {8, 8, 8, 8, 6},
         20,
         [](GameMainData& r) { return r.get_iron_ore(); }},
        {"gold L2",
         [] { return std::make_shared<JinMap>(); },
         2,
         38,
         {5, 5, 5, 5, 5, 5, 5, 3},
         50,
         [](GameMainData& r) { return r.get_jin(); }},
        // Stone portions sometimes come out as iron ore: count both.
        {"stone L3",
         [] { return std::make_shared<StoneMap>(); },
         3,
         135,
         {21, 21, 21, 21, 21, 21, 9},
         10,
         [](GameMainData& r) { return r.get_stone() + r.get_iron_ore(); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto point = c.make();
        point->update_level(c.level);
        EXPECT_EQ(point->count, c.total);
        EXPECT_EQ(point->collecting_num, 0);
        auto out = collect_all(point, [&] { return c.stock(*run); });
        EXPECT_EQ(out.gains, c.gains);
        EXPECT_EQ(out.removals, 1);
        EXPECT_EQ(point->collecting_num, c.total);
        EXPECT_EQ(out.energy, c.energy_per_click);
    }
}

TEST_F(ResourcePoint, AUsedUpPointCostsNothingAndOnlyAsksToLeave) {
    auto food = std::make_shared<FoodMap>();
    food->update_level(1);
    // Nothing is left to collect, so the energy stays at the 150 the run starts with, while
    // del_map fires on both clicks.
    food->collecting_num = food->count;
    int removals = 0;
    food->del_map.connect([&](std::shared_ptr<MapEntity>) { ++removals; });
    food->chick(make_hero("a"));
    food->chick(make_hero("a"));
    EXPECT_EQ(removals, 2);
    EXPECT_EQ(run->get_ep(), 150);
    EXPECT_EQ(run->get_food(), 0);
}

TEST_F(ResourcePoint, TooLittleEnergyCollectsNothing) {
    struct Case {
        std::shared_ptr<ResourcePointMap> point;
        int ep;
    };
    // Each energy value is one below the price of a click: 10, 20 and 50.
    const Case cases[] = {{std::make_shared<FoodMap>(), 9},
                          {std::make_shared<IronOreMap>(), 19},
                          {std::make_shared<JinMap>(), 49}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.point->class_name());
        // The fixture's list lives through the whole loop; without this the second case would see
        // two messages.
        toasts.clear();
        c.point->update_level(1);
        run->set_ep(c.ep);
        int removals = 0;
        c.point->del_map.connect([&](std::shared_ptr<MapEntity>) { ++removals; });
        c.point->chick(make_hero("a"));
        EXPECT_EQ(run->get_ep(), c.ep);
        EXPECT_EQ(c.point->collecting_num, 0);
        EXPECT_EQ(run->get_food() + run->get_iron_ore() + run->get_jin(), 0);
        EXPECT_EQ(toasts, std::vector<std::string>{"体力不足"});
        EXPECT_EQ(removals, 0);
    }
}

TEST_F(ResourcePoint, GoldMineShowsItsLevelInGreenOnceClicked) {
    JinMap gold;
    gold.update_level(1);
    EXPECT_EQ(gold.address_color, fb::Color(0, 0, 0, 1));
    // With no energy nothing can be collected, so this shows that the colour changes on the click
    // itself, not on a successful collection.
    run->set_ep(0);
    gold.chick(make_hero("a"));
    EXPECT_EQ(gold.address_color, MapEntity::COLOR_GREEN);
}

TEST_F(ResourcePoint, StoneGivesIronOreAboutAsOftenAsItsTextSays) {
    StoneMap stone;
    stone.update_level(1);
    // Far more than 4000 clicks of 15 can take, which is 60000, so the point does not run out
    // halfway.
    stone.count = 1 << 30;
    int iron = 0;
    const int clicks = 4000;
    for (int i = 0; i < clicks; ++i) {
        run->set_ep(10);
        int before = run->get_iron_ore();
        stone.chick(make_hero("a"));
        iron += run->get_iron_ore() != before;
    }
    // At a chance of 10% over 4000 clicks the standard deviation is about 0.005, so the tolerance
    // of 0.02 is some four deviations wide and a failure by bad luck is rare.
    EXPECT_NEAR(iron / double(clicks), StoneMap::IRON_ORE_CHANCE / 100.0, 0.02);
    EXPECT_EQ(stone.get_desc(), "消耗10体力采集15石头，有10%概率采集到铁矿，总量1073741824");
}

TEST_F(ResourcePoint, DescriptionsShowThePortionAndTheFullTotal) {
    FoodMap food;
    WoodMap wood;
    IronOreMap iron;
    JinMap gold;
    for (ResourcePointMap* p : std::initializer_list<ResourcePointMap*>{&food, &wood, &iron, &gold}) {
        p->update_level(1);
        // Ten units are already gone, yet the texts must still show the full count, such as 75 for
        // food, and not the 65 left.
        p->collecting_num = 10;
    }
    EXPECT_EQ(food.get_desc(), "消耗10体力采集15食物，总量75");
    EXPECT_EQ(wood.get_desc(), "消耗10体力采集15木头，总量75");
    EXPECT_EQ(iron.get_desc(), "消耗20体力采集8铁，总量38");
    EXPECT_EQ(gold.get_desc(), "消耗50体力采集3金，总量30");
}

}  // namespace
