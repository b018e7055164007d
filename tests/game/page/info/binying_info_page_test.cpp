/*
 * Tests the barracks page on a small made-up run: which units it lists, how recruiting, unit
 * levels and the barracks upgrade are paid, and how the page closes. SetUp fills the run's tables,
 * open() hands the barracks to a new page, and the row and detail helpers read the list on one
 * side and the selected unit on the other. Presses go through simulated input, and the results are
 * read from the widgets, the run's stock and the noted toasts.
 */
#include <gtest/gtest.h>

#include "data/battle/force.h"
#include "data/building/building_collection.h"
#include "page/info/binying_info_page.h"
#include "page/info/home_page_fixture.h"

namespace ti = fb::test_input;

namespace {

// A barracks offering A and B from level 1 and D from level 4; C is
// unlocked without a list, E is locked and offered by no list.
class BinyingInfoPageTest : public HomePageTest {
  protected:
    void SetUp() override {
        HomePageTest::SetUp();
        barracks = run->building_collection->bingyingBuilding;
        // The key is a barracks level, the value the ids that open at it.
        barracks->uncolockBingLevelList[1] = {"A", "B"};
        barracks->uncolockBingLevelList[4] = {"D"};
        // The costs are chosen so that sorting by them gives B, D, A, C, which matches neither the
        // ids nor the order of adding. E costs as little as B, so it would stand near the top if
        // it were listed.
        add_unit("A", 3);
        add_unit("B", 1);
        add_unit("C", 5)->un_lock = true;
        add_unit("D", 2);
        add_unit("E", 1);
    }
    void TearDown() override {
        // Dropped before the base class takes the run down.
        page.reset();
        HomePageTest::TearDown();
    }
    std::shared_ptr<Force> add_unit(const std::string& id, int costs) {
        auto u = std::make_shared<Force>();
        u->id = id;
        u->name = "兵" + id;
        u->costs = costs;
        run->bing_all_dic.set(id, u);
        return u;
    }
    void open() {
        page = BinyingInfoPage::make();
        // The building is set before the page enters the tree, and step() runs a frame before
        // anything is read.
        page->set_property("bu", fb::Variant(barracks));
        tree->root()->add_child(page);
        step();
    }
    // Rows are numbered from 1, like selected_row(). Outside the range the result is null, which
    // ends the loop in select() and makes row_text() return the missing-node text.
    std::shared_ptr<fb::Node> row(int index) const {
        auto list = page->list();
        return list && index >= 1 && index <= static_cast<int>(list->child_count())
                   ? list->child(static_cast<std::size_t>(index - 1))
                   : nullptr;
    }
    std::string row_text(int index, const std::string& field) const { return text(row(index), field); }
    // False also stands for a missing row, so the tests check the row count or the row's text as
    // well.
    bool row_locked(int index) const {
        auto lock = row(index) ? row(index)->get_node_as<fb::CanvasItem>("Lock") : nullptr;
        return lock && lock->is_visible();
    }
    std::shared_ptr<fb::Node> detail(const std::string& name) const {
        return page->get_node("Panel/Detail/" + name);
    }
    // Matches the start of the row text, so "兵A" finds "兵A lv.1". The gtest assertions return from
    // this function alone, and the calling test goes on after a failure.
    void select(const std::string& name) {
        for (int i = 1; row(i); ++i) {
            if (row_text(i, "Name").rfind(name, 0) == 0) {
                ASSERT_TRUE(ti::click(row(i)));
                return;
            }
        }
        FAIL() << "no row " << name;
    }

