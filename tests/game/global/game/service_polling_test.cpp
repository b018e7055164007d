#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/files.h"
#include "game_fixture.h"
#include "global/game/rewarded_video.h"
#include "global/game/store_services.h"
#include "platform/ads/rewarded_video_service.h"
#include "platform/store/desktop_store_game_services.h"

namespace {

// An advertising service that answers on its third poll.
class SlowAds : public fb::platform::RewardedVideoService {
  public:
    void show_rewarded_video(const std::string&, int) override { pending_ = true; }
    void poll(double) override {
        if (pending_ && ++polls == 3) {
            pending_ = false;
            status.emit(fb::platform::ad_status::kEnded);
        }
    }
    bool has_pending() const override { return pending_; }
    int polls = 0;

  private:
    bool pending_ = false;
};

}  // namespace

using ServicePolling = GameFixture;

// The service singletons poll their platform once per frame only while a
// request waits for its answer; otherwise they leave the window at rest.
TEST_F(ServicePolling, TheServicesPollOnlyWhileAnAnswerIsOutstanding) {
    auto store = StoreServices::instance();
    const auto path = fb::files::user_path("store_polling.json");
    fb::files::remove_file(path);
    store->set_backend(std::make_shared<fb::platform::DesktopStoreGameServices>(path));
    auto ads = RewardedVideo::instance();
    auto slow = std::make_shared<SlowAds>();
    ads->set_backend(slow);
    step(2);
    EXPECT_FALSE(store->is_processing());
    EXPECT_FALSE(ads->is_processing());

    std::vector<int> gifts;
    store->gift_result.connect([&](int code, std::string) { gifts.push_back(code); });
    store->redeem_gift_code("ANY-CODE");
    EXPECT_TRUE(store->is_processing());
    step(2);
    EXPECT_EQ(gifts, std::vector<int>{1});
    EXPECT_FALSE(store->is_processing());

    std::vector<std::string> codes;
    ads->status.connect([&](std::string code) { codes.push_back(code); });
    ads->show_rewarded_video("unit", 1);
    EXPECT_TRUE(ads->is_processing());
    step(2);
    EXPECT_TRUE(codes.empty());
    step();
    EXPECT_EQ(codes, std::vector<std::string>{fb::platform::ad_status::kEnded});
    EXPECT_FALSE(ads->is_processing());
    EXPECT_EQ(slow->polls, 3);
}

namespace {

// Services that answer on their third poll and do not say whether an answer
// is on its way.
class QuietAds : public fb::platform::RewardedVideoService {
  public:
    void show_rewarded_video(const std::string&, int) override { asked = true; }
    void poll(double) override {
        if (asked && ++polls == 3) status.emit(fb::platform::ad_status::kEnded);
    }
    bool asked = false;
    int polls = 0;
};

class QuietStore : public fb::platform::StoreGameServices {
  public:
    bool available() const override { return true; }
    bool is_logged_in() const override { return false; }
    void login() override { asked = true; }
    void logout() override {}
    void start_age_compliance() override {}
    void unlock_achievement(const std::string&) override {}
    void submit_leaderboard_score(const std::string&, std::int64_t) override {}
    void redeem_gift_code(const std::string&) override {}
    void poll() override {
        if (asked && ++polls == 3) login_result.emit(0, "ok");
    }
    bool asked = false;
    int polls = 0;
};

}  // namespace

// A service that does not say whether an answer is on its way is polled every
// frame, so an answer it gives on a later frame still arrives.
TEST_F(ServicePolling, AServiceThatDoesNotSayIsPolledUntilItsAnswerArrives) {
    auto store = StoreServices::instance();
    auto quiet_store = std::make_shared<QuietStore>();
    store->set_backend(quiet_store);
    auto ads = RewardedVideo::instance();
    auto quiet_ads = std::make_shared<QuietAds>();
    ads->set_backend(quiet_ads);
    std::vector<int> logins;
    store->login_result.connect([&](int code, std::string) { logins.push_back(code); });
    std::vector<std::string> codes;
    ads->status.connect([&](std::string code) { codes.push_back(code); });
    step(3);  // frames before any request: still polled

    store->login();
    ads->show_rewarded_video("unit", 1);
    step(2);
    EXPECT_TRUE(logins.empty());
    EXPECT_TRUE(codes.empty());
    step();
    EXPECT_EQ(logins, std::vector<int>{0});
    EXPECT_EQ(codes, std::vector<std::string>{fb::platform::ad_status::kEnded});
    EXPECT_TRUE(store->is_processing());
    EXPECT_TRUE(ads->is_processing());
}
