#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/Treasure/treasure11.h"
#include "data/Treasure/treasure15.h"
#include "data/Treasure/treasure17.h"
#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "fight_page_fixture.h"
#include "global/ItemManager/ItemManager.h"
#include "page/fight/spell_panel.h"

namespace ti = fb::test_input;

namespace {

// A unit standing on the board before the first turn (a resumed battle
// shows it); hp 0 keeps the card's own.
struct Placed {
    int side;
    int slot;
    const char* id;
    int level;
    int hp;
};
struct Held {
    const char* id;
    int num;
};
// A line-up: boards, hands and the doubling treasures of each side (level,
// 0 for none). With `portal_cavalry` the portal draws only 骑兵.
struct LineUp {
    const char* name;
    std::uint64_t seed;
    std::vector<Placed> board;
    std::vector<Held> mine;
    std::vector<Held> theirs;
    int my_drum = 0, my_horn = 0, their_drum = 0, their_horn = 0;
    bool portal_cavalry = false;
};

// What a battle came to.
struct Outcome {
    int ended = -1;
    int rounds = 0;
    // strikes struck while the turn's animations were skipped
    int skipped_strikes = 0;
    int my_hp = 0;
    int you_hp = 0;
    std::string dead;
    std::string board;
    std::vector<std::string> strikes;

    bool operator==(const Outcome&) const = default;
};

// Rounds a harmless lord war lasts.
constexpr int LORD_WAR_ROUNDS = FightPage::LORD_WAR_HARMLESS_ROUNDS;

std::string deaths(const fb::OrderedMap<std::string, int>& died) {
    std::string out;
    for (const auto& [id, n] : died) out += fb::fmt("%s×%s ", id, n);
    return out;
}

}  // namespace

class FightRulesTest : public FightPageTest {
  protected:
    std::shared_ptr<BattleEntity> card(const std::string& id, int level) {
        if (auto u = new_unit_card(id, level)) return u;
        return new_spell_card(id, level);
    }
    void add_doubling(const std::shared_ptr<TreasureTrigger>& trigger, int drum, int horn) {
        if (drum > 0) {
            auto t = std::make_shared<Treasure15>();
            t->level = drum;
            trigger->add_new_treasure(t);
        }
        if (horn > 0) {
            auto t = std::make_shared<Treasure11>();
            t->level = horn;
            trigger->add_new_treasure(t);
        }
    }
    void put(int side, int slot, const std::string& id, int level, int hp) {
        auto u = new_unit_card(id, level);
        ASSERT_TRUE(u) << id;
        u->init_attribute();
        u->base_ack = u->get_ack();
        if (hp > 0) u->set_hp(hp);
        u->fight_flag = true;
        u->setup_animation_imgs();
        fight->fight_cell(side).set(slot, std::make_shared<ForceFight>(u, 1));
    }
    // The player lays what the energy allows: units on the first free slots, spells on slot 5.
    void deploy() {
        for (const auto& stack : fight->my_force) {
            if (!stack || !stack->force || stack->get_num() <= 0) continue;
            if (stack->force->costs > fight->get_my_energy()) continue;
            int slot = 5;
            if (stack->unit()) {
                slot = 0;
                for (int i : {3, 6, 9, 2, 5, 8, 1, 4, 7}) {
                    auto c = page->cell(1, i);
                    if (!fight->unit_at(1, i) && !c->has_pending_unit()) {
                        slot = i;
                        break;
                    }
                }
                if (slot == 0) continue;
            }
            ASSERT_TRUE(drag_to(stack->force->id, slot)) << stack->force->id;
        }
    }
    Outcome fight_it(const LineUp& l, bool skip) {
        Outcome out;
        fb::random().seed(l.seed);
        log_lines.clear();
        ended = -1;
        new_battle(400, 400);
        run->skip_fight_anim_unlocked = true;
        fight->is_enemy_hero = false;
        add_doubling(run->treasure_trigger, l.my_drum, l.my_horn);
        add_doubling(fight->you_treasure_trigger, l.their_drum, l.their_horn);
        fight->apply_treasure_double_chances(run->treasure_trigger, fight->you_treasure_trigger);
        fight->max_my_energy = 10;
        fight->set_my_energy(10);
        fight->max_you_energy = 10;
        fight->you_energy = 10;
        for (const auto& h : l.mine) give(fight->my_force, card(h.id, 1), h.num);
        for (const auto& h : l.theirs) give(fight->you_force, card(h.id, 1), h.num);
        for (const auto& p : l.board) put(p.side, p.slot, p.id, p.level, p.hp);
        auto& by_cost = ItemManager::instance()->battle_entity_by_costs_dic;
        if (portal_pool_.empty()) portal_pool_ = by_cost.get(6, {});
        by_cost.set(6, l.portal_cavalry ? std::vector<std::shared_ptr<Force>>{new_unit_card("H1006", 1)}
                                        : portal_pool_);
        open_page();
        const int skips = fb::log::add_listener([&out, this](fb::log::Level, const std::string& line) {
            if (line.find("开始攻击") != std::string::npos && game->skip_fight_anim) ++out.skipped_strikes;
        });
        for (out.rounds = 1; out.rounds <= 12 && ended < 0; ++out.rounds) {
            deploy();
            press_confirm();
            if (skip && page->_is_turn_resolving) ti::click(page->confirm_control());
            EXPECT_TRUE(run_turn()) << l.name;
        }
        fb::log::remove_listener(skips);
        step(3);
        out.ended = ended;
        out.my_hp = fight->get_my_hp();
        out.you_hp = fight->get_you_hp();
        out.dead = deaths(fight->my_die_id_and_num) + "/ " + deaths(fight->you_die_id_and_num);
        for (int side : {1, 2}) {
            for (int i = 1; i <= 9; ++i) {
                if (auto u = fight->unit_at(side, i))
                    out.board += fb::fmt("%s@%s:%s ", u->id, i, u->get_hp());
            }
        }
        out.strikes = strikes();
        if (page) page->queue_free();
        step(2);
        return out;
    }
    std::vector<std::shared_ptr<Force>> portal_pool_;
};

