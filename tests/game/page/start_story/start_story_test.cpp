#include <gtest/gtest.h>

#include <cmath>

#include "../../home/front_fixture.h"
#include "engine/input/test_input.h"
#include "page/start_story/start_story.h"

namespace ti = fb::test_input;

namespace {

class StoryTest : public FrontFixture {
  protected:
    void TearDown() override {
        page.reset();
        FrontFixture::TearDown();
    }
    void open_story() {
        game->setScene(StartStory::LAYOUT);
        step();
        page = find<StartStory>();
        ASSERT_TRUE(page);
    }
    int home_bases() const { return screens_shown(StartStory::HOME_BASE_SCREEN); }

    std::shared_ptr<StartStory> page;
};

TEST_F(StoryTest, TheTextStartsAtMidScreenAndMovesWithTheFrameTime) {
    open_story();
    EXPECT_EQ(page->story_label()->text(), StartStory::STORY_TEXT);
    EXPECT_DOUBLE_EQ(page->scroll_speed, 32.0);
    const double start = page->text_offset;
    EXPECT_NEAR(start, 540.0 - 32.0 / 60.0, 1e-6);
    EXPECT_FLOAT_EQ(page->story_label()->position().y, static_cast<float>(start));
    // a long frame moves the text by speed x duration
    step(1, 0.5);
    EXPECT_NEAR(page->text_offset, start - 16.0, 1e-6);
    EXPECT_EQ(home_bases(), 0);
}

TEST_F(StoryTest, TheRunBeginsOnceTheWholeTextHasPassedTheTop) {
    open_story();
    const double height = page->text_height();
    ASSERT_GT(height, 200.0);
    // (half the screen + the text) / 32 seconds, in frames of a quarter second
    const double seconds = (540.0 + height) / 32.0;
    const int frames = static_cast<int>(seconds / 0.25);
    step(frames - 2, 0.25);
    EXPECT_FALSE(page->_entered);
    EXPECT_EQ(home_bases(), 0);
    step(4, 0.25);
    EXPECT_TRUE(page->_entered);
    step(3, 0.25);
    EXPECT_EQ(home_bases(), 1);
}

TEST_F(StoryTest, SkipChangesTheScreenExactlyOnce) {
    open_story();
    page->press_skip();
    page->press_skip();
    // and the text leaving in the same frame changes nothing more
    page->text_offset = -1e9;
    step();
    EXPECT_TRUE(page->_entered);
    step(2);
    EXPECT_EQ(home_bases(), 1);
}

TEST_F(StoryTest, ATallerScreenStartsTheTextLower) {
    fb::Viewport::of(*tree).set_size({1920, 1600});
    open_story();
    EXPECT_NEAR(page->text_offset, 800.0 - 32.0 / 60.0, 1e-6);
    fb::Viewport::of(*tree).set_size({1920, 1080});
}

TEST_F(StoryTest, TheSkipButtonIsPressable) {
    open_story();
    EXPECT_TRUE(ti::click(page->skip_button()));
    EXPECT_TRUE(page->_entered);
}

}  // namespace

// The text moves on only when it has crossed a whole unit of the canvas (the
// place it is drawn at): over a second of frames the tree has work on about
// 32 of the 60, exactly those the text moves on, and it keeps its speed.
TEST_F(StoryTest, TheTextMovesAWholeUnitAtATimeAndTheScreenRestsBetween) {
    open_story();
    const double start = page->text_offset;
    int due = 0, moved = 0;
    float last = page->story_label()->position().y;
    for (int i = 0; i < 60; ++i) {
        const bool work = tree->time_until_work() <= 1.0 / 60.0 + 1e-9;
        step();
        const float y = page->story_label()->position().y;
        due += work;
        if (y != last) {
            ++moved;
            EXPECT_TRUE(work) << "frame " << i;
            EXPECT_NE(std::floor(y), std::floor(last)) << "frame " << i;
        }
        last = y;
    }
    EXPECT_EQ(moved, due);
    EXPECT_GE(moved, 31);
    EXPECT_LE(moved, 33);
    EXPECT_NEAR(page->text_offset, start - 32.0, 1.0);
}
