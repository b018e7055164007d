/*
 * Checks the units MNo1 to MNo6, whose gains mostly scale with the number of goblins on their
 * side. Tests build a board, trigger an entry, a turn end or an attack start, and compare the
 * result with count times gain. Dummies serve as units that are no goblins, and the unit that acts
 * is included in the count.
 */
#include <gtest/gtest.h>

#include "data/battle/card_test_fixture.h"
#include "data/battle/monster/m_no1.h"
#include "data/battle/monster/m_no2.h"
#include "data/battle/monster/m_no3.h"
#include "data/battle/monster/m_no4.h"
#include "data/battle/monster/m_no5.h"
#include "data/battle/monster/m_no6.h"
#include "engine/core/random.h"

using MonsterTest = CardTest;

// The gain is 5 per goblin. Alone the unit goes from 5 to 10; with another MNo1 and an MNo3 the
// count is 3 and it goes from 10 to 25, the dummy adding nothing.
TEST_F(MonsterTest, GoblinsGrowAtTurnEndWithTheGoblinsOfTheirSideOnly) {
    auto gob = enter_new<MNo1>(1, 1);
    run_task(gob->bount_end(1, 1));
    EXPECT_EQ(gob->get_ack(), 5 + 5);

    enter_new<MNo1>(1, 2);
    enter_new<MNo3>(1, 3);
    dummy(1, 4, 50);
    enter_new<MNo1>(2, 1);  // the enemy's goblins do not count
    run_task(gob->bount_end(1, 1));
    EXPECT_EQ(gob->get_ack(), 10 + 15);
}

// Cold would cost hp at turn end. Here hp stays as it was and the growth of 5 for a single goblin
// still comes.
TEST_F(MonsterTest, GoblinAndScoutIgnoreCold) {
    for (bool scout : {false, true}) {
        SCOPED_TRACE(scout);
        fresh_battle();
        std::shared_ptr<Force> gob = scout ? std::static_pointer_cast<Force>(enter_new<MNo2>(1, 1))
                                           : std::static_pointer_cast<Force>(enter_new<MNo1>(1, 1));
        const int ack = gob->get_ack(), hp = gob->get_hp();
        gob->add_cold(3);
        run_task(gob->bount_end(1, 1));
        EXPECT_EQ(gob->get_hp(), hp);
        EXPECT_EQ(gob->get_ack(), ack + 5);
    }
}

TEST_F(MonsterTest, ScoutLowersARandomEnemysAttackToZero) {
    auto victim = dummy(2, 5, 100, 10);
    enter_new<MNo2>(1, 1);
    EXPECT_EQ(victim->get_ack(), 0);
    // A unit with 0 attack cannot attack at all.
    EXPECT_FALSE(victim->can_ack());

    fresh_battle();
    auto alone = enter_new<MNo2>(1, 1);  // nobody to lower
    EXPECT_EQ(alone->get_ack(), 20);
}

// The warrior gains 5 per goblin, 2 * 5 = 10, on attack and hp, and its hp passes the max of 40.
// The giant gains 10 attack per goblin, and by then there are three.
TEST_F(MonsterTest, PreAttackGainsCountTheGoblinsOfTheSide) {
    auto warrior = enter_new<MNo3>(1, 1);
    enter_new<MNo1>(1, 2);
    run_task(warrior->ack_start(1, nullptr, 1));
    EXPECT_EQ(warrior->get_ack(), 40 + 10);
    EXPECT_EQ(warrior->get_hp(), 40 + 10);
    EXPECT_EQ(warrior->max_hp, 40);

    auto giant = enter_new<MNo5>(1, 4);
    EXPECT_TRUE(giant->has_entry("贯穿"));
    // Comparing with a vector also pins the order of the keys.
    EXPECT_EQ(giant->entry.keys(), (std::vector<std::string>{"魔物", "哥布林", "贯穿"}));
    run_task(giant->ack_start(4, nullptr, 1));
    EXPECT_EQ(giant->get_ack(), 40 + 3 * 10);
}

// Four goblins at 10 hp each give every goblin 40, the priest included, while max_hp stays put: g1
// holds 55 hp with a maximum of 15.
TEST_F(MonsterTest, PriestRaisesEveryGoblinByTheCountIncludingItself) {
    auto g1 = enter_new<MNo1>(1, 1);
    auto g2 = enter_new<MNo1>(1, 2);
    auto g3 = enter_new<MNo3>(1, 3);
    auto other = dummy(1, 4, 50);
    auto priest = enter_new<MNo4>(1, 5);
    EXPECT_EQ(g1->get_hp(), 15 + 40);
    EXPECT_EQ(g1->max_hp, 15);
    EXPECT_EQ(g3->get_hp(), 40 + 40);
    EXPECT_EQ(priest->get_hp(), 40 + 40);
    EXPECT_EQ(other->get_hp(), 50);
    (void)g2;
}

// On entry three goblins are worth 5 attack and 10 hp each, so +15/+30. At attack start both are
// worth 10 each, so +30/+30.
TEST_F(MonsterTest, ChiefRaisesTheWarbandAndItselfBeforeAttacks) {
    auto g1 = enter_new<MNo1>(1, 1);
    enter_new<MNo1>(1, 2);
    auto chief = enter_new<MNo6>(1, 3);
    EXPECT_EQ(g1->get_ack(), 5 + 15);
    EXPECT_EQ(g1->get_hp(), 15 + 30);
    EXPECT_EQ(chief->get_ack(), 100 + 15);
    EXPECT_EQ(chief->get_hp(), 100 + 30);
    run_task(chief->ack_start(3, nullptr, 1));
    EXPECT_EQ(chief->get_ack(), 115 + 30);
    EXPECT_EQ(chief->get_hp(), 130 + 30);
}

// Each run of the entry gives 2 * 10 hp. The other goblin keeps both gifts, but the priest is
// reset before the second run and so ends with one.
TEST_F(MonsterTest, DoubledEntryGivesTheOthersTwiceAndItselfOnce) {
    auto g1 = enter_new<MNo1>(1, 1);
    fight->my_battlecry_double_chance = 1.0;
    auto priest = enter_new<MNo4>(1, 2);
    EXPECT_EQ(g1->get_hp(), 15 + 2 * 20);
    EXPECT_EQ(priest->get_hp(), 40 + 20);
}
