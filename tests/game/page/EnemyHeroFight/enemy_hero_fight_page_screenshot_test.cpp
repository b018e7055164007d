#include <gtest/gtest.h>

#include "data/game_main_data/role.h"
#include "global/item/hero_select_item.h"
#include "lord_war_page_fixture.h"
#include "page/fight/fight_treasure_item.h"
#include "page/hero/role_battle_show_item.h"
#include "screenshot_pixels.h"

namespace {

const fb::Color TITLE_GOLD = fb::Color::html("#ffe2a0");
const fb::Color ROW_TEXT = fb::Color::html("#f3e6cc");
const fb::Color COUNT_GOLD = fb::Color::html("#ffd36a");
const fb::Color TREASURE_FRAME = fb::Color::html("#c9a24a");

// The preparation page in fight mode on turn 16, drawn by the software renderer.
TEST_F(LordWarPageTest, ScreenshotOfTheFightModePage) {
    SDL_Init(0);
    // heroes named after two roles of the table, so their portraits load
    auto roles = ItemManager::instance()->role_all_dic;
    ASSERT_GE(roles.size(), 2u);
    auto role = roles.begin();
    add_hero("100001", 3)->name = role->second->name;
    add_hero("100002", 1, {2, 3})->name = (++role)->second->name;
    run->set_bount(16);
    open(true);
    step(2);
    fb::SoftwareCanvas canvas;
    ASSERT_TRUE(canvas.ok());
    canvas.render(fb::Viewport::of(*tree));
    ASSERT_TRUE(screenshot::save(canvas, "enemy_hero_fight_page.png"));

    EXPECT_EQ(page->title_label()->text(), "下一场对决领主信息\n剩余5回合对决开始");
    EXPECT_GT(screenshot::count_near(canvas, page->title_label()->get_global_rect(), TITLE_GOLD), 300);
    // every treasure is framed in its 80 x 80 box
    ASSERT_EQ(page->treasure_grid()->child_count(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        auto item = std::static_pointer_cast<fb::Control>(page->treasure_grid()->child(i));
        auto r = item->get_global_rect();
        EXPECT_EQ(r.size, fb::Vector2(80, 80));
        EXPECT_GT(screenshot::count_near(canvas, r, TREASURE_FRAME, 0.08f), 200) << i;
    }
    // each army row shows its name and its count
    ASSERT_EQ(page->army_grid()->child_count(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        auto row = std::static_pointer_cast<RoleBattleShowItem>(page->army_grid()->child(i));
        EXPECT_GT(screenshot::count_near(canvas, row->name_label()->get_global_rect(), ROW_TEXT), 60) << i;
        EXPECT_GT(screenshot::count_near(canvas, row->num_label()->get_global_rect(), COUNT_GOLD), 30) << i;
    }
    // both heroes are listed, the stronger one chosen
    ASSERT_EQ(page->hero_items().size(), 2u);
    EXPECT_TRUE(std::static_pointer_cast<HeroSelectItem>(page->hero_items()[0])->border_shown());
    for (const auto& item : page->hero_items()) {
        // a portrait is drawn: the middle of the item is not the empty frame
        auto c = item->get_global_rect().center();
        auto px = canvas.pixel(static_cast<int>(c.x), static_cast<int>(c.y));
        EXPECT_GT(px.r + px.g + px.b, 0.6f);
    }
    EXPECT_TRUE(page->fight_button()->is_visible());
}

}  // namespace
