/*
 * Supplies the shared run, lord and helpers for the tests of the lord war page. SetUp builds the
 * run and stores the lord in it before any page exists, because the page takes both from the game.
 * Tests add heroes to the run, call open with the mode, and use find for windows that the game
 * opened by itself. The lord is also kept as a member, so a test can tell by pointer whether the
 * run still has the same one.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../global/game/controller_fixture.h"
#include "data/Treasure/treasure_trigger.h"
#include "data/enemy_hero/EnemyHero.h"
#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/hero.h"
#include "engine/core/log.h"
#include "engine/layout/layout.h"
#include "engine/ui/viewport.h"
#include "global/ItemManager/ItemManager.h"
#include "page/EnemyHeroFight/enemy_hero_fight_page.h"

// A run whose enemy lord has two units, one spell and two treasures of the
// shipped catalogue; heroes are added by the test. Toasts are recorded.
class LordWarPageTest : public ControllerFixture {
  protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        fb::Viewport::of(*tree);
        game->fight_guide_shown = true;
        log_id = record_toasts(toasts);
        run = std::make_shared<GameMainData>();
        run->treasure_trigger = std::make_shared<TreasureTrigger>();
        game->game_main_data = run;
        auto items = ItemManager::instance();
        lord = std::make_shared<EnemyHero>();
        lord->hp = 1500;
        lord->force_level = 4;
        lord->treasure_level = 3;
        // Takes the first two ids in the catalogue's own order, so no card id is fixed in the
        // tests.
        for (const auto& [id, card] : items->battle_entity_all_dic) {
            if (lord->force_arr.size() == 2) break;
            lord->force_arr.push_back(id);
        }
        lord->spell_arr.push_back(items->spell1_all_dic.begin()->first);
        for (const auto& [id, t] : items->treasure_all_dic) {
            if (lord->treasure_arr.size() == 2) break;
            lord->treasure_arr.push_back(id);
        }
        run->enemy_hero = lord;
        run->set_bount(10);
    }
    void TearDown() override {
        fb::log::remove_listener(log_id);
        // The page is let go before the run it shows, and tasks still waiting are destroyed before
        // the base fixture takes the game down.
        page.reset();
        game->game_main_data = nullptr;
        run.reset();
        fb::destroy_all_detached_tasks();
        ControllerFixture::TearDown();
    }

    // A dead hero gets both signs, health 0 and status 1. Heroes with the same position share one
    // list.
    std::shared_ptr<Hero> add_hero(const std::string& id, int level, fb::Vector2i where = {-1, -1},
                                   bool alive = true) {
        auto h = std::make_shared<Hero>();
        h->id = id;
        h->name = "英雄" + id;
        h->level = level;
        h->max_hp = 100;
        h->set_hp(alive ? 100 : 0);
        h->status = alive ? 0 : 1;
        run->play_map_point[where].push_back(h);
        return h;
    }
    void open(bool fight_mode) {
        page = fb::layout::instantiate_as<EnemyHeroFightPage>(EnemyHeroFightPage::LAYOUT);
        // The mode is set before the page enters the tree, so it is already known when the page
        // first fills itself.
        page->fight = fight_mode;
        tree->root()->add_child(page);
        step();
    }
    template <class T>
    std::shared_ptr<T> find() {
        // Walks the whole tree, parents before children, and returns the last living match, or
        // null if there is none.
        std::shared_ptr<T> found;
        std::function<void(const std::shared_ptr<fb::Node>&)> walk = [&](const std::shared_ptr<fb::Node>& n) {
            if (auto b = std::dynamic_pointer_cast<T>(n); b && b->is_alive()) found = b;
            for (auto& c : n->children()) walk(c);
        };
        walk(tree->root());
        return found;
    }

    std::shared_ptr<GameMainData> run;
    std::shared_ptr<EnemyHero> lord;
    std::shared_ptr<EnemyHeroFightPage> page;
    std::vector<std::string> toasts;
    int log_id = -1;
};
