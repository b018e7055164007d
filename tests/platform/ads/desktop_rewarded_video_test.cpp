/*
 * Checks the desktop rewarded video, which shows an overlay with a countdown and reports status
 * codes: "200" at the start, "202" at the end and "500" when it can't be shown. The tests move
 * time by stepping the tree and compare the whole list of codes, so a repeated report fails just
 * as a missing one does.
 */
#include "platform/ads/desktop_rewarded_video.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/test_input.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/viewport.h"

using fb::platform::DesktopRewardedVideo;

namespace {

struct VideoFixture : ::testing::Test {
    void SetUp() override {
        tree = std::make_unique<fb::SceneTree>();
        fb::Viewport::of(*tree);
        video = std::make_shared<DesktopRewardedVideo>();
        video->duration_seconds = 5.0;
        video->status.connect([this](std::string c) { codes.push_back(c); });
    }
    void step(double dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) tree->step(dt);
    }
    std::unique_ptr<fb::SceneTree> tree;
    std::shared_ptr<DesktopRewardedVideo> video;
    std::vector<std::string> codes;
};

using Codes = std::vector<std::string>;

}  // namespace

TEST_F(VideoFixture, PlaysForItsDurationThenReportsTheEnd) {
    video->show_rewarded_video("unit", 1);
    ASSERT_TRUE(video->overlay());
    // The start is reported within the call itself, before any frame has run.
    EXPECT_EQ(codes, Codes{"200"});
    EXPECT_EQ(video->overlay()->countdown_text(), "5 秒");
    step(1.0, 4);
    EXPECT_EQ(codes, Codes{"200"});
    EXPECT_EQ(video->overlay()->countdown_text(), "1 秒");
    // One frame uses up the last second; the others leave time for the overlay to go and would
    // reveal a second end code.
    step(1.0, 3);
    EXPECT_EQ(codes, (Codes{"200", "202"}));
    EXPECT_FALSE(video->overlay());
}

TEST_F(VideoFixture, ClosingEarlyReportsOneEnd) {
    video->show_rewarded_video("unit", 1);
    step(1.0);
    ASSERT_TRUE(fb::test_input::click(video->overlay()->close_button()));
    // Ten seconds is past the full duration of 5, so a countdown still running after the close
    // would report another end.
    step(1.0, 10);
    EXPECT_EQ(codes, (Codes{"200", "202"}));
}

TEST_F(VideoFixture, AScreenChangeThatFreesTheOverlayStillEndsTheVideo) {
    video->show_rewarded_video("unit", 1);
    tree->set_scene(std::make_shared<fb::Node>("Screen"));
    step(0.1);  // freed at the end of this frame
    step(0.1);  // reported on the next
    step(10.0, 2);
    EXPECT_EQ(codes, (Codes{"200", "202"}));
}

TEST_F(VideoFixture, CannotShowASecondOneOrWithoutATree) {
    video->show_rewarded_video("unit", 1);
    // The refusal doesn't end the first video: the list holds "500" but no "202".
    video->show_rewarded_video("unit", 1);
    EXPECT_EQ(codes, (Codes{"200", "500"}));

    // Cleared before the tree is destroyed, so a code sent during that teardown would also show up
    // in the final comparison.
    codes.clear();
    tree.reset();
    auto lone = std::make_shared<DesktopRewardedVideo>();
    lone->status.connect([this](std::string c) { codes.push_back(c); });
    lone->show_rewarded_video("unit", 1);
    EXPECT_EQ(codes, Codes{"500"});
}
