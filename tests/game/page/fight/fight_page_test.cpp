#include <gtest/gtest.h>

#include "data/battle/card_helpers.h"
#include "fight_page_fixture.h"
#include "global/saveGame/save_game_manager.h"
#include "page/fight/spell_panel.h"

namespace ti = fb::test_input;

namespace {

// Its pre-attack drops the player's defender to 0 hp without resolving the death.
class PreAttackKiller : public Force {
  public:
    FB_CLASS_NAME(PreAttackKiller)
    PreAttackKiller() {
        id = "K1001";
        name = "刺客";
        costs = 1;
    }
    fb::Task<> ack_start(int, std::shared_ptr<Force> target, int) override {
        if (target) target->set_hp(0);
        co_return;
    }
};
FB_REGISTER_RECORD(PreAttackKiller);

// Its deathrattle puts a token into its own slot.
class Refiller : public Force {
  public:
    FB_CLASS_NAME(Refiller)
    Refiller() {
        id = "R1001";
        name = "复生者";
        costs = 1;
    }
    fb::Task<> die(int index, int side) override {
        auto f = current_fight();
        auto slot = f ? f->cell(side, index) : nullptr;
        if (!slot) co_return;
        auto token = std::make_shared<Force>();
        token->id = "R1002";
        token->name = "幼体";
        token->derivatives_flag = true;
        token->max_hp = 5;
        token->set_hp(5);
        auto entering = slot->add_force_fight(std::make_shared<ForceFight>(token, 1), side);
        co_await std::move(entering);
    }
};
FB_REGISTER_RECORD(Refiller);

// At turn end it drops the unit of slot 3 of its side to 0 hp (a slot already past its check).
class LateKiller : public Force {
  public:
    FB_CLASS_NAME(LateKiller)
    LateKiller() {
        id = "L1001";
        name = "寒霜";
        costs = 1;
    }
    fb::Task<> bount_end(int, int side) override {
        if (auto f = current_fight()) {
            if (auto u = f->unit_at(side, 3)) u->set_hp(0);
        }
        co_return;
    }
};
FB_REGISTER_RECORD(LateKiller);

// A spell whose requirement the test decides.
class Picky : public Spell {
  public:
    FB_CLASS_NAME(Picky)
    bool met = true;
    bool meet_requirements(int) override { return met; }
};
FB_REGISTER_RECORD(Picky);

// Counts the battle starts it sees.
int g_fight_starts = 0;
class StartCounter : public Treasure {
  public:
    FB_CLASS_NAME(StartCounter)
    StartCounter() {
        id = 299001;
        name = "计数宝物";
        trigger_time = {4};
    }
    fb::Task<> fight_start(int) override {
        ++g_fight_starts;
        co_return;
    }
};
FB_REGISTER_RECORD(StartCounter);

}  // namespace

// ---- whole battles by injected input -----------------------------------------------------------

TEST_F(FightPageTest, BattleByInputUntilVictoryThenDefeat) {
    for (bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "skipped" : "animated");
        log_lines.clear();
        ended = -1;
        new_battle(100, 30);
        run->skip_fight_anim_unlocked = skip;
        auto boar = unit("T1001");
        boar->name = "小野猪";  // a unit with attack frames: the strike is animated
        give(fight->my_force, boar, 3);
        open_page();
        ASSERT_EQ(page->hand_cards().size(), 1u);
        EXPECT_EQ(page->confirm_text()->text(), "开始战斗");
        ASSERT_TRUE(drag_to("T1001", 3));
        EXPECT_TRUE(page->cell(1, 3)->has_pending_unit());
        EXPECT_EQ(fight->get_my_energy(), 0);
        EXPECT_EQ(page->hand_card("T1001")->num_label()->text(), "X2");
        for (int turn = 0; turn < 8 && ended < 0; ++turn) {
            if (turn == 1) {
                ASSERT_TRUE(drag_to("T1001", 6));
            }
            press_confirm();
            if (skip) {
                EXPECT_EQ(page->confirm_text()->text(), "跳过动画");
                press_confirm();
                // skipped: the control is locked and greyed until one pacing duration after the turn
                EXPECT_TRUE(page->_confirm_button_locked || ended == 1);
                EXPECT_EQ(page->confirm_text()->text(), "开始战斗");
                EXPECT_EQ(page->confirm_control()->mouse_filter(), fb::MouseFilter::Ignore);
            }
            ASSERT_TRUE(run_turn());
        }
        EXPECT_EQ(ended, 1);
        EXPECT_LE(fight->get_you_hp(), 0);
        // one strike per unit and lane per turn, the hero struck when no enemy stands
        auto s = strikes();
        ASSERT_GE(s.size(), 3u);
        EXPECT_EQ(s[0], "我方3开始攻击敌方");
        EXPECT_EQ(s[1], "我方3开始攻击敌方");
        EXPECT_EQ(s[2], "我方6开始攻击敌方");  // lane 1 after lane 0 in the same turn
        page->queue_free();
        step(2);
    }
    // defeat: the enemy deploys and strikes a hero without defenders
    log_lines.clear();
    ended = -1;
    new_battle(15, 100);
    give(fight->you_force, unit("E1001"), 5);
    open_page();
    for (int turn = 0; turn < 6 && ended < 0; ++turn) {
        press_confirm();
        ASSERT_TRUE(run_turn());
    }
    EXPECT_EQ(ended, 0);
    auto s = strikes();
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s[0].rfind("敌方", 0), 0u);
    EXPECT_EQ(s[0].substr(s[0].size() - std::string("开始攻击我方").size()), "开始攻击我方");
}

