#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../global/game/controller_fixture.h"
#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/hero.h"
#include "data/game_main_data/role.h"
#include "data/map/cell.h"
#include "data/map/map_entity.h"
#include "data/map/space_map.h"
#include "engine/core/log.h"
#include "engine/input/test_input.h"
#include "engine/layout/layout.h"
#include "engine/ui/viewport.h"
#include "global/ItemManager/ItemManager.h"
#include "global/message/map_enemy_box.h"
#include "global/saveGame/save_game_manager.h"
#include "global/tool_manager/tool_manager.h"
#include "page/main.h"
#include "page/module/module_container.h"

// A new run of the shipped tables (first role, normal difficulty) whose hero
// has left the barracks for the territory, and the exploration main screen
// opened on it by the test. Toasts, error lines and pages put on top are noted.
class MainPageTest : public ControllerFixture {
  protected:
    static constexpr fb::Vector2i TERRITORY = ToolManager::TERRITORY_COORD;
    static constexpr fb::Vector2i BARRACKS = ToolManager::BARRACKS_COORD;

    void SetUp() override {
        ControllerFixture::SetUp();
        fb::Viewport::of(*tree);
        game->fight_guide_shown = true;
        game->beginner_guide_shown = true;
        log_id = record_toasts(toasts, [this](fb::log::Level level, const std::string& line) {
            if (level == fb::log::Level::Error) errors.push_back(line);
        });
        game->dialog_opened.connect([this](std::shared_ptr<fb::Node> n) { opened.push_back(n); });
        auto items = ItemManager::instance();
        ASSERT_FALSE(items->role_all_dic.empty());
        ToolManager::instance()->load_new_game(items->role_all_dic.begin()->second, 0);
        run = game->game_main_data;
        ASSERT_TRUE(run);
        hero = depart();
    }
    void TearDown() override {
        fb::log::remove_listener(log_id);
        page.reset();
        opened.clear();
        fb::destroy_all_detached_tasks();
        game->game_main_data = nullptr;
        run.reset();
        hero.reset();
        ControllerFixture::TearDown();
    }

    // Sends the first hero of the barracks to `at`, as the hero army page does.
    std::shared_ptr<Hero> depart(fb::Vector2i at = TERRITORY) {
        auto& barracks = run->play_map_point[BARRACKS];
        if (barracks.empty()) return nullptr;
        auto h = barracks.front();
        barracks.erase(barracks.begin());
        if (barracks.empty()) run->play_map_point.erase(BARRACKS);
        put(h, at);
        return h;
    }
    // Puts a hero on a map coordinate (table and cell).
    void put(const std::shared_ptr<Hero>& h, fb::Vector2i at) {
        run->play_map_point[at].push_back(h);
        if (auto c = cell(at)) c->add_hero(h);
    }
    std::shared_ptr<Hero> extra_hero(const std::string& id, fb::Vector2i at, bool alive = true) {
        auto h = std::make_shared<Hero>();
        h->id = id;
        h->name = "英雄" + id;
        h->max_hp = 100;
        h->max_mp = 40;
        h->set_hp(alive ? 100 : 0);
        h->status = alive ? 0 : 1;
        put(h, at);
        return h;
    }
    std::shared_ptr<Cell> cell(fb::Vector2i at) const { return run->map_resource_point.get(at, nullptr); }
    // Stands `entity` on the cell at `at` and sets its fog; before the screen opens,
    // or redrawn at once after.
    template <class T>
    std::shared_ptr<T> place(fb::Vector2i at, std::shared_ptr<T> entity, bool found) {
        auto c = cell(at);
        entity->coordinate = at;
        c->data = entity;
        c->set_found(found);
        if (page)
            if (auto b = board(at)) {
                b->update_cell_show();
                b->update_danger_zone();
            }
        return entity;
    }
    std::shared_ptr<SpaceMap> ground(fb::Vector2i at, bool found) {
        return place(at, std::make_shared<SpaceMap>(), found);
    }

    void open() {
        page = fb::layout::instantiate_as<MainPage>(MainPage::LAYOUT);
        tree->root()->add_child(page);
        step(2);
    }
    // The screen closed and the run dropped, then the run continued from
    // the run save (the screen is not opened again).
    bool continue_from_save() {
        if (page) page->queue_free();
        page.reset();
        game->game_main_data = nullptr;
        step();
        if (!SaveGameManager::instance()->load_game()) return false;
        run = game->game_main_data;
        return run != nullptr;
    }
    std::shared_ptr<ModuleContainer> board(fb::Vector2i at) const {
        return page ? page->board_cell_at(at) : nullptr;
    }
    // A click on the board cell (scrolled into view first).
    bool click(fb::Vector2i at) {
        auto b = board(at);
        if (!b) return false;
        page->map_scroll()->ensure_control_visible(*b);
        step();
        return fb::test_input::click(b);
    }

    template <class T>
    std::shared_ptr<T> find() const {
        std::shared_ptr<T> found;
        std::function<void(const std::shared_ptr<fb::Node>&)> walk = [&](const std::shared_ptr<fb::Node>& n) {
            if (auto b = std::dynamic_pointer_cast<T>(n); b && b->is_alive() && !b->is_queued_for_deletion())
                found = b;
            for (auto& c : n->children()) walk(c);
        };
        walk(tree->root());
        return found;
    }
    // The heroes of a coordinate in the heroes table (empty when it has no entry).
    std::vector<std::shared_ptr<Hero>> at(fb::Vector2i c) const { return run->play_map_point.get(c, {}); }
    bool error_mentions(const std::string& text) const {
        for (auto& e : errors)
            if (e.find(text) != std::string::npos) return true;
        return false;
    }

    std::shared_ptr<GameMainData> run;
    std::shared_ptr<Hero> hero;
    std::shared_ptr<MainPage> page;
    std::vector<std::string> toasts;
    std::vector<std::string> errors;
    std::vector<std::shared_ptr<fb::Node>> opened;
    int log_id = -1;
};
