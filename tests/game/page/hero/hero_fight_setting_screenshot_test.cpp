/*
 * Renders the army page into a software canvas once and checks the picture by counting pixels near
 * an expected colour inside each widget's rectangle. The run is filled first, then the page is
 * instantiated from its layout, stepped and drawn. The page's own accessors supply the rectangles,
 * so the checks follow the layout instead of fixed coordinates. The picture is also saved as a
 * PNG.
 */
#include <gtest/gtest.h>

#include "global/item/hero_select_item.h"
#include "hero_page_fixture.h"
#include "page/hero/battle_entity_item.h"
#include "page/hero/have_battle_entity_item.h"
#include "page/hero/hero_fight_setting.h"
#include "screenshot_pixels.h"

namespace {

const fb::Color NAME_TEXT = fb::Color::html("#f3e6cc");
const fb::Color COUNT_GOLD = fb::Color::html("#ffd36a");
const fb::Color CAPTION_TEXT = fb::Color::html("#e8d2a8");
const fb::Color ADD_GREEN = fb::Color::html("#3d6b3a");
const fb::Color SUB_RED = fb::Color::html("#7a3a34");
const fb::Color CHOSEN_BLUE = fb::Color::html("#4da6ff");

// The army page over a run: three stock rows, two carried kinds, two heroes.
TEST_F(HeroPageTest, ScreenshotOfTheArmyPage) {
    // Zero flags start no SDL subsystem, so the test needs no window or display.
    SDL_Init(0);
    auto units = run->bing_all_dic.keys();
    // Stock counts become 1, 2 and 3, which gives the three rows asserted below.
    for (std::size_t i = 0; i < 3; ++i) run->has_bing_dic.set(units[i], static_cast<int>(i) + 1);
    hero->my_force.set(units[0], 4);
    hero->my_spell.set(spell_ids().front(), 2);
    hero->level = 2;
    // Level 1 is below the fixture hero's level 2, so this one is listed second and the hero with
    // the army stays chosen.
    add_hero("200001", 1);
    auto page = fb::layout::instantiate_as<HeroFightSetting>(HeroFightSetting::LAYOUT);
    tree->root()->add_child(page);
    step(2);
    fb::SoftwareCanvas canvas;
    ASSERT_TRUE(canvas.ok());
    canvas.render(fb::Viewport::of(*tree));
    ASSERT_TRUE(screenshot::save(canvas, "hero_fight_setting.png"));

    // 4 units plus 2 spells make 6 carried cards out of 30.
    EXPECT_EQ(page->army_caption()->text(), "英雄携带的部队（6/30）");
    EXPECT_GT(screenshot::count_near(canvas, page->army_caption()->get_global_rect(), CAPTION_TEXT), 200);
    ASSERT_EQ(page->battle_entity_item.size(), 3u);
    for (const auto& [id, row] : page->battle_entity_item) {
        EXPECT_GT(screenshot::count_near(canvas, row->name_label()->get_global_rect(), NAME_TEXT), 60) << id;
        EXPECT_GT(screenshot::count_near(canvas, row->caption_label()->get_global_rect(), COUNT_GOLD), 60)
            << id;
        EXPECT_GT(screenshot::count_near(canvas, row->add_button()->get_global_rect(), ADD_GREEN), 1000)
            << id;
        // the card's picture is drawn in its box
        auto c = row->picture()->get_global_rect().center();
        // A centre pixel still close to this dark colour would mean that no picture was drawn over
        // it.
        auto px = canvas.pixel(static_cast<int>(c.x), static_cast<int>(c.y));
        EXPECT_FALSE(screenshot::near(px, fb::Color::html("#3a3128"), 0.02f)) << id;
    }
    auto army = page->army_items();
    ASSERT_EQ(army.size(), 2u);
    for (const auto& card : army) {
        EXPECT_GT(screenshot::count_near(canvas, card->num_label()->get_global_rect(), COUNT_GOLD), 40);
        EXPECT_GT(screenshot::count_near(canvas, card->sub_button()->get_global_rect(), SUB_RED), 1000);
        EXPECT_GT(screenshot::count_near(canvas, card->add_button()->get_global_rect(), ADD_GREEN), 1000);
    }
    // the unit card shows its stats row, the spell card does not
    EXPECT_GT(
        screenshot::count_near(canvas, army[0]->ack_label()->get_global_rect(), fb::Color::html("#ff9c7a")),
        20);
    EXPECT_FALSE(army[1]->stats()->is_visible());
    // the chosen hero is framed in blue, the other is not
    ASSERT_EQ(page->hero_items().size(), 2u);
    EXPECT_GT(screenshot::count_near(canvas, page->hero_items()[0]->get_global_rect(), CHOSEN_BLUE), 400);
    // The limit is 50 and not 0, so a few similar pixels inside the entry do not fail the test.
    EXPECT_LT(screenshot::count_near(canvas, page->hero_items()[1]->get_global_rect(), CHOSEN_BLUE), 50);
}

}  // namespace
