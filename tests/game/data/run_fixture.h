/*
 * Gives each test a fresh, current run and swaps outside services for fakes that write their calls
 * into the fixture's lists. SetUp builds on GameFixture, installs callbacks in HomeServices and
 * MapServices and enrols a BusRecorder for a range of events; TearDown resets the services and the
 * current run before the base class cleans up. Tests steer the fakes through fight_answer,
 * no_line_ups and treasure_ids and then read the lists.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/EnemySetting.h"
#include "data/building/home_services.h"
#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/hero.h"
#include "data/game_main_data/reward.h"
#include "data/map/map_services.h"
#include "game_fixture.h"
#include "global/event_manager/event_manager.h"
#include "global/game/game.h"

// Notes every bus event it is enrolled for, with its arguments.
class BusRecorder : public fb::Node, public EventReceiver {
  public:
    struct Call {
        int event;
        fb::VariantArray args;
    };
    std::vector<Call> calls;

    bool call_method(const std::string& method, const fb::VariantArray& args) override {
        // The method name is the event's number in decimal, as SetUp enrols it, so stoi gets the
        // event back.
        calls.push_back({std::stoi(method), args});
        return true;
    }
    int count(int event) const {
        int n = 0;
        for (auto& c : calls) n += c.event == event;
        return n;
    }
};

// A fresh run made current, with the battle set-up and line-up draws replaced
// by fakes that note their calls, and toasts and sounds noted.
class RunFixture : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        run = std::make_shared<GameMainData>();
        // Code under test finds the run through Game, so it must be the same object that the tests
        // inspect through run.
        Game::instance()->game_main_data = run;

        auto& home = HomeServices::get();
        home.show_error_message = [this](const std::string& t) { toasts.push_back(t); };
        home.play_upgrade_sfx = [this] { ++upgrade_sounds; };

        auto& map = MapServices::get();
        map.create_enemy = [this](int intensity, int level) -> std::shared_ptr<EnemySetting> {
            // Noted before the null return below, so a draw that yields no line-up still counts as
            // drawn.
            enemy_draws.emplace_back(intensity, level);
            if (no_line_ups) return nullptr;
            auto e = std::make_shared<EnemySetting>();
            e->name = "敌军" + std::to_string(intensity);
            e->intensity = intensity;
            e->level = level;
            return e;
        };
        map.create_fight = [this](const std::shared_ptr<Hero>& hero, const std::shared_ptr<EnemySetting>& e) {
            fights.emplace_back(hero, e);
            // A refused fight is noted too, but it does not raise play_fight_count.
            if (!fight_answer) return false;
            run->play_fight_count += 1;
            return true;
        };
        map.handle_insufficient_ep = [this] { toasts.push_back("体力不足"); };
        // Reads the member at call time, so a test may change the list after SetUp.
        map.treasure_ids = [this] { return treasure_ids; };

        bus = std::make_shared<BusRecorder>();
        auto events = EventManager::instance();
        // Walks the enum as plain integers, both ends included, which needs the values between
        // them to be consecutive.
        for (int e = EventManager::READ_GAME_SAVE; e <= EventManager::EXPLORATION_NEXT_TURN; ++e)
            events->enroll(static_cast<EventManager::eventNameEnum>(e), bus, std::to_string(e));
    }
    void TearDown() override {
        // The fakes capture this; left installed, they would point into a destroyed fixture once
        // the test is over.
        MapServices::reset();
        HomeServices::reset();
        if (auto game = Game::instance()) game->game_main_data.reset();
        GameFixture::TearDown();
    }

    // Sets the six resources.
    void give(int wood, int stone, int iron_ore = 0, int iron_ingot = 0, int jin = 0, int food = 0) {
        // Arguments left out are written as 0, not skipped: give(0, 0) empties all six stocks.
        run->set_wood(wood);
        run->set_stone(stone);
        run->set_iron_ore(iron_ore);
        run->set_iron_ingot(iron_ingot);
        run->set_jin(jin);
        run->set_food(food);
    }
    static std::shared_ptr<Hero> make_hero(const std::string& id, bool alive = true) {
        auto h = std::make_shared<Hero>();
        h->id = id;
        h->name = id;
        h->max_hp = 100;
        h->max_mp = 50;
        h->set_hp(100);
        h->set_mp(10);
        // Death lies in the status alone; a dead hero made here still has 100 hp.
        h->status = alive ? 0 : 1;
        return h;
    }

    std::shared_ptr<GameMainData> run;
    std::shared_ptr<BusRecorder> bus;
    std::vector<std::string> toasts;
    int upgrade_sounds = 0;
    std::vector<std::pair<int, int>> enemy_draws;
    std::vector<std::pair<std::shared_ptr<Hero>, std::shared_ptr<EnemySetting>>> fights;
    bool fight_answer = true;
    bool no_line_ups = false;
    std::vector<int> treasure_ids{11, 12, 13};
};
