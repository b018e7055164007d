#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "fight_page_fixture.h"
#include "global/game/rewarded_video.h"
#include "global/message/and_not_box.h"
#include "platform/ads/fake_rewarded_video.h"

namespace ti = fb::test_input;

namespace {

const char* const UNLOCK_QUESTION = "是否消耗3张广告券解锁跳过动画？\n解锁后本局游戏均可跳过战斗动画。";
const char* const VIDEO_OFFER = "广告券不足，是否观看广告来获取3张广告券？";

// A battle whose front unit strikes the enemy hero every turn, so each turn
// has an attack to watch; rewarded videos come from a fake.
class FightPacingTest : public FightPageTest {
  protected:
    void SetUp() override {
        FightPageTest::SetUp();
        ads = std::make_shared<fb::platform::FakeRewardedVideo>();
        RewardedVideo::instance()->set_backend(ads);
    }
    void striking_battle() {
        new_battle(100, 100000);
        give(fight->my_force, unit("T1001", 1), 5);
        open_page();
        ASSERT_TRUE(drag_to("T1001", 3));
    }
    std::shared_ptr<AndNotBox> question() {
        std::shared_ptr<AndNotBox> found;
        std::function<void(const std::shared_ptr<fb::Node>&)> walk = [&](const std::shared_ptr<fb::Node>& n) {
            if (auto b = std::dynamic_pointer_cast<AndNotBox>(n); b && b->is_alive()) found = b;
            for (auto& c : n->children()) walk(c);
        };
        walk(tree->root());
        return found;
    }
    // Starts a turn and asks to skip it while it resolves.
    void start_and_ask_to_skip() {
        press_confirm();
        step();
        ASSERT_TRUE(page->_is_turn_resolving);
        ti::click(page->confirm_control());
        step();
    }
    bool startable() const {
        return page->confirm_text()->text() == "开始战斗" &&
               page->confirm_control()->mouse_filter() == fb::MouseFilter::Stop;
    }
    std::shared_ptr<fb::platform::FakeRewardedVideo> ads;
};

}  // namespace

TEST_F(FightPacingTest, SkipUnlockDeclinedThenPaidThenFreeForTheRestOfTheRun) {
    striking_battle();
    game->set_view_video_num(3);
    // a release outside the control cancels the press
    const auto centre = page->confirm_control()->get_global_rect().center();
    ti::press_at(*tree, centre);
    ti::release_at(*tree, {centre.x, centre.y - 400});
    step();
    EXPECT_FALSE(page->_is_turn_resolving);

    // declined: nothing paid, the turn plays on with its animations
    start_and_ask_to_skip();
    auto ask = question();
    ASSERT_TRUE(ask);
    EXPECT_EQ(ask->message, UNLOCK_QUESTION);
    ask->choose(false);
    step();
    EXPECT_EQ(game->view_video_num(), 3);
    EXPECT_FALSE(run->skip_fight_anim_unlocked);
    EXPECT_FALSE(game->skip_fight_anim);
    EXPECT_EQ(page->confirm_text()->text(), "跳过动画(3券)");
    // the price stays on the caption's one line, not broken inside its brackets
    const int layout_size = 26;
    EXPECT_EQ(page->confirm_text()->get_line_count(), 1);
    EXPECT_LT(page->confirm_text()->font_size(), layout_size);
    ASSERT_TRUE(run_turn());
    EXPECT_EQ(page->confirm_text()->font_size(), layout_size);

    // paid: unlocked for the run, this turn skipped at once
    start_and_ask_to_skip();
    ask = question();
    ASSERT_TRUE(ask);
    ask->choose(true);
    step();
    EXPECT_EQ(game->view_video_num(), 0);
    EXPECT_TRUE(run->skip_fight_anim_unlocked);
    EXPECT_TRUE(game->skip_fight_anim || !page->_is_turn_resolving);
    EXPECT_TRUE(page->_confirm_button_locked);
    EXPECT_EQ(page->confirm_text()->text(), "开始战斗");
    EXPECT_EQ(page->confirm_control()->mouse_filter(), fb::MouseFilter::Ignore);
    // the control stays locked for one pacing duration after the skipped turn
    double closed_at = -1;
    for (int i = 0; i < 600 && page->_confirm_button_locked; ++i) {
        if (closed_at < 0 && !page->_is_turn_resolving) closed_at = tree->time();
        step();
    }
    ASSERT_GE(closed_at, 0);
    EXPECT_NEAR(tree->time() - closed_at, page->pacing_duration, 2.5 / 60);
    EXPECT_TRUE(startable());

    // later turns skip without asking
    press_confirm();
    step();
    EXPECT_EQ(page->confirm_text()->text(), "跳过动画");
    EXPECT_EQ(page->confirm_text()->font_size(), layout_size);
    ti::click(page->confirm_control());
    EXPECT_FALSE(question());
    EXPECT_TRUE(game->skip_fight_anim || !page->_is_turn_resolving);
    ASSERT_TRUE(run_turn());
}

