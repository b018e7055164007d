/*
 * Plays turns on the main screen and checks what a turn does, in which order, and what the save
 * holds afterwards. The tests prepare the run, listen to its update signals or to the pages put on
 * top, then press Next by a click or by calling its handler directly. A lord war turn gets special
 * care, because arriving on one holds the run there until the war is done. The saved turn is read
 * by loading the save into the shared game controller, so that check comes last in its test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "data/Treasure/treasure.h"
#include "data/Treasure/treasure_trigger.h"
#include "data/building/building_collection.h"
#include "data/game_main_data/shop.h"
#include "global/saveGame/save_game_manager.h"
#include "main_page_fixture.h"
#include "page/EnemyHeroFight/enemy_hero_fight_page.h"

namespace ti = fb::test_input;

namespace {

// A treasure with a turn-end hook that notes what the turn had done by then.
class TurnEndProbe : public Treasure {
  public:
    FB_CLASS_NAME(TurnEndProbe)
    TurnEndProbe() {
        id = 299001;
        name = "回合探针";
        trigger_time = {6};
    }
    // Weak: the run holds the probe.
    std::weak_ptr<GameMainData> run;
    std::weak_ptr<Hero> hero;
    std::vector<std::string> seen;
    fb::Task<> bount_end() override {
        auto r = run.lock();
        auto h = hero.lock();
        // Turn number and hp go into one entry, such as "turn 2 hp 60", so a single comparison
        // shows both that the turn had advanced and that healing was over. If the run or the hero
        // is gone, nothing is noted.
        if (r && h) seen.push_back(fb::fmt("turn %s hp %s", r->get_bount(), h->get_hp()));
        co_return;
    }
};

class NextTurnTest : public MainPageTest {
  protected:
    // The turn the run save holds (read back into the controller).
    int saved_bount() {
        // Loading writes into the controller, so afterwards game->game_main_data should not be
        // taken for the fixture's `run`. A failed load and a load without a run both give -1,
        // which no real turn equals.
        if (!SaveGameManager::instance()->load_game()) return -1;
        return game->game_main_data ? game->game_main_data->get_bount() : -1;
    }
    // `opened` keeps pages after they are closed, so pages out of the tree or waiting for deletion
    // are skipped. Pages with `fight` unset, as the LordWar button opens them, count as 0.
    int open_lord_war_pages() const {
        int n = 0;
        for (auto& p : opened)
            if (auto war = std::dynamic_pointer_cast<EnemyHeroFightPage>(p);
                war && war->is_inside_tree() && !war->is_queued_for_deletion())
                n += war->fight ? 1 : 0;
        return n;
    }
};

TEST_F(NextTurnTest, OneTurnInItsOrderThenSaved) {
    open();
    std::vector<std::string> seen;
    // The listeners share one list, which is what makes the order across different signals
    // visible.
    auto note = [&](const char* what) { return [&seen, what] { seen.push_back(what); }; };
    run->update_bount.connect(note("bount"));
    run->update_ep.connect(note("ep"));
    run->update_jin.connect(note("jin"));
    run->update_wood.connect(note("wood"));
    run->update_stone.connect(note("stone"));
    run->update_iron_ore.connect(note("iron_ore"));
    run->update_food.connect(note("food"));
    run->update_iron_ingot.connect(note("iron_ingot"));
    hero->update_hp.connect(note("hp"));
    hero->update_mp.connect(note("mp"));
    auto tower = run->building_collection->magicTwoerBuilding;
    const int magic = tower->store_magic;
    // Starts below the maximum of 150 so that the refill shows. The list is cleared after this, or
    // the note from setting the energy would stand before the turn's own.
    run->set_ep(40);
    seen.clear();

    ASSERT_TRUE(ti::click(page->button("Next")));
    const std::vector<std::string> expected_start{
        "bount", "ep",
        // the buildings: gold, wood, stone, iron mine, farm, furnace
        "jin", "wood", "stone", "iron_ore", "food", "iron_ingot",
        // the technology bonuses
        "wood", "stone", "food", "iron_ore", "iron_ingot", "jin"};
    // Fourteen fixed entries, plus at least two for the hp and mp of the healing. The check also
    // keeps the range taken below within the list.
    ASSERT_GE(seen.size(), expected_start.size() + 2);
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + expected_start.size()), expected_start);
    auto hp_at = std::find(seen.begin(), seen.end(), "hp");
    ASSERT_NE(hp_at, seen.end());
    EXPECT_GE(hp_at - seen.begin(), static_cast<long>(expected_start.size()))
        << "healing comes after production";
    EXPECT_EQ(tower->store_magic, magic + tower->production_at(tower->level()));

    EXPECT_EQ(run->get_bount(), 2);
    EXPECT_EQ(run->get_ep(), 150);
    EXPECT_EQ(page->bount_label()->text(), "2");
    EXPECT_EQ(page->ep_label()->text(), "150/150");
    // The first war is on turn 14, so turn 2 leaves 14 - 2 = 12.
    EXPECT_EQ(page->button("LordWar")->text(), "12回合后\n领主战争");
    EXPECT_EQ(saved_bount(), 2);
}

TEST_F(NextTurnTest, TalentBonusesFollowTheTechnologiesAndTurnEndHooksCloseTheTurn) {
    run->active_talent_ids = {ToolManager::TALENT_FARM_1, ToolManager::TALENT_LABOR_2};
    auto probe = std::make_shared<TurnEndProbe>();
    probe->run = run;
    probe->hero = hero;
    run->treasure_trigger->add_new_treasure(probe);
    open();
    // Half hp leaves room for the whole tenth, so the cap cannot hide part of the healing. Both
    // divisions drop fractions: a maximum of 155 gives 77 + 15 = 92.
    hero->set_hp(hero->max_hp / 2);
    const int healed = hero->max_hp / 2 + hero->max_hp / 10;
    // Stores the amount held when the signal fires, so two successive entries of one resource
    // differ by what was added between them.
    std::vector<std::pair<std::string, long long>> seen;
    run->update_food.connect([&] { seen.emplace_back("food", run->get_food()); });
    run->update_wood.connect([&] { seen.emplace_back("wood", run->get_wood()); });
    run->update_stone.connect([&] { seen.emplace_back("stone", run->get_stone()); });
    const auto* buildings = run->building_collection.get();
    // What a talent adds on top of a building's own production: (base + flat) x factor.
    auto extra = [](const Building& b, int flat, double factor) {
        // The base is taken off because the building has already paid it earlier in the turn. With
        // base 10, flat 5 and factor 2.5 the talent adds floor(37.5) - 10 = 27.
        const int base = b.production_at(b.level());
        return static_cast<long long>(std::floor((base + flat) * factor)) - base;
    };

    ASSERT_TRUE(ti::click(page->button("Next")));
    // the buildings (wood, stone, food), the technologies (wood, stone, food),
    // then the farm talent (food) and the labour talent (wood, stone)
    ASSERT_EQ(seen.size(), 9u);
    const std::vector<std::string> order{"wood", "stone", "food", "wood", "stone",
                                         "food", "food",  "wood", "stone"};
    for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(seen[i].first, order[i]) << i;
    // Entry 5 is the food after the technologies and entry 6 the food after the farm talent. Wood
    // compares entries 3 and 7, and stone 4 and 8, in the same way.
    EXPECT_EQ(seen[6].second - seen[5].second, extra(*buildings->foodBuilding, 5, 2.0));
    EXPECT_EQ(seen[7].second - seen[3].second, extra(*buildings->woodBuilding, 5, 2.5));
    EXPECT_EQ(seen[8].second - seen[4].second, extra(*buildings->stoneBuilding, 5, 2.5));
    EXPECT_GT(seen[6].second, seen[5].second);

    // the turn-end hook runs once, after the new turn has begun and the heroes healed
    EXPECT_EQ(probe->seen, (std::vector<std::string>{fb::fmt("turn 2 hp %s", healed)}));
    page->_on_next_button_pressed();
    EXPECT_EQ(probe->seen.size(), 2u);
}

TEST_F(NextTurnTest, EnergyIsRefilledToTheMaximumOnly) {
    open();
    // 40 and 0 must rise to 150 and 150 must stay, so a turn that added energy instead of
    // refilling it would fail.
    for (int ep : {40, 150, 0}) {
        run->set_ep(ep);
        page->_on_next_button_pressed();
        EXPECT_EQ(run->get_ep(), 150) << ep;
    }
}

TEST_F(NextTurnTest, HeroesHealATenthOfTheirMaximumWhereverTheyStand) {
    struct Case {
        int max_hp, hp, max_mp, mp;
        fb::Vector2i where;
        bool alive;
        int hp_after, mp_after;
    };
    // In the first row 155 / 10 gives 15 and 35 / 10 gives 3, so hp goes from 1 to 16 and mp from
    // 0 to 3. In the third, 150 + 15 and 34 + 3 pass the maximum and stop at 155 and 35. The dead
    // hero has 10 of 100 hp, so its unchanged value cannot come from the cap.
    const std::vector<Case> cases{
        {155, 1, 35, 0, TERRITORY, true, 16, 3},       // fractions dropped
        {9, 1, 9, 1, TERRITORY, true, 1, 1},           // a tenth of 9 is nothing
        {155, 150, 35, 34, TERRITORY, true, 155, 35},  // capped at the maximum
        {100, 10, 50, 0, BARRACKS, true, 20, 5},       // the barracks heal too
        {100, 10, 50, 0, {0, 10}, false, 10, 0},       // the dead do not
    };
    std::vector<std::shared_ptr<Hero>> heroes;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        auto h = extra_hero("8000" + std::to_string(i), c.where, c.alive);
        // The maximums come first because extra_hero() builds with 100 hp at most, while one row
        // sets 150.
        h->max_hp = c.max_hp;
        h->max_mp = c.max_mp;
        h->set_hp(c.hp);
        h->set_mp(c.mp);
        heroes.push_back(h);
    }
    open();
    page->_on_next_button_pressed();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(heroes[i]->get_hp(), cases[i].hp_after);
        EXPECT_EQ(heroes[i]->get_mp(), cases[i].mp_after);
    }
}

TEST_F(NextTurnTest, TheShopIsRefreshedOnArrivalAtEverySeventhTurn) {
    open();
    ASSERT_TRUE(run->system_shop);
    // Arrivals are on 6, 7, 8 and 14, so only the second and the last refresh the shop.
    for (int from : {5, 6, 7, 13}) {
        SCOPED_TRACE(from);
        run->set_bount(from);
        run->lord_war_completed_bount = 0;
        // A copy, so the old front entry is still there to compare after the list has been
        // refilled.
        const auto before = run->system_shop->now_shop_data_list;
        ASSERT_FALSE(before.empty());
        page->_on_next_button_pressed();
        const bool refreshed = before.front() != run->system_shop->now_shop_data_list.front();
        EXPECT_EQ(refreshed, (from + 1) % 7 == 0);
        for (auto& p : opened) p->queue_free();
        step();
    }
}

TEST_F(NextTurnTest, ArrivingAtALordWarTurnOpensTheWarAndHoldsTheTurn) {
    run->set_bount(13);
    open();
    const auto shop_before = run->system_shop->now_shop_data_list.front();
    page->_on_next_button_pressed();
    step();
    EXPECT_EQ(run->get_bount(), 14);
    EXPECT_NE(run->system_shop->now_shop_data_list.front(), shop_before) << "14 is a shop turn as well";
    EXPECT_EQ(open_lord_war_pages(), 1);
    EXPECT_TRUE(page->button("Next")->is_disabled());
    EXPECT_EQ(page->button("LordWar")->text(), "0回合后\n领主战争");

    // Further turns on 14 only bring the war back; nothing passes, nothing is saved.
    for (auto& p : opened) p->queue_free();
    step();
    // A turn that passed would refill this to 150, so 20 afterwards shows that the turn was held.
    run->set_ep(20);
    page->_on_next_button_pressed();
    step();
    EXPECT_EQ(run->get_bount(), 14);
    EXPECT_EQ(run->get_ep(), 20);
    EXPECT_EQ(open_lord_war_pages(), 1);

    // Won or lost, the war is done and the turn passes to 15.
    for (auto& p : opened) p->queue_free();
    step();
    run->complete_lord_war_for_current_round();
    EXPECT_FALSE(page->button("Next")->is_disabled());
    ASSERT_TRUE(ti::click(page->button("Next")));
    step();
    EXPECT_EQ(run->get_bount(), 15);
    EXPECT_EQ(open_lord_war_pages(), 0);
    EXPECT_EQ(saved_bount(), 15);
}

TEST_F(NextTurnTest, TheTurnOfTheLordWarIsSavedWithIt) {
    run->set_bount(13);
    open();
    page->_on_next_button_pressed();
    EXPECT_EQ(saved_bount(), 14);
}

TEST_F(NextTurnTest, NothingWithoutARun) {
    open();
    // Only the screen loses its run. The fixture's `run` still holds it, so its turn can be read
    // below.
    page->game_main_data = nullptr;
    page->_on_next_button_pressed();
    page->_update_lord_war_button();
    page->_try_auto_lord_war();
    EXPECT_EQ(run->get_bount(), 1);
    EXPECT_FALSE(SaveGameManager::instance()->hava_save_game());
}

}  // namespace
