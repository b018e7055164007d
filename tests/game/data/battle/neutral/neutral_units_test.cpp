/*
 * Checks the units NNo1 to NNo5: spell bonus, hero armour and reactions to being healed. Where a
 * unit is killed, step(2) follows the lethal hit before the test reads the board or the bonus. The
 * heal tests wound a unit first, since a heal that restores nothing sets off no reaction.
 */
#include <gtest/gtest.h>

#include "data/battle/card_test_fixture.h"
#include "data/battle/neutral/n_no1.h"
#include "data/battle/neutral/n_no2.h"
#include "data/battle/neutral/n_no3.h"
#include "data/battle/neutral/n_no4.h"
#include "data/battle/neutral/n_no5.h"
#include "data/battle/spell/spell10.h"

using NeutralTest = CardTest;

// Each book adds 5 for its side, and the sum of 10 outlasts the death of one of them, unlike the
// bonus of NNo3.
TEST_F(NeutralTest, SpellBooksRaiseTheBonusForGood) {
    auto b1 = enter_new<NNo1>(2, 1);
    enter_new<NNo1>(2, 2);
    EXPECT_EQ(fight->get_you_spell_hurt_buff(), 10);
    EXPECT_EQ(fight->get_my_spell_hurt_buff(), 0);
    b1->take_hurt(1000, 2, nullptr);
    step(2);
    EXPECT_EQ(at(2, 1), nullptr);
    EXPECT_EQ(fight->get_you_spell_hurt_buff(), 10);
}

// One cast makes both statues react, the level 1 statue with 20 armour and the level 4 statue with
// 30.
TEST_F(NeutralTest, DefenceStatuesArmourTheirHeroForEachSpellOfTheirSide) {
    enter_new<NNo2>(1, 1);
    enter_new<NNo2>(1, 2, 4);
    enter_new<NNo2>(2, 1);  // the enemy's statue does not react
    cast_from_hand(std::make_shared<Spell10>(), 5, 1);
    EXPECT_EQ(fight->get_my_armor(), 20 + 30);
    EXPECT_EQ(fight->get_you_armor(), 0);
}

TEST_F(NeutralTest, AmplifierAddsWhileItStandsAndTakesItBackOnDeath) {
    auto amp = enter_new<NNo3>(1, 1, 4);
    EXPECT_EQ(fight->get_my_spell_hurt_buff(), 25);
    amp->take_hurt(1000, 1, nullptr);
    step(2);
    EXPECT_EQ(fight->get_my_spell_hurt_buff(), 0);
}

// Entry adds 15 and death takes 15, each doubled on its own. A doubled entry leaves 30 - 15 = 15
// behind, and a doubled death ends at 15 - 30 = -15, so the bonus can drop below zero.
TEST_F(NeutralTest, AmplifierDoubledEntryAndDoubledDeath) {
    fight->my_battlecry_double_chance = 1.0;
    auto amp = enter_new<NNo3>(1, 1);
    EXPECT_EQ(fight->get_my_spell_hurt_buff(), 30);
    amp->take_hurt(1000, 1, nullptr);
    step(2);
    EXPECT_EQ(fight->get_my_spell_hurt_buff(), 15);

    fresh_battle();
    fight->my_deathrattle_double_chance = 1.0;
    auto amp2 = enter_new<NNo3>(1, 1);
    EXPECT_EQ(fight->get_my_spell_hurt_buff(), 15);
    amp2->take_hurt(1000, 1, nullptr);
    step(2);
    EXPECT_EQ(fight->get_my_spell_hurt_buff(), -15);
}

TEST_F(NeutralTest, ANegativeSpellBonusNeverTurnsDamageIntoAHeal) {
    fight->set_my_spell_hurt_buff(-1000);
    auto enemy = dummy(2, 1, 100);
    // At 60 of 100 the enemy has room to gain hp, so damage turned into a heal would show.
    enemy->set_hp(60);
    cast(std::make_shared<Spell10>(), 5, 1, true);
    step(2);
    EXPECT_EQ(enemy->get_hp(), 60);
}

// The drum is at 70 of 90, so a heal of 50 gives it 20. The ally receives those 20 and rises from
// 50 to 70; the 30 that did not fit are not passed on.
TEST_F(NeutralTest, WarDrumPassesOnExactlyWhatItCouldNotUse) {
    auto drum = enter_new<NNo4>(1, 1);
    auto ally = dummy(1, 2, 100);
    ally->set_hp(50);
    drum->sub_hp(20);
    drum->add_hp(50);
    EXPECT_EQ(drum->get_hp(), 90);
    EXPECT_EQ(ally->get_hp(), 70);  // the 20 it gained

    drum->add_hp(50);  // at full hp: nothing passes
    drum->add_hp(0);
    EXPECT_EQ(ally->get_hp(), 70);
}

// The second drum is full, gains nothing and so passes nothing. That stop keeps two drums from
// handing one heal back and forth.
TEST_F(NeutralTest, WarDrumChainEndsOnAFullAlly) {
    auto drum = enter_new<NNo4>(1, 1);
    auto drum2 = enter_new<NNo4>(1, 2);
    drum->sub_hp(30);
    drum->add_hp(30);  // 30 to the second drum, at full: the chain ends there
    EXPECT_EQ(drum->get_hp(), 90);
    EXPECT_EQ(drum2->get_hp(), 90);

    fresh_battle();
    auto lone = enter_new<NNo4>(1, 1);  // no ally: heals itself only
    lone->sub_hp(30);
    lone->add_hp(10);
    EXPECT_EQ(lone->get_hp(), 70);
}

// The strike needs a heal that really restores hp: at full hp the victim is spared, after a loss
// of 10 it dies, and its death is counted under its id.
TEST_F(NeutralTest, HealingCrystalHurtsARandomEnemyAndKillsWithCredit) {
    auto crystal = enter_new<NNo5>(1, 1);
    auto victim = make_test_unit();  // 20 hp
    enter(victim, 2, 5);
    crystal->add_hp(10);  // at full hp: no strike
    EXPECT_NE(at(2, 5), nullptr);
    crystal->sub_hp(10);
    crystal->add_hp(10);
    step(2);
    EXPECT_EQ(at(2, 5), nullptr);
    EXPECT_EQ(fight->you_die_id_and_num.get("T1001", 0), 1);

    crystal->sub_hp(10);
    crystal->add_hp(10);  // empty opposing board: the hero is not hit
    EXPECT_EQ(fight->get_you_hp(), 100);
}

TEST_F(NeutralTest, DrumAndCrystalNeverAttack) {
    auto drum = enter_new<NNo4>(1, 1);
    auto crystal = enter_new<NNo5>(1, 2);
    // The drum has attack 5 and still cannot attack, so the ban does not come from an attack of 0.
    EXPECT_EQ(drum->get_ack(), 5);
    EXPECT_FALSE(drum->can_ack());
    EXPECT_FALSE(crystal->can_ack());
    EXPECT_EQ(drum->get_desc(), "生命 90，无法攻击，受到治疗时，随机治疗一个友方");
    EXPECT_EQ(crystal->get_desc(), "生命 180，无法攻击，受到治疗时，对一个随机敌人造成60点伤害");
}