// A battle comes to the same deaths, hp and end whether its animations play
// or are skipped: the doubled pre-attack and entry attack, and the portal's
// cavalry striking in the spell step.
TEST_F(FightRulesTest, TheSameLineUpsComeOutTheSameAnimatedAndSkipped) {
    const std::vector<LineUp> line_ups{
        {"archers with their drums against thin fronts",
         7,
         {{1, 3, "H1005", 1, 0},
          {1, 6, "H1005", 2, 0},
          {2, 1, "H1001", 1, 30},
          {2, 2, "O1002", 1, 0},
          {2, 4, "H1005", 1, 40},
          {2, 5, "H1001", 3, 0}},
         {{"H1001", 3}},
         {{"H1005", 2}},
         10,
         0,
         10,
         0},
        {"cavalry with their horns",
         11,
         {{2, 1, "H1001", 1, 20}, {2, 2, "O1002", 2, 0}, {1, 1, "O1002", 1, 0}},
         {{"H1006", 3}},
         {{"H1006", 3}, {"H1001", 2}},
         0,
         10,
         0,
         10},
        {"the portal calls cavalry",
         3,
         {{2, 1, "O1002", 1, 60}, {2, 4, "O1002", 1, 60}, {2, 7, "O1002", 1, 60}, {2, 8, "H1005", 1, 0}},
         {{"SP1009", 2}, {"H1005", 2}},
         {{"H1005", 2}, {"SP1009", 1}},
         10,
         10,
         10,
         10,
         true},
    };
    std::vector<LineUp> table = line_ups;
    // the same mixed line-up under several seeds: the enemy's choices and slots differ
    for (std::uint64_t seed : {101u, 202u, 303u, 404u}) {
        table.push_back({"mixed",
                         seed,
                         {{2, 2, "O1002", 1, 0}, {1, 2, "H1005", 1, 0}},
                         {{"H1006", 2}, {"H1005", 2}, {"SP1009", 1}},
                         {{"H1006", 2}, {"H1005", 2}, {"SP1009", 1}, {"O1002", 2}},
                         7,
                         7,
                         10,
                         10,
                         seed % 2 == 0});
    }
    int deaths_seen = 0;
    for (const auto& l : table) {
        SCOPED_TRACE(fb::fmt("%s, seed %s", l.name, l.seed));
        const Outcome animated = fight_it(l, false);
        const Outcome skipped = fight_it(l, true);
        EXPECT_EQ(animated.ended, skipped.ended);
        EXPECT_EQ(animated.rounds, skipped.rounds);
        EXPECT_EQ(animated.my_hp, skipped.my_hp);
        EXPECT_EQ(animated.you_hp, skipped.you_hp);
        EXPECT_EQ(animated.dead, skipped.dead);
        EXPECT_EQ(animated.board, skipped.board);
        EXPECT_EQ(animated.strikes, skipped.strikes);
        // the second run was skipped, every strike of it, and the first not at all
        EXPECT_EQ(animated.skipped_strikes, 0);
        EXPECT_FALSE(skipped.strikes.empty());
        EXPECT_EQ(skipped.skipped_strikes, static_cast<int>(skipped.strikes.size()));
        if (animated.dead.size() > 2) ++deaths_seen;
    }
    EXPECT_EQ(deaths_seen, static_cast<int>(table.size()));
}

