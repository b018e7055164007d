/*
 * Checks the units ONo1 to ONo8, which mostly react to being healed or trade hp for attack. A heal
 * counts only if it restores hp, so the tests wound a unit, or use one that enters wounded, before
 * calling add_hp. Several reactions raise the whole side, which is why neighbours are checked
 * along with the unit that acts.
 */
#include <gtest/gtest.h>

#include "data/battle/card_test_fixture.h"
#include "data/battle/orc/o_no1.h"
#include "data/battle/orc/o_no2.h"
#include "data/battle/orc/o_no3.h"
#include "data/battle/orc/o_no4.h"
#include "data/battle/orc/o_no5.h"
#include "data/battle/orc/o_no6.h"
#include "data/battle/orc/o_no7.h"
#include "data/battle/orc/o_no8.h"

using OrcTest = CardTest;

// The heal is capped before the growth: 40 + 20 stops at 50, then +10 on attack, hp and max hp
// gives 60 of 60. Growing from an uncapped 60 would end at 70.
TEST_F(OrcTest, RecklessOrcGrowsOnlyOnAHealThatCounts) {
    auto orc = enter_new<ONo1>(1, 1);
    orc->sub_hp(10);  // 40 of 50
    orc->add_hp(20);
    EXPECT_EQ(orc->get_ack(), 20);
    EXPECT_EQ(orc->get_hp(), 60);
    EXPECT_EQ(orc->max_hp, 60);

    orc->add_hp(20);  // full
    orc->add_hp(0);
    orc->sub_hp(5);
    orc->add_hp(-3);  // not a heal
    EXPECT_EQ(orc->get_ack(), 20);

    orc->set_hp(80);  // above max after an hp-only gain: cut back, no gain
    orc->add_hp(5);
    EXPECT_EQ(orc->get_hp(), 60);
    EXPECT_EQ(orc->get_ack(), 20);
}

// The first attack start finds the warrior at full hp, so nothing is healed and nothing grows. The
// second heals 10 and then adds 10 to attack, hp and max hp, ending at 80 of 100.
TEST_F(OrcTest, WarriorHealsItselfBeforeAttacking) {
    auto warrior = enter_new<ONo2>(1, 1);
    run_task(warrior->ack_start(1, nullptr, 1));
    EXPECT_EQ(warrior->get_ack(), 50);
    warrior->sub_hp(30);
    run_task(warrior->ack_start(1, nullptr, 1));
    EXPECT_EQ(warrior->get_ack(), 60);
    EXPECT_EQ(warrior->get_hp(), 90 - 30 + 10 + 10);
    EXPECT_EQ(warrior->max_hp, 100);
}

// The entry gives +50 max hp and +50 hp and runs twice here. The wounded dummy goes from 40 to 140
// and so stays 60 below its new maximum.
TEST_F(OrcTest, ShamanRaisesMaxHpAndHpOfTheWholeSide) {
    auto a = dummy(1, 1, 100);
    a->set_hp(40);
    auto b = dummy(1, 2, 100);
    fight->my_battlecry_double_chance = 1.0;
    auto shaman = enter_new<ONo3>(1, 3);
    EXPECT_EQ(a->max_hp, 200);
    EXPECT_EQ(a->get_hp(), 140);
    EXPECT_EQ(b->get_hp(), 200);
    EXPECT_EQ(shaman->max_hp, 110);
    EXPECT_EQ(shaman->get_hp(), 110);
}

// Six cold cost 30 hp, all the apprentice has, yet the ally still takes 10 and the enemy 20.
TEST_F(OrcTest, ApprenticeHurtsAnAllyAndAnEnemyEvenWhenItsColdKillsIt) {
    auto apprentice = enter_new<ONo4>(1, 1);
    EXPECT_FALSE(apprentice->can_ack());
    auto ally = dummy(1, 2, 100);
    auto enemy = dummy(2, 2, 100);
    apprentice->add_cold(6);  // 30: lethal
    run_task(apprentice->bount_end(1, 1));
    EXPECT_EQ(at(1, 1), nullptr);
    EXPECT_EQ(ally->get_hp(), 90);
    EXPECT_EQ(enemy->get_hp(), 80);

    fresh_battle();
    auto lone = enter_new<ONo4>(2, 1);  // no ally, no enemy: nothing
    run_task(lone->bount_end(1, 2));
    // It does not pick itself as the ally, and without an enemy unit the hero is not hit either.
    EXPECT_EQ(lone->get_hp(), 30);
    EXPECT_EQ(fight->get_my_hp(), 100);
}

