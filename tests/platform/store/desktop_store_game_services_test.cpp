/*
 * Checks the desktop version of the store services, which never logs in but keeps achievements and
 * scores in a JSON file. Each test has a file of its own, and the records are read back through
 * the store, once by a second instance. Gift codes follow another path: the request is queued, and
 * a poll on a later frame delivers a refusal through the signal.
 */
#include "platform/store/desktop_store_game_services.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/files.h"
#include "engine/core/json.h"
#include "engine/scene/scene_tree.h"

using fb::platform::DesktopStoreGameServices;

namespace {

// Removes what an earlier run left behind, since the store would read the old records and the
// exact comparisons would fail.
std::string fresh_path(const char* name) {
    auto p = fb::files::user_path(name);
    fb::files::remove_file(p);
    return p;
}

}  // namespace

TEST(DesktopStoreGameServices, NeverLogsInOnTheDesktop) {
    DesktopStoreGameServices store(fresh_path("store_login.json"));
    int results = 0;
    store.login_result.connect([&](int, std::string) { ++results; });
    store.login();
    // A result could also arrive by polling, so the count is checked only after a poll.
    store.poll();
    EXPECT_FALSE(store.available());
    EXPECT_FALSE(store.is_logged_in());
    EXPECT_EQ(results, 0);
}

TEST(DesktopStoreGameServices, RecordsAchievementsOnceAndScoresInItsFile) {
    auto path = fresh_path("store_records.json");
    {
        DesktopStoreGameServices store(path);
        store.unlock_achievement("Tolvessin2");
        store.unlock_achievement("Tolvessin6");
        // An achievement is kept once, but scores are a history: 40 and then 35 both stay, in the
        // order sent.
        store.unlock_achievement("Tolvessin2");
        store.submit_leaderboard_score("board_1", 40);
        store.submit_leaderboard_score("board_1", 35);
        // Empty ids must leave no trace, so only "board_1" is found among the boards.
        store.unlock_achievement("");
        store.submit_leaderboard_score("", 1);
    }
    // A new instance reads what the last one wrote.
    DesktopStoreGameServices again(path);
    auto doc = again.records();
    EXPECT_EQ(doc["achievements"], fb::Json::array({"Tolvessin2", "Tolvessin6"}));
    EXPECT_EQ(doc["leaderboards"]["board_1"], fb::Json::array({40, 35}));
    EXPECT_EQ(doc["leaderboards"].size(), 1u);
}

TEST(DesktopStoreGameServices, KeepsOnlyTheLatestScoresAndSurvivesACorruptFile) {
    auto path = fresh_path("store_corrupt.json");
    ASSERT_TRUE(fb::files::write_file_atomic(path, "{not json"));
    DesktopStoreGameServices store(path);
    // Scores 0 to 59 are sent and the oldest are dropped. With 10 in front and 59 at the back, 50
    // remain.
    for (int i = 0; i < 60; ++i) store.submit_leaderboard_score("b", i);
    auto scores = store.records()["leaderboards"]["b"];
    ASSERT_EQ(scores.size(), DesktopStoreGameServices::kMaxScoresPerBoard);
    EXPECT_EQ(scores.back(), 59);
    EXPECT_EQ(scores.front(), 10);
}

TEST(DesktopStoreGameServices, RefusesEveryGiftCodeOnALaterFrame) {
    fb::SceneTree tree;
    DesktopStoreGameServices store(fresh_path("store_gift.json"));
    std::vector<std::pair<int, std::string>> got;
    store.gift_result.connect([&](int code, std::string msg) { got.emplace_back(code, msg); });
    tree.step(0.016);
    EXPECT_FALSE(store.has_pending());
    store.redeem_gift_code("ANY-CODE");
    EXPECT_TRUE(store.has_pending()) << "the answer is polled for";
    // This poll falls in the same frame as the request, so it must deliver nothing and keep the
    // answer pending.
    store.poll();
    EXPECT_TRUE(got.empty()) << "answered within the frame of the request";
    tree.step(0.016);
    store.poll();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_FALSE(store.has_pending());
    EXPECT_EQ(got[0].first, 1);
    // The message is itself JSON: it repeats the error code 1, carries an empty list of contents
    // and has a text to show.
    auto msg = fb::parse_json(got[0].second);
    ASSERT_TRUE(msg);
    EXPECT_EQ((*msg)["error"], 1);
    EXPECT_TRUE((*msg)["content_obj"].is_array() && (*msg)["content_obj"].empty());
    EXPECT_FALSE((*msg)["message"].get<std::string>().empty());
    // A further poll must not deliver the same answer twice.
    store.poll();
    EXPECT_EQ(got.size(), 1u);
}