// A press on the confirm control acts with the meaning it had when it was
// made: one made while the turn resolves and released after its close starts
// nothing, whether the skip is paid for or not, however long it is held past
// the close, and with a card laid during the turn (which waits for the next).
TEST_F(FightRulesTest, ASkipPressHeldOverTheTurnsCloseStartsNothing) {
    for (bool laid_mid_turn : {false, true}) {
        for (bool unlocked : {false, true}) {
            for (int held_past_close : {0, 20}) {
                SCOPED_TRACE(fb::fmt("laid mid-turn %s, unlocked %s, held %s frames past the close",
                                     laid_mid_turn, unlocked, held_past_close));
                new_battle(100, 100000);
                run->skip_fight_anim_unlocked = unlocked;
                give(fight->my_force, unit("T1001", 1), 5);
                open_page();
                ASSERT_TRUE(drag_to("T1001", 3));
                press_confirm();
                if (laid_mid_turn) {
                    ASSERT_TRUE(drag_to("T1001", 6));
                }
                step();
                ASSERT_TRUE(page->_is_turn_resolving);
                ASSERT_EQ(page->confirm_text()->text(), unlocked ? "跳过动画" : "跳过动画(3券)");
                ASSERT_EQ(page->cell(1, 6)->has_pending_unit(), laid_mid_turn);
                // pressed to skip, held while the turn closes, released on the control
                const auto centre = page->confirm_control()->get_global_rect().center();
                ti::press_at(*tree, centre);
                ASSERT_TRUE(page->_is_turn_resolving);
                for (int i = 0; i < 600 && page->_is_turn_resolving; ++i) step();
                ASSERT_FALSE(page->_is_turn_resolving);
                step(held_past_close);
                const int closed = turns_closed;
                const int round = fight->bount;
                ti::release_at(*tree, centre);
                step(30);
                EXPECT_FALSE(page->_is_turn_resolving);
                EXPECT_EQ(turns_closed, closed);
                EXPECT_EQ(fight->bount, round);
                EXPECT_EQ(page->confirm_text()->text(), "开始战斗");
                EXPECT_EQ(page->cell(1, 6)->has_pending_unit(), laid_mid_turn);
                EXPECT_FALSE(fight->unit_at(1, 6));
                // a press made now starts the turn, and the card laid on slot 6 enters then
                if (!laid_mid_turn) {
                    ASSERT_TRUE(drag_to("T1001", 6));
                }
                press_confirm();
                EXPECT_TRUE(page->_is_turn_resolving);
                EXPECT_TRUE(run_turn());
                EXPECT_TRUE(fight->unit_at(1, 6));
                EXPECT_EQ(fight->bount, round + 1);
                page->queue_free();
                step(2);
            }
        }
    }
}

