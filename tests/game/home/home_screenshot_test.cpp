#include <gtest/gtest.h>

#include "engine/app/app.h"
#include "engine/render/texture.h"
#include "front_fixture.h"
#include "home/home.h"
#include "screenshot_pixels.h"

namespace {

class TitleScreenshot : public FrontFixture {};

// The title screen drawn by the software renderer: every portrait is drawn
// inside the panel (not the panel's own dark fill) and the menu shows.
TEST_F(TitleScreenshot, PortraitsAndMenuAreDrawn) {
    SDL_Init(0);
    game->setScene(Game::TITLE_SCREEN);
    step(3);
    auto home = find<Home>();
    ASSERT_TRUE(home);
    fb::SoftwareCanvas canvas;
    ASSERT_TRUE(canvas.ok());
    canvas.render(fb::Viewport::of(*tree));
    ASSERT_TRUE(screenshot::save(canvas, "title_screen.png"));

    auto row = home->portrait_row();
    ASSERT_GE(row->child_count(), 2u);
    const auto panel = home->portrait_panel()->get_global_rect();
    const fb::Color panel_fill =
        canvas.pixel(static_cast<int>(panel.position.x + 8), static_cast<int>(panel.center().y));
    for (auto& c : row->children()) {
        auto r = std::static_pointer_cast<fb::Control>(c)->get_global_rect();
        EXPECT_GE(r.position.x, panel.position.x);
        EXPECT_LE(r.end().x, panel.end().x);
        // a portrait covers most of its box with its own picture
        const int area = static_cast<int>(r.size.x * r.size.y);
        EXPECT_LT(screenshot::count_near(canvas, r, panel_fill, 0.03f), area / 2) << c->name();
    }
    // the start button's gold face
    auto start = home->start_button()->get_global_rect();
    EXPECT_GT(screenshot::count_near(canvas, start, fb::Color::html("#b89a50"), 0.12f), 2000);
}

}  // namespace
