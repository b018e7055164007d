/*
 * Pins the basic rules of units and spells: experience and levels, prices, table stats, shields,
 * damage and death, healing, change signals, cold, entry bonuses and attacks. Most units come from
 * make_test_unit, which stays off the board, or put_unit, which stands on a slot, and the tests
 * call the rule methods on them directly. Damage has two paths that matter throughout: take_hurt
 * runs the hit reaction and resolves a death at once, whereas sub_hp leaves the death check to the
 * end of the frame.
 */
#include <gtest/gtest.h>

#include "battle_test_fixture.h"
#include "data/battle/spell.h"

namespace {

// A unit whose hit-received reaction heals it.
class HealOnHit : public Force {
  public:
    FB_CLASS_NAME(HealOnHit)
    fb::Task<> received_ack(std::shared_ptr<Force>, int) override {
        // Heals by more than the hit used in the test, so a check made after the reaction would
        // find the unit alive.
        set_hp(get_hp() + 50);
        co_return;
    }
};

}  // namespace

using ForceRules = BattleTestFixture;

// One add_exp call: the starting state and cap, the gain, then the expected state and the number
// of level-up sounds.
struct ExpCase {
    int level, now_exp, cap, gain;
    int want_level, want_now, want_max, want_sounds;
};

// The bar of a level is spent when it is full and the rest carries over: 45 at level 1 pays 10,
// then 30, and leaves 5 of 90 at level 3. The sound plays once per call, however many levels are
// gained.
TEST_F(ForceRules, ExperienceRaisesLevelsUpToTheCap) {
    const ExpCase cases[] = {
        {1, 0, 3, 45, 3, 5, 90, 1},    // 10 and 30 spent, one sound
        {3, 85, 3, 20, 3, 90, 90, 0},  // at the cap the bar stops full
        {1, 0, 10, 10, 2, 0, 30, 1},   // exactly the missing amount
        {1, 0, 3, 0, 1, 0, 10, 0},
    };
    for (const auto& c : cases) {
        run->buff->force_level_cap = c.cap;
        auto u = make_test_unit(c.level);
        // The bar has to match the level by hand here: 10 at level 1 and 90 at level 3.
        u->max_exp = c.level == 3 ? 90 : 10;
        u->now_exp = c.now_exp;
        upgrade_sounds = 0;
        u->add_exp(c.gain);
        EXPECT_EQ(u->level, c.want_level) << c.gain;
        EXPECT_EQ(u->now_exp, c.want_now) << c.gain;
        EXPECT_EQ(u->max_exp, c.want_max) << c.gain;
        EXPECT_EQ(upgrade_sounds, c.want_sounds) << c.gain;
    }
}

// At the cap 85 + 20 is cut to 90 and the surplus is lost. After the cap is raised, a gain of 0 is
// enough to spend the full bar, which gives level 4 with 0 of 170.
TEST_F(ForceRules, RaisedCapLetsTheFullBarLevelUpOnAddExpZero) {
    run->buff->force_level_cap = 3;
    auto u = make_test_unit(3);
    u->max_exp = 90;
    u->now_exp = 85;
    u->add_exp(20);
    EXPECT_EQ(u->level, 3);
    EXPECT_EQ(u->now_exp, 90);
    run->buff->force_level_cap = 5;
    u->add_exp(0);
    EXPECT_EQ(u->level, 4);
    EXPECT_EQ(u->now_exp, 0);
    EXPECT_EQ(u->max_exp, 170);
}

// Reaching level 10 unlocks by kind and cost: a unit of cost 3 gets one achievement, cost 4 adds a
// second and cost 10 a third, while a spell has its own.
TEST_F(ForceRules, TopLevelUnlocksAchievementsByKindAndCost) {
    run->buff->force_level_cap = 10;
    struct Case {
        bool spell;
        int costs;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {false, 10, {"Tolvessin9", "Tolvessin11", "Tolvessin12"}},
        {false, 4, {"Tolvessin9", "Tolvessin11"}},
        {false, 3, {"Tolvessin9"}},
        {true, 3, {"Tolvessin10"}},
    };
    for (const auto& c : cases) {
        achievements.clear();
        std::shared_ptr<BattleEntity> card = c.spell
                                                 ? std::shared_ptr<BattleEntity>(std::make_shared<Spell>())
                                                 : std::shared_ptr<BattleEntity>(make_test_unit(9));
        card->level = 9;
        card->max_exp = 1230;
        card->costs = c.costs;
        // Far more than the missing 1230. At level 10 the bar keeps its size and stays full
        // instead of growing or running over.
        card->add_exp(5000);
        EXPECT_EQ(card->level, 10);
        EXPECT_EQ(card->max_exp, 1230);
        EXPECT_EQ(card->now_exp, 1230);
        EXPECT_EQ(achievements, c.want);
    }
}

