// A close or background request in the middle of a turn keeps what the
// player did, but only for a run at rest.
#include <SDL.h>

#include <filesystem>

#include "data/fight_scene/fight_scene.h"
#include "data/map/wood_map.h"
#include "engine/app/app.h"
#include "engine/core/files.h"
#include "global/message/and_not_box.h"
#include "global/saveGame/save_game_manager.h"
#include "main_page_fixture.h"

namespace {

class CloseRequest : public MainPageTest {
  protected:
    std::string save_path() const { return fb::files::user_path(SaveGameManager::SAVE_GAME_FILE); }
    bool saved_on_close() {
        fb::files::remove_file(save_path());
        tree->close_requested.emit();
        return fb::files::exists(save_path());
    }
};

TEST_F(CloseRequest, RevealAndGatherThenCloseAndContinueBringsTheRunBackAsLeft) {
    place({0, 10}, std::make_shared<WoodMap>(), true)->update_level(1);
    const int wood_before = run->get_wood();
    ground({1, 10}, false);
    open();
    ASSERT_TRUE(click({0, 10}));  // the hero walks onto the forest
    step();
    ASSERT_TRUE(click({0, 10}));  // and cuts wood there
    step();
    ASSERT_TRUE(click({1, 10}));  // then reveals the cell beside it
    step(3);
    const int ep = run->get_ep(), wood = run->get_wood(), turn = run->get_bount();
    ASSERT_LT(ep, run->get_max_ep());
    ASSERT_GT(wood, wood_before);
    ASSERT_TRUE(cell({1, 10})->found());

    EXPECT_TRUE(saved_on_close());

    ASSERT_TRUE(continue_from_save());
    EXPECT_EQ(run->get_ep(), ep);
    EXPECT_EQ(run->get_wood(), wood);
    EXPECT_EQ(run->get_bount(), turn);
    EXPECT_TRUE(cell({1, 10})->found());
    EXPECT_EQ(at({0, 10}).size(), 1u);
}

TEST_F(CloseRequest, NothingIsSavedUnlessTheRunIsAtRest) {
    // Not on the exploration screen (nothing shown yet).
    EXPECT_FALSE(saved_on_close());
    open();
    EXPECT_TRUE(saved_on_close());

    // A question that waits for its answer.
    std::shared_ptr<AndNotBox> box;
    auto conn = game->dialog_opened.connect([&](std::shared_ptr<fb::Node> n) {
        if (auto b = std::dynamic_pointer_cast<AndNotBox>(n)) box = b;
    });
    auto asking = game->ask_yes_no("确定吗");
    step();
    ASSERT_TRUE(box);
    EXPECT_FALSE(saved_on_close());
    box->selectResult.emit(true, {});
    step();
    EXPECT_TRUE(saved_on_close());
    conn.disconnect();

    // A battle under way saves at its own turn ends.
    run->play_fight_scene = std::make_shared<FightScene>();
    EXPECT_FALSE(saved_on_close());
    run->play_fight_scene = nullptr;

    // No run at all.
    game->game_main_data = nullptr;
    EXPECT_FALSE(saved_on_close());
    game->game_main_data = run;
    EXPECT_TRUE(saved_on_close());
}

// Going to the background saves a run at rest from SDL's event watch, as the
// notice is raised: before any event pump or frame of the loop.
TEST_F(CloseRequest, TheBackgroundNoticeSavesFromTheEventWatch) {
    open();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    {
        fb::AppNoticeWatch watch(*tree);
        for (auto type : {SDL_APP_WILLENTERBACKGROUND, SDL_APP_TERMINATING}) {
            SCOPED_TRACE(type);
            fb::files::remove_file(save_path());
            SDL_Event e{};
            e.type = type;
            ASSERT_EQ(SDL_PushEvent(&e), 1);
            EXPECT_TRUE(fb::files::exists(save_path()));
        }
        // A question waiting for its answer is left to the save that follows it.
        auto asking = game->ask_yes_no("确定吗");
        step();
        fb::files::remove_file(save_path());
        SDL_Event e{};
        e.type = SDL_APP_WILLENTERBACKGROUND;
        SDL_PushEvent(&e);
        EXPECT_FALSE(fb::files::exists(save_path()));
    }
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
