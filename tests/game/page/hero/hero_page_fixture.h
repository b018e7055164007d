/*
 * Starts a new run for each test of the hero pages and offers helpers to add heroes, order card
 * ids and read typed children from a list. SetUp loads the game, keeps the run and its single
 * barracks hero, and empties his army and the home stock. Tests then fill these shared objects and
 * open a page on them. TearDown takes the run away again before the base fixture is torn down.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../global/game/controller_fixture.h"
#include "data/battle/force.h"
#include "data/battle/spell.h"
#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/hero.h"
#include "data/game_main_data/role.h"
#include "engine/core/log.h"
#include "engine/layout/layout.h"
#include "engine/ui/viewport.h"
#include "global/ItemManager/ItemManager.h"
#include "global/tool_manager/tool_manager.h"

// A new run of the first role of the table, its hero's army and the home
// stock emptied so each test lays out its own; toasts are recorded.
class HeroPageTest : public ControllerFixture {
  protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        fb::Viewport::of(*tree);
        // The listener writes into the toasts member, so its id is kept and TearDown removes it
        // before the fixture is destroyed.
        log_id = record_toasts(toasts);
        auto roles = ItemManager::instance()->role_all_dic;
        ASSERT_FALSE(roles.empty());
        ToolManager::instance()->load_new_game(roles.begin()->second, 0);
        run = game->game_main_data;
        ASSERT_TRUE(run);
        auto barracks = run->play_map_point.get(ToolManager::BARRACKS_COORD);
        // A new game must begin with exactly one hero in the barracks, since the tests rely on
        // this one.
        ASSERT_EQ(barracks.size(), 1u);
        hero = barracks.front();
        hero->my_force.clear();
        hero->my_spell.clear();
        run->has_bing_dic.clear();
        run->my_spell_dic.clear();
    }
    void TearDown() override {
        fb::log::remove_listener(log_id);
        // The game also holds the run, so its pointer is cleared along with the fixture's own.
        // TearDown runs even when an assertion in SetUp has failed, so game is checked first.
        if (game) game->game_main_data = nullptr;
        run.reset();
        hero.reset();
        fb::destroy_all_detached_tasks();
        ControllerFixture::TearDown();
    }

    // Puts a new hero straight into the run's map; the default position is the barracks. An open
    // page is not told about it. A dead hero gets both 0 hp and status 1, so the two agree.
    std::shared_ptr<Hero> add_hero(const std::string& id, int level, fb::Vector2i where = {-1, -1},
                                   bool alive = true) {
        auto h = std::make_shared<Hero>();
        h->id = id;
        h->name = hero->name;
        h->level = level;
        h->max_hp = 100;
        h->set_hp(alive ? 100 : 0);
        h->max_mp = 50;
        h->set_mp(50);
        h->status = alive ? 0 : 1;
        // The index operator creates the list when nobody stands at this position yet.
        run->play_map_point[where].push_back(h);
        return h;
    }

    // Unit ids of the run, cheapest first (ties in the run's order).
    std::vector<std::string> units_by_cost() const {
        std::vector<std::string> ids = run->bing_all_dic.keys();
        // The stable sort keeps units of equal cost in table order, so picks such as front() and
        // back() are the same on each run.
        std::stable_sort(ids.begin(), ids.end(), [this](const std::string& a, const std::string& b) {
            return run->bing_all_dic.at(a)->costs < run->bing_all_dic.at(b)->costs;
        });
        return ids;
    }
    std::vector<std::string> spell_ids() const { return run->spell1_all_dic.keys(); }

    template <class T>
    std::vector<std::shared_ptr<T>> children_of(const std::shared_ptr<fb::Node>& list) const {
        // Children of other types are skipped and a null list gives an empty result, so the size
        // counts only nodes of type T.
        std::vector<std::shared_ptr<T>> out;
        if (!list) return out;
        for (const auto& c : list->children())
            if (auto t = std::dynamic_pointer_cast<T>(c)) out.push_back(t);
        return out;
    }

    int toast_count(const std::string& text) const {
        return static_cast<int>(std::count(toasts.begin(), toasts.end(), text));
    }

    // Shared with the game, so a change made here is what the page under test sees.
    std::shared_ptr<GameMainData> run;
    std::shared_ptr<Hero> hero;
    std::vector<std::string> toasts;
    int log_id = -1;
};
