/*
 * Plays whole runs on the real pages and checks what a finished run leaves in memory and on disk.
 * The fixture's stages share the run, the hero and the logged problems, so each one starts from
 * the screen and state the previous one left.
 */
#include "run_fixture.h"

namespace {

TEST_F(FullRun, FromTheTitleThroughTwoMapLevelsToTheRunEnd) {
    // A fatal assertion inside a stage returns from that stage alone; the wrapper also stops the
    // test, so later stages don't run on a broken state.
    ASSERT_NO_FATAL_FAILURE(new_run_from_the_title());
    ASSERT_NO_FATAL_FAILURE(first_look_at_the_home_base());
    ASSERT_NO_FATAL_FAILURE(explore_and_gather());
    ASSERT_NO_FATAL_FAILURE(spend_at_the_home_base());
    ASSERT_NO_FATAL_FAILURE(fight_a_beast());
    ASSERT_NO_FATAL_FAILURE(save_quit_and_continue());
    ASSERT_NO_FATAL_FAILURE(beat_the_boss_and_go_down());
    // Relies on the grown army handed to the hero in the boss stage.
    ASSERT_NO_FATAL_FAILURE(win_the_lord_war());
    ASSERT_NO_FATAL_FAILURE(lose_the_last_hero_and_end());
}

TEST_F(FullRun, FourBossesBeatenWinTheRunOnTheVictoryPage) {
    ASSERT_NO_FATAL_FAILURE(beat_four_bosses());
    auto end = live<EndPage>();
    ASSERT_TRUE(end) << "the fourth boss ends the run";
    EXPECT_TRUE(end->is_victory());
    EXPECT_TRUE(end->awarded());
    EXPECT_EQ(run->map_level, 4);
    // The run was started on difficulty 0, so 0 is the level recorded; below, that opens 1 but not
    // 2.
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

TEST_F(FullRun, AWonRunClosedOnTheVictoryPageIsNotPaidAgain) {
    ASSERT_NO_FATAL_FAILURE(beat_four_bosses());
    auto end = live<EndPage>();
    ASSERT_TRUE(end && end->is_victory() && end->awarded());
    // Kept as a number because the restart replaces the game object.
    const int earned = game->talent_points;
    EXPECT_GT(earned, 0);

    // The game is closed on the victory page and started again: the award is
    // kept, and there is no run to continue to a second award.
    end.reset();
    ASSERT_NO_FATAL_FAILURE(restart_the_game());
    EXPECT_EQ(game->talent_points, earned);
    EXPECT_FALSE(SaveGameManager::instance()->hava_save_game());
    StartPage::open_first_screen(*tree);
    // At most 600 frames of 1/30 s, 20 seconds of game time, for the splash to give way.
    for (int frame = 0; frame < 600 && !live<Home>(); ++frame) step(1, 1.0 / 30.0);
    ASSERT_TRUE(live<Home>());
    ASSERT_TRUE(press(live<Home>()->start_button()));
    EXPECT_FALSE(live<AndNotBox>()) << "no saved run is offered";
    EXPECT_TRUE(live<RoleSelectPage>());
    EXPECT_FALSE(game->game_main_data);
    EXPECT_EQ(game->talent_points, earned);
    EXPECT_EQ(problems, std::vector<std::string>{});
}

}  // namespace
