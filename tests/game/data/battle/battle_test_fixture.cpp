/*
 * Builds a battle that tests can drive directly: a run with a treasure trigger and a fight scene,
 * eighteen slots laid out on a board, and battle services replaced by lambdas that mostly record
 * calls in the fixture. Units reach the board through put_unit, which enters a stack in the
 * scene's table and in the slot, or as pending ones through lay_pending, which touches the slot
 * alone.
 */
#include "battle_test_fixture.h"

#include "engine/core/format.h"
#include "engine/layout/layout.h"

FB_REGISTER_RECORD(TestUnit);

// The tables are indexed by level, with index 0 as a filler: level 3 gives 30 attack and 60 hp.
TestUnit::TestUnit() {
    id = "T1001";
    name = "测试兵";
    costs = 2;
    ack_num = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    hp_num = {0, 20, 40, 60, 80, 100, 120, 140, 160, 180, 200};
}

// The base battlecry is awaited first, so it has finished before the call is recorded; the other
// three hooks replace the base and just record.
fb::Task<> TestUnit::battlecry(int index, int side) {
    co_await Force::battlecry(index, side);
    calls.push_back(fb::fmt("battlecry %s %s", index, side));
}

fb::Task<> TestUnit::die(int index, int side) {
    calls.push_back(fb::fmt("die %s %s", index, side));
    co_return;
}

fb::Task<> TestUnit::kill(std::shared_ptr<Force> victim, int victim_side) {
    calls.push_back(fb::fmt("kill %s %s", victim ? victim->id : std::string("-"), victim_side));
    co_return;
}

fb::Task<> TestUnit::received_ack(std::shared_ptr<Force> attacker, int side) {
    calls.push_back(fb::fmt("received_ack %s %s", attacker ? attacker->id : std::string("-"), side));
    co_return;
}

void BattleTestFixture::SetUp() {
    GameFixture::SetUp();
    run = std::make_shared<GameMainData>();
    run->treasure_trigger = std::make_shared<TreasureTrigger>();
    fight = std::make_shared<FightScene>(1);
    run->play_fight_scene = fight;
    auto& s = battle_services();
    // The lambdas read the members when called, so a test can swap run or flip skip_anim and
    // tips_on midway.
    s.run = [this] { return run; };
    s.skip_fight_anim = [this] { return skip_anim; };
    s.treasure_tip_open = [this] { return tips_on; };
    s.show_error_message = [this](const std::string& m) { toasts.push_back(m); };
    s.show_treasure_tip = [this](const std::string& n, const std::string& t) { tips.push_back(n + "·" + t); };
    s.unlock_achievement = [this](const std::string& a) { achievements.push_back(a); };
    s.play_upgrade_sound = [this] { ++upgrade_sounds; };
    s.open_fight_page = [this] { ++fight_pages_opened; };
    s.open_lord_war_page = [this] { ++lord_war_pages_opened; };
    s.play_explore_bgm = [this] { ++explore_bgm_plays; };
    s.talent_extra_win_badge = [] { return 0; };
    s.run_animation = [this](const std::shared_ptr<fb::Node>&, const std::string& name, fb::Vector2 pos,
                             double scale, double duration) {
        animations.push_back(fb::fmt("%s %s,%s %s %s", name, pos.x, pos.y, scale, duration));
    };
    board = std::make_shared<fb::Control>("Board");
    tree->root()->add_child(board);
    for (int side : {1, 2}) {
        // Positions come from the 1-based index: side 2 with i = 5 gives column 3 + 4 % 3 = 4 and
        // row 4 / 3 = 1.
        for (int i = 1; i <= 9; ++i) {
            auto c = fb::layout::instantiate_as<FightCell>(FightCell::LAYOUT);
            c->set_name(fb::fmt("Cell%s_%s", side, i));
            c->index = i;
            c->power_type = side;
            // side by side, the enemy's three columns right of the player's
            c->set_position({((side - 1) * 3 + (i - 1) % 3) * FightCell::CARD_SIZE.x,
                             static_cast<float>((i - 1) / 3) * FightCell::CARD_SIZE.y});
            board->add_child(c);
            cells[side - 1].push_back(c);
            (side == 1 ? fight->my_cell : fight->you_cell).set(i, std::static_pointer_cast<FightCellSlot>(c));
        }
    }
}

void BattleTestFixture::TearDown() {
    // The service lambdas hold this fixture's address, so they are dropped before it goes away.
    battle_services().reset();
    board.reset();
    fb::destroy_all_detached_tasks();
    GameFixture::TearDown();
}

std::shared_ptr<Force> BattleTestFixture::put_unit(int side, int slot_index, int hp, int ack, int max_hp) {
    auto u = std::make_shared<TestUnit>();
    u->ack_num.clear();
    u->hp_num.clear();
    // Side 2, slot 4 gives T24, the key under which its death is counted.
    u->id = fb::fmt("T%s%s", side, slot_index);
    u->set_hp(hp);
    // A negative max_hp stands for the starting hp; pass a larger one to leave room for healing.
    u->max_hp = max_hp < 0 ? hp : max_hp;
    u->set_ack(ack);
    u->fight_flag = true;
    auto stack = std::make_shared<ForceFight>(u, 1);
    fight->fight_cell(side).set(slot_index, stack);
    // the slot shows the very stack of the board table
    show(side, slot_index, stack);
    return u;
}

void BattleTestFixture::show(int side, int index, const std::shared_ptr<ForceFight>& stack) {
    auto c = slot(side, index);
    c->force_fight = stack;
    c->assumption_flag = false;
    c->setup_display();
}

void BattleTestFixture::lay_pending(int index, const std::shared_ptr<ForceFight>& hand_stack) {
    auto c = slot(1, index);
    c->power_type = 1;
    // A deep copy, so changes to the pending unit do not reach the hand stack.
    c->force_fight = deep_copy_record(hand_stack);
    if (auto u = c->force_fight->unit()) u->fight_flag = true;
    c->assumption_flag = true;
    c->setup_display();
}

std::shared_ptr<TestUnit> BattleTestFixture::make_test_unit(int level, const std::string& id) {
    auto u = std::make_shared<TestUnit>();
    u->level = level;
    u->id = id;
    return u;
}
