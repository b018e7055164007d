/*
 * Checks how Game reacts to the end of a level, missing energy, guides, ticket changes, saving and
 * screen changes. The base fixture removes old save and settings files and installs fake services,
 * so the tests can judge an action by the files it writes and the entries it leaves in the fakes.
 * Runs are placed straight into game_main_data, and several tests also make the same call without
 * a run to show that it does nothing. Screen changes are judged after a frame has been stepped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "controller_fixture.h"
#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/game_save_data.h"
#include "engine/ui/canvas_item.h"
#include "global/event_manager/event_manager.h"
#include "global/saveGame/save_game_manager.h"

namespace {

class Controller : public ControllerFixture {
  protected:
    std::shared_ptr<GameMainData> start_run(int map_level, int difficulty, const std::string& hero_id,
                                            int bount = 1) {
        // The run bypasses the game's own way of starting one, so fields not set here keep the
        // defaults of GameMainData.
        auto run = std::make_shared<GameMainData>();
        run->map_level = map_level;
        run->difficulty_level = difficulty;
        run->hero_id = hero_id;
        run->set_bount(bount);
        game->game_main_data = run;
        return run;
    }
    int saved_cleared_difficulty() {
        std::string err;
        auto data = SaveGameManager::read_game_save_data(&err);
        // No case expects -99, so an unreadable save fails the comparison. Returning -1 instead
        // could pass for a real value, since -1 is what the game holds before any difficulty is
        // cleared.
        return data ? data->cleared_difficulty : -99;
    }
};

// Notes the name and argument count of each call the event manager delivers, so a test can check
// both that an event arrived and how it was passed on.
class Receiver : public fb::Node, public EventReceiver {
  public:
    bool call_method(const std::string& method, const fb::VariantArray& args) override {
        calls.emplace_back(method, args.size());
        return true;
    }
    std::vector<std::pair<std::string, std::size_t>> calls;
};

using Scores = std::vector<std::pair<std::string, std::int64_t>>;
using Ids = std::vector<std::string>;

}  // namespace

TEST_F(Controller, AWonRunRaisesTheClearedDifficultyAndReportsToTheStore) {
    struct Case {
        int difficulty;
        const char* hero;
        int cleared_before;
        int cleared_after;
        Scores scores;
        Ids achievements;
    };
    auto& s = StoreServices::instance()->settings();
    // The cleared difficulty only rises: 0 after 2 stays 2, while 2 after -1 becomes 2.
    // Difficulties 0 to 2 post the run's 37 to their own board and unlock one achievement for the
    // difficulty and one for the hero. Difficulty 3 still raises the value but yields the hero's
    // achievement alone, and hero 200001 has none of its own, which leaves just the difficulty's.
    const Case cases[] = {
        {1, "100003", 0, 1, {{s.leaderboard_id(1), 37}}, {"Tolvessin2", "Tolvessin6"}},
        {0, "100001", 2, 2, {{s.leaderboard_id(0), 37}}, {"Tolvessin1", "Tolvessin4"}},
        {2, "100005", -1, 2, {{s.leaderboard_id(2), 37}}, {"Tolvessin3", "Tolvessin8"}},
        // Preselected difficulty: nothing on a board, the hero's achievement still.
        {-1, "100002", -1, -1, {}, {"Tolvessin5"}},
        {3, "100004", 1, 3, {}, {"Tolvessin7"}},
        {1, "200001", 1, 1, {{s.leaderboard_id(1), 37}}, {"Tolvessin2"}},
    };
    for (const auto& c : cases) {
        // The fakes gather entries across passes, and a save left by the previous case could
        // satisfy the check below, so both are emptied first.
        store->scores.clear();
        store->achievements.clear();
        remove_user_file("saveGamData");
        game->cleared_difficulty = c.cleared_before;
        // At level 4 the next-map event ends the run instead of raising the level. The 37 passed
        // as bount is the number expected on the leaderboard.
        auto run = start_run(4, c.difficulty, c.hero, 37);

        // Going through the event instead of calling next_map also covers the game's enrolment for
        // it.
        EventManager::instance()->send(EventManager::NEXT_MAP);

        EXPECT_EQ(game->cleared_difficulty, c.cleared_after) << c.difficulty;
        if (c.cleared_after != c.cleared_before) {
            EXPECT_EQ(saved_cleared_difficulty(), c.cleared_after);
        } else if (user_file_exists("saveGamData")) {
            // the win page writes the progress save with its talent points;
            // the cleared difficulty in it has not moved
            EXPECT_EQ(saved_cleared_difficulty(), c.cleared_before) << "raised although nothing rose";
        }
        EXPECT_EQ(store->scores, c.scores) << c.difficulty;
        EXPECT_EQ(store->achievements, c.achievements) << c.difficulty;
        // The local pointer keeps the run alive after the game has let go of it, so its level can
        // still be read.
        EXPECT_EQ(run->map_level, 4);
        EXPECT_FALSE(game->game_main_data) << "the win page's award ends the run";
    }
}

TEST_F(Controller, NextMapBelowTheLastLevelRaisesItQuietly) {
    auto run = start_run(2, 1, "100001");
    game->next_map();
    EXPECT_EQ(run->map_level, 3);
    EXPECT_TRUE(store->scores.empty());
    EXPECT_TRUE(store->achievements.empty());
    EXPECT_EQ(game->cleared_difficulty, -1);

    game->game_main_data = nullptr;
    game->next_map();  // no run: nothing at all
    EXPECT_TRUE(store->achievements.empty());
}

TEST_F(Controller, MissingEnergyAdvancesTheTurnOnlyWithAutomaticTurns) {
    auto receiver = std::make_shared<Receiver>();
    EventManager::instance()->enroll(EventManager::EXPLORATION_NEXT_TURN, receiver,
                                     "_on_next_button_pressed");

    game->handle_insufficient_ep();  // no run
    auto run = start_run(1, 0, "100001");
    game->handle_insufficient_ep();
    // Two calls have been made by now, one without a run and one with a run whose auto_next_turn
    // was left at its default. Neither may send the event.
    EXPECT_TRUE(receiver->calls.empty());

    run->auto_next_turn = true;
    game->handle_insufficient_ep();
    ASSERT_EQ(receiver->calls.size(), 1u);
    EXPECT_EQ(receiver->calls[0].first, "_on_next_button_pressed");
    EXPECT_EQ(receiver->calls[0].second, 0u);
}

TEST_F(Controller, GuidesShowOnceAndWriteTheSettingsOnlyThen) {
    game->try_show_beginner_guide();
    EXPECT_TRUE(game->beginner_guide_shown);
    EXPECT_TRUE(user_file_exists("config.ini"));
    // With the file deleted, a second write would show up as the file coming back. The flag alone
    // could not reveal it, because it stays true either way.
    remove_user_file("config.ini");
    game->try_show_beginner_guide();
    EXPECT_FALSE(user_file_exists("config.ini"));

    // The beginner guide has been shown by now, so this proves that the two guides keep separate
    // flags.
    EXPECT_FALSE(game->fight_guide_shown);
    game->try_show_fight_guide();
    EXPECT_TRUE(game->fight_guide_shown);
    EXPECT_TRUE(user_file_exists("config.ini"));
    remove_user_file("config.ini");
    game->try_show_fight_guide();
    EXPECT_FALSE(user_file_exists("config.ini"));
}

TEST_F(Controller, EveryTicketChangeWritesTheProgressSave) {
    game->set_view_video_num(2);
    std::string err;
    auto data = SaveGameManager::read_game_save_data(&err);
    ASSERT_TRUE(data) << err;
    EXPECT_EQ(data->view_video_num, 2);
    // Grants three tickets: the 2 set above become 5, both in memory and in the file read back
    // below.
    game->grant_ad_reward_tickets();
    EXPECT_EQ(game->view_video_num(), 5);
    EXPECT_EQ(SaveGameManager::read_game_save_data(&err)->view_video_num, 5);
}

TEST_F(Controller, TheRunGoesIntoTheRunSaveUnderItsName) {
    std::vector<std::shared_ptr<SaveData>> saved;
    game->on_save_game(saved);
    EXPECT_TRUE(saved.empty());

    auto run = start_run(1, 0, "100001");
    game->on_save_game(saved);
    ASSERT_EQ(saved.size(), 1u);
    // Compares pointers: the list receives the live run itself, not a copy of it.
    EXPECT_EQ(saved[0], run);
    EXPECT_EQ(saved[0]->name, "game_main_data");
    EXPECT_TRUE(game->is_in_group("game_events"));
}

TEST_F(Controller, BothEffectTemplatesAreMadeHiddenUnderTheController) {
    // The game holds both templates through weak references, so lock() gives null if nothing else
    // keeps the node alive. Being children of the game is what the parent check below confirms.
    for (const auto& ref : {game->animation_scene_obj, game->drop_item_scene_obj}) {
        auto node = ref.lock();
        ASSERT_TRUE(node);
        EXPECT_EQ(node->parent(), game.get());
        auto item = std::dynamic_pointer_cast<fb::CanvasItem>(node);
        ASSERT_TRUE(item);
        EXPECT_FALSE(item->is_visible());
    }
}

TEST_F(Controller, AScreenChangeKeepsOnlyThePersistentRoots) {
    step();  // duplicate_node joins the root at the end of the first frame
    auto dup = game->duplicate_node.lock();
    ASSERT_TRUE(dup);
    EXPECT_EQ(dup->parent(), tree->root().get());
    auto old_page = std::make_shared<fb::Node>("OldPage");
    tree->root()->add_child(old_page);

    // Any layout serves as a screen here.
    game->setScene("global/message/message_box");
    // The old page is gone and the new screen in place only by the time this frame is over, so the
    // checks wait for it.
    step();
    EXPECT_FALSE(old_page->is_inside_tree());
    EXPECT_FALSE(game->duplicate_node.valid()) << "not a persistent root";
    ASSERT_TRUE(tree->current_scene());
    EXPECT_EQ(tree->current_scene()->name(), "MessageBox");
    for (const char* name : Game::PERSISTENT_ROOT_NAMES) {
        // A persistent name may have no singleton registered in this setup; such names are passed
        // over instead of being reported as lost.
        if (singletons::find(name)) {
            EXPECT_TRUE(tree->root()->get_node(name)) << name;
        }
    }

    // Holding the screen here allows the same node to be compared after the failed change and
    // queried once clear_root_ui has taken it out of the tree.
    auto screen = tree->current_scene();
    game->setScene("page/nowhere/missing");  // logged; the screen stays
    step();
    EXPECT_EQ(tree->current_scene(), screen);
    EXPECT_TRUE(screen->is_inside_tree());

    game->clear_root_ui();
    step();
    EXPECT_FALSE(screen->is_inside_tree());
    EXPECT_TRUE(tree->root()->get_node("Game"));
    EXPECT_TRUE(tree->root()->get_node("StoreServices"));
    EXPECT_TRUE(tree->root()->get_node("RewardedVideo"));
}
