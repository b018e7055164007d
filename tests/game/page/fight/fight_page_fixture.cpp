/*
 * Builds a run with one battle and drives its real page through injected input. A test calls
 * new_battle(), fills the hands with give(), then calls open_page(); after that drag_to(),
 * press_confirm() and run_turn() play turns. The page's signals write ended and turns_closed,
 * which run_turn() watches.
 */
#include "fight_page_fixture.h"

#include "data/battle/card_helpers.h"
#include "global/tool_manager/tool_manager_battle.h"

namespace ti = fb::test_input;

void FightPageTest::SetUp() {
    GameFixture::SetUp();
    game = Game::instance();
    game->fight_guide_shown = true;
    game->skip_fight_anim = false;
    game->is_ack_stop = false;
    // This hook and the log listener below both hold this, so TearDown has to undo the two of
    // them.
    battle_services().show_error_message = [this](const std::string& m) { toasts.push_back(m); };
    log_id =
        fb::log::add_listener([this](fb::log::Level, const std::string& line) { log_lines.push_back(line); });
}

void FightPageTest::TearDown() {
    fb::log::remove_listener(log_id);
    page.reset();
    // game is null if SetUp stopped before setting it.
    if (game) game->game_main_data = nullptr;
    fight.reset();
    run.reset();
    game.reset();
    battle_services().reset();
    fb::destroy_all_detached_tasks();
    GameFixture::TearDown();
}

// Each call makes a new run and battle, but ended, turns_closed and the recorded lines carry on
// from before.
void FightPageTest::new_battle(int my_hp, int you_hp) {
    run = std::make_shared<GameMainData>();
    run->treasure_trigger = std::make_shared<TreasureTrigger>();
    game->game_main_data = run;
    fight = std::make_shared<FightScene>(1);
    fight->you_treasure_trigger = std::make_shared<TreasureTrigger>();
    fight->hero = std::make_shared<Hero>();
    fight->set_my_hp(my_hp);
    fight->set_you_hp(you_hp);
    run->play_fight_scene = fight;
}

std::shared_ptr<ForceFight> FightPageTest::give(std::vector<std::shared_ptr<ForceFight>>& hand,
                                                const std::shared_ptr<BattleEntity>& card, int num) {
    auto s = std::make_shared<ForceFight>(card, num);
    hand.push_back(s);
    return s;
}

// The name ends in the last character of the id: "T1001" gives "测试兵1". The id must not be empty,
// because substr would then throw.
std::shared_ptr<TestUnit> FightPageTest::unit(const std::string& id, int costs, int level) {
    auto u = BattleTestFixture::make_test_unit(level, id);
    u->costs = costs;
    u->name = "测试兵" + id.substr(id.size() - 1);
    return u;
}

// Changes the given unit itself and returns the same pointer. The tables are emptied before the
// values are set.
std::shared_ptr<Force> FightPageTest::stats(std::shared_ptr<Force> u, int hp, int ack) {
    u->ack_num.clear();
    u->hp_num.clear();
    u->max_hp = hp;
    u->set_hp(hp);
    u->set_ack(ack);
    return u;
}

void FightPageTest::open_page() {
    page = fb::layout::instantiate_as<FightPage>(FightPage::LAYOUT);
    // Connected before the page enters the tree, so signals from its first frames are counted too.
    page->fight_ended.connect([this](bool v) { ended = v ? 1 : 0; });
    page->turn_closed.connect([this] { ++turns_closed; });
    tree->root()->add_child(page);
    step(2);
}

bool FightPageTest::drag_to(const std::string& id, int slot) {
    auto card = page->hand_card(id);
    // False can mean that the hand has no such card or that the drag itself failed.
    if (!card) return false;
    return ti::drag(card, page->cell(1, slot));
}

void FightPageTest::press_confirm() {
    // Noted before the click, so a turn that closes during it still counts. A press while a turn
    // is resolving keeps the earlier mark, and run_turn() goes on waiting for that turn.
    if (!page->_is_turn_resolving) turns_before_ = turns_closed;
    ti::click(page->confirm_control());
}

bool FightPageTest::run_turn(int max_frames) {
    const int before = turns_before_;
    for (int i = 0; i < max_frames; ++i) {
        // With a mark of 2 this returns once turns_closed is 3. An ended battle also counts, and
        // returns at once without a step.
        if (turns_closed > before || ended >= 0) return true;
        step();
    }
    return false;
}

// Gives the strike lines in log order from the whole test so far, not only from the last turn.
std::vector<std::string> FightPageTest::strikes() const {
    std::vector<std::string> out;
    for (const auto& l : log_lines) {
        if (l.find("开始攻击") != std::string::npos) out.push_back(l);
    }
    return out;
}
