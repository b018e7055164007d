/*
 * Checks the page that lists the treasures held in the run and upgrades the selected one with
 * universal modules. Each test places treasures and modules in the run before opening the page. A
 * click on an item selects it and reveals the upgrade row, whose price is the experience still
 * missing to the next level. The tests compare button texts, toasts, the selection border and the
 * run's counters, and one of them repeats the check on a saved and reloaded run.
 */
#include <gtest/gtest.h>

#include "data/Treasure/treasure.h"
#include "data/Treasure/treasure_trigger.h"
#include "global/item/other_item_120.h"
#include "global/saveGame/save_game_manager.h"
#include "page/info/home_page_fixture.h"
#include "page/info/my_treasure_info_page.h"

namespace ti = fb::test_input;

namespace {

class MyTreasureInfoPageTest : public HomePageTest {
  protected:
    void TearDown() override {
        page.reset();
        HomePageTest::TearDown();
    }
    // Puts the treasure into the run under its id and returns the same object, so a test can watch
    // it change after an upgrade. The defaults describe a fresh level 1 treasure that lacks 3
    // experience points.
    std::shared_ptr<Treasure> hold(int id, const std::string& name, int level = 1, int now_exp = 0,
                                   int max_exp = 3) {
        auto t = std::make_shared<Treasure>();
        t->id = id;
        t->name = name;
        t->level = level;
        t->now_exp = now_exp;
        t->max_exp = max_exp;
        run->treasure_trigger->all_treasure_dic.set(id, t);
        return t;
    }
    // No property is handed over, so whatever the page is to show must be in the run beforehand.
    void open() {
        page = MyTreasureInfoPage::make();
        tree->root()->add_child(page);
        step();
    }
    // Null when the list is shorter than expected.
    std::shared_ptr<OtherItem120> item(std::size_t i) const {
        auto all = page->items();
        return i < all.size() ? all[i] : nullptr;
    }
    bool upgrade_row_shown() const {
        auto row = page->get_node_as<fb::CanvasItem>("Panel/Detail/UpgradeRow");
        return row && row->is_visible();
    }
    std::string button() const { return text(page, "Panel/Detail/UpgradeRow/Upgrade"); }
    bool button_disabled() const { return disabled(page, "Panel/Detail/UpgradeRow/Upgrade"); }