// It enters at 120 of 220, so even a heal of 1 counts. The whole side then gets 15 attack, hp and
// max hp, the master itself included.
TEST_F(OrcTest, BladeMasterEntersWoundedAndItsFirstHealRaisesTheSide) {
    auto other = dummy(1, 1, 100, 10);
    auto master = enter_new<ONo5>(1, 2);
    EXPECT_EQ(master->get_hp(), 120);
    EXPECT_EQ(master->max_hp, 220);
    master->add_hp(1);
    EXPECT_EQ(master->get_ack(), 110 + 15);
    EXPECT_EQ(master->get_hp(), 121 + 15);
    EXPECT_EQ(master->max_hp, 235);
    EXPECT_EQ(other->get_ack(), 25);
    EXPECT_EQ(other->max_hp, 115);
}

TEST_F(OrcTest, GreatShamanSetsOffTheHealReactionsOfUnitsAtFullHp) {
    auto reckless = enter_new<ONo1>(1, 1);
    auto master = enter_new<ONo5>(1, 2);
    // The master enters wounded, so it is filled up first. Its reaction then depends on the shaman
    // raising max hp before healing, which opens a gap of 20 even in a full unit.
    master->set_hp(master->max_hp);
    enter_new<ONo6>(1, 3);
    // each: +20 max hp, a heal of 20 (counts), reckless +10/+10, master raises all by 15
    EXPECT_EQ(reckless->get_ack(), 10 + 10 + 15);
    EXPECT_EQ(reckless->max_hp, 50 + 20 + 10 + 15);
    EXPECT_EQ(master->get_ack(), 110 + 15);
}

TEST_F(OrcTest, WarchiefTradesHpOfEveryOrcForAttack) {
    auto weak = enter_new<ONo1>(1, 1);
    auto human = dummy(1, 2, 100, 10);
    auto chief = enter_new<ONo7>(1, 3);
    auto strong = enter_new<ONo3>(1, 4);  // every unit of the side +50/+50
    // Set after ONo3 has entered, because that entry would have lifted the hp by 50 and saved the
    // unit from the hurt.
    weak->set_hp(10);
    run_task(chief->ack_start(3, nullptr, 1));
    EXPECT_EQ(at(1, 1), nullptr);  // died of the hurt, gained nothing
    EXPECT_EQ(weak->get_ack(), 10);
    // The dummy is no orc: it keeps the 100 + 50 hp and pays nothing.
    EXPECT_EQ(human->get_hp(), 150);
    EXPECT_EQ(chief->get_hp(), 140);
    EXPECT_EQ(chief->get_ack(), 130);
    EXPECT_EQ(strong->get_ack(), 80);
}

// A heal of 1 deals 80 to each opposing unit: 200 falls to 120, a shield takes the whole hit and
// is used up, and the unit with 20 hp dies. The hero is spared, also when the opposing board is
// empty.
TEST_F(OrcTest, OldBladeMastersHealHurtsEveryOpposingUnit) {
    auto old = enter_new<ONo8>(1, 1);
    EXPECT_EQ(old->get_hp(), 230);
    EXPECT_EQ(old->max_hp, 350);
    auto e1 = dummy(2, 1, 200);
    auto e2 = dummy(2, 5, 200, 10, 1);  // shielded
    auto e3 = make_test_unit();         // 20 hp: dies, death counted
    enter(e3, 2, 9);
    old->add_hp(1);
    step(2);
    EXPECT_EQ(e1->get_hp(), 120);
    EXPECT_EQ(e2->get_hp(), 200);
    EXPECT_FALSE(e2->has_entry("圣盾"));
    EXPECT_EQ(at(2, 9), nullptr);
    EXPECT_EQ(fight->get_you_hp(), 100);

    fresh_battle();
    auto alone = enter_new<ONo8>(1, 1);  // empty opposing board: nothing
    alone->add_hp(1);
    EXPECT_EQ(fight->get_you_hp(), 100);
}