TEST_F(FightPageTest, ALongHandShrinksOntoItsRowAndItsLastCardCanBeDragged) {
    struct Case {
        int cards;
        float side;
    };
    // eight cards fit at full size; more share the 1500 wide row
    for (const Case c : {Case{1, 165}, Case{8, 165}, Case{12, 117}, Case{40, 29}}) {
        SCOPED_TRACE(c.cards);
        new_battle();
        for (int i = 0; i < c.cards; ++i) give(fight->my_force, unit("T" + std::to_string(1001 + i)), 1);
        open_page();
        step();
        ASSERT_EQ(page->hand_cards().size(), static_cast<size_t>(c.cards));
        const auto& last = page->hand_cards().back();
        const fb::Rect2 r = last->get_global_rect();
        EXPECT_NEAR(r.size.x, c.side, 0.5f);
        // every card on the row, clear of the energy panel beside it, standing on the row's floor
        const fb::Rect2 first = page->hand_cards().front()->get_global_rect();
        EXPECT_LE(r.position.x + r.size.x, 1520.5f);
        EXPECT_NEAR(r.position.y + r.size.y, first.position.y + first.size.y, 0.5f);
        ASSERT_TRUE(drag_to(last->force_fight->force->id, 1));
        EXPECT_TRUE(page->cell(1, 1)->has_pending_unit());
        page->queue_free();
        step();
    }
}

TEST_F(FightPageTest, LanesPairStrikesAndKillerReplacedAtOnce) {
    new_battle();
    open_page();
    // lane 1: the player's 3 (front) and 2; the enemy's 1 kills the player's front in its pre-attack
    auto front = std::static_pointer_cast<TestUnit>(stats(unit("T1003"), 30, 10));
    auto back = stats(unit("T1002"), 30, 10);
    auto killer = stats(std::make_shared<PreAttackKiller>(), 100, 5);
    fb::spawn(page->cell(1, 3)->add_force_fight(std::make_shared<ForceFight>(front, 1), 1));
    fb::spawn(page->cell(1, 2)->add_force_fight(std::make_shared<ForceFight>(back, 1), 1));
    fb::spawn(page->cell(2, 1)->add_force_fight(std::make_shared<ForceFight>(killer, 1), 2));
    step(2);
    auto front_board = std::static_pointer_cast<TestUnit>(fight->unit_at(1, 3));
    ASSERT_TRUE(front_board);
    stats(front_board, 30, 10);
    stats(fight->unit_at(1, 2), 30, 10);
    press_confirm();
    ASSERT_TRUE(run_turn());
    // the front unit, attacker and defender at once, dies once; the unit behind strikes in its place, once
    EXPECT_EQ(fight->my_die_id_and_num.get("T1003", 0), 1);
    EXPECT_EQ(std::count(front_board->calls.begin(), front_board->calls.end(), "die 3 1"), 1);
    auto s = strikes();
    EXPECT_EQ(std::count(s.begin(), s.end(), "我方2开始攻击敌方1"), 1);
    EXPECT_EQ(std::count(s.begin(), s.end(), "我方3开始攻击敌方1"), 0);
    EXPECT_EQ(s.front(), "我方2开始攻击敌方1");
    EXPECT_EQ(s[1], "敌方1开始攻击我方2");
    EXPECT_FALSE(page->cell(1, 3)->shown_unit());
    EXPECT_FALSE(fight->my_fight_cell.contains(3));
}

