/*
 * Plays beast cards on a simulated battle and checks attack, hp, board contents and hero values.
 * Cards enter through a slot, which deep-copies them, so the assertions work on the board object
 * that enter and enter_new hand back. Turn hooks such as ack_start and bount_end are then run
 * directly with slot index and side, where side 1 is the player and side 2 the opponent. Slots 1
 * to 9 form three rows of three, and an effect aimed at a row looks at the same row across the
 * board. Tests that loop over cases rebuild the battle first, so nothing carries over.
 */
#include <gtest/gtest.h>

#include "data/battle/beast/b_no1.h"
#include "data/battle/beast/b_no10.h"
#include "data/battle/beast/b_no11.h"
#include "data/battle/beast/b_no12.h"
#include "data/battle/beast/b_no2.h"
#include "data/battle/beast/b_no3.h"
#include "data/battle/beast/b_no4.h"
#include "data/battle/beast/b_no5.h"
#include "data/battle/beast/b_no6.h"
#include "data/battle/beast/b_no7.h"
#include "data/battle/beast/b_no8.h"
#include "data/battle/beast/b_no9.h"
#include "data/battle/card_test_fixture.h"
#include "engine/core/random.h"

using BeastTest = CardTest;

// The entering wolf gains 5 attack and 2 hp for each wolf found on its side. With BNo1 and BNo2
// present the third gets 5 + 10 = 15 attack and 10 + 4 = 14 hp, and max_hp rises with it. The
// dummy in slot 7 must not count.
TEST_F(BeastTest, WolfCountsOnlyTheOtherWolvesAlreadyOnItsBoard) {
    auto alone = enter_new<BNo1>(1, 1);
    EXPECT_EQ(alone->get_ack(), 5);
    EXPECT_EQ(alone->get_hp(), 10);

    enter_new<BNo2>(1, 4);
    dummy(1, 7, 50);  // no wolf
    auto third = enter_new<BNo1>(1, 8);
    EXPECT_EQ(third->get_ack(), 5 + 2 * 5);
    EXPECT_EQ(third->get_hp(), 10 + 2 * 2);
    EXPECT_EQ(third->max_hp, 14);
}

// A laid unit is shown by its slot but joins the board table only in place(). Slot 2 is placed
// first and finds no wolf, so it stays at 5/10; slot 5 then finds one and becomes 10/12.
TEST_F(BeastTest, TwoWolvesLaidInOneTurnSeeOnlyTheOnePlacedBefore) {
    lay(std::make_shared<BNo1>(), 2);
    lay(std::make_shared<BNo1>(), 5);
    place_all();
    EXPECT_EQ(at(1, 2)->get_ack(), 5);
    EXPECT_EQ(at(1, 2)->get_hp(), 10);
    EXPECT_EQ(at(1, 5)->get_ack(), 10);
    EXPECT_EQ(at(1, 5)->get_hp(), 12);
}

TEST_F(BeastTest, WolfKingsStrengthenEveryWolfOfTheirOwnSide) {
    struct Case {
        bool swift;  // BNo9 instead of BNo2
        // Attack and hp that each wolf of the king's side gains, the king included.
        int a, h;
    };
    for (const Case& c : {Case{false, 10, 10}, Case{true, 15, 15}}) {
        SCOPED_TRACE(c.swift);
        fresh_battle();
        auto wolf = enter_new<BNo1>(1, 1);
        auto other = dummy(1, 2, 40, 7);
        auto enemy_wolf = enter_new<BNo1>(2, 1);
        // Both branches are cast to Force because the conditional operator needs one common
        // pointer type.
        std::shared_ptr<Force> king = c.swift ? std::static_pointer_cast<Force>(enter_new<BNo9>(1, 4))
                                              : std::static_pointer_cast<Force>(enter_new<BNo2>(1, 4));
        EXPECT_EQ(wolf->get_ack(), 5 + c.a);
        EXPECT_EQ(wolf->get_hp(), 10 + c.h);
        EXPECT_EQ(wolf->max_hp, 10 + c.h);
        EXPECT_EQ(king->get_ack(), king->table_ack() + c.a);
        EXPECT_EQ(king->get_hp(), king->table_hp() + c.h);
        EXPECT_EQ(other->get_ack(), 7);
        EXPECT_EQ(enemy_wolf->get_ack(), 5);
    }
}

