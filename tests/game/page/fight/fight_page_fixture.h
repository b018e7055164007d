#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/Treasure/treasure_trigger.h"
#include "data/battle/battle_test_fixture.h"
#include "data/battle/force.h"
#include "data/battle/spell.h"
#include "data/fight_scene/fight_scene.h"
#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/hero.h"
#include "engine/core/log.h"
#include "engine/input/test_input.h"
#include "engine/layout/layout.h"
#include "game_fixture.h"
#include "global/game/game.h"
#include "page/fight/fight_cell.h"
#include "page/fight/fight_page.h"

// A run with a battle shown on the real battle page: toasts and the log's
// strike lines are recorded; battles are played by injected input.
class FightPageTest : public GameFixture {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A battle with these hands (stacks of TestUnit or other cards).
    void new_battle(int my_hp = 100, int you_hp = 100);
    std::shared_ptr<ForceFight> give(std::vector<std::shared_ptr<ForceFight>>& hand,
                                     const std::shared_ptr<BattleEntity>& card, int num);
    std::shared_ptr<TestUnit> unit(const std::string& id, int costs = 2, int level = 1);
    // The unit with these stats and no tables (nothing resets them).
    static std::shared_ptr<Force> stats(std::shared_ptr<Force> u, int hp, int ack);
    // Opens the page on the run's battle.
    void open_page();
    // Drags the hand card of that id onto the player's slot by injected input.
    bool drag_to(const std::string& id, int slot);
    void press_confirm();
    // Frames until the turn started by press_confirm closed or the battle ended (false when neither came).
    bool run_turn(int max_frames = 60 * 60);
    std::vector<std::string> strikes() const;

    std::shared_ptr<Game> game;
    std::shared_ptr<GameMainData> run;
    std::shared_ptr<FightScene> fight;
    std::shared_ptr<FightPage> page;
    std::vector<std::string> toasts;
    std::vector<std::string> log_lines;
    int ended = -1;  // 1 victory, 0 defeat
    int turns_closed = 0;
    int log_id = -1;
    int turns_before_ = 0;
};
