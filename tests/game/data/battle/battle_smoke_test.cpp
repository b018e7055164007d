/*
 * Runs the death check twice on a slot whose unit has 0 hp: the first removes it and counts the
 * death, the second finds nothing to repeat.
 */
#include <gtest/gtest.h>

#include "battle_test_fixture.h"

using BattleSmoke = BattleTestFixture;

TEST_F(BattleSmoke, DeathCheckRemovesUnitAndRunsDeathHookOnce) {
    auto u = put_unit(2, 4, 0);
    battle_tools().check_die(4, 2, nullptr).detach();
    battle_tools().check_die(4, 2, nullptr).detach();
    EXPECT_FALSE(fight->you_fight_cell.contains(4));
    auto* tu = dynamic_cast<TestUnit*>(u.get());
    ASSERT_NE(tu, nullptr);
    EXPECT_EQ(tu->calls, std::vector<std::string>{"die 4 2"});
    EXPECT_EQ(fight->you_die_id_and_num.get("T24"), 1);
}
