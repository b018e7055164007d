#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/Treasure/treasure_trigger.h"
#include "data/battle/card_helpers.h"
#include "data/battle/force.h"
#include "data/battle/spell.h"
#include "data/fight_scene/fight_scene.h"
#include "data/game_main_data/game_main_data.h"
#include "engine/ui/control.h"
#include "game_fixture.h"
#include "global/tool_manager/tool_manager_battle.h"
#include "page/fight/fight_cell.h"

// A plain unit with tables, for the rules' own tests.
class TestUnit : public Force {
  public:
    FB_CLASS_NAME(TestUnit)
    TestUnit();
    // Hook calls seen, in order ("battlecry 5 1", "die 4 2", ...).
    std::vector<std::string> calls;
    fb::Task<> battlecry(int index, int side) override;
    fb::Task<> die(int index, int side) override;
    fb::Task<> kill(std::shared_ptr<Force> victim, int victim_side) override;
    fb::Task<> received_ack(std::shared_ptr<Force> attacker, int side) override;
};

// A run holding a battle with its 18 board slots (real slots made from their
// layout, as the battle page makes them, on a board node at the origin); the
// rules see it as the current run. Toasts and tips are recorded.
class BattleTestFixture : public GameFixture {
  public:
    // A TestUnit (tables: ack 10 x level, hp 20 x level) at `level`.
    static std::shared_ptr<TestUnit> make_test_unit(int level = 1, const std::string& id = "T1001");

  protected:
    void SetUp() override;
    void TearDown() override;

    // A unit with these stats (no tables) entered straight into the board
    // table of `side` at `slot`, shown by that slot.
    std::shared_ptr<Force> put_unit(int side, int slot, int hp, int ack = 0, int max_hp = -1);
    // Runs the task on: two frames, then frames until it is done (a slot's
    // attack waits for its animation), at most ten seconds of the clock.
    template <class T>
    void run_task(fb::Task<T> task) {
        step(2);
        for (int i = 0; i < 600 && !task.done(); ++i) step();
        task.detach();
    }
    std::shared_ptr<FightCell> slot(int side, int index) { return cells[side == 1 ? 0 : 1][index - 1]; }
    // The slot shows a stack already entered in the board table (a resumed battle).
    void show(int side, int index, const std::shared_ptr<ForceFight>& stack);
    // The player's slot holds a deep copy of the hand stack as a pending unit,
    // as a paid drop leaves it (nothing is paid here).
    void lay_pending(int index, const std::shared_ptr<ForceFight>& hand_stack);

    std::shared_ptr<GameMainData> run;
    std::shared_ptr<FightScene> fight;
    std::shared_ptr<fb::Control> board;
    std::vector<std::shared_ptr<FightCell>> cells[2];
    std::vector<std::string> toasts;
    std::vector<std::string> tips;
    std::vector<std::string> achievements;
    int upgrade_sounds = 0;
    int fight_pages_opened = 0;
    int lord_war_pages_opened = 0;
    int explore_bgm_plays = 0;
    std::vector<std::string> animations;  // "name x,y scale duration"
    bool skip_anim = false;
    bool tips_on = true;
};
