#include <gtest/gtest.h>

#include "data/map/base_beast_map.h"
#include "data/map/wood_map.h"
#include "main_page_fixture.h"
#include "screenshot_pixels.h"

namespace {

// The board around the territory, drawn by the software renderer: a found
// beast tints its neighbours, the inner ring has its green border, fog covers
// the rest, the hero stands at home with its bars.
TEST_F(MainPageTest, ScreenshotOfTheBoard) {
    SDL_Init(0);
    for (auto c : {fb::Vector2i{1, 11}, fb::Vector2i{0, 10}, fb::Vector2i{2, 11}, fb::Vector2i{1, 10}})
        place(c, std::make_shared<SpaceMap>(), true);
    place(fb::Vector2i{2, 10}, std::make_shared<BaseBeastMap>(3, 1), true);
    place(fb::Vector2i{0, 9}, std::make_shared<WoodMap>(), true);
    place(fb::Vector2i{1, 9}, std::make_shared<SpaceMap>(), false);
    run->set_wood(123456);
    open();
    step(2);
    fb::SoftwareCanvas canvas;
    ASSERT_TRUE(canvas.ok());
    canvas.render(fb::Viewport::of(*tree));
    ASSERT_TRUE(screenshot::save(canvas, "main_page_board.png"));

    auto rect = [&](fb::Vector2i c) { return board(c)->get_global_rect(); };
    // The bottom-left corner of the map is in view.
    EXPECT_GE(rect(TERRITORY).position.y, 100.0f);
    EXPECT_LE(rect(TERRITORY).end().y, 1080.0f);

    // Danger tint beside the beast, the plain grey away from it.
    EXPECT_GT(screenshot::count_near(canvas, rect({1, 11}), ModuleContainer::DANGER_PANEL_BG, 0.03f), 8000);
    EXPECT_LT(screenshot::count_near(canvas, rect({0, 10}), ModuleContainer::DANGER_PANEL_BG, 0.03f), 200);
    EXPECT_GT(screenshot::count_near(canvas, rect({0, 10}), ModuleContainer::DEFAULT_PANEL_BG, 0.03f), 8000);
    // Inner ring border in green, middle ring in red.
    EXPECT_GT(screenshot::count_near(canvas, rect({0, 10}), ModuleContainer::INNER_RING_BORDER, 0.1f), 600);
    EXPECT_GT(screenshot::count_near(canvas, rect({4, 10}), ModuleContainer::MIDDLE_RING_BORDER, 0.1f), 600);
    // The fog covers a hidden cell: none of the cell grey shows through.
    EXPECT_LT(screenshot::count_near(canvas, rect({1, 9}), ModuleContainer::DEFAULT_PANEL_BG, 0.03f), 300);
    // The beast's level caption and the hero's hp bar are drawn.
    EXPECT_GT(screenshot::count_near(canvas, board({2, 10})->level_label()->get_global_rect(),
                                     fb::Color{1.0f, 0.0f, 0.0f, 1.0f}, 0.2f),
              20);
    EXPECT_GT(screenshot::count_near(canvas, board(TERRITORY)->hp_bar()->get_global_rect(),
                                     fb::Color::html("#e0403a"), 0.1f),
              300);
    // The top bar shows the wood in full digits.
    EXPECT_EQ(page->resource_label("wood")->text(), "123456");
    EXPECT_GT(screenshot::count_near(canvas, page->resource_label("wood")->get_global_rect(),
                                     fb::Color::html("#fff4dc"), 0.12f),
              150);
}

}  // namespace
