/*
 * Puts plant units on the boards of a test battle, sets off their entry, hurt, attack or death
 * effects, and compares attack, hp and maximum hp with worked totals. enter_new brings a unit in
 * together with its entry effect, dummy gives a plain unit, and take_hurt or a direct call of a
 * hook starts the effect under test. A step has to follow before a dead unit's slot is expected to
 * be empty.
 */
#include <gtest/gtest.h>

#include "data/battle/card_test_fixture.h"
#include "data/battle/plant/p_no1.h"
#include "data/battle/plant/p_no10.h"
#include "data/battle/plant/p_no2.h"
#include "data/battle/plant/p_no3.h"
#include "data/battle/plant/p_no4.h"
#include "data/battle/plant/p_no5.h"
#include "data/battle/plant/p_no6.h"
#include "data/battle/plant/p_no7.h"
#include "data/battle/plant/p_no8.h"
#include "data/battle/plant/p_no9.h"

using PlantTest = CardTest;

namespace {
// Reads the held pointers, not the board, so a unit that has left its slot still counts. A strike
// at a random target can then be checked by the sum.
int total_hp(const std::vector<std::shared_ptr<Force>>& units) {
    int sum = 0;
    for (const auto& u : units) sum += u->get_hp();
    return sum;
}
}  // namespace

TEST_F(PlantTest, SpritesStrikeBackAtARandomEnemyOrTheHero) {
    for (int side : {1, 2}) {
        SCOPED_TRACE(side);
        fresh_battle();
        auto sprite = enter_new<PNo1>(side, 1);
        const int opposing = other_side(side);
        if (opposing == 2)
            fight->set_you_armor(5);
        else
            fight->set_my_armor(5);
        sprite->take_hurt(5, side, nullptr);  // cold, or an effect of its own side
        step();
        // The strike is 20: armor takes 5 and the hero falls from 100 to 85.
        EXPECT_EQ(opposing == 2 ? fight->get_you_hp() : fight->get_my_hp(), 85);

        std::vector<std::shared_ptr<Force>> enemies{dummy(opposing, 1, 100), dummy(opposing, 5, 100),
                                                    dummy(opposing, 9, 100)};
        sprite->take_hurt(5, side, nullptr);
        step();
        // Any of the three may be hit, and none can die of it, so just the total of 300 is known
        // to drop by 20.
        EXPECT_EQ(total_hp(enemies), 300 - 20);
        sprite->take_hurt(1000, side, nullptr);  // a lethal hit still strikes back
        step(2);
        EXPECT_EQ(at(side, 1), nullptr);
        EXPECT_EQ(total_hp(enemies), 300 - 40);
    }
}

TEST_F(PlantTest, ShieldedHitCountsAndALossDoesNot) {
    auto tree = enter_new<PNo5>(1, 1);
    auto enemy = dummy(2, 1, 500);
    tree->entry.set("圣盾", 1);
    tree->take_hurt(50, 1, nullptr);
    // The charge absorbs the 50, yet the tree still answers with 40: 500 - 40 = 460.
    EXPECT_EQ(enemy->get_hp(), 460);
    // sub_hp is a plain loss and does not set off the hurt reaction.
    tree->sub_hp(50);
    EXPECT_EQ(enemy->get_hp(), 460);
}

TEST_F(PlantTest, SaplingFeedsAndHurtsThePlantsSettingOffTheirReactions) {
    auto sapling = enter_new<PNo2>(1, 1);
    auto thorn = enter_new<PNo4>(1, 2);
    auto bud = enter_new<PNo6>(1, 3);
    auto other = dummy(1, 4, 100);
    other->set_hp(50);
    // The arguments are the slot and side the sapling was entered with.
    run_task(sapling->bount_end(1, 1));
    EXPECT_EQ(sapling->get_hp(), 35);
    EXPECT_EQ(sapling->max_hp, 35);
    EXPECT_EQ(thorn->get_ack(), 45);
    EXPECT_EQ(thorn->get_hp(), 80);
    // 60 to start with, 5 from the sapling and 15 from the thorn's own growth when hurt.
    EXPECT_EQ(thorn->max_hp, 80);
    EXPECT_EQ(bud->get_hp(), 135);
    // Not a plant, so its maximum stays at 100; the 20 hp come from the bud, which heals its side
    // when the sapling hurts it.
    EXPECT_EQ(other->get_hp(), 70);
    EXPECT_EQ(other->max_hp, 100);
}

TEST_F(PlantTest, DeathThornHurtsTheEnemyThenItsOwnSide) {
    for (bool doubled : {false, true}) {
        SCOPED_TRACE(doubled);
        fresh_battle();
        // At 1.0 the second run of the death effect is certain, so the doubled results are exact.
        if (doubled) fight->my_deathrattle_double_chance = 1.0;
        auto thorn = enter_new<PNo3>(1, 1);
        auto e1 = dummy(2, 1, 100);
        dummy(2, 2, 20);
        auto own = dummy(1, 2, 100);
        thorn->take_hurt(1000, 1, nullptr);
        step(2);
        EXPECT_EQ(at(2, 2), nullptr);
        // Each run takes 30 from every enemy and 5 from its own side: 100 - 30 = 70 once, 100 - 60
        // = 40 twice.
        EXPECT_EQ(e1->get_hp(), doubled ? 40 : 70);
        EXPECT_EQ(own->get_hp(), doubled ? 90 : 95);
    }
}

