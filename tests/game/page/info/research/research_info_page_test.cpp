/*
 * Tests the research institute page, which lists technologies on a resource tab and a combat tab
 * and pays for the selected one. Tests hand out wood and stone first and then open the page,
 * because the status of a row depends on what the run can afford. They follow one technology from
 * available to researched, check that a refused attempt costs nothing, and see how the selection
 * moves between the tabs. The last test renders the page in software and counts coloured pixels,
 * since the border and tab colours cannot be read from labels.
 */
#include <gtest/gtest.h>

#include "data/building/building_collection.h"
#include "data/technology/technology_tree.h"
#include "global/saveGame/save_game_manager.h"
#include "page/info/home_page_fixture.h"
#include "page/info/research/research_info_page.h"
#include "page/info/research/tech_item.h"
#include "screenshot_pixels.h"

namespace ti = fb::test_input;

namespace {

class ResearchInfoPageTest : public HomePageTest {
  protected:
    void TearDown() override {
        page.reset();
        HomePageTest::TearDown();
    }
    // With hand_building false the property stays unset, and the page has to find the building by
    // itself.
    void open(bool hand_building = true) {
        page = ResearchInfoPage::make();
        if (hand_building)
            page->set_property("bu", fb::Variant(run->building_collection->researchInstituteBuilding));
        tree->root()->add_child(page);
        step();
    }
    // Rows are found by the technology's name and just among those of the current tab, so null
    // also means that the technology belongs to the other line.
    std::shared_ptr<TechItem> row(const std::string& name) const {
        for (auto& r : page->rows())
            if (r->tech && r->tech->name == name) return r;
        return nullptr;
    }
    std::string detail(const std::string& name) const { return text(page, "Panel/Detail/" + name); }
    bool research_disabled() const { return disabled(page, "Panel/Detail/Research"); }
    // A missing lock node reads as unlocked.
    bool locked(const std::shared_ptr<TechItem>& r) const {
        auto lock = r ? r->get_node_as<fb::CanvasItem>("Icon/Lock") : nullptr;
        return lock && lock->is_visible();
    }