TEST_F(FightPacingTest, AnUnlockPaidAfterTheTurnClosedLeavesTheNextTurnStartable) {
    striking_battle();
    game->set_view_video_num(0);
    start_and_ask_to_skip();
    auto ask = question();
    ASSERT_TRUE(ask);
    ask->choose(true);
    step();
    auto offer = question();
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->message, VIDEO_OFFER);
    offer->choose(true);
    step();
    ASSERT_EQ(ads->requests.size(), 1u);
    // the turn closes while the video plays
    ASSERT_TRUE(run_turn());
    step(60);
    ASSERT_FALSE(page->_is_turn_resolving);
    ads->report("200");
    step(26 * 60);
    ads->report("202");
    step(2);
    EXPECT_TRUE(run->skip_fight_anim_unlocked);
    EXPECT_EQ(game->view_video_num(), 0);
    EXPECT_FALSE(game->skip_fight_anim);
    EXPECT_FALSE(page->_confirm_button_locked);
    EXPECT_TRUE(startable());
    press_confirm();
    step();
    EXPECT_TRUE(page->_is_turn_resolving);
    EXPECT_EQ(page->confirm_text()->text(), "跳过动画");
}

TEST_F(FightPacingTest, PausesWaitOnlyForWhatWasShownAndAStuckPairEndsAtItsTimeout) {
    new_battle(100, 1000);
    open_page();
    // nothing shown since the last pause: no pause
    game->is_ack_stop = false;
    auto idle = page->_await_pacing_pause();
    EXPECT_TRUE(idle.done());
    // something shown: the pause lasts its duration and takes the flag down
    game->is_ack_stop = true;
    auto pause = page->_await_pacing_pause();
    EXPECT_FALSE(game->is_ack_stop);
    step(20);
    EXPECT_FALSE(pause.done());
    step(6);
    EXPECT_TRUE(pause.done());

    // an attack whose animation never reports finished is resolved 0.65 s after it was prepared
    auto boar = unit("T1001");
    boar->name = "小野猪";  // it has attack frames
    fb::spawn(page->cell(1, 3)->add_force_fight(std::make_shared<ForceFight>(boar, 1), 1));
    step(2);
    auto striker = page->cell(1, 3);
    striker->shown_unit()->set_ack(7);
    const int hp_before = fight->get_you_hp();
    const double start = tree->time();
    auto pair = page->_await_pair_ack(striker, nullptr, nullptr, nullptr);
    EXPECT_EQ(striker->anim_mode(), FightCell::AnimMode::ATTACK);
    striker->set_process(false);  // its frames never move on
    while (!pair.done() && tree->time() - start < 2) step();
    ASSERT_TRUE(pair.done());
    EXPECT_NEAR(tree->time() - start, FightPage::ACK_PAIR_TIMEOUT, 1.5 / 60);
    EXPECT_EQ(fight->get_you_hp(), hp_before - 7);
}
