/*
 * Exercises the fire and ice element cards: fire units strike the front of the opposing row on
 * death, entry or turn end, and ice units put cold on others and may grow from it. Units enter
 * through the slots, then a test kills them, lets them be attacked or runs their bount_end, and
 * reads hp, cold stacks and hero values. Deaths set off further effects, so frames are stepped
 * before the results are read.
 */
#include <gtest/gtest.h>

#include "data/battle/card_test_fixture.h"
#include "data/battle/element/e_no1.h"
#include "data/battle/element/e_no2.h"
#include "data/battle/element/e_no3.h"
#include "data/battle/element/e_no4.h"
#include "data/battle/element/e_no5.h"
#include "data/battle/element/e_no6.h"
#include "data/battle/element/e_no7.h"
#include "data/battle/element/e_no8.h"

using ElementTest = CardTest;

namespace {
// Kills through take_hurt with no source, so no killer reacts and only the effects of the death
// itself show. The side is the one the unit stands on.
void kill_now(const std::shared_ptr<Force>& unit, int side) {
    unit->take_hurt(100000, side, nullptr);
}
}  // namespace

// The death strike deals 20 to the first unit of the opposing row. With that row empty it goes to
// the hero: 5 armor is used up first and 15 reach the hp.
TEST_F(ElementTest, FireSpriteDeathHurtsTheFrontUnitOrTheHeroArmorFirst) {
    auto sprite = enter_new<ENo1>(1, 4);
    auto front = dummy(2, 4, 100);
    auto back = dummy(2, 5, 100);
    kill_now(sprite, 1);
    step(2);
    EXPECT_EQ(at(1, 4), nullptr);
    EXPECT_EQ(front->get_hp(), 80);
    EXPECT_EQ(back->get_hp(), 100);

    fresh_battle();
    auto lone = enter_new<ENo1>(1, 1);
    dummy(2, 4, 100);  // another row
    fight->set_you_armor(5);
    kill_now(lone, 1);
    step(2);
    EXPECT_EQ(fight->get_you_armor(), 0);
    EXPECT_EQ(fight->get_you_hp(), 85);
}

// The sprite counts as the source of its death strike, so the ice unit's reaction reaches it
// although it is already off the board. The local pointer keeps it readable.
TEST_F(ElementTest, FireSpriteHitOnAnIceUnitChillsTheDeadSprite) {
    auto sprite = enter_new<ENo1>(2, 1);
    auto ice = enter_new<ENo5>(1, 3);
    kill_now(sprite, 2);
    step(2);
    EXPECT_EQ(ice->get_hp(), 30 - 20);
    EXPECT_EQ(sprite->entry_value("寒冷"), 1);
}

// The target is looked up again for the second strike. The first 20 kill slot 7, so the next 20
// land on slot 8 instead of being lost.
TEST_F(ElementTest, DoubleStrikeSecondHitSeesTheFirstKill) {
    auto fire = enter_new<ENo2>(1, 7);
    dummy(2, 7, 20);
    auto next = dummy(2, 8, 100);
    kill_now(fire, 1);
    step(2);
    EXPECT_EQ(at(2, 7), nullptr);
    EXPECT_EQ(next->get_hp(), 80);

    fresh_battle();  // the row empties after the first hit: the hero takes the second
    auto fire2 = enter_new<ENo2>(1, 7);
    dummy(2, 9, 20);
    kill_now(fire2, 1);
    step(2);
    EXPECT_EQ(at(2, 9), nullptr);
    EXPECT_EQ(fight->get_you_hp(), 80);
}

TEST_F(ElementTest, FrontUnitLeftAtZeroDrawsTheFirstStrikeAndIsTakenAway) {
    auto fire = enter_new<ENo2>(1, 1);
    auto dying = make_test_unit();
    auto stack = std::make_shared<ForceFight>(dying, 1);
    fight->you_fight_cell.set(1, stack);
    show(2, 1, stack);
    // Set to 0 only after the unit is on the board, which leaves a death nobody has resolved yet.
    // It still draws the first strike and is removed, so the second reaches slot 2.
    dying->set_hp(0);
    auto next = dummy(2, 2, 100);
    kill_now(fire, 1);
    step(2);
    EXPECT_EQ(at(2, 1), nullptr);
    EXPECT_EQ(next->get_hp(), 80);
}

// ENo3 strikes twice for 30 on entry. ENo4 strikes twice for 40 on entry and twice more at turn
// end, so the front unit loses 160 in all.
TEST_F(ElementTest, FireLordsStrikeOnEntryAndFireKingAtTurnEnd) {
    auto lord = enter_new<ENo3>(1, 1);  // empty row: the hero takes both hits
    EXPECT_EQ(fight->get_you_hp(), 100 - 2 * 30);
    EXPECT_EQ(lord->get_ack(), 70);

    fresh_battle();
    auto front = dummy(2, 4, 1000);
    auto king = enter_new<ENo4>(1, 4);
    EXPECT_EQ(front->get_hp(), 1000 - 2 * 40);
    run_task(king->bount_end(4, 1));
    EXPECT_EQ(front->get_hp(), 1000 - 4 * 40);
}