// A unit at 0 hp or off the board makes no attack: neither its pre-attack
// nor its strike.
TEST_F(FightRulesTest, AnArcherKilledByThePlayersPreAttackDoesNotShootBack) {
    new_battle(100, 1000);
    fight->you_energy = 0;
    put(1, 3, "H1005", 1, 0);
    put(2, 1, "H1005", 1, 50);
    open_page();
    press_confirm();
    ASSERT_TRUE(run_turn());
    ASSERT_TRUE(fight->unit_at(1, 3));
    EXPECT_EQ(fight->unit_at(1, 3)->get_hp(), 60);
    EXPECT_EQ(fight->get_my_hp(), 100);
    EXPECT_EQ(fight->you_die_id_and_num.get("H1005", 0), 1);
    // the pre-attack on the archer, then the strike at the hero behind it
    EXPECT_EQ(fight->get_you_hp(), 1000 - 60);
    EXPECT_EQ(strikes(), std::vector<std::string>{"我方3开始攻击敌方"});

    // the slot's own attack of a unit left at 0 hp strikes nothing
    auto dead = stats(std::make_shared<Force>(), 10, 30);
    dead->id = "X1";
    fb::spawn(page->cell(2, 4)->add_force_fight(std::make_shared<ForceFight>(dead, 1), 2));
    step(2);
    fight->unit_at(2, 4)->set_hp(0);
    auto attack = page->cell(2, 4)->ack(nullptr);
    step(40);
    ASSERT_TRUE(attack.done());
    EXPECT_EQ(fight->get_my_hp(), 100);
}

// A doubled pre-attack or entry attack: the first victim's death is resolved
// before the repeat picks its target, so the repeat strikes the unit behind.
TEST_F(FightRulesTest, DoubledArcherAndCavalryStrikeTheUnitBehindTheirFirstVictim) {
    for (bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "skipped" : "animated");
        log_lines.clear();
        new_battle(100, 1000);
        run->skip_fight_anim_unlocked = true;
        add_doubling(run->treasure_trigger, 10, 10);
        fight->apply_treasure_double_chances(run->treasure_trigger, fight->you_treasure_trigger);
        fight->you_energy = 0;
        fight->max_my_energy = 6;
        fight->set_my_energy(6);
        give(fight->my_force, card("H1006", 1), 1);
        put(1, 6, "H1005", 1, 0);
        // lane 0 faces the cavalry, lane 1 the archer; none of them strikes back
        for (int lane_front : {1, 4}) {
            auto thin = stats(unit(fb::fmt("T10%s", lane_front)), 50, 0);
            auto thick = stats(unit(fb::fmt("T20%s", lane_front)), 500, 0);
            fight->you_fight_cell.set(lane_front, std::make_shared<ForceFight>(thin, 1));
            fight->you_fight_cell.set(lane_front + 1, std::make_shared<ForceFight>(thick, 1));
        }
        open_page();
        ASSERT_TRUE(drag_to("H1006", 3));
        press_confirm();
        if (skip) ti::click(page->confirm_control());
        ASSERT_TRUE(run_turn());
        EXPECT_FALSE(fight->unit_at(2, 1));
        EXPECT_FALSE(fight->unit_at(2, 4));
        EXPECT_EQ(fight->you_die_id_and_num.size(), 2u);
        // entry 90 and its repeat 90 on the thin and the thick unit, then the lane strike
        ASSERT_TRUE(fight->unit_at(2, 2));
        EXPECT_EQ(fight->unit_at(2, 2)->get_hp(), 500 - 90 - 90);
        // pre-attack 60 and its repeat 60, then the paired strike on the thick one
        ASSERT_TRUE(fight->unit_at(2, 5));
        EXPECT_EQ(fight->unit_at(2, 5)->get_hp(), 500 - 60 - 60);
        EXPECT_EQ(fight->get_you_hp(), 1000);
        auto s = strikes();
        EXPECT_EQ(s, (std::vector<std::string>{"我方3开始攻击敌方2", "我方6开始攻击敌方5"}));
        page->queue_free();
        step(2);
    }
}