TEST_F(ForceRules, PricesAndEffectiveCap) {
    auto u = make_test_unit(2);
    u->costs = 3;
    u->max_exp = 30;
    u->now_exp = 18;
    // The price is the experience still missing: 30 - 18 = 12.
    EXPECT_EQ(u->get_buy_consumption(), 12);
    EXPECT_EQ(u->get_up_level_consumption(), 12 * 12);
    run->buff->force_level_cap = 3;
    EXPECT_EQ(u->get_effective_max_level(), 3);
    // Without a running game there is no cap to read, so the effective maximum falls back to 10.
    battle_services().run = [] { return std::shared_ptr<GameMainData>(); };
    EXPECT_EQ(u->get_effective_max_level(), 10);
}

// Levels 0 and -3 read the first table entry and 14 reads the tenth, so an odd level never reads
// outside the tables.
TEST_F(ForceRules, TablesAreReadAtALevelClampedToOneToTen) {
    for (auto [level, ack, hp] : {std::tuple{0, 10, 20}, {-3, 10, 20}, {10, 100, 200}, {14, 100, 200}}) {
        auto u = make_test_unit(level);
        u->init_attribute();
        EXPECT_EQ(u->get_ack(), ack) << level;
        EXPECT_EQ(u->get_hp(), hp) << level;
        EXPECT_EQ(u->max_hp, hp);
        EXPECT_EQ(u->base_ack, 0);  // init leaves the reference attack alone
    }
}

// A charge takes one whole hit of any size, and the call still returns the full amount although no
// hp is lost. Even sub_hp(0) spends a charge, unlike take_hurt(0), which changes nothing.
TEST_F(ForceRules, HolyShieldSpendsAChargePerSubHpWhateverTheHit) {
    auto u = put_unit(1, 1, 30);
    u->add_shield(2);
    EXPECT_EQ(u->sub_hp(50), 50);
    EXPECT_EQ(u->entry_value("圣盾"), 1);
    EXPECT_EQ(u->sub_hp(0), 0);
    EXPECT_EQ(u->get_hp(), 30);
    EXPECT_FALSE(u->has_entry("圣盾"));
    // take_hurt of 0 spends nothing
    u->add_shield(1);
    EXPECT_EQ(u->take_hurt(0, 1), 0);
    EXPECT_EQ(u->entry_value("圣盾"), 1);
    EXPECT_EQ(u->take_hurt(40, 1), 40);
    EXPECT_EQ(u->get_hp(), 30);
    EXPECT_FALSE(u->has_entry("圣盾"));
}

// No frame is stepped: the death is over when take_hurt returns. The return value is the hp really
// lost, 20 of the 30, and the victim's hit reaction runs before its die.
TEST_F(ForceRules, LethalHitRunsReactionOnceAndResolvesDeathWithTheKiller) {
    auto victim = put_unit(2, 4, 20);
    auto killer = put_unit(1, 4, 50, 30);
    // The cast gives access to the log of calls that the test unit keeps.
    auto* tv = dynamic_cast<TestUnit*>(victim.get());
    auto* tk = dynamic_cast<TestUnit*>(killer.get());
    EXPECT_EQ(victim->take_hurt(30, 2, killer), 20);
    EXPECT_EQ(victim->get_hp(), 0);
    EXPECT_EQ(tv->calls, (std::vector<std::string>{"received_ack T14 2", "die 4 2"}));
    EXPECT_EQ(tk->calls, (std::vector<std::string>{"kill T24 2"}));
    EXPECT_FALSE(fight->you_fight_cell.contains(4));
    EXPECT_EQ(fight->you_die_id_and_num.get("T24"), 1);
    EXPECT_FALSE(slot(2, 4)->shown_unit());
}

TEST_F(ForceRules, LethalHitStaysLethalWhenTheReactionHeals) {
    auto u = std::make_shared<HealOnHit>();
    u->set_hp(10);
    u->max_hp = 10;
    // Set by hand because the unit goes straight into the table without passing through the slot's
    // entry.
    u->fight_flag = true;
    auto stack = std::make_shared<ForceFight>(u, 1);
    fight->you_fight_cell.set(5, stack);
    show(2, 5, stack);
    // Lethality is settled before the reaction, so the 50 healed cannot bring the unit back.
    EXPECT_EQ(u->take_hurt(25, 2), 10);
    EXPECT_EQ(u->get_hp(), 0);
    EXPECT_FALSE(fight->you_fight_cell.contains(5));
}

