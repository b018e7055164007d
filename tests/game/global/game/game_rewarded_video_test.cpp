/*
 * Plays sequences of advertising status codes against a fake service and a stepped clock, and
 * checks whether watch_reward_ad counts the video as watched. Each request yields a task that
 * stays open until an end or failure code arrives, and the time since the start code decides the
 * result. Paying with tickets already held is covered as well, and must not reach the service.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "global/game/game.h"
#include "global/game/rewarded_video.h"
#include "platform/ads/fake_rewarded_video.h"

namespace {

class RewardedVideoFlow : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        game = Game::instance();
        ads = std::make_shared<fb::platform::FakeRewardedVideo>();
        RewardedVideo::instance()->set_backend(ads);
        // Starting at 100 s matters for the cases without a start code: if a missing start were
        // taken as time zero, their end would lie far beyond the limit and wrongly count as a
        // view.
        step(1, 100.0);  // the process has been up for a while
    }
    // Advances the fake clock by `seconds` in one frame.
    void wait(double seconds) { step(1, seconds); }

    std::shared_ptr<Game> game;
    std::shared_ptr<fb::platform::FakeRewardedVideo> ads;
};

struct Timing {
    const char* name;
    std::vector<std::pair<double, std::string>> codes;  // (seconds after the previous code, code)
    bool watched;
};

}  // namespace

TEST_F(RewardedVideoFlow, CountsOnlyAVideoSeenLongEnough) {
    // A plain view must last longer than 25 s, so exactly 25 fails and 26 passes. After code 206 a
    // shorter limit applies, still measured from the start: 5 + 8 = 13 s passes, 5 + 6 = 11 s does
    // not. The unknown code must not restart the timing, because 1 + 25 = 26 s counts only when
    // measured from code 200.
    const Timing cases[] = {
        {"started, ended 24 s later", {{0, "200"}, {24, "202"}}, false},
        {"started, ended 26 s later", {{0, "200"}, {26, "202"}}, true},
        {"started, exactly 25 s", {{0, "200"}, {25, "202"}}, false},
        {"shorter view asked, ended 13 s after the start", {{0, "200"}, {5, "206"}, {8, "202"}}, true},
        {"shorter view asked, ended 11 s after the start", {{0, "200"}, {5, "206"}, {6, "202"}}, false},
        {"unknown codes are ignored", {{0, "200"}, {1, "999"}, {25, "202"}}, true},
        // Never seen to start: an end long after the process started is no view.
        {"ended without a start", {{40, "202"}}, false},
        {"shorter view, no start", {{1, "206"}, {40, "202"}}, false},
    };
    // The cases share one game, so a start time or shorter limit left over from an earlier case
    // would spoil the later ones that have no start.
    for (const auto& c : cases) {
        auto task = game->watch_reward_ad();
        for (auto& [after, code] : c.codes) {
            wait(after);
            ads->report(code);
        }
        ASSERT_TRUE(task.done()) << c.name;
        EXPECT_EQ(task.result(), c.watched) << c.name;
        EXPECT_FALSE(game->is_waiting_for_ad()) << c.name;
    }
    EXPECT_EQ(ads->requests.size(), std::size(cases));
    EXPECT_EQ(ads->requests[0].first, RewardedVideo::instance()->ad_unit_id());
    EXPECT_FALSE(ads->requests[0].first.empty());
    EXPECT_EQ(ads->requests[0].second, 1);
}

TEST_F(RewardedVideoFlow, ASecondRequestWhileOneWaitsFailsAtOnce) {
    auto first = game->watch_reward_ad();
    auto second = game->watch_reward_ad();
    // The refused request finishes without reaching the service and leaves the waiting one
    // untouched, which then completes normally.
    ASSERT_TRUE(second.done());
    EXPECT_FALSE(second.result());
    EXPECT_EQ(ads->requests.size(), 1u);
    ads->report("200");
    wait(30);
    ads->report("202");
    ASSERT_TRUE(first.done());
    EXPECT_TRUE(first.result());
}

TEST_F(RewardedVideoFlow, AFailureShowsTheCodeAndLaterCodesAreIgnored) {
    std::vector<std::shared_ptr<fb::Node>> opened;
    game->dialog_opened.connect([&](std::shared_ptr<fb::Node> n) { opened.push_back(n); });
    auto task = game->watch_reward_ad();
    ads->report("500:no fill");
    ASSERT_TRUE(task.done());
    EXPECT_FALSE(task.result());
    // These codes would make a valid 30 s view if a request were still open.
    ads->report("200");
    wait(30);
    ads->report("202");
    EXPECT_FALSE(game->is_waiting_for_ad());

    // A service that fails from inside the show call.
    ads->codes_on_show = {"5001"};
    // The fake reports its code during the show call, so the task has to be finished already when
    // watch_reward_ad returns.
    auto again = game->watch_reward_ad();
    ASSERT_TRUE(again.done());
    EXPECT_FALSE(again.result());
}

TEST_F(RewardedVideoFlow, PayingTicketsThatAreHeld) {
    game->set_view_video_num(4);
    // A price of zero or less succeeds and leaves the count alone; a negative one must not add
    // tickets.
    auto none = game->try_consume_ad_tickets_for_action(0);
    auto negative = game->try_consume_ad_tickets_for_action(-2);
    ASSERT_TRUE(none.done() && negative.done());
    EXPECT_TRUE(none.result());
    EXPECT_TRUE(negative.result());
    EXPECT_EQ(game->view_video_num(), 4);

    // 4 - 3 - 1 = 0: the last ticket can be spent too, and no video is requested while enough are
    // held.
    auto three = game->try_consume_ad_tickets_for_action(3);
    ASSERT_TRUE(three.done());
    EXPECT_TRUE(three.result());
    auto one = game->try_consume_ad_ticket_for_action();
    ASSERT_TRUE(one.done());
    EXPECT_TRUE(one.result());
    EXPECT_EQ(game->view_video_num(), 0);
    EXPECT_TRUE(ads->requests.empty());
}