// With animations playing, the portal's cavalry enter and strike in the spell
// step; a unit one of them kills strikes nothing in the lanes.
TEST_F(FightRulesTest, ThePortalsCavalryStrikeBeforeTheLanes) {
    new_battle(1000, 1000);
    auto& by_cost = ItemManager::instance()->battle_entity_by_costs_dic;
    by_cost.set(6, {new_unit_card("H1006", 1)});
    fight->you_energy = 0;
    fight->max_my_energy = 9;
    fight->set_my_energy(9);
    give(fight->my_force, card("SP1009", 1), 1);
    // one striker in front of every enemy row, each dying to one cavalry blow
    for (int front : {1, 4, 7}) {
        auto striker = stats(unit(fb::fmt("T300%s", front)), 80, 40);
        fight->you_fight_cell.set(front, std::make_shared<ForceFight>(striker, 1));
    }
    open_page();
    ASSERT_TRUE(drag_to("SP1009", 5));
    press_confirm();
    ASSERT_TRUE(run_turn());
    ASSERT_EQ(fight->my_fight_cell.size(), 2u);
    const int killed = fight->you_die_id_and_num.size();
    EXPECT_GE(killed, 1);
    // the dead struck nothing: only the survivors' 40s reached the player's hero or the cavalry
    for (const auto& line : strikes()) {
        if (line.rfind("敌方", 0) != 0) continue;
        const int slot = line[std::string("敌方").size()] - '0';
        EXPECT_TRUE(fight->unit_at(2, slot)) << line;
    }
    EXPECT_EQ(static_cast<int>(fight->you_fight_cell.size()), 3 - killed);
}

