/*
 * Checks that the video page pays three tickets for a completed view and none for a failed or
 * short one. A test presses the view button, then plays the ad service's part by reporting its
 * codes, and reads the tickets from the game, the page's label or the save file. Time passes only
 * through the steps, so a view of any length takes no real waiting. The tickets belong to the
 * game, so they are paid even when the page closes before the view ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../global/game/controller_fixture.h"
#include "data/game_main_data/game_save_data.h"
#include "engine/input/test_input.h"
#include "engine/ui/all.h"
#include "global/message/message_box.h"
#include "global/saveGame/save_game_manager.h"
#include "page/video_page.h"

namespace ti = fb::test_input;

namespace {

class VideoPageTest : public ControllerFixture {
  protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        fb::Viewport::of(*tree);
        step(1, 100.0);  // the process has been up for a while
    }
    void TearDown() override {
        page.reset();
        fb::destroy_all_detached_tasks();
        ControllerFixture::TearDown();
    }
    void open() {
        page = std::dynamic_pointer_cast<VideoPage>(game->open_on_top(VideoPage::LAYOUT));
        ASSERT_TRUE(page);
        step();
    }
    std::string count_text() { return page->get_node_as<fb::Label>("Panel/Count")->text(); }
    void press_view() { ASSERT_TRUE(ti::click(page->get_node("Panel/ViewButton"))); }
    // The service's codes for one view lasting `seconds`.
    void view_for(double seconds) {
        // The whole length passes in a single frame between the start code and the end code. The
        // last step gives the page a frame before its label is read.
        ads->report("200");
        step(1, seconds);
        ads->report("202");
        step();
    }
    // Reads the save from disk instead of asking the running game. A failed read gives -1, which
    // can't be mistaken for a count of tickets.
    int saved_tickets() {
        std::string err;
        auto data = SaveGameManager::read_game_save_data(&err);
        return data ? data->view_video_num : -1;
    }

    std::shared_ptr<VideoPage> page;
};

}  // namespace

TEST_F(VideoPageTest, ACompletedViewPaysThreeTicketsThatOutliveTheGame) {
    game->set_view_video_num(2);
    open();
    EXPECT_EQ(count_text(), "已积攒广告券：2");
    press_view();
    ASSERT_EQ(ads->requests.size(), 1u);
    // a second press while the view is pending asks for nothing and pays nothing
    press_view();
    EXPECT_EQ(ads->requests.size(), 1u);
    // 26 seconds count as a full view, and the two presses together pay once: 2 + 3 = 5.
    view_for(26);
    EXPECT_EQ(game->view_video_num(), 5);
    EXPECT_EQ(count_text(), "已积攒广告券：5");
    EXPECT_EQ(saved_tickets(), 5);

    // a fresh game reads the tickets back, and a new page shows them
    tree.reset();
    // Only the GameFixture part of the setup runs again. The game must then be fetched anew, or
    // the checks would still use the old pointer.
    GameFixture::SetUp();
    game = Game::instance();
    fb::Viewport::of(*tree);
    EXPECT_EQ(game->view_video_num(), 5);
    open();
    EXPECT_EQ(count_text(), "已积攒广告券：5");
}

TEST_F(VideoPageTest, AFailedOrShortViewPaysNothing) {
    game->set_view_video_num(1);
    open();
    press_view();
    view_for(10);  // too short
    EXPECT_EQ(game->view_video_num(), 1);
    EXPECT_EQ(count_text(), "已积攒广告券：1");

    // The short view must have ended the pending state, or this press would ask for nothing.
    press_view();
    ads->report("500");
    step(2);
    EXPECT_EQ(game->view_video_num(), 1);
    // The box is looked for among the root's children, not inside the page, and its text ends with
    // the reported code.
    std::shared_ptr<MessageBox> box;
    for (auto& n : tree->root()->children())
        if (auto b = std::dynamic_pointer_cast<MessageBox>(n)) box = b;
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, "加载广告失败500");
    EXPECT_TRUE(page->is_alive());
}

TEST_F(VideoPageTest, AViewThatEndsAfterThePageClosedStillPays) {
    open();
    press_view();
    ASSERT_TRUE(ti::click(page->get_node("Panel/CloseButton")));
    step();
    EXPECT_FALSE(page->is_alive());
    // No tickets were set here, so the 3 expected below are the reward alone.
    view_for(30);
    EXPECT_EQ(game->view_video_num(), 3);
}

TEST_F(VideoPageTest, TheBackdropClosesThePageAndThePanelDoesNot) {
    open();
    ASSERT_TRUE(ti::click(page->get_node("Panel")));
    step();
    EXPECT_TRUE(page->is_alive());
    ti::click_at(*tree, fb::Vector2(40, 40));
    step();
    EXPECT_FALSE(page->is_alive());
}
