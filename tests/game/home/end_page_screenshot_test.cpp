/*
 * Draws the run-end page with the software renderer, once as a victory and once as a defeat, and
 * checks the picture. Node rectangles show that the lines lie within the panel and the panel
 * within the screen, and pixel counts show that text was really painted there. The run has to be
 * in place before the scene changes, because the page fills its lines from it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../global/game/controller_fixture.h"
#include "data/game_main_data/game_main_data.h"
#include "engine/ui/all.h"
#include "home/end_page.h"
#include "screenshot_pixels.h"

namespace {

const fb::Color LINE_TEXT = fb::Color::html("#f4ecd8");
const fb::Color HINT_GOLD = fb::Color::html("#f3d98a");

class EndPageScreenshot : public ControllerFixture {
  protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        // Without subsystem flags SDL opens no video device, so the drawing needs no window.
        SDL_Init(0);
        fb::Viewport::of(*tree);
    }
    void TearDown() override {
        game->game_main_data = nullptr;
        ControllerFixture::TearDown();
    }
    static bool inside(const fb::Rect2& outer, const fb::Rect2& inner) {
        return inner.position.x >= outer.position.x && inner.position.y >= outer.position.y &&
               inner.end().x <= outer.end().x && inner.end().y <= outer.end().y;
    }
    // A missing node gives a default rectangle instead of a null access, leaving the checks to
    // report it.
    fb::Rect2 rect_of(const std::shared_ptr<fb::Node>& page, const std::string& path) {
        auto c = page->get_node_as<fb::Control>(path);
        return c ? c->get_global_rect() : fb::Rect2{};
    }
};

}  // namespace

// Both variants, filled from a run: every score line and the bonus hint are
// drawn inside the screen, and no line runs past the panel.
TEST_F(EndPageScreenshot, TheScoreLinesAndTheBonusHintAreDrawn) {
    for (bool victory : {true, false}) {
        auto run = std::make_shared<GameMainData>();
        run->difficulty_level = -1;
        // With difficulty -1 and 40 battles the defeat prints its long talent line, 20 points cut
        // to 12, which the width check below relies on.
        run->play_fight_count = 40;
        game->game_main_data = run;
        game->setScene(victory ? Game::WIN_PAGE : Game::END_PAGE);
        tree->step(1.0 / 60.0);
        std::shared_ptr<fb::Node> page;
        // A page left from the first round may still hang in the tree, so dead nodes are passed
        // over.
        for (auto& n : tree->root()->children())
            if (std::dynamic_pointer_cast<EndPage>(n) && n->is_alive()) page = n;
        ASSERT_TRUE(page);

        fb::SoftwareCanvas canvas;
        ASSERT_TRUE(canvas.ok());
        canvas.render(fb::Viewport::of(*tree));
        ASSERT_TRUE(screenshot::save(canvas, victory ? "win_page.png" : "end_page.png"));

        const auto panel = rect_of(page, "Panel");
        EXPECT_TRUE(inside(fb::Rect2(0, 0, 1920, 1080), panel));
        for (const char* l : {"FightLine", "HeroLine", "EntityLine", "TreasureLine", "ScoreLine",
                              "TalentLine", "TotalLine"}) {
            SCOPED_TRACE(l);
            const auto r = rect_of(page, std::string("Panel/Lines/") + l);
            EXPECT_TRUE(inside(panel, r));
            // A handful of matching pixels could be chance; over 150 near the text colour means
            // the line was written.
            EXPECT_GT(screenshot::count_near(canvas, r, LINE_TEXT, 0.08f), 150);
        }
        EXPECT_GT(screenshot::count_near(canvas, rect_of(page, "Panel/AdRow/Hint"), HINT_GOLD, 0.08f), 150);
        // the longest line, the defeat's talent line, stays inside its row
        auto talent = page->get_node_as<fb::Label>("Panel/Lines/TalentLine");
        ASSERT_TRUE(talent);
        // The minimum size is what the text needs, whereas the node's own rectangle could fit
        // while its text ran over.
        EXPECT_LE(talent->get_combined_minimum_size().x, rect_of(page, "Panel/Lines").size.x);
    }
}
