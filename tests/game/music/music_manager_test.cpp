/*
 * Drives the music manager through buttons, energy spends and volume calls, and judges it by its
 * counters of started and stopped effects, so nothing has to be heard. The fixture swaps the
 * assets root for a folder of silent files before the game is set up and puts the old root back
 * after the game is torn down. A test acts, steps the clock where time matters, then reads the
 * counters by effect name.
 */
#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "game_fixture.h"
#include "music/music_manager.h"
#include "silent_wav.h"

namespace {

class FakeButton : public fb::Node {
  public:
    using fb::Node::Node;
    fb::Signal<>* press_signal() override { return &pressed; }
    fb::Signal<> pressed;
};

// Sound files the effect players need, written into a temporary assets root.
class MusicManagerTest : public GameFixture {
  protected:
    void SetUp() override {
        old_root_ = fb::files::assets_root();
        // The assets root outlives a single test, so TearDown must restore it or later tests would
        // look for assets in this folder.
        fb::files::set_assets_root(fb::files::user_path("music-assets"));
        for (const char* name : {"click", "mouse_short", "victory", "defeat"})
            fb::files::write_file_atomic(fb::files::asset_path(MusicManager::sfx_path(name)), silent_wav());
        GameFixture::SetUp();
        mm = MusicManager::instance();
        ASSERT_TRUE(mm);
    }
    void TearDown() override {
        GameFixture::TearDown();
        fb::files::set_assets_root(old_root_);
    }
    std::shared_ptr<MusicManager> mm;
    std::string old_root_;
};

}  // namespace

TEST_F(MusicManagerTest, EveryButtonClicksOncePerPressAlsoAfterReparenting) {
    auto page = fb::Node::create<fb::Node>("page");
    auto other = fb::Node::create<fb::Node>("other");
    auto button = fb::Node::create<FakeButton>("button");
    page->add_child(button);
    tree->root()->add_child(page);
    tree->root()->add_child(other);
    button->pressed.emit();
    EXPECT_EQ(mm->started("click"), 1);
    other->add_child(button);  // leaves and re-enters the tree
    button->pressed.emit();
    EXPECT_EQ(mm->started("click"), 2);
}

// A second spend restarts the wait. At the first check 0.06 s have passed since the first spend
// but 0.03 s since the second, so nothing is cut yet. One more step makes it 0.06 s, and two
// starts end in a single stop.
TEST_F(MusicManagerTest, EnergyTicksAreCutAfterTheLastSpend) {
    mm->play_explore_ep_sfx();
    step(1, 0.03);
    mm->play_explore_ep_sfx();
    step(1, 0.03);
    EXPECT_EQ(mm->stopped("mouse_short"), 0);
    step(1, 0.03);  // 0.06 s after the second spend
    EXPECT_EQ(mm->started("mouse_short"), 2);
    EXPECT_EQ(mm->stopped("mouse_short"), 1);
}

TEST_F(MusicManagerTest, VolumesAndResultSounds) {
    mm->set_volume(MusicManager::SFX, 0.0);
    EXPECT_EQ(mm->get_volume(MusicManager::SFX), 0.0);
    mm->set_volume(MusicManager::SFX, 0.5);
    EXPECT_NEAR(mm->get_volume(MusicManager::SFX), 0.5, 1e-9);
    mm->play_fight_result_sfx(true);
    EXPECT_EQ(mm->started("victory"), 1);
    mm->play_sfx("no-such-effect");  // nothing, no crash
    mm->play_fight_result_sfx(false);
    EXPECT_EQ(mm->started("defeat"), 1);
}