TEST_F(BeastTest, DoubledWolfKingEntryDoublesTheOthersButNotItself) {
    auto wolf = enter_new<BNo1>(1, 1);
    // A chance of 1.0 makes the repeated battlecry certain. The wolf receives +10 twice and
    // reaches 25 attack, while the king keeps a single bonus and stands at 40/40.
    fight->my_battlecry_double_chance = 1.0;
    auto king = enter_new<BNo2>(1, 2);
    EXPECT_EQ(wolf->get_ack(), 5 + 2 * 10);
    EXPECT_EQ(king->get_ack(), 30 + 10);
    EXPECT_EQ(king->get_hp(), 30 + 10);
}

// The growth hangs on being hit by a source, not on losing hp. For BNo3 the hp goes hp - 5 + 10,
// then - 5 for the direct loss, then + 10 for the shielded hit, which is hp - 10 + 2 * 10.
TEST_F(BeastTest, BearsGrowOnHitsFromASourceOnly) {
    struct Case {
        std::shared_ptr<Force> card;
        int a, h;
    };
    for (const Case& c : {Case{std::make_shared<BNo3>(), 10, 10}, Case{std::make_shared<BNo4>(), 20, 20},
                          Case{std::make_shared<BNo10>(), 30, 30}}) {
        SCOPED_TRACE(c.card->id);
        fresh_battle();
        auto attacker = dummy(2, 1, 100, 5);
        auto bear = enter(c.card, 1, 2);
        // Read before the first hit, since the later expectations are all offsets from the entry
        // values.
        const int ack = bear->get_ack(), hp = bear->get_hp();

        bear->take_hurt(5, 1, attacker);
        step();
        EXPECT_EQ(bear->get_ack(), ack + c.a);
        EXPECT_EQ(bear->get_hp(), hp - 5 + c.h);
        EXPECT_EQ(bear->max_hp, hp + c.h);

        bear->sub_hp(5);  // a direct loss: no gain
        EXPECT_EQ(bear->get_ack(), ack + c.a);

        bear->entry.set("圣盾", 1);  // a shield charge takes the hit: still a gain
        bear->take_hurt(50, 1, attacker);
        EXPECT_EQ(bear->get_ack(), ack + 2 * c.a);
        EXPECT_EQ(bear->get_hp(), hp - 10 + 2 * c.h);

        bear->take_hurt(10000, 1, attacker);  // lethal: the gain does not save it
        step(2);
        EXPECT_EQ(at(1, 2), nullptr);
    }
}

// Slot 5 attacks into slots 4 to 6. Slot 4 is empty, so slot 5 is the front unit and slot 6 stays
// untouched. With no unit in the row the throw goes to the hero, where 5 armor leaves 15 or 25
// damage.
TEST_F(BeastTest, MonkeysThrowAtTheFrontUnitOfTheirRowOrAtTheHero) {
    struct Case {
        std::shared_ptr<Force> card;
        int d;
    };
    for (const Case& c : {Case{std::make_shared<BNo5>(), 20}, Case{std::make_shared<BNo9>(), 30}}) {
        SCOPED_TRACE(c.card->id);
        fresh_battle();
        auto monkey = enter(c.card, 1, 5);
        auto front = dummy(2, 5, 100);
        auto back = dummy(2, 6, 100);
        dummy(2, 1, 100);  // another row
        run_task(monkey->ack_start(5, nullptr, 1));
        EXPECT_EQ(front->get_hp(), 100 - c.d);
        EXPECT_EQ(back->get_hp(), 100);

        fight->set_you_armor(5);
        run_task(monkey->ack_start(8, nullptr, 1));  // row 2 of the enemy is empty
        EXPECT_EQ(fight->get_you_armor(), 0);
        EXPECT_EQ(fight->get_you_hp(), 100 - (c.d - 5));
    }
}

