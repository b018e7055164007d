#include <gtest/gtest.h>

#include "data/building/building_collection.h"
#include "global/ItemManager/ItemManager.h"
#include "global/tool_manager/tool_manager.h"
#include "page/info/binying_info_page.h"
#include "page/info/home_page_fixture.h"
#include "page/main_land/main_land.h"
#include "page/main_land/main_land_building.h"
#include "screenshot_pixels.h"

namespace {

const fb::Color CAPTION_RED = fb::Color::html("#ff3b30");

class MainLandScreenshot : public HomePageTest {
  protected:
    void SetUp() override {
        HomePageTest::SetUp();
        SDL_Init(0);
    }
    fb::Rect2 rect_of(const std::shared_ptr<fb::Node>& n) {
        auto c = std::dynamic_pointer_cast<fb::Control>(n);
        return c ? c->get_global_rect() : fb::Rect2{};
    }
    // Pixels of `rect` that differ between two frames.
    static int changed(const fb::SoftwareCanvas& a, const fb::SoftwareCanvas& b, const fb::Rect2& rect) {
        int n = 0;
        for (int y = static_cast<int>(rect.position.y); y < static_cast<int>(rect.end().y); ++y)
            for (int x = static_cast<int>(rect.position.x); x < static_cast<int>(rect.end().x); ++x)
                if (!screenshot::near(a.pixel(x, y), b.pixel(x, y), 0.02f)) ++n;
        return n;
    }
};

TEST_F(MainLandScreenshot, BuildingsCarryRedCaptionsAndAnUpgradeRepaintsOnlyItsBuilding) {
    give(500, 500, 0, 0, 0, 0);
    Game::instance()->setScene(MainLand::LAYOUT);
    step();
    auto screen = find<MainLand>();
    ASSERT_TRUE(screen);
    fb::SoftwareCanvas before;
    ASSERT_TRUE(before.ok());
    before.render(fb::Viewport::of(*tree));
    ASSERT_TRUE(screenshot::save(before, "main_land.png"));

    // every level caption is drawn in red over its building
    for (const char* name :
         {"Stone", "Wood", "Gold", "Tiekuang", "Nongtian", "Ronglu", "Bingying", "Magic", "Shitang"}) {
        auto caption = screen->building_node(name)->get_node("Caption");
        EXPECT_GT(screenshot::count_near(before, rect_of(caption), CAPTION_RED, 0.12f), 80) << name;
    }

    run->building_collection->foodBuilding->up_level();
    step();
    fb::SoftwareCanvas after;
    after.render(fb::Viewport::of(*tree));
    ASSERT_TRUE(screenshot::save(after, "main_land_farm_up.png"));
    EXPECT_GT(changed(before, after, rect_of(screen->building_node("Nongtian"))), 500);
    EXPECT_EQ(changed(before, after, rect_of(screen->building_node("Gold"))), 0);
    // the wood and stone counts of the bar changed too
    EXPECT_GT(changed(before, after, rect_of(screen->get_node("ResourceBar/Wood/Value"))), 20);
    EXPECT_GT(changed(before, after, rect_of(screen->get_node("ResourceBar/Stone/Value"))), 20);
    EXPECT_EQ(changed(before, after, rect_of(screen->get_node("ResourceBar/Food/Value"))), 0);
}

}  // namespace

namespace {

TEST_F(MainLandScreenshot, BarracksPageMarksTheSelectedRowAndLocksTheLockedOnes) {
    auto items = ItemManager::instance();
    ToolManager::instance()->load_new_game(items->role_all_dic.begin()->second);
    run = Game::instance()->game_main_data;
    Game::instance()->setScene(MainLand::LAYOUT);
    step();
    auto screen = find<MainLand>();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(fb::test_input::click(screen->building_node("Bingying")));
    step(2);
    auto page = find<BinyingInfoPage>();
    ASSERT_TRUE(page);
    auto list = page->list();
    ASSERT_GE(list->child_count(), 2u);
    fb::SoftwareCanvas canvas;
    ASSERT_TRUE(canvas.ok());
    canvas.render(fb::Viewport::of(*tree));
    ASSERT_TRUE(screenshot::save(canvas, "barracks_page.png"));

    const fb::Color blue{77 / 255.0f, 166 / 255.0f, 1.0f, 1};
    auto selected = rect_of(list->child(0));
    auto other = rect_of(list->child(1));
    // the selected row's border is blue; the next row has none of it
    EXPECT_GT(screenshot::count_near(canvas, selected, blue, 0.08f), 400);
    EXPECT_EQ(screenshot::count_near(canvas, other, blue, 0.08f), 0);
    // the selected row's name is drawn light, the others dark
    EXPECT_GT(screenshot::count_near(canvas, rect_of(list->child(0)->get_node("Name")), fb::Color{1, 1, 1, 1},
                                     0.1f),
              30);
    // a locked row is drawn darker than an unlocked one under the same look
    for (std::size_t i = 1; i < list->child_count(); ++i) {
        auto lock = list->child(i)->get_node_as<fb::CanvasItem>("Lock");
        if (!lock || !lock->is_visible()) continue;
        const fb::Color light = fb::Color::html("#c2bdb8");
        auto row = rect_of(list->child(i));
        EXPECT_LT(screenshot::count_near(canvas, row, light, 0.05f), 200) << i;
        break;
    }
}

}  // namespace
