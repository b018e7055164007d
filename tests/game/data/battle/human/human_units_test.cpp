/*
 * Drives the units HNo1 to HNo17 through real battle hooks and compares their attack, hp, hero and
 * counter values with worked numbers. A test puts units on the board with enter_new or dummy, then
 * triggers a turn end, an attack start, a hit, a kill or a cast, handing the hooks that return a
 * task to run_task. The state they share is fight and run from the fixture: side 1 uses the fields
 * with "my", side 2 those with "you". Tests that loop over cases call fresh_battle first, so that
 * no bonus or cast count leaks from one case into the next.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "data/battle/card_test_fixture.h"
#include "data/battle/human/h_no1.h"
#include "data/battle/human/h_no10.h"
#include "data/battle/human/h_no11.h"
#include "data/battle/human/h_no12.h"
#include "data/battle/human/h_no13.h"
#include "data/battle/human/h_no14.h"
#include "data/battle/human/h_no15.h"
#include "data/battle/human/h_no16.h"
#include "data/battle/human/h_no17.h"
#include "data/battle/human/h_no2.h"
#include "data/battle/human/h_no3.h"
#include "data/battle/human/h_no4.h"
#include "data/battle/human/h_no5.h"
#include "data/battle/human/h_no6.h"
#include "data/battle/human/h_no7.h"
#include "data/battle/human/h_no8.h"
#include "data/battle/human/h_no9.h"
#include "data/battle/spell/spell1.h"
#include "engine/core/archive.h"

using HumanTest = CardTest;

// The run bonus belongs to the base values and the entry gain does not: base attack is 5 + 3 = 8,
// and the 10 on top shows in get_ack (18) but not in base_ack. Max hp does take the gain, 10 + 4 +
// 10 = 24, so the unit stands at full hp.
TEST_F(HumanTest, MilitiaGainsAfterTheBaseStepAndTheRunBonus) {
    run->buff->force_attack_bonus = 3;
    run->buff->force_hp_bonus = 4;
    fight->my_battlecry_double_chance = 1.0;  // a doubled entry resets first: same numbers
    lay(std::make_shared<HNo1>(), 1);
    place_all();
    auto m = at(1, 1);
    EXPECT_EQ(m->get_ack(), 5 + 3 + 10);
    EXPECT_EQ(m->get_hp(), 10 + 4 + 10);
    EXPECT_EQ(m->max_hp, 24);
    EXPECT_EQ(m->base_ack, 8);
    EXPECT_EQ(m->base_hp, 14);
}

// Two kills are made, one credited to each unit, yet each reacts once. The scout ends at 45/45 and
// not 60/60, so a kill by a neighbour does not count for it.
TEST_F(HumanTest, ScoutAndRoyalGryphonReactToTheKillsCreditedToThem) {
    auto scout = enter_new<HNo2>(1, 1);
    auto royal = enter_new<HNo10>(1, 2);
    // The wound leaves room for the heal of 40: 170 - 100 + 40 = 110.
    royal->sub_hp(100);
    for (const auto& killer :
         {std::static_pointer_cast<Force>(scout), std::static_pointer_cast<Force>(royal)}) {
        dummy(2, 1, 0);
        // The dummy already has 0 hp, so check_die finds a death and the ForceFight names who gets
        // the credit. The die call after it empties the slot for the next round of the loop.
        run_task(slot(2, 1)->check_die(std::make_shared<ForceFight>(killer, 1)));
        slot(2, 1)->die();
    }
    EXPECT_EQ(scout->get_ack(), 30 + 15);
    EXPECT_EQ(scout->get_hp(), 30 + 15);
    EXPECT_EQ(royal->get_hp(), 170 - 100 + 40);
}

TEST_F(HumanTest, DrillMasterSummonsAMilitiaTokenOfItsOwnLevel) {
    enter_new<HNo3>(1, 5, 7);
    ASSERT_EQ(fight->my_fight_cell.size(), 2u);
    std::shared_ptr<Force> militia;
    // The token is looked up by id, because the test does not fix which slot the summon picks.
    for (const auto& u : fight->units(1)) {
        if (u->id == "H1001") militia = u;
    }
    ASSERT_NE(militia, nullptr);
    EXPECT_TRUE(militia->derivatives_flag);
    EXPECT_EQ(militia->level, 7);
    EXPECT_EQ(militia->get_ack(), 45 + 20);
    EXPECT_EQ(militia->get_hp(), 50 + 20);
}

// Eight dummies and the drill master itself fill all nine slots, so a summoned token would have
// nowhere to go and the unit count stays at 9.
TEST_F(HumanTest, DrillMasterOnAFullBoardSummonsNothing) {
    for (int i = 1; i <= 8; ++i) dummy(2, i, 10);
    enter_new<HNo3>(2, 9);
    EXPECT_EQ(fight->you_fight_cell.size(), 9u);
}

// The gain goes to whoever stands on the side when the officer enters. A militia that comes later
// shows 5 + 10 = 15, which is its own entry gain alone. With the cost 9 officer the turn end pays
// out once more: u1 reaches 5 + 2 * 20 = 45 and the late militia 15 + 20 = 35.
TEST_F(HumanTest, OfficersStrengthenEachUnitOfTheirSideItselfIncluded) {
    struct Case {
        int cost;
        int a, h;
    };
    for (const Case& c : {Case{4, 10, 10}, Case{9, 20, 20}}) {
        SCOPED_TRACE(c.cost);
        fresh_battle();
        auto u1 = dummy(1, 1, 50, 5);
        auto u2 = dummy(1, 2, 50, 5);
        auto enemy = dummy(2, 1, 50, 5);
        // Both branches are cast to Force because the conditional operator needs one common type,
        // and pointers to two sibling classes have none.
        std::shared_ptr<Force> officer = c.cost == 4 ? std::static_pointer_cast<Force>(enter_new<HNo4>(1, 3))
                                                     : std::static_pointer_cast<Force>(enter_new<HNo9>(1, 3));
        EXPECT_EQ(u1->get_ack(), 5 + c.a);
        EXPECT_EQ(u2->max_hp, 50 + c.h);
        EXPECT_EQ(officer->get_ack(), officer->table_ack() + c.a);
        EXPECT_EQ(officer->get_hp(), officer->table_hp() + c.h);
        EXPECT_EQ(enemy->get_ack(), 5);
        auto later = enter_new<HNo1>(1, 4);
        EXPECT_EQ(later->get_ack(), 5 + 10);
        if (c.cost == 9) {  // the royal guard also at turn end
            run_task(officer->bount_end(3, 1));
            EXPECT_EQ(u1->get_ack(), 5 + 2 * c.a);
            EXPECT_EQ(later->get_ack(), 15 + c.a);
        }
    }
}

// The cavalry strikes on entry and the archer at the start of its attack. Slot 6 lies in the row
// of slots 4 to 6, so the cavalry's 90 lands on slot 4 and nothing carries over to slot 5.
TEST_F(HumanTest, ArcherAndCavalryMakeOneExtraAttack) {
    auto front = dummy(2, 4, 500);
    auto behind = dummy(2, 5, 500);
    auto cavalry = enter_new<HNo6>(1, 6);
    EXPECT_EQ(front->get_hp(), 500 - 90);
    EXPECT_EQ(behind->get_hp(), 500);

    auto archer = enter_new<HNo5>(1, 1);
    run_task(archer->ack_start(1, behind, 1));
    EXPECT_EQ(behind->get_hp(), 500 - 60);
    fight->set_you_armor(10);
    // A null target stands for an empty row, so the 60 goes to the hero: armour takes 10, and the
    // other 50 bring the hero from 100 to 50.
    run_task(archer->ack_start(1, nullptr, 1));
    EXPECT_EQ(fight->get_you_armor(), 0);
    EXPECT_EQ(fight->get_you_hp(), 50);
}

// A unit at 0 hp that no death check has removed yet still counts as the front of its row. It
// takes the hit, and neither the unit behind it nor the hero loses anything.
TEST_F(HumanTest, CavalryAttacksTheFrontUnitEvenAtZeroHp) {
    auto dying = dummy(1, 3, 0);  // player row 0 reads 3, 2, 1
    auto back = dummy(1, 1, 100);
    enter_new<HNo6>(2, 2);
    EXPECT_EQ(dying->get_hp(), 0);
    EXPECT_EQ(back->get_hp(), 100);
    EXPECT_EQ(fight->get_my_hp(), 100);
}

// The unit an entry attack kills leaves the board with its death counted and
// its death hook run: a heal that follows finds nothing to bring back.
TEST_F(HumanTest, TheUnitACavalryEntryKillsIsGoneAtOnce) {
    auto victim = std::static_pointer_cast<TestUnit>(dummy(2, 4, 50));
    auto cavalry = enter_new<HNo6>(1, 6);
    EXPECT_EQ(victim->get_hp(), 0);
    EXPECT_FALSE(at(2, 4));
    // Deaths are counted per unit id, and the dummy of side 2, slot 4 is counted as T24.
    EXPECT_EQ(fight->you_die_id_and_num.get("T24", 0), 1);
    // The test unit logs its hook calls with slot and side, so a count of exactly 1 rules out both
    // a skipped and a repeated death hook.
    EXPECT_EQ(std::count(victim->calls.begin(), victim->calls.end(), "die 4 2"), 1);
    EXPECT_FALSE(slot(2, 4)->shown_unit());
    victim->add_hp(100);
    EXPECT_FALSE(at(2, 4));
    // a later death check of the slot finds nothing more to count
    run_task(battle_tools().check_die(4, 2, cavalry));
    EXPECT_EQ(fight->you_die_id_and_num.get("T24", 0), 1);
}

// Each healed unit also gives its hero a third of the heal, cut to an integer per unit and not on
// the total. At level 10 that is 100 / 3 = 33, so four units give 132 on entry; dividing the sum
// of 400 would give 133. The paladin counts as the fourth unit.
TEST_F(HumanTest, PaladinHealsItsSideAndItsHeroOncePerUnit) {
    for (int lv : {1, 10}) {
        SCOPED_TRACE(lv);
        fresh_battle();
        std::vector<std::shared_ptr<Force>> side;
        for (int i = 1; i <= 3; ++i) side.push_back(dummy(2, i, 10, 5, 0));
        // Raised so that no heal is cut off: the dummies have only 10 max hp to begin with.
        for (auto& u : side) u->max_hp = 500;
        auto paladin = enter_new<HNo7>(2, 4, lv);
        const int heal = lv == 1 ? 30 : 100;
        EXPECT_EQ(side[0]->get_hp(), 10 + heal);
        EXPECT_EQ(fight->get_you_hp(), 100 + 4 * (heal / 3));  // beyond its maximum
        run_task(paladin->bount_end(4, 2));
        EXPECT_EQ(side[2]->get_hp(), 10 + 2 * heal);
        EXPECT_EQ(fight->get_you_hp(), 100 + 8 * (heal / 3));
    }
}

// The gryphon stores in bount the battle turn of its last counter and holds back while that equals
// the turn of the fight. The hits by a spell and by no source leave it ready, so a takes the 110
// and b, who hits second, takes nothing.
TEST_F(HumanTest, GryphonCountersTheFirstUnitThatHitsItInABattleTurn) {
    auto gryphon = enter_new<HNo8>(1, 1);
    auto a = dummy(2, 1, 500, 10);
    auto b = dummy(2, 2, 500, 10);
    gryphon->take_hurt(10, 1, std::make_shared<Spell1>());  // a spell: no counter, the turn is not used up
    gryphon->take_hurt(10, 1, nullptr);
    gryphon->take_hurt(10, 1, a);
    gryphon->take_hurt(10, 1, b);
    EXPECT_EQ(a->get_hp(), 500 - 110);
    EXPECT_EQ(b->get_hp(), 500);
    EXPECT_EQ(gryphon->bount, 1);

    // a save read back within the same battle turn keeps the counter used
    std::string err;
    auto loaded = fb::Archive::load<HNo8>(fb::Archive::save(gryphon), &err);
    ASSERT_NE(loaded, nullptr) << err;
    EXPECT_EQ(loaded->bount, 1);
    loaded->take_hurt(10, 1, b);
    EXPECT_EQ(b->get_hp(), 500);

    // Moving the fight to another turn is all it takes to make the counter ready again.
    fight->bount = 2;
    gryphon->entry.set("圣盾", 1);  // a hit a shield absorbs is countered too
    gryphon->take_hurt(10, 1, b);
    EXPECT_EQ(b->get_hp(), 500 - 110);
    gryphon->take_hurt(10, 1, a);
    EXPECT_EQ(a->get_hp(), 500 - 110);
}

// Unlike HNo8 there is no limit per turn: each of the three hits by a unit costs the attacker 150,
// the last one even though its 10000 damage kills the gryphon. The hit without a source is not
// answered.
TEST_F(HumanTest, RoyalGryphonCountersEveryHitByAUnitAlsoALethalOne) {
    auto royal = enter_new<HNo10>(1, 1);
    auto a = dummy(2, 1, 1000, 10);
    royal->take_hurt(10, 1, a);
    royal->take_hurt(10, 1, a);
    royal->take_hurt(10, 1, nullptr);
    EXPECT_EQ(a->get_hp(), 1000 - 2 * 150);
    royal->take_hurt(10000, 1, a);
    EXPECT_EQ(a->get_hp(), 1000 - 3 * 150);
}

TEST_F(HumanTest, ApprenticeGrowsOncePerCastFromTheHandAndNeverFromTheLegendsFireball) {
    auto apprentice = enter_new<HNo11>(1, 1);
    fight->my_spell_16 = 6;  // a cost-3 spell takes effect twice, counted once
    cast_from_hand(std::make_shared<Spell1>(), 1, 1);
    // The two 30s come from the spell taking effect twice on slot 1, the last 10 from the single
    // growth. Hp shows the growth alone, 15 + 10.
    EXPECT_EQ(apprentice->get_ack(), 10 + 30 + 30 + 10);
    EXPECT_EQ(apprentice->get_hp(), 15 + 10);
    // The entry fireball is no cast from the hand, so neither the apprentice nor the cast counter
    // moves.
    enter_new<HNo17>(1, 2);
    EXPECT_EQ(apprentice->get_hp(), 25);
    EXPECT_EQ(fight->my_use_spell_num, 1);
}

// The spells are aimed at the empty slot 9 of the own side, so any hp lost on the other side is
// the mage's bolt of 30. With one enemy on the board the random pick is settled and no seed is
// needed.
TEST_F(HumanTest, MageBoltsARandomOpposingUnitOnEveryCast) {
    auto mage = enter_new<HNo12>(1, 1);
    cast_from_hand(std::make_shared<Spell1>(), 9, 1);  // empty opposing board: nothing
    EXPECT_EQ(fight->get_you_hp(), 100);
    auto weak = dummy(2, 5, 30);
    fight->set_my_spell_hurt_buff(50);  // the spell bonus does not apply
    cast_from_hand(std::make_shared<Spell1>(), 9, 1);
    EXPECT_EQ(weak->get_hp(), 0);
    EXPECT_EQ(at(2, 5), nullptr);
    auto strong = dummy(2, 5, 100);
    cast_from_hand(std::make_shared<Spell1>(), 9, 1);
    // A bolt that took the bonus of 50 would leave 20 here.
    EXPECT_EQ(strong->get_hp(), 70);
}

TEST_F(HumanTest, NunBlessesTwoDifferentUnitsOrAllOfAFewer) {
    for (int others : {1, 4}) {
        SCOPED_TRACE(others);
        fresh_battle();
        for (int i = 1; i <= others; ++i) dummy(1, i, 100);
        auto nun = enter_new<HNo13>(1, 9);
        run_task(nun->bount_end(9, 1));
        int blessed = 0;
        // A blessed unit stands exactly 20 above its max hp. One blessed twice would stand 40
        // above and not be counted, so a total of 2 proves two different units. With a single
        // dummy the nun must be one of them.
        for (const auto& u : fight->units(1)) blessed += u->get_hp() - u->max_hp == 20 ? 1 : 0;
        EXPECT_EQ(blessed, 2);
    }
}

// The hit is 10 times the casts of the unit's own side: three casts take 30 from the only target.
TEST_F(HumanTest, ElementalistHitsByTheCastsOfItsSide) {
    const std::string text = "攻击 60，生命 60，登场：对随机一位敌人造成10*你本此战斗释放过的法术数量的伤害";
    auto target = dummy(2, 3, 100);
    EXPECT_EQ(std::make_shared<HNo14>()->get_desc(), text + "，当前：0");
    auto first = enter_new<HNo14>(1, 1);  // no cast yet: a hit of 0
    EXPECT_EQ(target->get_hp(), 100);
    EXPECT_EQ(at(2, 3), target);

    fight->my_use_spell_num = 3;
    auto second = enter_new<HNo14>(1, 2);
    EXPECT_EQ(target->get_hp(), 70);

    // an enemy unit counts the enemy's casts, while its text counts the player's
    auto enemy = enter_new<HNo14>(2, 1);
    EXPECT_EQ(first->get_hp(), 60);
    EXPECT_EQ(second->get_hp(), 60);
    EXPECT_EQ(enemy->get_desc(), text + "，当前：30");

    // Without a battle scene there is no count to read, and the text drops its last part.
    run->play_fight_scene = nullptr;
    EXPECT_EQ(enemy->get_desc(), text);
}

// Damage is 10 * (1 + casts / 4) with the fraction cut off: one cast gives 12.5 and hits for 12,
// three give 17.5 and hit for 17. The text shows the uncut value with one decimal.
TEST_F(HumanTest, CourtMageDamageGrowsAQuarterPerCastCutTowardZero) {
    struct Case {
        int casts;
        int damage;
        const char* now;
    };
    for (const Case& c :
         {Case{0, 10, "10.0"}, Case{1, 12, "12.5"}, Case{2, 15, "15.0"}, Case{3, 17, "17.5"}}) {
        SCOPED_TRACE(c.casts);
        fresh_battle();
        auto a = dummy(2, 1, 100);
        auto b = dummy(2, 9, 100);
        fight->my_use_spell_num = c.casts;
        auto mage = enter_new<HNo15>(1, 1);
        EXPECT_EQ(a->get_hp(), 100 - c.damage);
        EXPECT_EQ(b->get_hp(), 100 - c.damage);
        EXPECT_EQ(
            mage->get_desc(),
            std::string("攻击 100，生命 100，登场：对所有敌人造成10点伤害，本此战斗，你每释放过2个法术，"
                        "伤害 + 50%，当前：") +
                c.now);
    }
    run->play_fight_scene = nullptr;
    EXPECT_EQ(std::make_shared<HNo15>()->get_desc(),
              "攻击 100，生命 100，登场：对所有敌人造成10点伤害，本此战斗，你每释放过2个法术，伤害 + 50%");
}

// The gift raises hp past the maximum and leaves max_hp alone: 50 becomes 70 on entry and 90 after
// the credited kill. The foe sits at 0 hp, so a gift to the wrong side would show.
TEST_F(HumanTest, BattlePriestGivesHpToItsOwnSideOnEntryAndKill) {
    auto friendly = dummy(2, 1, 50);
    auto foe = dummy(1, 1, 50);
    auto priest = enter_new<HNo16>(2, 2);
    EXPECT_EQ(friendly->get_hp(), 70);
    EXPECT_EQ(friendly->max_hp, 50);
    EXPECT_EQ(priest->get_hp(), 90 + 20);
    foe->set_hp(0);
    run_task(slot(1, 1)->check_die(std::make_shared<ForceFight>(priest, 1)));
    EXPECT_EQ(friendly->get_hp(), 90);
    EXPECT_EQ(foe->get_hp(), 0);
}

// The fireball leaves the cast counter of its side at 0, and the apprentice next to the mage does
// not grow. It is cast on entry and again at turn end, 45 each time at level 4.
TEST_F(HumanTest, LegendaryMageCastsItsFireballForItsOwnSide) {
    auto apprentice = enter_new<HNo11>(2, 1);
    auto legend = enter_new<HNo17>(2, 2, 4);  // a level-2 fireball: 45
    EXPECT_EQ(fight->get_my_hp(), 100 - 45);
    EXPECT_EQ(fight->get_you_hp(), 100);
    EXPECT_EQ(fight->you_use_spell_num, 0);
    EXPECT_EQ(apprentice->get_ack(), 10);

    legend->entry.set("寒冷", 3);  // no cold upkeep at its turn end
    run_task(legend->bount_end(2, 2));
    EXPECT_EQ(fight->get_my_hp(), 100 - 90);
    EXPECT_EQ(legend->get_hp(), 190);
    EXPECT_EQ(legend->get_ack(), 240);

    // At level 1 the fireball deals 40, and the hero is hit although two units stand on that side.
    enter_new<HNo17>(1, 1);
    EXPECT_EQ(fight->get_you_hp(), 100 - 40);
}