    std::shared_ptr<ResearchInfoPage> page;
};

TEST_F(ResearchInfoPageTest, OpensOnTheResourceLineWithTheFirstTechnologySelected) {
    // Exactly the price of the first technology, 20 of each, so it is available with nothing to
    // spare.
    give(20, 20);
    open(false);  // no building handed: the run's own institute
    EXPECT_EQ(text(page, "Panel/Title"), "研究所LV1");
    EXPECT_EQ(text(page, "Panel/Desc"), "研究科技，强化资源与战斗能力");
    ASSERT_EQ(page->rows().size(), 7u);
    ASSERT_TRUE(page->select_tech);
    EXPECT_EQ(page->select_tech->name, "基础采集术");
    auto first = row("基础采集术");
    EXPECT_TRUE(first->is_selected);
    EXPECT_EQ(text(first, "Status"), "可研究");
    EXPECT_FALSE(locked(first));
    EXPECT_EQ(detail("Name"), "基础采集术");
    EXPECT_EQ(detail("Prerequisite"), "前置：无");
    EXPECT_EQ(detail("Cost"), "消耗：石头:20  木头:20");
    EXPECT_EQ(detail("Research"), "研究");
    EXPECT_FALSE(research_disabled());
    for (auto& r : page->rows()) EXPECT_EQ(r->size(), TechItem::ITEM_SIZE);
}

TEST_F(ResearchInfoPageTest, ResearchPaysKeepsTheSelectionAndRereadsTheRows) {
    give(20, 20);
    open();
    ASSERT_TRUE(ti::click(page->get_node("Panel/Detail/Research")));
    step();
    EXPECT_TRUE(run->technology_tree->is_unlocked("TECH_R001"));
    // Without the grant, which arrives after the payment, this would be 0. The same 3 is expected
    // after loading, so loading must not grant it a second time.
    EXPECT_EQ(run->get_stone(), 3);  // paid 20, then the immediate grant of 3
    EXPECT_EQ(run->get_wood(), 3);
    ASSERT_TRUE(page->select_tech);
    EXPECT_EQ(page->select_tech->name, "基础采集术");
    EXPECT_TRUE(row("基础采集术")->is_selected);
    EXPECT_EQ(text(row("基础采集术"), "Status"), "已研究");
    EXPECT_EQ(detail("Research"), "已研究");
    EXPECT_TRUE(research_disabled());
    // A row that cannot be researched yet shows its lock and this status, so the rows must have
    // been read again after the payment.
    for (const char* next : {"高效伐木", "采石工艺", "精耕细作"}) {
        EXPECT_EQ(text(row(next), "Status"), "未解锁") << next;
        EXPECT_TRUE(locked(row(next))) << next;
    }
    // a save taken now loads back with the research and its bonus
    page->queue_free();
    step();
    SaveGameManager::instance()->save_game();
    // Clears the current run so that the checks below see loaded data. run still points to the old
    // object, which keeps the pointer comparison meaningful.
    Game::instance()->game_main_data = nullptr;
    ASSERT_TRUE(SaveGameManager::instance()->load_game());
    auto loaded = Game::instance()->game_main_data;
    ASSERT_TRUE(loaded && loaded != run);
    EXPECT_TRUE(loaded->technology_tree->is_unlocked("TECH_R001"));
    EXPECT_EQ(loaded->get_stone(), 3);
}

TEST_F(ResearchInfoPageTest, RefusedResearchChangesNothing) {
    // The first number is wood and the second stone, as the last two checks show. One wood is
    // missing, which is enough for the row to read as locked and for the button to be disabled.
    give(19, 20);
    open();
    EXPECT_EQ(text(row("基础采集术"), "Status"), "未解锁");
    EXPECT_EQ(detail("Research"), "条件不足");
    EXPECT_TRUE(research_disabled());
    // a press that still reaches the page pays nothing
    page->research();
    EXPECT_FALSE(run->technology_tree->is_unlocked("TECH_R001"));
    EXPECT_EQ(run->get_wood(), 19);
    EXPECT_EQ(run->get_stone(), 20);
}

TEST_F(ResearchInfoPageTest, CombatTabAndBackSelectTheFirstRowOfTheLine) {
    // Plenty of both resources, so a locked row in this test cannot be blamed on the price.
    give(10000, 10000);
    open();
    ASSERT_TRUE(ti::click(row("高效伐木")));
    EXPECT_EQ(page->select_tech->name, "高效伐木");
    EXPECT_FALSE(row("基础采集术")->is_selected);

    ASSERT_TRUE(ti::click(page->get_node("Panel/TabCombat")));
    step();
    ASSERT_EQ(page->rows().size(), 8u);
    // This technology is not in the combat line, so the lookup gives null.
    EXPECT_FALSE(row("能量学说"));
    EXPECT_EQ(page->select_tech->name, "基础战术");

    // the map-level condition
    ASSERT_TRUE(ti::click(row("精英练兵")));
    EXPECT_EQ(text(row("精英练兵"), "Status"), "未解锁");
    EXPECT_TRUE(locked(row("精英练兵")));
    // The prerequisite text must name the map level, the condition that holds this technology back
    // here. find() gives npos when the phrase is absent.
    EXPECT_NE(detail("Prerequisite").find("进入第2层"), std::string::npos);
    EXPECT_EQ(detail("Research"), "条件不足");
    EXPECT_TRUE(research_disabled());

    ASSERT_TRUE(ti::click(page->get_node("Panel/TabResource")));
    step();
    // The earlier choice, 高效伐木, is not restored: switching tabs selects the first row again.
    EXPECT_EQ(page->select_tech->name, "基础采集术");
    EXPECT_TRUE(row("基础采集术")->is_selected);
}

TEST_F(ResearchInfoPageTest, BackdropPressClosesThePage) {
    open();
    // a press on the panel keeps it open, one beside it closes it
    ASSERT_TRUE(ti::click(page->get_node("Panel")));
    // A step follows this press as well, so a page wrongly marked for freeing would be noticed
    // here and not later.
    step();
    EXPECT_TRUE(page->is_alive());
    ti::click_at(*tree, fb::Vector2{10, 10});
    step();
    EXPECT_FALSE(page->is_alive());
}

TEST_F(ResearchInfoPageTest, ScreenshotShowsTheSelectedRowAndTheActiveTab) {
    // Passing 0 starts no SDL subsystem, so no video device is asked for. The drawing below goes
    // to a software canvas.
    SDL_Init(0);
    give(20, 20);
    open();
    step();
    fb::SoftwareCanvas canvas;
    ASSERT_TRUE(canvas.ok());
    canvas.render(fb::Viewport::of(*tree));
    ASSERT_TRUE(screenshot::save(canvas, "research_page.png"));
    // Gives the global rectangle of a control, or an empty one if the node is missing or not a
    // control.
    auto rect = [](const std::shared_ptr<fb::Node>& n) {
        auto c = std::dynamic_pointer_cast<fb::Control>(n);
        return c ? c->get_global_rect() : fb::Rect2{};
    };
    const fb::Color blue{0.30f, 0.65f, 1.0f, 1};
    auto rows = page->rows();
    // Both rows are indexed below, so the test must stop here if the list is shorter.
    ASSERT_GE(rows.size(), 2u);
    // the selected row carries the blue border, the next row none
    EXPECT_GT(screenshot::count_near(canvas, rect(rows[0]), blue, 0.08f), 400);
    // Must be exactly 0: the colour tolerance of 0.08 is narrow enough that nothing else inside an
    // unselected row passes for the border's blue.
    EXPECT_EQ(screenshot::count_near(canvas, rect(rows[1]), blue, 0.08f), 0);
    // the amber status of the researchable row is drawn
    EXPECT_GT(
        screenshot::count_near(canvas, rect(rows[0]->get_node("Status")), TechItem::AVAILABLE_COLOR, 0.1f),
        20);
    // the inactive tab is the flat grey-beige box
    EXPECT_GT(screenshot::count_near(canvas, rect(page->get_node("Panel/TabCombat")),
                                     fb::Color(0.80f, 0.77f, 0.70f, 1), 0.04f),
              2000);
}

}  // namespace