// Both boards empty at a round's close and neither hand holding a card its
// side could bring to bear: a lord war ends as a defeat, any other battle
// goes on with its escape.
TEST_F(FightRulesTest, ALordWarThatCanNoLongerChangeIsLostAtTheRoundsClose) {
    struct Case {
        const char* name;
        std::vector<Held> mine;
        std::vector<Held> theirs;
        bool lord_war;
        bool lost;
    };
    const Case cases[] = {
        {"empty hands", {}, {}, true, true},
        {"only a spell that needs a unit", {{"SP1012", 1}}, {}, true, true},
        {"a unit that cannot attack", {{"N1004", 1}}, {}, true, true},
        {"the enemy's spell without a target", {}, {{"SP1013", 1}}, true, true},
        {"a spell the player can cast", {{"SP1008", 1}}, {}, true, false},
        {"a spell that needs a unit, and a unit to lay it on",
         {{"SP1012", 1}, {"N1004", 1}},
         {},
         true,
         false},
        {"a unit that strikes", {{"H1001", 1}}, {}, true, false},
        {"an enemy unit the enemy can deploy later", {}, {{"H1005", 1}}, true, false},
        {"an ordinary battle", {}, {}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ended = -1;
        new_battle();
        fight->is_enemy_hero = c.lord_war;
        for (const auto& h : c.mine) give(fight->my_force, card(h.id, 1), h.num);
        for (const auto& h : c.theirs) give(fight->you_force, card(h.id, 1), h.num);
        open_page();
        const int closed = turns_closed;
        press_confirm();
        ASSERT_TRUE(run_turn());
        step(2);
        EXPECT_EQ(ended == 0, c.lost);
        EXPECT_EQ(turns_closed > closed, !c.lost);
        if (!c.lost && !c.lord_war) {
            EXPECT_EQ(page->escape_control()->mouse_filter(), fb::MouseFilter::Stop);
        }
        page->queue_free();
        step(2);
    }
}

// Boards on which no unit can strike, hands with nothing to play: a lord war
// is lost once a run of rounds has gone by with nobody losing hp. One that
// could still change goes on, and so does any other battle.
TEST_F(FightRulesTest, ALordWarWhoseBoardsCannotHarmIsLostAfterARunOfQuietRounds) {
    struct Unit {
        int side;
        int slot;
        const char* id;  // a card, or empty for a plain unit of no attack
        int ack;         // -1 keeps the card's own
    };
    struct Case {
        const char* name;
        std::vector<Unit> board;
        std::vector<Held> mine;
        bool lord_war;
        int their_bow;  // the enemy's treasure striking the player's weakest unit each round
        int lost_in;    // the round the war is lost in, 0 when it goes on
    };
    const Case cases[] = {
        {"one unit of no attack against an empty board", {{1, 3, "", 0}}, {}, true, 0, LORD_WAR_ROUNDS},
        {"units that cannot attack",
         {{1, 3, "N1004", -1}, {1, 6, "N1004", -1}},
         {},
         true,
         0,
         LORD_WAR_ROUNDS},
        {"no attack on either side", {{1, 3, "", 0}, {2, 1, "", 0}}, {}, true, 0, LORD_WAR_ROUNDS},
        {"a unit in the hand that strikes", {{1, 3, "", 0}}, {{"H1001", 1}}, true, 0, 0},
        {"a unit that strikes", {{1, 3, "", 0}, {2, 1, "", 10}}, {}, true, 0, 0},
        {"a unit whose attack rises at the turn's end", {{1, 3, "B1008", 0}}, {}, true, 0, 0},
        {"the player's unit loses hp every round", {{1, 3, "", 0}}, {}, true, 1, 0},
        {"an ordinary battle", {{1, 3, "", 0}}, {}, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ended = -1;
        new_battle(1000, 100000);
        fight->is_enemy_hero = c.lord_war;
        int plain = 0;
        for (const auto& u : c.board) {
            if (*u.id) {
                put(u.side, u.slot, u.id, 1, 0);
                if (u.ack >= 0) fight->unit_at(u.side, u.slot)->set_ack(u.ack);
            } else {
                auto unit_of_none = stats(unit(fb::fmt("T40%s", ++plain)), 1000, u.ack);
                fight->fight_cell(u.side).set(u.slot, std::make_shared<ForceFight>(unit_of_none, 1));
            }
        }
        for (const auto& h : c.mine) give(fight->my_force, card(h.id, 1), h.num);
        if (c.their_bow > 0) {
            auto bow = std::make_shared<Treasure17>();
            bow->level = c.their_bow;
            fight->you_treasure_trigger->add_new_treasure(bow);
        }
        open_page();
        int round = 0;
        while (ended < 0 && round < LORD_WAR_ROUNDS + 3) {
            ++round;
            press_confirm();
            ASSERT_TRUE(run_turn());
        }
        EXPECT_EQ(ended == 0 ? round : 0, c.lost_in);
        page->queue_free();
        step(2);
    }
}

// A spell whose cast has begun stays cast: a take-back then returns neither
// the card nor its energy, and the portal's summons still enter. A card not
// yet cast comes back. Through the whole turn the player's cards add up: in
// the hand, cast, or laid on a slot.
TEST_F(FightRulesTest, ASpellTakenBackWhileItIsCastStaysCastAndTheCardsAddUp) {
    struct Laid {
        const char* id;
        int slot;
    };
    struct Case {
        const char* name;
        std::vector<Laid> laid;
        // the slot taken back, and when: before the turn, or once the portal's cast runs
        int take_back_slot;
        bool during_cast;
        // the cards that come back to the hand
        int returned;
        bool summoned;
    };
    const Case cases[] = {
        {"the portal taken back before the turn", {{"SP1009", 5}}, 5, false, 1, false},
        {"the portal taken back while it is cast", {{"SP1009", 5}}, 5, true, 0, true},
        {"a spell after the portal on its slot, not yet cast",
         {{"SP1009", 5}, {"SP1017", 5}},
         5,
         true,
         1,
         true},
        {"a spell on a later slot while the portal is cast",
         {{"SP1009", 2}, {"SP1017", 8}},
         8,
         true,
         1,
         true},
        {"a unit laid before the turn, and the portal on it",
         {{"H1005", 3}, {"SP1009", 3}},
         3,
         false,
         2,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ended = -1;
        new_battle(1000, 100000);
        auto& by_cost = ItemManager::instance()->battle_entity_by_costs_dic;
        if (portal_pool_.empty()) portal_pool_ = by_cost.get(6, {});
        by_cost.set(6, {new_unit_card("H1006", 1)});
        fight->you_energy = 0;
        const std::vector<std::string> ids{"SP1009", "SP1017", "H1005"};
        for (const auto& id : ids) give(fight->my_force, card(id, 1), 1);
        // just what the cards laid cost, so that a refund shows
        int costs = 0;
        for (const auto& l : c.laid) costs += card(l.id, 1)->costs;
        fight->max_my_energy = 10;
        fight->set_my_energy(costs);
        open_page();
        // in the hand, cast, or laid (a pending unit, a chip, or a unit of the hand on the board)
        auto cards = [&] {
            int n = 0;
            for (const auto& s : fight->my_force) n += s->get_num();
            for (const auto& id : ids) n += fight->my_use_spell_id_and_num.get(id, 0);
            for (int i = 1; i <= 9; ++i) {
                auto cell = page->cell(1, i);
                n += static_cast<int>(cell->chips().size()) + (cell->has_pending_unit() ? 1 : 0);
                if (auto u = fight->unit_at(1, i); u && u->id == "H1005") ++n;
            }
            return n;
        };
        for (const auto& l : c.laid) ASSERT_TRUE(drag_to(l.id, l.slot)) << l.id;
        ASSERT_EQ(cards(), 3);
        auto hand_count = [&] {
            int n = 0;
            for (const auto& s : fight->my_force) n += s->get_num();
            return n;
        };
        const int in_hand = hand_count();
        auto take_back = [&] {
            const int energy = fight->get_my_energy();
            page->cell(1, c.take_back_slot)->take_back();
            EXPECT_EQ(hand_count(), in_hand + c.returned);
            if (c.returned == 0) {
                EXPECT_EQ(fight->get_my_energy(), energy);
            } else {
                EXPECT_GT(fight->get_my_energy(), energy);
            }
            EXPECT_EQ(cards(), 3);
        };
        if (!c.during_cast) take_back();
        press_confirm();
        bool taken = !c.during_cast;
        for (int frame = 0; frame < 60 * 60 && turns_closed == turns_before_ && ended < 0; ++frame) {
            step();
            ASSERT_EQ(cards(), 3) << "frame " << frame;
            if (taken) continue;
            for (int i = 1; i <= 9 && !taken; ++i) {
                for (const auto& chip : page->cell(1, i)->chips()) {
                    if (chip->spell && chip->spell->id == "SP1009" && chip->casting()) taken = true;
                }
            }
            if (taken) take_back();
        }
        EXPECT_TRUE(taken);
        EXPECT_GT(turns_closed, turns_before_);
        EXPECT_EQ(fight->my_use_spell_id_and_num.get("SP1009", 0), c.summoned ? 1 : 0);
        int cavalry = 0;
        for (int i = 1; i <= 9; ++i) {
            if (auto u = fight->unit_at(1, i); u && u->id == "H1006") ++cavalry;
        }
        EXPECT_EQ(cavalry > 0, c.summoned);
        page->queue_free();
        step(2);
    }
    ItemManager::instance()->battle_entity_by_costs_dic.set(6, portal_pool_);
}