// Hp stops at 0, so the loss of 15 leaves no debt and healing 10 gives exactly 10. The unit is
// therefore alive when the check comes at the frame end, while the other one is removed.
TEST_F(ForceRules, SubHpDeathWaitsForTheFrameEndAndAHealBeforeItSaves) {
    auto dies = put_unit(2, 1, 10);
    auto saved = put_unit(2, 2, 10);
    dies->sub_hp(15);
    saved->sub_hp(15);
    EXPECT_TRUE(fight->you_fight_cell.contains(1));
    saved->add_hp(10);
    step();
    EXPECT_FALSE(fight->you_fight_cell.contains(1));
    EXPECT_TRUE(fight->you_fight_cell.contains(2));
    EXPECT_EQ(saved->get_hp(), 10);
}

// Hp above the maximum, 120 of 100, is cut down to 100 by a heal and reports nothing. Only a real
// rise is signalled, so 90 to 95 gives one report of 5.
TEST_F(ForceRules, HealingCapsAtMaxHpAndReportsTheRise) {
    auto u = put_unit(1, 1, 120, 0, 100);
    std::vector<int> heals;
    u->healed.connect([&](int v) { heals.push_back(v); });
    u->add_hp(5);
    EXPECT_EQ(u->get_hp(), 100);
    u->set_hp(90);
    u->add_hp(5);
    u->add_hp(0);
    EXPECT_EQ(u->get_hp(), 95);
    EXPECT_EQ(heals, std::vector<int>{5});
}

// The hp signal carries the difference, +10 and then -6, and stays silent when the value is
// repeated. The attack signal fires for all three assignments, also for the repeated 5 and for -3,
// which is stored as 0.
TEST_F(ForceRules, HpNotifiesOnlyOnChangeAttackOnEveryAssignment) {
    auto u = make_test_unit();
    std::vector<int> hp_changes;
    int ack_notes = 0;
    u->update_hp.connect([&](int d) { hp_changes.push_back(d); });
    u->update_ack.connect([&] { ++ack_notes; });
    u->set_hp(10);
    u->set_hp(10);
    u->set_hp(4);
    u->set_ack(5);
    u->set_ack(5);
    u->set_ack(-3);
    EXPECT_EQ(hp_changes, (std::vector<int>{10, -6}));
    EXPECT_EQ(ack_notes, 3);
    EXPECT_EQ(u->get_ack(), 0);
}

// Two stacks cost 10 hp and 10 attack. Attack 8 stops at 0, which also bars the unit from
// attacking.
TEST_F(ForceRules, ColdAtTurnEndHurtsAndLowersAttack) {
    auto u = put_unit(1, 3, 30, 8);
    u->add_cold(2);
    u->bount_end(3, 1).detach();
    EXPECT_EQ(u->get_hp(), 20);
    EXPECT_EQ(u->get_ack(), 0);
    EXPECT_FALSE(u->can_ack());
}

TEST_F(ForceRules, AttackersNeedAttackAndNoCannotAttackTag) {
    auto u = make_test_unit();
    EXPECT_FALSE(u->can_ack());
    u->set_ack(3);
    EXPECT_TRUE(u->can_ack());
    u->entry.set("无法攻击", 1);
    EXPECT_FALSE(u->can_ack());
    EXPECT_FALSE(std::make_shared<Spell>()->can_ack());
}

// At level 2 the entry gives 20 + 5 attack and 40 + 7 hp, and base_ack follows. The bonus is the
// player's alone, so the enemy stays at 20. A token without tables has no stats to restart from,
// so two entries add up: 3 + 5 + 5 = 13 and 10 + 7 + 7 = 24.
TEST_F(ForceRules, EntryStepSetsStatsAndThePlayerBonusEvenForATableLessToken) {
    run->buff->force_attack_bonus = 5;
    run->buff->force_hp_bonus = 7;
    auto u = make_test_unit(2);
    u->battlecry(1, 1).detach();
    EXPECT_EQ(u->get_ack(), 25);
    EXPECT_EQ(u->base_ack, 25);
    EXPECT_EQ(u->get_hp(), 47);
    EXPECT_EQ(u->max_hp, 47);
    auto enemy = make_test_unit(2);
    enemy->battlecry(1, 2).detach();
    EXPECT_EQ(enemy->get_ack(), 20);
    auto token = put_unit(1, 9, 10, 3);
    token->battlecry(9, 1).detach();
    token->battlecry(9, 1).detach();
    EXPECT_EQ(token->get_ack(), 13);
    EXPECT_EQ(token->get_hp(), 24);
}

// The folder is not always the unit's name: this one is mapped to a different last character. A
// spell's image path is filled in even when no texture could be had.
TEST_F(ForceRules, ImagePathsUseTheCostAndTheAnimationName) {
    auto u = make_test_unit();
    u->costs = 4;
    u->name = "哥布林祭祀";
    u->setup_animation_imgs();
    EXPECT_EQ(u->idel_img, "resource/FcoreAnimation/4费/哥布林祭司/idel.png");
    EXPECT_EQ(u->head_img, "resource/FcoreAnimation/4费/哥布林祭司/head.png");
    auto s = std::make_shared<Spell>();
    s->name = "火球";
    EXPECT_FALSE(s->get_spell_texture());
    EXPECT_EQ(s->spell_img, "resource/spell/火球.jpg");
    EXPECT_FALSE(s->meet_requirements(2));
}