TEST_F(BeastTest, ThrowAtAUnitLeftAtZeroResolvesItsDeathWithTheThrowerAsKiller) {
    auto monkey = enter_new<BNo5>(2, 1);
    auto dying = make_test_unit();
    auto stack = std::make_shared<ForceFight>(dying, 1);
    // The unit is put straight into the table and the slot, so no entry runs and it can stand at 0
    // hp with its death still unresolved. The throw must pick it as target, remove it and count
    // one death, leaving the hero alone.
    fight->my_fight_cell.set(3, stack);
    show(1, 3, stack);
    dying->set_hp(0);
    run_task(monkey->ack_start(1, nullptr, 2));
    EXPECT_EQ(at(1, 3), nullptr);
    EXPECT_EQ(fight->get_my_hp(), 100);
    EXPECT_EQ(fight->my_die_id_and_num.get("T1001", 0), 1);
}

TEST_F(BeastTest, MonkeyKingsSecondThrowSeesTheFirstThrowsKill) {
    // find a seed whose first two draws of 1..9 hit the same slot
    std::uint64_t seed = 1;
    int slot_drawn = 0;
    // The probe uses its own generator, so the search does not disturb the shared one. It stops at
    // the first seed whose two draws agree.
    for (;; ++seed) {
        fb::Random probe(seed);
        const int a = probe.randi_range(1, 9), b = probe.randi_range(1, 9);
        if (a == b) {
            slot_drawn = a;
            break;
        }
    }
    auto king = enter_new<BNo6>(1, 1);  // its entry throws land on the empty board: the hero
    EXPECT_EQ(fight->get_you_hp(), 100 - 2 * 30);
    fight->set_you_hp(100);

    // 20 hp is less than one throw of 30, so the first throw empties the slot and the second,
    // drawing the same slot, must fall through to the hero.
    dummy(2, slot_drawn, 20);
    // Seeded right before the attack, because any draw in between would shift the sequence found
    // by the probe.
    fb::random().seed(seed);
    run_task(king->ack_start(1, nullptr, 1));
    EXPECT_EQ(at(2, slot_drawn), nullptr);
    EXPECT_EQ(fight->get_you_hp(), 100 - 30);
}

// Two cold stacks cost 10 hp and 10 attack, then the boar gains 20 attack, or 10 for the young
// one: a net +10 or 0. BNo7 pierces from the start, BNo8 only after its turn end.
TEST_F(BeastTest, BoarsGainAttackAfterTheirColdUpkeep) {
    for (bool young : {false, true}) {
        SCOPED_TRACE(young);
        fresh_battle();
        std::shared_ptr<Force> boar = young ? std::static_pointer_cast<Force>(enter_new<BNo8>(1, 1))
                                            : std::static_pointer_cast<Force>(enter_new<BNo7>(1, 1));
        const int ack = boar->get_ack(), hp = boar->get_hp();
        EXPECT_EQ(boar->has_entry("贯穿"), !young);
        boar->entry.set("寒冷", 2);
        run_task(boar->bount_end(1, 1));
        EXPECT_EQ(boar->get_hp(), hp - 10);
        EXPECT_EQ(boar->get_ack(), ack - 10 + (young ? 10 : 20));
        EXPECT_TRUE(boar->has_entry("贯穿"));
    }
}

// What a unit learns in battle must not leak into the card it was copied from, or a second entry
// of that card would start with it.
TEST_F(BeastTest, YoungBoarLearnsToPierceOnItsBoardCopyOnly) {
    auto card = std::make_shared<BNo8>();
    auto boar = enter(card, 1, 5);
    run_task(boar->bount_end(5, 1));
    EXPECT_TRUE(boar->has_entry("贯穿"));
    EXPECT_FALSE(card->has_entry("贯穿"));
    EXPECT_FALSE(enter(card, 1, 6)->has_entry("贯穿"));
}

// The first heal finds the bear at full hp and changes nothing. After losing 50 it stands at 60,
// and the heal of 30 brings it to 90.
TEST_F(BeastTest, EarthBearHealsAtTurnEnd) {
    auto bear = enter_new<BNo10>(1, 1);
    run_task(bear->bount_end(1, 1));
    EXPECT_EQ(bear->get_hp(), 110);
    bear->sub_hp(50);
    run_task(bear->bount_end(1, 1));
    EXPECT_EQ(bear->get_hp(), 90);
}

