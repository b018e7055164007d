/*
 * Checks how a Hero turns experience into levels, what each level adds, and how hp and mp changes
 * are capped and announced. add_exp drives most of it: it can pass several levels in one call and
 * applies the growth values once for each level gained. The tests therefore set levels, limits and
 * growth first, and only then add experience.
 */
#include "data/game_main_data/hero.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

// A level is gained only while now_exp is greater than max_exp, and the old max_exp is then paid.
// The next one grows by the new level times 10, or times 35 from level 10: 360 + 9 x 10 = 450,
// then 450 + 10 x 35 = 800.
struct ExpCase {
    int level, now_exp, max_exp, gain;
    int want_level, want_now, want_max;
};

// GoogleTest finds this overload by the argument's type and prints a failing case as, say, "L1
// 0/10 +11" instead of raw bytes.
void PrintTo(const ExpCase& c, std::ostream* os) {
    *os << "L" << c.level << " " << c.now_exp << "/" << c.max_exp << " +" << c.gain;
}

class HeroExp : public ::testing::TestWithParam<ExpCase> {};

TEST_P(HeroExp, GainsExactlyTheLevelsPaidFor) {
    const auto& c = GetParam();
    Hero h;
    h.level = c.level;
    h.now_exp = c.now_exp;
    h.max_exp = c.max_exp;
    h.add_exp(c.gain);
    EXPECT_EQ(h.level, c.want_level);
    EXPECT_EQ(h.now_exp, c.want_now);
    EXPECT_EQ(h.max_exp, c.want_max);
}

INSTANTIATE_TEST_SUITE_P(Levels, HeroExp,
                         ::testing::Values(ExpCase{1, 0, 10, 10, 1, 10, 10},     // exactly full: no level
                                           ExpCase{1, 0, 10, 11, 2, 1, 30},      // one over
                                           ExpCase{1, 0, 10, 100, 3, 60, 60},    // 100-10-30 = 60, not > 60
                                           ExpCase{9, 0, 450, 451, 10, 1, 800},  // x35 from level 10
                                           ExpCase{10, 0, 800, 801, 11, 1, 1185},
                                           ExpCase{1, 5, 10, -20, 1, -15, 10}));  // no level lost

TEST(Hero, LevelTableMatchesTheGrowthRule) {
    Hero h;
    const int table[] = {10, 30, 60, 100, 150, 210, 280, 360, 450, 800};
    for (int level = 1; level <= 10; ++level) {
        EXPECT_EQ(h.level, level);
        EXPECT_EQ(h.max_exp, table[level - 1]);
        // One point more than the gap buys exactly one level and leaves 1 over, which the next
        // line clears.
        h.add_exp(h.max_exp - h.now_exp + 1);
        h.now_exp = 0;
    }
}

TEST(Hero, EachLevelRaisesStatsCarryLimitAndCurrentValues) {
    Hero h;
    h.max_hp = 100;
    h.set_hp(40);
    h.max_mp = 20;
    h.set_mp(5);
    h.hp_growth = 7;
    h.mp_growth = 3;
    int hp_events = 0;
    h.update_hp.connect([&] { ++hp_events; });
    h.add_exp(100);  // three levels at once
    EXPECT_EQ(h.level, 3);
    // Level 1 to 3 applies growth twice: 100 + 2 x 7 = 114 for the limit and 40 + 14 = 54 for
    // current hp. The hero gains hp but is not filled up, and each level assigns hp once.
    EXPECT_EQ(h.max_hp, 114);
    EXPECT_EQ(h.get_hp(), 54);
    EXPECT_EQ(h.max_mp, 26);
    EXPECT_EQ(h.get_mp(), 11);
    EXPECT_EQ(h.force_max_num, 40);
    EXPECT_EQ(hp_events, 2);
}

TEST(Hero, AddHpCapsAndEmitsOnceOrTwice) {
    Hero h;
    h.max_hp = 100;
    h.set_hp(90);
    int events = 0;
    h.update_hp.connect([&] { ++events; });
    // 90 + 50 is first assigned as 140 and then cut to 100, hence two events; subscribers can
    // briefly see a value above the maximum.
    h.add_hp(50);
    EXPECT_EQ(h.get_hp(), 100);
    EXPECT_EQ(events, 2);
    h.set_hp(20);
    events = 0;
    h.add_hp(-30);
    EXPECT_EQ(h.get_hp(), -10);
    EXPECT_EQ(events, 1);
    h.set_hp(-10);  // unchanged value still emits
    EXPECT_EQ(events, 2);

    h.max_mp = 10;
    h.set_mp(8);
    int mp_events = 0;
    h.update_mp.connect([&] { ++mp_events; });
    h.add_mp(5);
    EXPECT_EQ(h.get_mp(), 10);
    EXPECT_EQ(mp_events, 2);
}

TEST(Hero, BattleNumCountsUnitsAndSpellsAndAliveFollowsStatus) {
    Hero h;
    h.my_force.set("BNo1", 3);
    h.my_force.set("HNo2", 2);
    h.my_spell.set("Spell1", 4);
    // Counts are added up, not kinds: 3 + 2 + 4 = 9.
    EXPECT_EQ(h.get_battle_num(), 9);
    EXPECT_TRUE(h.is_alive());
    h.status = 1;
    EXPECT_FALSE(h.is_alive());
}

}  // namespace