// ---- the piercing attack --------------------------------------------------------

struct PierceCase {
    const char* what;
    std::vector<std::pair<int, int>> enemies;  // slot, hp
    // Slots start at 1, so 0 means that nobody has a shield.
    int shield_slot;
    int armor;
    std::vector<int> want_hp;  // per enemy, in the same order
    int want_hero_hp;
    int want_armor;
};

// 50 attack runs down the row and each unit takes off what it can absorb. With 10 and 15 hp, 25
// are left; armor takes 10 and the hero 15. A shield in front absorbs everything, whatever the hp
// behind it.
TEST_F(ForceRules, PiercingRunsThroughTheRowAndOnToTheHero) {
    const PierceCase cases[] = {
        {"second absorbs the rest", {{4, 10}, {6, 60}}, 0, 0, {0, 20}, 100, 0},
        {"both die, hero armor first", {{4, 10}, {6, 15}}, 0, 10, {0, 0}, 85, 0},
        {"empty row", {}, 0, 0, {}, 50, 0},
        {"front shield absorbs all", {{4, 10}, {6, 15}}, 4, 0, {10, 15}, 100, 0},
    };
    for (const auto& c : cases) {
        // The table is emptied first, then the slots, so no unit of the previous case is left in
        // either.
        fight->you_fight_cell.clear();
        for (int i = 1; i <= 9; ++i) slot(2, i)->die();
        fight->set_you_hp(100);
        fight->set_you_armor(c.armor);
        std::vector<std::shared_ptr<Force>> units;
        for (auto [s, hp] : c.enemies) {
            units.push_back(put_unit(2, s, hp));
            if (s == c.shield_slot) units.back()->add_shield(1);
        }
        auto attacker = make_test_unit();
        attacker->set_ack(50);
        attacker->entry.set("贯穿", 1);
        attacker->carry_ack(nullptr, 5, 1);
        for (std::size_t i = 0; i < units.size(); ++i) EXPECT_EQ(units[i]->get_hp(), c.want_hp[i]) << c.what;
        EXPECT_EQ(fight->get_you_hp(), c.want_hero_hp) << c.what;
        EXPECT_EQ(fight->get_you_armor(), c.want_armor) << c.what;
    }
}

TEST_F(ForceRules, PiercingPassThatAbsorbsNothingGoesToTheHero) {
    // No board slots: nothing takes the units at 0 hp away.
    fight->you_cell.clear();
    // With nobody to remove it, this unit stays in the row at 0 hp and absorbs nothing. Slot 8
    // takes 5, and the remaining 25 must still move on to the hero instead of staying on the row.
    auto a = put_unit(2, 7, 0);
    auto b = put_unit(2, 8, 5);
    auto attacker = make_test_unit();
    attacker->set_ack(30);
    attacker->entry.set("贯穿", 1);
    attacker->carry_ack(nullptr, 8, 1);
    EXPECT_EQ(b->get_hp(), 0);
    EXPECT_EQ(fight->get_you_hp(), 75);
}

// The player's front is the highest slot of the row, so slot 3 is hit before slot 1. It absorbs
// 10, the unit behind takes 20, and nothing is left for the hero.
TEST_F(ForceRules, PiercingFromTheEnemyWalksThePlayersRowFrontToBack) {
    auto back = put_unit(1, 1, 100);
    auto front = put_unit(1, 3, 10);
    auto attacker = make_test_unit();
    attacker->set_ack(30);
    attacker->entry.set("贯穿", 1);
    attacker->carry_ack(nullptr, 2, 2);
    EXPECT_EQ(front->get_hp(), 0);
    EXPECT_EQ(back->get_hp(), 80);
    EXPECT_EQ(fight->get_my_hp(), 100);
}

TEST_F(ForceRules, PlainAttackHitsTheTargetOrTheOpposingHero) {
    auto target = put_unit(1, 3, 40);
    auto attacker = make_test_unit();
    attacker->set_ack(15);
    attacker->carry_ack(target, 1, 2);
    EXPECT_EQ(target->get_hp(), 25);
    EXPECT_TRUE(fight->my_fight_cell.contains(3));
    fight->set_my_armor(5);
    // A null target means the hero opposite the attacker's side: 5 armor goes first, then 10 hp.
    attacker->carry_ack(nullptr, 1, 2);
    EXPECT_EQ(fight->get_my_armor(), 0);
    EXPECT_EQ(fight->get_my_hp(), 90);
}
