/*
 * Opens the fight result dialog through the game controller, renders the scene tree with the
 * software canvas and judges the picture by counting pixels near an expected colour inside the
 * rectangles of named nodes. The fixture keeps the pending task in a member, so the dialog's call
 * outlives the helper that opened it. Tests open first, then render, save a PNG and measure; the
 * rectangles come from the live layout, so stepping the tree between rendering and measuring could
 * make the two disagree.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "../game/controller_fixture.h"
#include "data/Treasure/treasure.h"
#include "data/game_main_data/reward.h"
#include "engine/ui/all.h"
#include "global/ItemManager/ItemManager.h"
#include "global/message/fight_result_box.h"
#include "global/tool_manager/tool_manager.h"
#include "screenshot_pixels.h"

namespace {

const fb::Color WHITE{1, 1, 1, 1};
const fb::Color VICTORY_GREEN{0.282353f, 0.760784f, 0.490196f, 1};
const fb::Color DEFEAT_RED{0.85f, 0.25f, 0.35f, 1};
const fb::Color ROSE{0.75f, 0.32f, 0.42f, 1};
const fb::Color AMOUNT_BLUE{0.45f, 0.78f, 0.95f, 1};
const fb::Color TREASURE_GOLD{0.95f, 0.72f, 0.28f, 1};
const fb::Color PAPER = fb::Color::html("#f6efe2");

// The result dialog drawn by the software renderer over an empty screen.
class FightResultBoxScreenshot : public ControllerFixture {
  protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        // Zero asks SDL for no subsystem: no window or audio device is opened for these tests.
        SDL_Init(0);
        fb::Viewport::of(*tree);
    }
    void TearDown() override {
        // The task is dropped while the tree still exists, before the base fixture takes its turn.
        task = {};
        ControllerFixture::TearDown();
    }
    // Returns null when no live dialog is found, which is why callers assert on the result before
    // using it.
    std::shared_ptr<FightResultBox> open(bool victory, std::vector<std::shared_ptr<Reward>> rewards) {
        task = game->show_fight_result_box(victory, victory ? 3 : 0, victory ? 3 : 0, "骑兵 x2\n弓手 x1",
                                           "无", 18, std::move(rewards), false);
        step(2);
        std::shared_ptr<FightResultBox> found;
        std::function<void(const std::shared_ptr<fb::Node>&)> walk = [&](const std::shared_ptr<fb::Node>& n) {
            // A later match overwrites an earlier one, so the last live dialog in depth-first
            // order wins; a closed one still hanging in the tree is passed over.
            if (auto b = std::dynamic_pointer_cast<FightResultBox>(n); b && b->is_alive()) found = b;
            for (auto& c : n->children()) walk(c);
        };
        walk(tree->root());
        return found;
    }
    fb::Rect2 rect_of(const std::shared_ptr<fb::Node>& box, const std::string& path) {
        auto c = box->get_node_as<fb::Control>(path);
        // A path without a control gives an empty rectangle instead of a null dereference.
        return c ? c->get_global_rect() : fb::Rect2{};
    }
    // A strip of the header left of the centred title: its background only.
    static fb::Rect2 header_strip(const fb::Rect2& header) {
        // The 20 pixel insets at top and bottom keep the strip away from the header's edges: a
        // header 100 high gives a strip 60 wide and 60 high.
        return {header.position.x + 8, header.position.y + 20, 60, header.size.y - 40};
    }

    fb::Task<bool> task;
};

TEST_F(FightResultBoxScreenshot, VictoryWithRewards) {
    auto treasures = ItemManager::instance()->treasure_all_dic;
    ASSERT_FALSE(treasures.empty());
    auto box = open(true, {std::make_shared<Reward>(ToolManager::REWARD_FOOD, 30),
                           std::make_shared<Reward>(ToolManager::REWARD_TREASURE, treasures.begin()->first)});
    ASSERT_TRUE(box);
    fb::SoftwareCanvas canvas;
    ASSERT_TRUE(canvas.ok());
    canvas.render(fb::Viewport::of(*tree));
    ASSERT_TRUE(screenshot::save(canvas, "fight_result_victory.png"));

    auto header = rect_of(box, "Panel/Header");
    const auto strip = header_strip(header);
    // Every pixel of the strip must match, so the expected count is its whole area.
    EXPECT_EQ(screenshot::count_near(canvas, strip, VICTORY_GREEN, 0.02f),
              static_cast<int>(strip.size.x * strip.size.y));
    // the title, the loss lines and both reward rows are drawn in their colours
    EXPECT_GT(screenshot::count_near(canvas, rect_of(box, "Panel/Header/Title"), WHITE), 200);
    EXPECT_GT(screenshot::count_near(canvas, rect_of(box, "Panel/Rows/ForceLoss/Value"), ROSE), 100);
    auto list = box->get_node("Panel/Rewards/List");
    // Fatal on purpose: the code below indexes rows 0 and 1, which follow the order the rewards
    // were passed in.
    ASSERT_EQ(list->child_count(), 2u);
    auto row_value = [&](std::size_t i) {
        return std::static_pointer_cast<fb::Control>(list->child(i)->get_node("Value"))->get_global_rect();
    };
    EXPECT_GT(screenshot::count_near(canvas, row_value(0), AMOUNT_BLUE), 40);
    EXPECT_GT(screenshot::count_near(canvas, row_value(1), TREASURE_GOLD), 40);
    // icons keep to their 36 x 36 box, whatever the picture's size: below the
    // last row down to the buttons only the dialog's paper shows
    for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(rect_of(list->child(i), "Icon").size, fb::Vector2(36, 36));
    auto last = std::static_pointer_cast<fb::Control>(list->child(1))->get_global_rect();
    auto buttons = rect_of(box, "Panel/Buttons");
    // Leaves 4 pixels free at both ends: a last row ending at 700 and buttons at 750 give a strip
    // from 704 to 746, 42 high.
    fb::Rect2 below{last.position.x, last.end().y + 4, 560, buttons.position.y - last.end().y - 8};
    // Without some height the full-area comparison below would prove nothing.
    ASSERT_GT(below.size.y, 10);
    EXPECT_EQ(screenshot::count_near(canvas, below, PAPER, 0.02f),
              static_cast<int>(below.size.x * below.size.y));
}

TEST_F(FightResultBoxScreenshot, DefeatShowsNoRewards) {
    // A reward is passed in although the fight is lost, so its absence from the picture comes from
    // the defeat and not from an empty list.
    auto box = open(false, {std::make_shared<Reward>(ToolManager::REWARD_FOOD, 30)});
    ASSERT_TRUE(box);
    fb::SoftwareCanvas canvas;
    ASSERT_TRUE(canvas.ok());
    canvas.render(fb::Viewport::of(*tree));
    ASSERT_TRUE(screenshot::save(canvas, "fight_result_defeat.png"));

    const auto strip = header_strip(rect_of(box, "Panel/Header"));
    EXPECT_EQ(screenshot::count_near(canvas, strip, DEFEAT_RED, 0.02f),
              static_cast<int>(strip.size.x * strip.size.y));
    EXPECT_EQ(screenshot::count_near(canvas, strip, VICTORY_GREEN, 0.1f), 0);
    EXPECT_GT(screenshot::count_near(canvas, rect_of(box, "Panel/Header/Title"), WHITE), 200);
    // where the rewards would stand, nothing blue is drawn
    auto panel = rect_of(box, "Panel");
    // Measured from the panel's corner, because a hidden rewards block gives no dependable
    // rectangle of its own.
    fb::Rect2 rewards_area{panel.position.x + 60, panel.position.y + 580, 600, 260};
    EXPECT_EQ(screenshot::count_near(canvas, rewards_area, AMOUNT_BLUE, 0.1f), 0);
}

}  // namespace