TEST_F(ElementTest, FireKingKilledByItsOwnColdStrikesFourTimes) {
    auto king = enter_new<ENo4>(1, 4);  // entry strikes hit the hero
    // Undoes the 80 damage of the entry strikes, so the last check shows that no later strike went
    // to the hero.
    fight->set_you_hp(100);
    auto front = dummy(2, 4, 1000);
    // Cold costs 5 hp per stack. Dying in its upkeep, the king lands four strikes in one turn end,
    // twice as many as when it survives.
    king->add_cold(20);  // 100 damage: exactly its hp
    run_task(king->bount_end(4, 1));
    EXPECT_EQ(at(1, 4), nullptr);
    EXPECT_EQ(front->get_hp(), 1000 - 4 * 40);
    EXPECT_EQ(fight->get_you_hp(), 100);
}

// Cold answers an attack that has a source, and it adds up: two attacks give 2 * n stacks. Damage
// without a source and direct hp loss add none.
TEST_F(ElementTest, IceUnitsChillTheirAttackerOnly) {
    struct Case {
        std::shared_ptr<Force> card;
        int n;
    };
    for (const Case& c : {Case{std::make_shared<ENo5>(), 1}, Case{std::make_shared<ENo6>(), 2},
                          Case{std::make_shared<ENo7>(), 3}}) {
        SCOPED_TRACE(c.card->id);
        fresh_battle();
        auto ice = enter(c.card, 1, 3);
        auto attacker = dummy(2, 1, 100, 5);
        attacker->carry_ack(ice, 1, 2);
        step();
        EXPECT_EQ(attacker->entry_value("寒冷"), c.n);
        attacker->carry_ack(ice, 1, 2);
        step();
        EXPECT_EQ(attacker->entry_value("寒冷"), 2 * c.n);

        ice->take_hurt(5, 1, nullptr);  // a spell, a treasure, cold: no source
        ice->sub_hp(5);
        EXPECT_EQ(attacker->entry_value("寒冷"), 2 * c.n);

        auto victim = dummy(2, 3, 500);  // its own attacks put no cold
        // An ice unit may have 0 attack, as ENo5 has at level 1, so it is given some for this
        // attack to deal damage.
        ice->set_ack(10);
        ice->carry_ack(victim, 3, 1);
        EXPECT_FALSE(victim->has_entry("寒冷"));
    }
}

TEST_F(ElementTest, IceSpriteAtLevelOneDoesNotAttack) {
    auto ice = enter_new<ENo5>(2, 1);
    EXPECT_EQ(ice->get_ack(), 0);
    EXPECT_FALSE(ice->can_ack());
}

// Each enemy gets 3 stacks, ending at 3, 7 and 4. The king gains twice the stacks of the last one,
// 2 * 4 = 8, not twice the sum. Its hp goes to 138 while max_hp stays 130, and with no enemies it
// gains nothing.
TEST_F(ElementTest, IceKingGrowsWithTheStacksOfTheLastUnitHandled) {
    auto a = dummy(2, 1, 500);
    auto b = dummy(2, 5, 500);
    b->add_cold(4);
    auto c = dummy(2, 9, 500);
    c->add_cold(1);
    auto king = enter_new<ENo8>(1, 2);
    EXPECT_EQ(a->entry_value("寒冷"), 3);
    EXPECT_EQ(b->entry_value("寒冷"), 7);
    EXPECT_EQ(c->entry_value("寒冷"), 4);
    EXPECT_EQ(king->get_ack(), 50 + 8);
    EXPECT_EQ(king->get_hp(), 130 + 8);
    EXPECT_EQ(king->max_hp, 130);

    fresh_battle();
    auto alone = enter_new<ENo8>(2, 2);
    EXPECT_EQ(alone->get_ack(), 50);
    EXPECT_EQ(alone->get_hp(), 130);
    run_task(alone->bount_end(2, 2));
    EXPECT_EQ(alone->get_ack(), 50);
}

// Upkeep takes 10 attack and 10 hp for the two stacks. Then the enemy goes from 3 to 6 stacks and
// the king gains 2 * 6 = 12 of both.
TEST_F(ElementTest, IceKingAtTurnEndTakesItsUpkeepFirst) {
    auto enemy = dummy(1, 3, 500);
    auto king = enter_new<ENo8>(2, 1);  // enemy: 3 stacks, king +6/+6
    king->add_cold(2);
    run_task(king->bount_end(1, 2));
    EXPECT_EQ(enemy->entry_value("寒冷"), 6);
    EXPECT_EQ(king->get_hp(), 130 + 6 - 10 + 12);
    EXPECT_EQ(king->get_ack(), 50 + 6 - 10 + 12);
}
