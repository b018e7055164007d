/*
 * Casts spells on prepared boards and checks units, heroes, counters and the conditions for laying
 * a spell. Spells come either from spell_at, by type, or from by_id, through the card registry,
 * and both hand back the common base so that one loop can run many of them. cast takes the spell,
 * the laid slot, the caster's side and an is_my flag; cast_from_hand also goes through the use
 * counters and the double casting. Boards, bonuses and armor have to be set before the cast,
 * because the results are read from the same shared battle straight afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "data/battle/card_test_fixture.h"
#include "data/battle/human/h_no1.h"
#include "data/battle/human/h_no4.h"
#include "data/battle/spell/spell1.h"
#include "data/battle/spell/spell10.h"
#include "data/battle/spell/spell11.h"
#include "data/battle/spell/spell12.h"
#include "data/battle/spell/spell13.h"
#include "data/battle/spell/spell14.h"
#include "data/battle/spell/spell15.h"
#include "data/battle/spell/spell16.h"
#include "data/battle/spell/spell17.h"
#include "data/battle/spell/spell18.h"
#include "data/battle/spell/spell19.h"
#include "data/battle/spell/spell2.h"
#include "data/battle/spell/spell20.h"
#include "data/battle/spell/spell21.h"
#include "data/battle/spell/spell22.h"
#include "data/battle/spell/spell23.h"
#include "data/battle/spell/spell24.h"
#include "data/battle/spell/spell3.h"
#include "data/battle/spell/spell4.h"
#include "data/battle/spell/spell5.h"
#include "data/battle/spell/spell6.h"
#include "data/battle/spell/spell7.h"
#include "data/battle/spell/spell8.h"
#include "data/battle/spell/spell9.h"
#include "engine/core/archive.h"
#include "global/ItemManager/ItemManager.h"

using SpellTest = CardTest;

// Returns the base pointer, so spells of different types fit into one braced list in the loops
// below.
template <class S>
std::shared_ptr<Spell> spell_at(int level = 1) {
    auto s = std::make_shared<S>();
    s->level = level;
    return s;
}

// A spell by its id, through the card registry.
std::shared_ptr<Spell> by_id(int number, int level = 1) {
    // Pads to two digits: 7 gives SP1007 and 16 gives SP1016.
    return new_spell_card("SP10" + std::string(number < 10 ? "0" : "") + std::to_string(number), level);
}

TEST_F(SpellTest, TargetedSpellsActOnTheUnitOfTheLaidSlotOfTheCastersBoard) {
    struct Case {
        int number;
        int level;
        int ack, hp, max_hp, shields;  // the target after the cast (it starts 10 / 100 of 200)
    };
    // Read each row against the start of 10 / 100 of 200. Spell 2 at level 1 gives 5 attack and
    // one charge; at level 10 it gives 45 attack, 35 hp, 35 maximum hp and three charges. Spell 18
    // heals 50 and leaves the maximum alone, while spell 21 raises both hp and maximum by 40.
    const std::vector<Case> cases{
        {1, 1, 40, 100, 200, 0},  {2, 1, 15, 100, 200, 1},  {2, 10, 55, 135, 235, 3},
        {5, 1, 80, 170, 270, 0},  {11, 1, 10, 60, 200, 0},  {12, 1, 10, 10, 200, 0},
        {18, 1, 10, 150, 200, 0}, {21, 1, 10, 140, 240, 0}, {24, 1, 50, 90, 200, 0},
    };
    for (const auto& c : cases) {
        auto spell = by_id(c.number, c.level);
        ASSERT_NE(spell, nullptr);
        SCOPED_TRACE(spell->id + " lv " + std::to_string(spell->level));
        fresh_battle();
        // Starts wounded, so that a heal and a raised maximum give different results.
        auto mine = put_unit(1, 4, 100, 10, 200);
        // The same slot on the other board: a spell that picked the wrong side would change this
        // unit.
        auto theirs = put_unit(2, 4, 100, 10, 200);
        cast(spell, 4, 1, true);
        EXPECT_EQ(mine->get_ack(), c.ack);
        EXPECT_EQ(mine->get_hp(), c.hp);
        EXPECT_EQ(mine->max_hp, c.max_hp);
        EXPECT_EQ(mine->entry_value("圣盾"), c.shields);
        EXPECT_EQ(theirs->get_hp(), 100);
        EXPECT_EQ(theirs->get_ack(), 10);
        cast(spell, 5, 1, true);  // an empty slot: nothing
        EXPECT_EQ(mine->get_hp(), c.hp);
    }
}

TEST_F(SpellTest, DamageSpellsAddTheBonusAndAShieldChargeTakesTheWholeHit) {
    auto target = dummy(2, 1, 200, 10, 1);
    // Side 2 casts at its own unit here, so it is the bonus of side 2 that counts.
    fight->set_you_spell_hurt_buff(15);
    cast(spell_at<Spell11>(), 1, 2, false);
    EXPECT_EQ(target->get_hp(), 200);
    EXPECT_FALSE(target->has_entry("圣盾"));
    cast(spell_at<Spell11>(), 1, 2, false);
    // 40 from the spell plus the bonus of 15. The first cast cost only the shield charge, bonus
    // included.
    EXPECT_EQ(target->get_hp(), 200 - 55);
    cast(spell_at<Spell12>(), 1, 2, false);
    // 90 + 15 = 105, which leaves 40; the next cast of 105 kills.
    EXPECT_EQ(target->get_hp(), 200 - 55 - 105);
    cast(spell_at<Spell12>(), 1, 2, false);
    EXPECT_EQ(at(2, 1), nullptr);
    // The dummy of side 2 in slot 1 is counted under the id T21.
    EXPECT_EQ(fight->you_die_id_and_num.get("T21", 0), 1);
}

TEST_F(SpellTest, ANegativeBonusNeverTurnsDamageIntoHealingNorAHealIntoDamage) {
    fight->set_my_spell_hurt_buff(-1000);
    auto mine = dummy(1, 1, 50);
    // The maximum is above the hp on both units, so damage that had turned into healing would
    // show.
    mine->max_hp = 100;
    auto theirs = dummy(2, 1, 50);
    theirs->max_hp = 100;
    // Below its starting 100 for the same reason: a wrong heal of the hero would be seen.
    fight->set_you_hp(60);
    fight->set_you_armor(0);
    for (const auto& s : {spell_at<Spell8>(), spell_at<Spell10>(), spell_at<Spell13>(), spell_at<Spell17>(),
                          spell_at<Spell23>()}) {
        cast(s, 1, 1, true);
    }
    cast(spell_at<Spell11>(), 1, 2, false);  // the enemy's bonus is 0: a normal hit on its own unit
    EXPECT_EQ(theirs->get_hp(), 50 - 40);
    // Its hurt is brought down to 0 by the bonus as well, so the hp stays at 15 in the check
    // below.
    cast(spell_at<Spell24>(), 1, 1, true);
    EXPECT_EQ(fight->get_you_hp(), 60);
    EXPECT_EQ(fight->get_you_armor(), 0);
    // The heal of Spell8 also takes the bonus; it falls to 0 and does not cost the hero hp.
    EXPECT_EQ(fight->get_my_hp(), 100);
    EXPECT_EQ(mine->get_hp(), 50 - 35);  // only the unbonused hurt of its own burst
    EXPECT_EQ(fight->get_my_spell_hurt_buff(), -1000);
}

TEST_F(SpellTest, AreaSpellsPassOverTheBoardsTheyName) {
    struct Case {
        int number;
        int own_after, enemy_after;  // units start at 100 of 150; the bonus is 5
        int level = 1;
    };
    // Loss and hurt differ in the bonus: spell 23 hurts the enemy for 35 + 5, while the loss of
    // spell 6 stays at 40. A loss of 125 from 100 hp reads 0, not -25.
    const std::vector<Case> cases{
        {4, 120, 100},   // +20 hp and max hp
        {6, 140, 60},    // heal 40, loss 40 without the bonus
        {10, 100, 0},    // loss 125
        {19, 150, 100},  // heal 50
        {23, 65, 60},    // hurt 35, and 40 with the bonus
    };
    for (const auto& c : cases) {
        auto spell = by_id(c.number, c.level);
        ASSERT_NE(spell, nullptr);
        SCOPED_TRACE(spell->id);
        fresh_battle();
        fight->set_my_spell_hurt_buff(5);
        std::vector<std::shared_ptr<Force>> own, enemy;
        for (int i : {1, 5}) {
            own.push_back(put_unit(1, i, 100, 10, 150));
            enemy.push_back(put_unit(2, i, 100, 10, 150));
        }
        // Slot 9 is empty on both boards, so the laid slot plays no part in who is reached.
        cast(spell, 9, 1, true);
        for (auto& u : own) EXPECT_EQ(u->get_hp(), c.own_after);
        for (auto& u : enemy) EXPECT_EQ(u->get_hp(), c.enemy_after);
        EXPECT_EQ(fight->get_you_hp(), 100);
    }
}

TEST_F(SpellTest, SummoningSpellsFillFreeSlotsWithTokensOfTheirLevel) {
    // Leaves just slots 8 and 9 free; the summoning must stop when the board holds nine.
    for (int i = 1; i <= 7; ++i) dummy(1, i, 10);
    cast(spell_at<Spell3>(4), 1, 1, true);
    EXPECT_EQ(fight->my_fight_cell.size(), 9u);
    for (int i : {8, 9}) {
        auto m = at(1, i);
        ASSERT_NE(std::dynamic_pointer_cast<HNo1>(m), nullptr);
        EXPECT_EQ(m->level, 4);
        EXPECT_TRUE(m->derivatives_flag);
        EXPECT_EQ(m->get_ack(), 20 + 15);
    }

    cast(spell_at<Spell7>(2), 1, 2, false);
    // Must hold before units[0] and units[1] are read.
    ASSERT_EQ(fight->you_fight_cell.size(), 2u);
    auto units = fight->units(2);
    EXPECT_NE(std::dynamic_pointer_cast<HNo4>(units[0]), nullptr);
    // the second quartermaster's entry strengthens the first
    EXPECT_EQ(units[0]->get_ack(), 50 + 10 + 10);
    EXPECT_EQ(units[1]->get_ack(), 50 + 10);
}

TEST_F(SpellTest, HolyHealRaisesTheCastersHeroBeyondItsMaximumAndStrikesTheOther) {
    fight->set_you_spell_hurt_buff(10);
    fight->set_my_armor(30);
    cast(spell_at<Spell8>(), 1, 2, false);
    // The bonus of 10 goes into both halves: the heal is 60 + 10, and the strike is 70 too, of
    // which armor takes 30 and hp 40.
    EXPECT_EQ(fight->get_you_hp(), 100 + 70);
    EXPECT_EQ(fight->get_my_armor(), 0);
    EXPECT_EQ(fight->get_my_hp(), 100 - 40);
}

TEST_F(SpellTest, UnstablePortalSummonsCopiesOfCostSixCardsAtItsLevel) {
    auto catalogue = ItemManager::instance();
    ASSERT_NE(catalogue, nullptr);
    const auto& pool = catalogue->battle_entity_by_costs_dic.at(6);
    ASSERT_FALSE(pool.empty());
    // The picks are random, so the test can only ask that each id belongs to the cost six pool.
    std::set<std::string> ids;
    for (const auto& card : pool) ids.insert(card->id);
    cast(spell_at<Spell9>(5), 1, 1, true);
    ASSERT_EQ(fight->my_fight_cell.size(), 2u);
    for (const auto& u : fight->units(1)) {
        EXPECT_TRUE(ids.contains(u->id)) << u->id;
        EXPECT_EQ(u->level, 5);
        EXPECT_TRUE(u->derivatives_flag);
        // Not an exact figure, as the card drawn is not known beforehand.
        EXPECT_GE(u->get_hp(), u->table_hp());
    }
    // The pool holds the shared models. Had the spell put one of them on the board, its level and
    // token flag would have changed for later users as well.
    for (const auto& card : pool) {
        EXPECT_EQ(card->level, 1);
        EXPECT_FALSE(card->derivatives_flag);
    }
}

TEST_F(SpellTest, MagicMissilesChooseAmongTheUnitsStillStanding) {
    auto a = dummy(2, 1, 10);
    auto b = dummy(2, 2, 10);
    // Without armor, a missile that went to the hero would show in hp at once.
    fight->set_you_armor(0);
    cast(spell_at<Spell13>(), 5, 1, true);
    // Both must fall: a missile aimed at a unit already dead could leave the other standing.
    EXPECT_EQ(a->get_hp() + b->get_hp(), 0);
    EXPECT_TRUE(fight->you_fight_cell.empty());
    EXPECT_EQ(fight->get_you_hp(), 100);

    auto tough = dummy(2, 3, 200);
    cast(spell_at<Spell13>(10), 5, 1, true);
    // With a single target the three missiles of 50 all land on it.
    EXPECT_EQ(tough->get_hp(), 200 - 3 * 50);
}

TEST_F(SpellTest, MirrorTokenTakesTheLaidSlotOrARandomFreeOne) {
    // Must be set before the cast, since the token takes the bonus into its attack when it is
    // made.
    run->buff->force_attack_bonus = 5;
    cast(spell_at<Spell14>(), 4, 1, true);
    auto token = at(1, 4);
    ASSERT_NE(token, nullptr);
    EXPECT_EQ(token->class_name(), "Force");
    EXPECT_EQ(token->name, "衍生物");
    EXPECT_TRUE(token->derivatives_flag);
    EXPECT_EQ(token->get_ack(), 5);  // attack 0 plus the run bonus of side 1
    EXPECT_EQ(token->get_hp(), 60);
    EXPECT_EQ(token->head_img, "resource/FcoreAnimation/0费/衍生物.jpg");
    EXPECT_EQ(token->idel_img, "resource/FcoreAnimation/0费/idel.png");

    cast(spell_at<Spell14>(3), 4, 1, true);  // the slot is taken: a random free one
    ASSERT_EQ(fight->my_fight_cell.size(), 2u);
    // The newcomer is read at index 1 whichever slot it got, so units follows the order of joining
    // and not the slot number.
    EXPECT_EQ(fight->units(1)[1]->get_hp(), 80);

    cast(spell_at<Spell14>(), 4, 2, false);  // the enemy's board, no run bonus
    EXPECT_EQ(at(2, 4)->get_ack(), 0);

    // saved with the battle and read back as a plain unit
    std::string err;
    // Saved while the token is alive; the loaded scene is separate, and the death below does not
    // touch it.
    auto loaded = fb::Archive::load<FightScene>(fb::Archive::save(fight), &err);
    ASSERT_NE(loaded, nullptr) << err;
    auto back = loaded->unit_at(1, 4);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->class_name(), "Force");
    EXPECT_TRUE(back->derivatives_flag);
    EXPECT_EQ(back->get_hp(), 60);
    EXPECT_EQ(back->get_ack(), 5);

    // its death is no loss of the army
    token->sub_hp(1000);
    step(2);
    EXPECT_EQ(at(1, 4), nullptr);
    // A token carries derivatives_flag and is left out of the losses, unlike the dummies T11 and
    // T21 in other tests.
    EXPECT_TRUE(fight->my_die_id_and_num.empty());
}

TEST_F(SpellTest, MirrorOnAFullBoardMakesNoToken) {
    for (int i = 1; i <= 9; ++i) dummy(1, i, 10);
    // The condition refuses a full board, and a cast made regardless still has to leave it at
    // nine.
    EXPECT_FALSE(spell_at<Spell14>()->meet_requirements(1));
    cast(spell_at<Spell14>(), 4, 1, true);
    EXPECT_EQ(fight->my_fight_cell.size(), 9u);
}

TEST_F(SpellTest, MeditationAndDoubleCastLastForTheBattle) {
    cast(spell_at<Spell15>(10), 1, 2, false);
    EXPECT_EQ(fight->get_you_spell_hurt_buff(), 32);
    EXPECT_EQ(fight->get_my_spell_hurt_buff(), 0);

    // Attack 0 and no charges, so the values below are the sum of the casts alone.
    auto target = dummy(1, 1, 1000, 0, 0);
    cast_from_hand(spell_at<Spell16>(), 1, 1);  // counter 3
    EXPECT_EQ(fight->my_spell_16, 3);
    // cost 1 and 2 twice, cost 3 once
    cast_from_hand(spell_at<Spell1>(), 1, 1);
    // 30 attack twice. Spell2 then adds 5 twice, which makes 70, with one charge each time.
    EXPECT_EQ(target->get_ack(), 60);
    cast_from_hand(spell_at<Spell2>(), 1, 1);
    EXPECT_EQ(target->get_ack(), 70);
    EXPECT_EQ(target->entry_value("圣盾"), 2);
    cast_from_hand(spell_at<Spell16>(), 1, 1);  // cost 3 is not below 3: once
    EXPECT_EQ(fight->my_spell_16, 6);
    cast_from_hand(spell_at<Spell16>(), 1, 1);  // now below 6: twice
    // The cost is compared with the counter before the cast: 3 is below 6, so 3 is added twice, 6
    // + 3 + 3 = 12.
    EXPECT_EQ(fight->my_spell_16, 12);
    // Five cards were laid. The repeats are not counted as uses, which is why SP1001 stands at 1
    // though it worked twice.
    EXPECT_EQ(fight->my_use_spell_num, 5);
    EXPECT_EQ(fight->my_use_spell_id_and_num.get("SP1016", 0), 3);
    EXPECT_EQ(fight->my_use_spell_id_and_num.get("SP1001", 0), 1);
    EXPECT_EQ(fight->you_spell_16, 0);
}

TEST_F(SpellTest, MultipleFireballHitsTheOpposingHeroOnce) {
    fight->set_you_armor(10);
    cast(spell_at<Spell17>(5), 1, 1, true);
    EXPECT_EQ(fight->get_you_armor(), 0);
    // 64 in all at level 5: armor takes 10 and hp the other 54.
    EXPECT_EQ(fight->get_you_hp(), 100 - (64 - 10));
    cast(spell_at<Spell17>(), 1, 2, true);  // is_my does not matter
    EXPECT_EQ(fight->get_my_hp(), 60);
}

TEST_F(SpellTest, BouncingHealHealsFourTimesOnItsBoard) {
    auto only = dummy(2, 3, 10);
    // Leaves room for the heals, which would otherwise stop at 10.
    only->max_hp = 200;
    cast(spell_at<Spell20>(), 3, 2, false);
    // One heal on the laid target and three bounces; alone on its board, the unit gets all four.
    EXPECT_EQ(only->get_hp(), 10 + 4 * 20);
    cast(spell_at<Spell20>(), 7, 2, false);  // the target is gone: still three bounces
    EXPECT_EQ(only->get_hp(), 90 + 3 * 20);
    cast(spell_at<Spell20>(), 3, 1, true);  // the player's empty board
    // Unchanged from 90 + 60: the bounces stay on the board of the side named in the cast.
    EXPECT_EQ(only->get_hp(), 150);
}

TEST_F(SpellTest, ThornSeedHurtsItsOwnSideAsLosses) {
    auto weak = dummy(1, 1, 10);
    auto strong = dummy(1, 2, 100);
    cast(spell_at<Spell22>(), 1, 1, true);
    EXPECT_EQ(at(1, 1), nullptr);
    EXPECT_EQ(strong->get_hp(), 90);
    EXPECT_EQ(fight->my_die_id_and_num.get("T11", 0), 1);
    // the 死亡荆棘 joins the board
    EXPECT_EQ(fight->my_fight_cell.size(), 2u);
    // Only the held pointer still reaches the unit; its slot was emptied above.
    EXPECT_EQ(weak->get_hp(), 0);
}

TEST_F(SpellTest, TheEnemyLaysOnlySpellsWhoseConditionHolds) {
    struct Case {
        int number;
        int own, opposing;  // units on the boards
        bool laid;
        int level = 1;
    };
    // Most useful are the pairs on either side of a limit. Spell 3 is laid with 5 own units, four
    // slots free, and refused with 6; spell 7 still accepts 6 but not 7; spell 23 wants 4 opposing
    // units and refuses 3.
    const std::vector<Case> cases{
        {1, 3, 3, false},  {3, 5, 0, true},   {3, 6, 0, false},  {4, 4, 0, true},   {4, 3, 0, false},
        {6, 0, 4, true},   {6, 9, 3, false},  {7, 6, 0, true},   {7, 7, 0, false},  {8, 0, 0, true},
        {9, 7, 0, false},  {10, 0, 4, true},  {13, 0, 1, true},  {13, 9, 0, false}, {14, 8, 0, true},
        {15, 9, 9, true},  {16, 0, 0, false}, {17, 0, 0, false}, {18, 1, 0, false}, {20, 1, 0, false},
        {21, 1, 0, false}, {22, 8, 0, true},  {22, 9, 0, false}, {23, 0, 4, true},  {23, 0, 3, false},
        {24, 1, 1, false},
    };
    for (const auto& c : cases) {
        auto spell = by_id(c.number, c.level);
        ASSERT_NE(spell, nullptr);
        SCOPED_TRACE(spell->id + " " + std::to_string(c.own) + "/" + std::to_string(c.opposing));
        fresh_battle();
        // Side 2 is the one asked, so its own units go on board 2 and the opposing ones on board
        // 1.
        for (int i = 1; i <= c.own; ++i) dummy(2, i, 10);
        for (int i = 1; i <= c.opposing; ++i) dummy(1, i, 10);
        EXPECT_EQ(spell->meet_requirements(2), c.laid);
    }
}

TEST_F(SpellTest, MassHealIsLaidOnlyForMoreThanThreeHurtUnits) {
    // Three units have 10 of 20 hp and two are full, so exactly three are hurt, one too few.
    for (int i = 1; i <= 5; ++i) dummy(2, i, 10)->max_hp = i <= 3 ? 20 : 10;
    EXPECT_FALSE(spell_at<Spell19>()->meet_requirements(2));
    at(2, 4)->max_hp = 20;
    EXPECT_TRUE(spell_at<Spell19>()->meet_requirements(2));
    // Spells that judge the board must answer no without a battle. Spell8 has no such condition
    // and still says yes.
    run->play_fight_scene = nullptr;
    EXPECT_FALSE(spell_at<Spell19>()->meet_requirements(2));
    EXPECT_FALSE(spell_at<Spell22>()->meet_requirements(2));
    EXPECT_TRUE(spell_at<Spell8>()->meet_requirements(2));
}

TEST_F(SpellTest, NoBattleNoCast) {
    // The spells find the battle through run, while the fixture's own pointer keeps it alive for
    // the checks below.
    run->play_fight_scene = nullptr;
    auto u = dummy(1, 1, 10);
    for (const auto& s : {spell_at<Spell1>(), spell_at<Spell3>(), spell_at<Spell10>(), spell_at<Spell14>(),
                          spell_at<Spell16>(), spell_at<Spell17>()}) {
        cast(s, 1, 1, true);
    }
    EXPECT_EQ(u->get_ack(), 10);
    EXPECT_EQ(fight->my_fight_cell.size(), 1u);
    EXPECT_EQ(fight->my_spell_16, 0);
    EXPECT_EQ(fight->get_you_hp(), 100);
}