// The burn deals 30 to each opposing unit: 20 hp dies, 100 becomes 70, and a holy shield charge
// swallows the whole hit. The weak pointer still reads 0 hp after its unit has left the board.
TEST_F(BeastTest, FireMonkeyBurnsEveryOpposingUnitAndNeverTheHero) {
    auto weak = dummy(2, 4, 20);
    auto strong = dummy(2, 1, 100);
    auto shielded = dummy(2, 9, 100, 10, 1);
    auto own = dummy(1, 1, 100);
    enter_new<BNo11>(1, 2);
    EXPECT_EQ(at(2, 4), nullptr);
    EXPECT_EQ(strong->get_hp(), 70);
    EXPECT_EQ(shielded->get_hp(), 100);
    EXPECT_FALSE(shielded->has_entry("圣盾"));
    EXPECT_EQ(own->get_hp(), 100);
    EXPECT_EQ(fight->get_you_hp(), 100);
    EXPECT_EQ(weak->get_hp(), 0);
}

TEST_F(BeastTest, FireMonkeyKilledByItsOwnColdStillBurns) {
    auto monkey = enter_new<BNo11>(1, 2);  // empty opposing board: nothing happens
    EXPECT_EQ(fight->get_you_hp(), 100);
    auto enemy = dummy(2, 1, 100);
    monkey->entry.set("寒冷", 100);
    monkey.reset();
    // Death by cold clears the slot and drops that reference in the middle of the task, so
    // bount_end has to keep its own unit alive until the burn is done.
    Force* raw = at(1, 2).get();  // the board holds the only reference
    run_task(raw->bount_end(2, 1));
    EXPECT_EQ(at(1, 2), nullptr);
    EXPECT_EQ(enemy->get_hp(), 70);
}

// The 90 attack is used up in order: 10 and 15 by the two units, 5 by the armor, and the remaining
// 60 by the hero.
TEST_F(BeastTest, ChargingBoarAttacksThroughItsRowOnEntry) {
    dummy(2, 4, 10);
    dummy(2, 5, 15);
    dummy(2, 1, 100);  // another row
    fight->set_you_armor(5);
    auto boar = enter_new<BNo12>(1, 5);
    step(2);
    EXPECT_EQ(at(2, 4), nullptr);
    EXPECT_EQ(at(2, 5), nullptr);
    EXPECT_EQ(fight->get_you_armor(), 0);
    EXPECT_EQ(fight->get_you_hp(), 100 - (90 - 10 - 15 - 5));

    run_task(boar->bount_end(5, 1));
    EXPECT_EQ(boar->get_ack(), 120);
    EXPECT_EQ(boar->get_hp(), 80);
}

// At level 10 the attack is 240, which leaves the hero at -140: hero hp is not clamped at zero.
TEST_F(BeastTest, ChargingBoarOnAnEmptyRowHitsTheHeroWithItsWholeAttack) {
    enter_new<BNo12>(2, 7, 10);
    EXPECT_EQ(fight->get_my_hp(), 100 - 240);
}

// A throw starts and ends at the slot position plus (90, 90), so (100, 200) gives (190, 290). The
// hero's position is used as it is. The first throw finds an empty row and flies to the hero, the
// second to slot 6.
TEST_F(BeastTest, ThrowsLaunchTheirProjectileAlsoWhileAnimationsAreSkipped) {
    std::vector<std::pair<fb::Vector2, fb::Vector2>> shots;
    battle_services().yuan_cheng_play = [&](const std::shared_ptr<fb::Node>&, fb::Vector2 from,
                                            fb::Vector2 to, double scale, double) {
        EXPECT_DOUBLE_EQ(scale, 0.7);
        shots.emplace_back(from, to);
    };
    skip_anim = true;
    slot(1, 5)->set_position({100, 200});
    slot(2, 6)->set_position({700, 200});
    fight->you_hp_global_position = {900, 50};
    auto monkey = enter_new<BNo5>(1, 5);
    run_task(monkey->ack_start(5, nullptr, 1));
    dummy(2, 6, 100);
    run_task(monkey->ack_start(5, nullptr, 1));
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].first, fb::Vector2(190, 290));
    EXPECT_EQ(shots[0].second, fb::Vector2(900, 50));
    EXPECT_EQ(shots[1].second, fb::Vector2(790, 290));
}
