#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../global/game/controller_fixture.h"
#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/role.h"
#include "engine/core/log.h"
#include "engine/layout/layout.h"
#include "engine/ui/viewport.h"
#include "global/ItemManager/ItemManager.h"
#include "global/saveGame/save_game_manager.h"
#include "global/tool_manager/tool_manager.h"

// A new run of the first role of the table, made current, with every toast
// noted. Pages are opened on top of the root as the main screen opens them.
class SidePageFixture : public ControllerFixture {
  protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        fb::Viewport::of(*tree);
        game->fight_guide_shown = true;
        game->beginner_guide_shown = true;
        log_id = record_toasts(toasts);
        auto roles = ItemManager::instance()->role_all_dic;
        ASSERT_FALSE(roles.empty());
        ToolManager::instance()->load_new_game(roles.begin()->second, 0);
        run = game->game_main_data;
        ASSERT_TRUE(run);
    }
    void TearDown() override {
        fb::log::remove_listener(log_id);
        game->game_main_data = nullptr;
        run.reset();
        fb::destroy_all_detached_tasks();
        ControllerFixture::TearDown();
    }

    template <class T>
    std::shared_ptr<T> open(const char* layout) {
        auto page = std::dynamic_pointer_cast<T>(game->open_on_top(layout));
        EXPECT_TRUE(page) << layout;
        step();
        return page;
    }
    // Saves the run, forgets it and reads it back.
    std::shared_ptr<GameMainData> save_and_reload() {
        auto saves = SaveGameManager::instance();
        saves->save_game();
        game->game_main_data = nullptr;
        EXPECT_TRUE(saves->load_game());
        run = game->game_main_data;
        return run;
    }
    std::string last_toast() const { return toasts.empty() ? std::string() : toasts.back(); }

    std::shared_ptr<GameMainData> run;
    std::vector<std::string> toasts;
    int log_id = -1;
};