    std::shared_ptr<BingyingBuilding> barracks;
    std::shared_ptr<BinyingInfoPage> page;
};

TEST_F(BinyingInfoPageTest, ListsOfferedUnitsByCostWithLocksAndCounts) {
    run->has_bing_dic.set("A", 2);
    open();
    EXPECT_EQ(text(page, "Panel/Title"), "兵营LV1");
    EXPECT_EQ(text(page, "Panel/Header"), "每级提升英雄10点领兵上限，当前：0");
    EXPECT_EQ(text(page, "Panel/Cost"), "(石头:50  木头:50  )");
    EXPECT_EQ(text(page, "Panel/UpButton"), "兵营升级");

    ASSERT_EQ(page->list()->child_count(), 4u);  // E is not offered
    EXPECT_EQ(row_text(1, "Name"), "兵B lv.1");
    EXPECT_EQ(row_text(2, "Name"), "兵D lv.1");
    EXPECT_EQ(row_text(3, "Name"), "兵A lv.1");
    EXPECT_EQ(row_text(4, "Name"), "兵C lv.1");
    EXPECT_EQ(row_text(1, "Cost"), "1");
    EXPECT_EQ(row_text(3, "Count"), "已拥有(2)");
    EXPECT_EQ(row_text(1, "Count"), "已拥有(0)");
    // A locked unit shows the barracks level that opens it in place of the owned count.
    EXPECT_EQ(row_text(2, "Count"), "4级解锁");
    EXPECT_TRUE(row_locked(2));
    EXPECT_FALSE(row_locked(1));
    // the first row is selected
    EXPECT_EQ(page->selected_row(), 1);
    EXPECT_EQ(page->selectBing->id, "B");
    // Recruiting costs 9 plus the unit's cost, here 9 + 1 = 10 food. A level costs that much for
    // each missing point of experience: 10 x 10 = 100.
    EXPECT_EQ(text(detail("Recruit"), ""), "招募(10食物)");
    EXPECT_EQ(text(detail("LevelUp"), ""), "升级(100食物)");
    EXPECT_EQ(text(detail("Level"), ""), "LV1");
    EXPECT_EQ(text(detail("ExpText"), ""), "0/10");
}

TEST_F(BinyingInfoPageTest, LockedUnitCanBeReadAndUnlocksWithTheBarracks) {
    open();
    select("兵D");
    EXPECT_EQ(page->selectBing->id, "D");
    // A locked unit can be selected for reading, but both payments are off.
    EXPECT_TRUE(disabled(detail("Recruit"), ""));
    EXPECT_TRUE(disabled(detail("LevelUp"), ""));
    EXPECT_TRUE(text(detail("Current"), "").rfind("当前:", 0) == 0);

    // One level below D's, so a single upgrade unlocks it. The stock is large enough for the price
    // to play no part.
    barracks->set_level(3);
    give(10000, 10000, 10000, 0, 0, 0);
    ASSERT_TRUE(ti::click(page->get_node("Panel/UpButton")));
    EXPECT_EQ(toasts.back(), "升级成功");
    EXPECT_EQ(barracks->level(), 4);
    EXPECT_EQ(page->selectBing->id, "D");  // stays selected across the rebuild
    EXPECT_EQ(row_text(page->selected_row(), "Count"), "已拥有(0)");
    EXPECT_FALSE(row_locked(page->selected_row()));
    EXPECT_FALSE(disabled(detail("Recruit"), ""));
    EXPECT_FALSE(disabled(detail("LevelUp"), ""));
}

TEST_F(BinyingInfoPageTest, BarracksUpgradeRaisesTheCarryLimitAndARefusalKeepsThePage) {
    auto hero = make_hero("h1");
    // Noted before the upgrade, so the later check measures the gain of 10 and does not depend on
    // the hero's own limit.
    const int carry = hero->get_force_max_num();
    open();
    select("兵A");
    ASSERT_TRUE(ti::click(page->get_node("Panel/UpButton")));
    EXPECT_EQ(toasts.back(), "材料不足");
    EXPECT_EQ(text(page, "Panel/Header"), "每级提升英雄10点领兵上限，当前：0");

    // Exactly the 50 stone and 50 wood of the first upgrade.
    give(50, 50);
    ASSERT_TRUE(ti::click(page->get_node("Panel/UpButton")));
    EXPECT_EQ(toasts.back(), "升级成功");
    EXPECT_EQ(text(page, "Panel/Title"), "兵营LV2");
    // The bonus is 10 for each level above the first, so LV2 gives 10.
    EXPECT_EQ(text(page, "Panel/Header"), "每级提升英雄10点领兵上限，当前：10");
    EXPECT_EQ(text(page, "Panel/Cost"), "(石头:150  木头:150  )");
    EXPECT_EQ(hero->get_force_max_num(), carry + 10);
    EXPECT_EQ(page->selectBing->id, "A");

    barracks->set_level(barracks->max_level);
    // set_level() was called past the page, so the page is filled again by hand.
    page->fill();
    EXPECT_EQ(text(page, "Panel/UpButton"), "已满级");
    EXPECT_TRUE(disabled(page, "Panel/UpButton"));
    auto cost = page->get_node_as<fb::Label>("Panel/Cost");
    EXPECT_FALSE(cost->is_visible());
    EXPECT_EQ(cost->text(), "");
}

// 50 food pay for four units at 12, 48 in all, and leave 2. The fifth attempt fails, gives one
// toast and stops the repeating although the button is still held.
TEST_F(BinyingInfoPageTest, HoldingRecruitRepeatsUntilTheFoodRunsOut) {
    give(0, 0, 0, 0, 0, 50);
    open();
    select("兵A");  // cost 3: 12 food each
    auto button = detail("Recruit");
    ASSERT_EQ(text(button, ""), "招募(12食物)");
    // The point is taken once, since press and release are sent separately to the same place with
    // frames run in between.
    const auto at = ti::center_of(*button);
    auto recruited = [&] { return run->has_bing_dic.get("A", 0); };

    ti::press_at(*tree, at);
    EXPECT_EQ(recruited(), 1);  // at once
    // At 60 frames a second 19 frames last 0.32 s and 22 last 0.37 s, on both sides of the 0.35 s
    // delay before the first repeat.
    ti::frames(*tree, 19);
    EXPECT_EQ(recruited(), 1);
    ti::frames(*tree, 3);  // 0.35 s after the press
    EXPECT_EQ(recruited(), 2);
    ti::frames(*tree, 30);
    EXPECT_EQ(recruited(), 4);
    EXPECT_EQ(run->get_food(), 2);
    EXPECT_EQ(toast_count("食物不足"), 1);
    ti::frames(*tree, 30);
    EXPECT_EQ(toast_count("食物不足"), 1);  // the failure ended the hold
    ti::release_at(*tree, at);
    EXPECT_EQ(row_text(page->selected_row(), "Count"), "已拥有(4)");
    // Recruiting stays silent on success, otherwise a hold would pile up toasts.
    EXPECT_TRUE(std::none_of(toasts.begin(), toasts.end(), [](auto& t) { return t == "招募成功"; }));
}

TEST_F(BinyingInfoPageTest, UnitLevelUpPaysTheMissingExperienceInFood) {
    auto b = run->bing_all_dic.get("B");
    b->now_exp = 4;  // of 10, cost 1: (9 + 1) x 6
    // 100 food cover the 60 for the 6 missing points and leave 40, too little for the next level.
    give(0, 0, 0, 0, 0, 100);
    open();
    EXPECT_EQ(text(detail("LevelUp"), ""), "升级(60食物)");
    ASSERT_TRUE(ti::click(detail("LevelUp")));
    EXPECT_EQ(b->level, 2);
    EXPECT_EQ(b->now_exp, 0);
    EXPECT_EQ(run->get_food(), 40);
    EXPECT_EQ(page->selectBing, b);
    EXPECT_EQ(text(detail("Level"), ""), "LV2");
    EXPECT_EQ(row_text(page->selected_row(), "Name"), "兵B lv.2");

    // short of food: a toast and nothing paid
    ASSERT_TRUE(ti::click(detail("LevelUp")));
    EXPECT_EQ(toasts.back(), "食物不足");
    EXPECT_EQ(b->level, 2);
    EXPECT_EQ(run->get_food(), 40);
}

TEST_F(BinyingInfoPageTest, LevelCapsRefuseWithTheirOwnTexts) {
    auto b = run->bing_all_dic.get("B");
    auto a = run->bing_all_dic.get("A");
    b->level = 3;  // the run's card level cap is 3
    // A is at its own limit and also above the run's cap of 3. The page must name the unit's own
    // limit here, not the cap.
    a->level = a->max_level = 5;
    give(0, 0, 0, 0, 0, 100000);
    open();
    ASSERT_EQ(page->selectBing, b);
    EXPECT_EQ(text(detail("Next"), ""), "等级已达上限（需解锁科技）");
    ASSERT_TRUE(ti::click(detail("LevelUp")));
    EXPECT_EQ(toasts.back(), "等级已达上限，请先研究兵种等级解锁科技");
    EXPECT_EQ(b->level, 3);

    select("兵A");
    EXPECT_EQ(text(detail("Next"), ""), "已满级");
    // The button stays enabled at a limit, so a press can give the reason as a toast; no food is
    // taken.
    EXPECT_FALSE(disabled(detail("LevelUp"), ""));
    ASSERT_TRUE(ti::click(detail("LevelUp")));
    EXPECT_EQ(toasts.back(), "已满级");
    EXPECT_EQ(run->get_food(), 100000);

    run->buff->force_level_cap = 10;
    // Selecting the unit again redraws the detail side with the new cap; B at level 3 is now below
    // 10.
    select("兵B");
    EXPECT_EQ(text(detail("Next"), "").rfind("升级后:", 0), 0u);
}

TEST_F(BinyingInfoPageTest, ExperienceBankedAtTheCapRaisesTheLevelForNothing) {
    // a card held at the cap keeps the experience it earns beyond its level
    auto b = run->bing_all_dic.get("B");
    b->level = 3;
    b->max_exp = 90;
    // 120 is more than the 90 the level needs. The cap of 3 holds the level, and the experience
    // stops at 90.
    b->add_exp(120);
    ASSERT_EQ(b->level, 3);
    ASSERT_EQ(b->now_exp, b->max_exp);
    // The cap goes up after add_exp(), so that the experience is banked first and the level is
    // still 3 when the page opens.
    run->buff->force_level_cap = 10;
    give(0, 0, 0, 0, 0, 100);
    open();
    auto bar = page->get_node_as<fb::Range>("Panel/Detail/Exp");
    EXPECT_EQ(bar->value(), bar->max_value());
    ASSERT_TRUE(ti::click(detail("LevelUp")));
    EXPECT_EQ(b->level, 4);
    EXPECT_EQ(run->get_food(), 100);  // nothing was missing, nothing is paid
}

TEST_F(BinyingInfoPageTest, CloseButtonAndBackdropCloseThePage) {
    open();
    ASSERT_TRUE(ti::click(page->get_node("Panel/Close")));
    step();
    // `page` still points at the closed page, so the check searches the tree for a living one.
    EXPECT_FALSE(find<BinyingInfoPage>());
    open();
    // A point in the corner of the screen, outside the panel.
    ti::click_at(*tree, {8, 8});
    step();
    EXPECT_FALSE(find<BinyingInfoPage>());
}

}  // namespace