TEST_F(FightPageTest, AFreedPageRunsNothingAgainAndLeavesNoPointers) {
    new_battle(100, 1000);
    give(fight->my_force, unit("T1001", 1), 3);
    open_page();
    ASSERT_TRUE(drag_to("T1001", 3));
    EXPECT_EQ(fight->my_cell.size(), 9u);
    EXPECT_TRUE(fight->fight_tree.lock());
    press_confirm();
    step(3);
    ASSERT_TRUE(page->_is_turn_resolving);
    const int round = fight->bount;
    const auto strikes_before = strikes().size();
    page->queue_free();
    step(600);
    EXPECT_TRUE(fight->my_cell.empty());
    EXPECT_TRUE(fight->you_cell.empty());
    EXPECT_FALSE(fight->fight_tree.lock());
    EXPECT_EQ(fight->bount, round);
    EXPECT_EQ(strikes().size(), strikes_before);
    EXPECT_EQ(turns_closed, 0);
    EXPECT_EQ(ended, -1);
}

// ---- drops ----------------------------------------------------------------------------------------

TEST_F(FightPageTest, DropRefusalsInTheirOrder) {
    new_battle();
    auto target_spell = std::make_shared<Spell>();
    target_spell->id = "SP9001";
    target_spell->name = "点射";
    target_spell->costs = 1;
    target_spell->objective = 1;
    give(fight->my_force, unit("T1001", 2), 2);
    give(fight->my_force, unit("T1002", 5), 1);
    auto zero = give(fight->my_force, unit("T1003", 1), 1);
    give(fight->my_force, target_spell, 2);
    fight->set_my_energy(4);
    fight->max_my_energy = 4;
    open_page();
    zero->set_num(0);  // shown, count 0
    auto at = [&](int slot) { return page->cell(1, slot)->get_global_rect().center(); };
    auto stack_of = [&](const std::string& id) { return page->hand_card(id)->force_fight; };
    struct Case {
        const char* id;
        int slot;
        const char* toast;
    };
    ASSERT_TRUE(drag_to("T1001", 5));  // energy 4 -> 2
    for (Case c : {Case{"T1001", 5, "格子已被占据"}, Case{"T1002", 4, "能量不足"},
                   Case{"T1003", 4, "数量不足"}, Case{"SP9001", 1, "目标不存在"}}) {
        toasts.clear();
        page->drop(at(c.slot), stack_of(c.id));
        EXPECT_EQ(toasts, std::vector<std::string>{c.toast}) << c.id;
    }
    // energy is checked before the count
    fight->set_my_energy(0);
    toasts.clear();
    page->drop(at(4), stack_of("T1003"));
    EXPECT_EQ(toasts, std::vector<std::string>{"能量不足"});
    fight->set_my_energy(2);
    toasts.clear();
    auto stranger = std::make_shared<ForceFight>(unit("T7777", 1), 1);
    page->drop(at(7), stranger);
    EXPECT_EQ(toasts, std::vector<std::string>{"部队不存在"});
    // a spell on the pending unit is laid; enemy slots and empty space take nothing
    toasts.clear();
    page->drop(at(5), stack_of("SP9001"));
    EXPECT_TRUE(toasts.empty());
    EXPECT_EQ(page->cell(1, 5)->chips().size(), 1u);
    EXPECT_EQ(fight->get_my_energy(), 1);
    page->drop(page->cell(2, 5)->get_global_rect().center(), stack_of("T1001"));
    page->drop({5, 5}, stack_of("T1001"));
    EXPECT_TRUE(toasts.empty());
    EXPECT_EQ(stack_of("T1001")->get_num(), 1);
    // the count-0 stack keeps its card and its sorted place (units by cost, then spells)
    ASSERT_EQ(page->hand_cards().size(), 4u);
    EXPECT_EQ(page->hand_cards()[0]->force_fight->force->id, "T1003");
    EXPECT_EQ(page->hand_cards()[3]->force_fight->force->id, "SP9001");
}

TEST_F(FightPageTest, TakeBackRefundsWithoutPassingTheMaximum) {
    new_battle();
    auto spell = std::make_shared<Spell>();
    spell->id = "SP9002";
    spell->name = "火花";
    spell->costs = 1;
    auto units = give(fight->my_force, unit("T1001", 2), 1);
    auto spells = give(fight->my_force, spell, 1);
    fight->set_my_energy(3);
    fight->max_my_energy = 3;
    open_page();
    ASSERT_TRUE(drag_to("T1001", 2));
    ASSERT_TRUE(drag_to("SP9002", 2));
    EXPECT_EQ(fight->get_my_energy(), 0);
    EXPECT_EQ(units->get_num(), 0);
    fight->set_my_energy(3);  // refilled meanwhile
    ti::long_press(page->cell(1, 2), 0.2);
    step(50);
    EXPECT_FALSE(page->cell(1, 2)->shown_unit());
    EXPECT_TRUE(page->cell(1, 2)->chips().empty());
    EXPECT_EQ(units->get_num(), 1);
    EXPECT_EQ(spells->get_num(), 1);
    EXPECT_EQ(fight->get_my_energy(), 3);
}

