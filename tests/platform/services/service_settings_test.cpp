/*
 * Checks both ends of the settings: the shipped file must supply the ids the tests list, and a
 * missing file or values of the wrong type must give empty ids instead of an error.
 */
#include "platform/services/service_settings.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

using fb::platform::ServiceSettings;

TEST(ServiceSettings, ShippedFileHoldsTheAdUnitBoardsAndAchievements) {
    auto s = ServiceSettings::load_default();
    EXPECT_FALSE(s.ad_unit_id.empty());
    for (int d = 0; d <= 2; ++d) EXPECT_FALSE(s.leaderboard_id(d).empty()) << d;
    // Boards exist for 0 to 2, and a number just outside that range gives an empty id.
    EXPECT_TRUE(s.leaderboard_id(-1).empty());
    EXPECT_TRUE(s.leaderboard_id(3).empty());
    const char* keys[] = {"win_difficulty_0", "win_difficulty_1",      "win_difficulty_2",
                          "win_role_100001",  "win_role_100002",       "win_role_100003",
                          "win_role_100004",  "win_role_100005",       "unit_max_level",
                          "spell_max_level",  "unit_max_level_cost_4", "unit_max_level_cost_10"};
    // The order of the keys matters, since the id's number is the index plus one:
    // "win_role_100001" at index 3 must give the id ending in 4.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(s.achievement_id(keys[i]), "Tolvessin" + std::to_string(i + 1));
}

TEST(ServiceSettings, MissingOrOddValuesGiveEmptyIds) {
    fb::log::set_stderr_enabled(false);
    auto missing = ServiceSettings::load_file("/nonexistent/services.json");
    fb::log::set_stderr_enabled(true);
    EXPECT_TRUE(missing.ad_unit_id.empty());
    EXPECT_TRUE(missing.leaderboard_id(0).empty());

    // Each value is judged on its own: the numbers 5 and 7 are no ids and come back empty, while
    // board "1" beside them still gives "b1".
    auto odd = ServiceSettings::from_json(fb::Json::parse(
        R"({"rewarded_video": {"ad_unit_id": 5}, "leaderboards": {"0": 7, "1": "b1"}, "achievements": []})"));
    EXPECT_TRUE(odd.ad_unit_id.empty());
    EXPECT_TRUE(odd.leaderboard_id(0).empty());
    EXPECT_EQ(odd.leaderboard_id(1), "b1");
}