    std::shared_ptr<MyTreasureInfoPage> page;
};

// Id 12 is added before id 7, so a list sorted by id would show the two the wrong way round. The
// same order is checked again after loading.
TEST_F(MyTreasureInfoPageTest, ListsHeldTreasuresInOrderAndUpgradesWithModules) {
    auto a = hold(12, "宝物甲");
    hold(7, "宝物乙", 3, 2, 5);
    // One module fewer than the 3 that the first treasure needs.
    run->universal_treasure_module_num = 2;
    open();
    EXPECT_EQ(text(page, "Panel/Modules"), "万能宝物模组：2");
    EXPECT_FALSE(upgrade_row_shown());
    ASSERT_EQ(page->items().size(), 2u);
    EXPECT_EQ(text(item(0), "Name"), "宝物甲");
    EXPECT_EQ(text(item(0), "Level"), "LV1");
    EXPECT_EQ(text(item(1), "Name"), "宝物乙");
    EXPECT_EQ(text(item(1), "Level"), "LV3");

    ASSERT_TRUE(ti::click(item(0)));
    EXPECT_EQ(page->select_treasure, a);
    EXPECT_TRUE(upgrade_row_shown());
    EXPECT_EQ(text(page, "Panel/Detail/LevelRow/Level"), "LV1：");
    EXPECT_EQ(text(page, "Panel/Detail/LevelRow/ExpText"), "0/3");
    EXPECT_EQ(button(), "升级(消耗3个模组)");
    EXPECT_TRUE(button_disabled());
    // a press that still reaches the upgrade is refused
    page->upgrade();
    EXPECT_EQ(toasts.back(), "万能宝物模组不足");
    EXPECT_EQ(run->universal_treasure_module_num, 2);
    EXPECT_EQ(a->level, 1);

    run->universal_treasure_module_num = 3;
    // The count was changed outside the page, so the button keeps its disabled state until it is
    // told to look again.
    page->update_upgrade_button();
    EXPECT_FALSE(button_disabled());
    ASSERT_TRUE(ti::click(page->get_node("Panel/Detail/UpgradeRow/Upgrade")));
    EXPECT_EQ(run->universal_treasure_module_num, 0);
    EXPECT_EQ(a->level, 2);
    EXPECT_EQ(a->now_exp, 0);
    EXPECT_EQ(a->max_exp, 3);
    EXPECT_EQ(toasts.back(), "升级成功");
    EXPECT_EQ(text(page, "Panel/Modules"), "万能宝物模组：0");
    EXPECT_EQ(text(item(0), "Level"), "LV2");
    EXPECT_EQ(text(page, "Panel/Detail/LevelRow/Level"), "LV2：");
    // The border must survive the refresh that follows an upgrade.
    EXPECT_TRUE(item(0)->border_shown());

    // a save after the upgrade loads back the same level and module count
    page->queue_free();
    step();
    SaveGameManager::instance()->save_game();
    Game::instance()->game_main_data = nullptr;
    ASSERT_TRUE(SaveGameManager::instance()->load_game());
    auto loaded = Game::instance()->game_main_data;
    ASSERT_TRUE(loaded && loaded != run);
    EXPECT_EQ(loaded->universal_treasure_module_num, 0);
    // get_ptr() gives a pointer to the stored shared pointer, so two things are checked before
    // use: that the entry exists and that it holds a treasure.
    auto* back = loaded->treasure_trigger->all_treasure_dic.get_ptr(12);
    ASSERT_TRUE(back && *back);
    EXPECT_EQ((*back)->level, 2);
    EXPECT_EQ(loaded->treasure_trigger->all_treasure_dic.keys(), (std::vector<int>{12, 7}));
}

// The second treasure has 2 of 5 points, so it costs 3 modules, exactly the number held. A price
// equal to the full 5 would leave the button disabled.
TEST_F(MyTreasureInfoPageTest, PriceIsTheMissingExperienceAndTheHighlightMoves) {
    hold(1, "宝物甲");
    auto b = hold(2, "宝物乙", 3, 2, 5);
    run->universal_treasure_module_num = 3;
    open();
    ASSERT_TRUE(ti::click(item(0)));
    ASSERT_TRUE(ti::click(item(1)));
    EXPECT_EQ(page->select_treasure, b);
    EXPECT_FALSE(item(0)->border_shown());
    EXPECT_TRUE(item(1)->border_shown());
    EXPECT_EQ(button(), "升级(消耗3个模组)");
    EXPECT_FALSE(button_disabled());
    page->upgrade();
    EXPECT_EQ(b->level, 4);
    EXPECT_EQ(b->now_exp, 0);
    // The need for the next level grows with the level: 5 points at level 3, 7 at level 4.
    EXPECT_EQ(b->max_exp, 7);
}

TEST_F(MyTreasureInfoPageTest, TopLevelTreasureCannotBeUpgraded) {
    // With 17 of 17 points nothing is missing, so a price worked out from the experience would be
    // 0 and affordable. The refusal has to come from the top level, 9.
    auto t = hold(1, "宝物甲", 9, 17, 17);
    run->universal_treasure_module_num = 100;
    open();
    ASSERT_TRUE(ti::click(item(0)));
    EXPECT_EQ(button(), "已满级");
    EXPECT_TRUE(button_disabled());
    page->upgrade();
    EXPECT_EQ(toasts.back(), "已满级");
    EXPECT_EQ(run->universal_treasure_module_num, 100);
    EXPECT_EQ(t->level, 9);
}

TEST_F(MyTreasureInfoPageTest, NoTreasureLeavesAnEmptyListAndTheBackdropCloses) {
    open();
    EXPECT_TRUE(page->items().empty());
    EXPECT_FALSE(upgrade_row_shown());
    // With nothing selected the call returns quietly: no toast, because there is no treasure to
    // refuse.
    page->upgrade();
    EXPECT_TRUE(toasts.empty());
    ti::click_at(*tree, fb::Vector2{10, 10});
    step();
    EXPECT_FALSE(page->is_alive());
}

}  // namespace