// ---- deaths ----------------------------------------------------------------------------------------

TEST_F(FightPageTest, DeathChecks) {
    new_battle();
    open_page();
    // a killer at 0 hp runs no kill hook; the victim counts once
    auto killer = std::static_pointer_cast<TestUnit>(stats(unit("T1001"), 10, 5));
    auto victim = stats(unit("T1002"), 10, 5);
    fb::spawn(page->cell(1, 1)->add_force_fight(std::make_shared<ForceFight>(killer, 1), 1));
    fb::spawn(page->cell(2, 1)->add_force_fight(std::make_shared<ForceFight>(victim, 1), 2));
    step(2);
    auto killer_board = std::static_pointer_cast<TestUnit>(fight->unit_at(1, 1));
    killer_board->calls.clear();
    killer_board->set_hp(0);
    fight->unit_at(2, 1)->set_hp(0);
    auto check = page->cell(2, 1)->check_die(fight->my_fight_cell.at(1));
    step(2);
    ASSERT_TRUE(check.done());
    EXPECT_TRUE(check.result());
    page->cell(2, 1)->die();
    EXPECT_TRUE(killer_board->calls.empty());
    EXPECT_EQ(fight->you_die_id_and_num.get("T1002", 0), 1);
    // a deathrattle that refills its own slot leaves the new unit there
    fb::spawn(page->cell(2, 4)->add_force_fight(
        std::make_shared<ForceFight>(stats(std::make_shared<Refiller>(), 5, 0), 1), 2));
    step(2);
    fight->unit_at(2, 4)->set_hp(-3);
    auto refill = page->cell(2, 4)->check_die(nullptr);
    step(2);
    ASSERT_TRUE(refill.done());
    EXPECT_FALSE(refill.result());
    ASSERT_TRUE(fight->unit_at(2, 4));
    EXPECT_EQ(fight->unit_at(2, 4)->id, "R1002");
    EXPECT_EQ(page->cell(2, 4)->shown_unit()->id, "R1002");
    EXPECT_EQ(page->cell(2, 4)->hp_label()->text(), "5");
}

TEST_F(FightPageTest, UnitKilledAfterItsTurnEndCheckIsNotSavedStanding) {
    new_battle();
    open_page();
    fb::spawn(
        page->cell(1, 3)->add_force_fight(std::make_shared<ForceFight>(stats(unit("T1001"), 10, 0), 1), 1));
    fb::spawn(page->cell(1, 5)->add_force_fight(
        std::make_shared<ForceFight>(stats(std::make_shared<LateKiller>(), 10, 0), 1), 1));
    step(2);
    stats(fight->unit_at(1, 3), 10, 0);
    press_confirm();
    ASSERT_TRUE(run_turn());
    EXPECT_FALSE(fight->unit_at(1, 3));
    EXPECT_EQ(fight->my_die_id_and_num.get("T1001", 0), 1);
}

TEST_F(FightPageTest, BothHeroesAtZeroIsADefeat) {
    new_battle();
    open_page();
    fight->set_you_hp(0);
    fight->set_my_hp(0);
    step(2);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(page->_fight_end_handled);
    EXPECT_EQ(page->confirm_control()->mouse_filter(), fb::MouseFilter::Ignore);
}

TEST_F(FightPageTest, HeroLifePastZeroShowsZero) {
    new_battle(400, 300);
    fight->set_my_max_hp(400);
    fight->set_you_max_hp(300);
    open_page();
    auto shown = [&](const char* bar) {
        auto label = page->get_node_as<fb::Label>(std::string("Top/") + bar + "/Text");
        return label ? label->text() : std::string("<missing>");
    };
    EXPECT_EQ(shown("MyHp"), "400/400");
    // A blow past zero: the hero bar reads 0, whichever side took it.
    fight->set_my_hp(-50);
    EXPECT_EQ(shown("MyHp"), "0/400");
    fight->set_you_hp(-39);
    EXPECT_EQ(shown("YouHp"), "0/300");
    step(2);
    EXPECT_EQ(shown("MyHp"), "0/400");
    EXPECT_EQ(shown("YouHp"), "0/300");
}

// ---- enemy deployment --------------------------------------------------------------------------------

