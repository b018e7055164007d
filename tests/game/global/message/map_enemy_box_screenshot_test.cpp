/*
 * Renders the encounter dialog for a beast and for a boss and checks its vertical layout from the
 * drawn pixels. The lines of text are located by scanning the message's rectangle row by row for
 * its colour, and the rows found are then compared with the title side, the buttons and the
 * panel's centre. Each round closes its dialog before the next one opens, because both share the
 * fixture's single task.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "../game/controller_fixture.h"
#include "data/EnemySetting.h"
#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/hero.h"
#include "data/map/base_beast_map.h"
#include "data/map/boss_map.h"
#include "engine/app/app.h"
#include "engine/ui/all.h"
#include "global/message/map_enemy_box.h"
#include "screenshot_pixels.h"

namespace {

const fb::Color MESSAGE_COLOR = fb::Color::html("#f4ecd8");

// The encounter dialog drawn by the software renderer over an empty screen.
class MapEnemyBoxScreenshot : public ControllerFixture {
  protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        SDL_Init(0);
        fb::Viewport::of(*tree);
    }
    void TearDown() override {
        // Released before the base fixture's teardown, while the tree is still there.
        task = {};
        ControllerFixture::TearDown();
    }
    // Steps twice before searching, then returns the last live dialog in the tree, or null.
    std::shared_ptr<MapEnemyBox> open(std::shared_ptr<MapEntity> entity) {
        task = game->show_map_enemy_box(std::move(entity), std::make_shared<Hero>());
        step(2);
        std::shared_ptr<MapEnemyBox> found;
        std::function<void(const std::shared_ptr<fb::Node>&)> walk = [&](const std::shared_ptr<fb::Node>& n) {
            if (auto b = std::dynamic_pointer_cast<MapEnemyBox>(n); b && b->is_alive()) found = b;
            for (auto& c : n->children()) walk(c);
        };
        walk(tree->root());
        return found;
    }
    fb::Task<std::string> task;
};

// The first and the last pixel row of the rectangle holding text of the
// message's colour (-1, -1 without any).
std::pair<int, int> text_rows(const fb::SoftwareCanvas& canvas, const fb::Rect2& rect) {
    int first = -1, last = -1;
    // The bounds are cut to whole pixels: a rectangle from 100.6 to 140.2 is scanned from row 100
    // to row 139.
    for (int y = static_cast<int>(rect.position.y); y < static_cast<int>(rect.end().y); ++y) {
        const fb::Rect2 row{rect.position.x, static_cast<float>(y), rect.size.x, 1};
        // Fewer than three matching pixels do not count as text, so a stray pixel cannot shift the
        // result.
        if (screenshot::count_near(canvas, row, MESSAGE_COLOR, 0.1f) < 3) continue;
        if (first < 0) first = y;
        last = y;
    }
    return {first, last};
}

// A short line-up and a long one: the lines begin right under the title, the
// buttons follow them, and the panel closes up around them, centred.
TEST_F(MapEnemyBoxScreenshot, TheLinesStartRightUnderTheTitle) {
    game->game_main_data = std::make_shared<GameMainData>();
    // Set before the entities are built, so whatever depends on the difficulty sees 3 from the
    // start.
    game->game_main_data->difficulty_level = 3;
    struct Case {
        const char* file;
        std::shared_ptr<MapEntity> entity;
    };
    for (const auto& c : {Case{"map_enemy_box_beast.png", std::make_shared<BaseBeastMap>(1, 0)},
                          Case{"map_enemy_box_boss.png", std::make_shared<BossMap>(4)}}) {
        SCOPED_TRACE(c.file);
        auto box = open(c.entity);
        ASSERT_TRUE(box);
        fb::SoftwareCanvas canvas;
        ASSERT_TRUE(canvas.ok());
        canvas.render(fb::Viewport::of(*tree));
        ASSERT_TRUE(screenshot::save(canvas, c.file));
        const auto message = box->get_node_as<fb::Control>("Panel/Message")->get_global_rect();
        const auto buttons = box->get_node_as<fb::Control>("Panel/Buttons")->get_global_rect();
        const auto [first, last] = text_rows(canvas, message);
        // Stops when no row held text; with first at -1 the distances below would mean nothing.
        ASSERT_GE(first, 0);
        // Text whose first row is 10 pixels below the top of its rectangle passes; 16 or more
        // counts as a gap.
        EXPECT_LT(first - message.position.y, 16) << "an empty band above the lines";
        EXPECT_LT(last, buttons.position.y);
        EXPECT_LT(buttons.position.y - last, 48) << "an empty band below the lines";
        const auto panel = box->get_node_as<fb::Control>("Panel")->get_global_rect();
        // The panel's height may follow its content, but its middle has to stay at 540, give or
        // take one pixel.
        EXPECT_NEAR(panel.center().y, 540, 1);
        box->choose("escape");
        step();
    }
}

}  // namespace
