#include "run_fixture.h"

namespace {

TEST_F(FullRun, FromTheTitleThroughTwoMapLevelsToTheRunEnd) {
    ASSERT_NO_FATAL_FAILURE(new_run_from_the_title());
    ASSERT_NO_FATAL_FAILURE(first_look_at_the_home_base());
    ASSERT_NO_FATAL_FAILURE(explore_and_gather());
    ASSERT_NO_FATAL_FAILURE(spend_at_the_home_base());
    ASSERT_NO_FATAL_FAILURE(fight_a_beast());
    ASSERT_NO_FATAL_FAILURE(save_quit_and_continue());
    ASSERT_NO_FATAL_FAILURE(beat_the_boss_and_go_down());
    ASSERT_NO_FATAL_FAILURE(win_the_lord_war());
    ASSERT_NO_FATAL_FAILURE(lose_the_last_hero_and_end());
}

TEST_F(FullRun, FourBossesBeatenWinTheRunOnTheVictoryPage) {
    game->beginner_guide_shown = true;
    game->fight_guide_shown = true;
    first_guide_seen = true;
    fight_guide_seen = true;
    // Normal difficulty: its first win is recorded.
    ASSERT_NO_FATAL_FAILURE(new_run_from_the_title(0));
    ASSERT_NO_FATAL_FAILURE(depart());
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE(level);
        ASSERT_NO_FATAL_FAILURE(beat_a_weakened_boss_and_take_the_exit());
        if (level == 4) break;
        ASSERT_EQ(run->map_level, level + 1);
        ASSERT_TRUE(press(live<MainPage>()->button("Territory")));
        ASSERT_NO_FATAL_FAILURE(depart());
    }
    auto end = live<EndPage>();
    ASSERT_TRUE(end) << "the fourth boss ends the run";
    EXPECT_TRUE(end->is_victory());
    EXPECT_TRUE(end->awarded());
    EXPECT_EQ(run->map_level, 4);
    EXPECT_EQ(game->cleared_difficulty, 0);
    EXPECT_GT(game->talent_points, 0);
    std::string error;
    auto progress = SaveGameManager::read_game_save_data(&error);
    ASSERT_TRUE(progress) << error;
    EXPECT_EQ(progress->cleared_difficulty, 0);
    EXPECT_EQ(progress->talent_points, game->talent_points);

    ASSERT_TRUE(press(end, "Panel/BackButton", 3));
    EXPECT_TRUE(live<Home>());
    EXPECT_FALSE(game->game_main_data);
    EXPECT_FALSE(SaveGameManager::instance()->hava_save_game());
    // The next run may choose one level higher.
    ASSERT_TRUE(press(live<Home>()->start_button()));
    ASSERT_TRUE(press(live<RoleSelectPage>()->confirm_button()));
    auto levels = live<DifficultySelectPage>();
    ASSERT_TRUE(levels);
    EXPECT_TRUE(levels->_is_unlocked(1));
    EXPECT_FALSE(levels->_is_unlocked(2));
    EXPECT_EQ(problems, std::vector<std::string>{});
}

}  // namespace