TEST_F(FightPageTest, EnemyDeploymentDropsRefusedCardsAndPicksFreeSlots) {
    new_battle();
    auto broken = std::make_shared<Force>();  // a token without stats: no slot takes it
    broken->id = "X0";
    broken->costs = 3;
    broken->derivatives_flag = true;
    give(fight->you_force, broken, 2);
    auto good = give(fight->you_force, unit("E1001", 1), 9);
    fight->you_energy = 4;
    fight->max_you_energy = 4;
    open_page();
    press_confirm();
    ASSERT_TRUE(run_turn());
    EXPECT_EQ(good->get_num(), 5);
    EXPECT_EQ(fight->you_fight_cell.size(), 4u);
    // nine units stand: nothing more goes down, the choice still ends
    fight->max_you_energy = 10;
    for (int i = 0; i < 3; ++i) {
        press_confirm();
        ASSERT_TRUE(run_turn());
    }
    EXPECT_LE(fight->you_fight_cell.size(), 9u);
}

TEST_F(FightPageTest, EnemyChoosesByCostTiersAUnitBeforeASpell) {
    struct Case {
        int energy;
        const char* chosen;  // id of the stack whose count falls, or "" for none
    };
    // 7: the cost-6 tier holds both spells (4 > 7 / 2) and no unit: the met cost-4 spell;
    // 9: the cost-6 tier holds only the unmet spell, the cost-5 tier the unit and that spell: the unit;
    // 3: only the cost-0 unit is affordable, and cost-0 cards never go down
    for (Case k : {Case{7, "S4"}, Case{9, "U5"}, Case{3, ""}}) {
        SCOPED_TRACE(k.energy);
        new_battle();
        auto spell = [](const char* id, int cost, bool met) {
            auto s = std::make_shared<Picky>();
            s->id = id;
            s->name = id;
            s->costs = cost;
            s->met = met;
            return s;
        };
        give(fight->you_force, spell("S6", 6, false), 1);
        give(fight->you_force, unit("U5", 5), 1);
        give(fight->you_force, spell("S4", 4, true), 1);
        give(fight->you_force, unit("U0", 0), 1);
        fight->you_energy = k.energy;
        open_page();
        auto refused = std::make_shared<std::set<const ForceFight*>>();
        auto deploying = page->_deploy_enemy_card(refused);
        step(3);
        ASSERT_TRUE(deploying.done());
        EXPECT_EQ(deploying.result(), *k.chosen != 0);
        for (const auto& st : fight->you_force) {
            const bool picked = st->force->id == k.chosen;
            EXPECT_EQ(st->get_num(), picked ? 0 : 1) << st->force->id;
        }
        EXPECT_EQ(fight->you_energy, k.energy - (*k.chosen == 0 ? 0 : std::string(k.chosen) == "S4" ? 4 : 5));
        page->queue_free();
        step(2);
    }
}

// ---- the save ----------------------------------------------------------------------------------------

TEST_F(FightPageTest, SavedAtRoundThreeReopensAtFourWithCardsLaidDuringTheTurn) {
    g_fight_starts = 0;
    new_battle();
    run->treasure_trigger->add_new_treasure(std::make_shared<StartCounter>());
    auto stack = give(fight->my_force, unit("T1001", 1), 3);
    open_page();
    EXPECT_EQ(g_fight_starts, 1);
    ASSERT_TRUE(drag_to("T1001", 3));
    for (int turn = 0; turn < 3; ++turn) {
        press_confirm();
        if (turn == 2) {
            // laid while the turn resolves, after the placement step
            step(3);
            ASSERT_TRUE(page->_is_turn_resolving);
            ASSERT_TRUE(drag_to("T1001", 6));
        }
        ASSERT_TRUE(run_turn());
    }
    EXPECT_EQ(fight->bount, 4);
    EXPECT_TRUE(page->cell(1, 6)->has_pending_unit());
    EXPECT_EQ(stack->get_num(), 1);
    page->queue_free();
    step(2);
    ASSERT_TRUE(SaveGameManager::instance()->load_game());
    auto loaded = game->game_main_data;
    ASSERT_TRUE(loaded && loaded->play_fight_scene);
    fight = loaded->play_fight_scene;
    EXPECT_EQ(fight->bount, 4);
    EXPECT_EQ(fight->you_energy, fight->max_you_energy);
    open_page();
    EXPECT_EQ(g_fight_starts, 1);
    EXPECT_EQ(page->round_text()->text(), "第4回合");
    ASSERT_TRUE(page->cell(1, 3)->shown_unit());
    EXPECT_EQ(page->cell(1, 3)->shown_unit(), fight->unit_at(1, 3));
    // the card laid during the turn is back in the hand
    EXPECT_EQ(fight->my_force.at(0)->get_num(), 2);
}
