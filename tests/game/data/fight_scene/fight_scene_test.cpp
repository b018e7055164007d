/*
 * Checks how FightScene takes damage, sums double chances and survives a save, where side 1 is
 * read through the "my" members and side 2 through the "you" members. The damage and constructor
 * tests build their own scenes; the others work on the fixture's fight and put treasures, units or
 * counters on it first. The save tests send that scene through fb::Archive and compare what comes
 * back, or expect nothing back when a board slot is out of range.
 */
#include <gtest/gtest.h>

#include "data/Treasure/treasure13.h"
#include "data/Treasure/treasure_trigger.h"
#include "data/battle/battle_test_fixture.h"
#include "data/fight_scene/fight_scene.h"

using BattleState = BattleTestFixture;

// Armor absorbs the hit first and only the rest reaches hp: 100 hp and 10 armor hit for 25 leave 0
// armor and 100 - 15 = 85 hp. The sides differ when the hit is larger than hp: 12 hp hit for 30
// stops at 0 on side 2 but goes to -18 on side 1.
struct HitCase {
    int side, hp, armor, hit;
    int want_hp, want_armor;
};

TEST_F(BattleState, HeroDamageTakesArmorFirstOnBothSides) {
    const HitCase cases[] = {
        {2, 100, 10, 25, 85, 0}, {2, 100, 30, 25, 100, 5}, {2, 100, 25, 25, 100, 0}, {2, 12, 0, 30, 0, 0},
        {1, 100, 10, 25, 85, 0}, {1, 100, 30, 25, 100, 5}, {1, 100, 25, 25, 100, 0}, {1, 12, 0, 30, -18, 0},
    };
    for (const auto& c : cases) {
        FightScene f(1);
        // Counting starts before hp is set up, so the set-up call is the first note. Armor 25
        // against a hit of 25 leaves hp at 100 but still assigns it, which makes 2.
        int hp_notes = 0;
        (c.side == 1 ? f.update_my_hp : f.update_you_hp).connect([&] { ++hp_notes; });
        if (c.side == 1) {
            f.set_my_hp(c.hp);
            f.set_my_armor(c.armor);
            f.sub_my_hp(c.hit);
            EXPECT_EQ(f.get_my_hp(), c.want_hp);
            EXPECT_EQ(f.get_my_armor(), c.want_armor);
        } else {
            f.set_you_hp(c.hp);
            f.set_you_armor(c.armor);
            f.sub_you_hp(c.hit);
            EXPECT_EQ(f.get_you_hp(), c.want_hp);
            EXPECT_EQ(f.get_you_armor(), c.want_armor);
        }
        // hp is assigned (and notified) whenever the armor was used up
        EXPECT_EQ(hp_notes, c.armor > c.hit ? 1 : 2) << c.side << " " << c.armor;
    }
}

TEST_F(BattleState, DoubleChancesSumEachSidesOwnTreasures) {
    auto mine = std::make_shared<TreasureTrigger>();
    auto a = std::make_shared<Treasure13>();
    auto b = std::make_shared<Treasure13>();
    b->id = 300013;  // a second holder of the same kind
    b->level = 2;
    mine->add_new_treasure(a);
    mine->add_new_treasure(b);
    auto theirs = std::make_shared<TreasureTrigger>();
    fight->apply_treasure_double_chances(mine, theirs);
    // The summed chance is compared with a tolerance, the zeros exactly, since nothing was added
    // to them. An unknown side (3) or an unknown word gives 0.0, not an error.
    EXPECT_NEAR(fight->get_double_chance(1, "kill"), 0.3, 1e-9);
    EXPECT_EQ(fight->get_double_chance(2, "kill"), 0.0);
    EXPECT_EQ(fight->get_double_chance(1, "battlecry"), 0.0);
    EXPECT_EQ(fight->get_double_chance(3, "kill"), 0.0);
    EXPECT_EQ(fight->get_double_chance(1, "other"), 0.0);
}

TEST_F(BattleState, ConstructorNumberAndDefaults) {
    EXPECT_EQ(FightScene(7).fight_no, 7);
    FightScene loaded;
    EXPECT_EQ(loaded.fight_no, 0);
    EXPECT_EQ(loaded.get_my_energy(), 2);
    EXPECT_EQ(loaded.get_my_hp(), 100);
    ASSERT_TRUE(loaded.you_treasure_trigger);
}

TEST_F(BattleState, SaveKeepsBoardOrderSharedHeroAndCounters) {
    auto hero = std::make_shared<Hero>();
    hero->name = "测试";
    fight->hero = hero;
    // Slot 9 is filled before slot 2, so the key check below can tell insertion order from sorted
    // order. B1002 before B1001 does the same for the death counts.
    auto u9 = put_unit(2, 9, 30, 4);
    auto u2 = put_unit(2, 2, 20, 3);
    u9->add_shield(2);
    fight->bount = 4;
    fight->set_my_armor(6);
    fight->my_kill_double_chance = 0.25;
    fight->my_die_id_and_num.set("B1002", 1);
    fight->my_die_id_and_num.set("B1001", 2);
    fight->you_force.push_back(std::make_shared<ForceFight>(make_test_unit(3), 5));
    std::string err;
    auto back = fb::Archive::load<FightScene>(fb::Archive::save(fight), &err);
    ASSERT_TRUE(back) << err;
    EXPECT_EQ(back->you_fight_cell.keys(), (std::vector<int>{9, 2}));
    auto b9 = back->unit_at(2, 9);
    ASSERT_TRUE(b9);
    // The unit must come back as its concrete class, not just as a base unit with the right
    // numbers.
    EXPECT_EQ(b9->class_name(), "TestUnit");
    EXPECT_EQ(b9->get_hp(), 30);
    EXPECT_EQ(b9->entry_value("圣盾"), 2);
    EXPECT_TRUE(b9->ack_num.empty() == false);  // the class rebuilt its tables
    EXPECT_EQ(back->bount, 4);
    EXPECT_EQ(back->get_my_armor(), 6);
    EXPECT_EQ(back->my_kill_double_chance, 0.25);
    EXPECT_EQ(back->my_die_id_and_num.keys(), (std::vector<std::string>{"B1002", "B1001"}));
    EXPECT_EQ(back->you_force.at(0)->get_num(), 5);
    EXPECT_EQ(back->you_force.at(0)->force->level, 3);
    EXPECT_TRUE(back->my_cell.empty());
}

TEST_F(BattleState, SaveWithABoardSlotOutsideOneToNineIsRefused) {
    fight->my_fight_cell.set(12, std::make_shared<ForceFight>(make_test_unit(), 1));
    std::string err;
    // One bad slot makes the whole load return an empty pointer; the scene is not returned with
    // slot 12 left out.
    EXPECT_FALSE(fb::Archive::load<FightScene>(fb::Archive::save(fight), &err));
}