TEST_F(PlantTest, GrowingThornGrowsAndStillDiesOnALethalHit) {
    auto thorn = enter_new<PNo4>(1, 1);
    thorn->set_hp(10);
    // Exactly lethal: growth of 15 raises attack and maximum hp, but must not bring the thorn back
    // from 0.
    thorn->take_hurt(10, 1, nullptr);
    step(2);
    EXPECT_EQ(thorn->get_ack(), 45);
    EXPECT_EQ(thorn->max_hp, 75);
    EXPECT_EQ(at(1, 1), nullptr);
}

TEST_F(PlantTest, SweetBudHealsItsSideBackToFull) {
    auto bud = enter_new<PNo6>(1, 1);
    auto ally = dummy(1, 2, 100);
    ally->set_hp(70);
    bud->take_hurt(10, 1, nullptr);
    // 130 - 10 + 20 would be 140; the heal stops at the maximum of 130.
    EXPECT_EQ(bud->get_hp(), 130);
    EXPECT_EQ(ally->get_hp(), 90);
}

TEST_F(PlantTest, CactusEntryBesideReactingPlantsAndAShield) {
    auto sprite = enter_new<PNo1>(1, 1);
    auto thorn = enter_new<PNo4>(1, 2);
    auto bud = enter_new<PNo6>(1, 3);
    auto shielded = dummy(1, 4, 100, 10, 1);
    auto enemy = dummy(2, 1, 1000);
    auto cactus = enter_new<PNo7>(1, 5);
    // sprite: +30/+30, two hurts each striking back, healed back by the bud
    EXPECT_EQ(sprite->get_ack(), 35);
    EXPECT_EQ(sprite->get_hp(), 55);
    EXPECT_EQ(enemy->get_hp(), 1000 - 2 * 20);
    // thorn: +30/+30, then +15/+15 on each hurt
    EXPECT_EQ(thorn->get_ack(), 90);
    EXPECT_EQ(thorn->max_hp, 120);
    EXPECT_EQ(thorn->get_hp(), 120);
    EXPECT_EQ(bud->get_hp(), 160);
    // the shield takes the first hurt whole
    EXPECT_FALSE(shielded->has_entry("圣盾"));
    EXPECT_EQ(shielded->get_ack(), 40);
    // 100 + 30 from the gain, less the 10 of the second hurt.
    EXPECT_EQ(shielded->get_hp(), 120);
    EXPECT_EQ(cactus->get_ack(), 120);
    EXPECT_EQ(cactus->get_hp(), 100);
    EXPECT_EQ(cactus->max_hp, 120);
}

TEST_F(PlantTest, CactusGainComesBeforeItsHurts) {
    auto weak = dummy(1, 1, 100);
    weak->set_hp(1);  // 31 after the gain: survives both hurts with 11
    enter_new<PNo7>(1, 3);
    EXPECT_EQ(weak->get_hp(), 11);
    EXPECT_NE(at(1, 1), nullptr);
}

TEST_F(PlantTest, MapleFeedsPlantsBeyondTheirMaxHp) {
    auto sprite = enter_new<PNo1>(1, 1);
    auto other = dummy(1, 2, 100);
    auto maple = enter_new<PNo8>(1, 3);
    EXPECT_EQ(sprite->get_hp(), 65);
    EXPECT_EQ(sprite->max_hp, 25);
    EXPECT_EQ(maple->get_hp(), 140);
    EXPECT_EQ(other->get_hp(), 100);
    run_task(maple->bount_end(3, 1));
    EXPECT_EQ(sprite->get_hp(), 105);
    // add_hp limits the result to the maximum, so even a heal of 1 pulls 105 down to 25. Maple's
    // feeding must therefore go round that limit.
    sprite->add_hp(1);
    EXPECT_EQ(sprite->get_hp(), 25);
}

TEST_F(PlantTest, ThornQueenRunsItsPassBeforeEachAttack) {
    auto ally = dummy(1, 1, 100);
    auto queen = enter_new<PNo9>(1, 2);
    EXPECT_EQ(ally->get_ack(), 20);
    EXPECT_EQ(ally->get_hp(), 90);
    // Taken after the entry pass, so the checks below measure the attack pass alone.
    const int ack = queen->get_ack(), hp = queen->get_hp(), max = queen->max_hp;
    run_task(queen->ack_start(2, nullptr, 1));
    EXPECT_EQ(ally->get_ack(), 30);
    EXPECT_EQ(ally->get_hp(), 80);
    EXPECT_EQ(queen->get_ack(), ack + 10);
    EXPECT_EQ(queen->get_hp(), hp - 10);
    EXPECT_EQ(queen->max_hp, max + 10);
}

TEST_F(PlantTest, NightshadeCountsTheWoundedUnitsOfItsSide) {
    auto alone = enter_new<PNo10>(1, 1);
    EXPECT_EQ(alone->get_ack(), 120);
    EXPECT_EQ(alone->get_hp(), 120);

    fresh_battle();
    for (int i = 1; i <= 3; ++i) dummy(1, i, 100)->set_hp(50);
    dummy(1, 4, 100);             // at full: not counted
    dummy(2, 1, 100)->set_hp(1);  // the other side: not counted
    auto shade = enter_new<PNo10>(1, 5);
    // 120 of its own plus 40 for each of the three wounded allies.
    EXPECT_EQ(shade->get_ack(), 240);
    EXPECT_EQ(shade->get_hp(), 240);
    EXPECT_EQ(shade->max_hp, 240);
}
