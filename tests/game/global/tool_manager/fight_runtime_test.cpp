/*
 * Exercises the battle services on a running fight: death checks, doubled hooks, summons, attacks,
 * hp redraws and effects. Units stand both in the fight's board maps and in the slots that show
 * them, and many tests check that the two agree. Hooks are coroutines: a detached one runs until
 * it first waits, so results can be read at once unless a hook waits for a frame, in which case
 * the test steps frames first.
 */
#include <gtest/gtest.h>

#include "data/Treasure/treasure11.h"
#include "data/Treasure/treasure12.h"
#include "data/Treasure/treasure13.h"
#include "data/battle/battle_test_fixture.h"
#include "data/battle/spell.h"
#include "engine/core/format.h"

namespace {

// Counts its kill hook runs in place of a real spell effect.
class RecordingSpell : public Spell {
  public:
    FB_CLASS_NAME(RecordingSpell)
    int kills = 0;
    fb::Task<> kill(std::shared_ptr<Force>, int) override {
        ++kills;
        co_return;
    }
};

// Its death hook puts a fresh unit onto its own slot.
class Phoenix : public Force {
  public:
    FB_CLASS_NAME(Phoenix)
    fb::Task<> die(int index, int side) override {
        // Finds its own slot from the side and index it is given, then waits for the egg to enter,
        // so the new unit is in place before the death handling goes on.
        auto fight = current_fight();
        auto egg = BattleTestFixture::make_test_unit(1, "EGG");
        auto stack = std::make_shared<ForceFight>(egg, 1);
        auto slot = fight->cell(side, index);
        co_await slot->add_force_fight(stack, side);
    }
};

// Suspends in its death hook for one frame.
class SlowDeath : public Force {
  public:
    FB_CLASS_NAME(SlowDeath)
    int deaths = 0;
    fb::Task<> die(int, int) override {
        // The wait comes before the count, so further death checks can arrive while the first hook
        // is still unfinished.
        co_await fb::next_frame();
        ++deaths;
    }
};

}  // namespace

FB_REGISTER_RECORD(RecordingSpell);
FB_REGISTER_RECORD(Phoenix);
FB_REGISTER_RECORD(SlowDeath);

using FightRuntime = BattleTestFixture;

TEST_F(FightRuntime, KillAndDeathDoublesWithAndWithoutAnimationSkip) {
    struct Case {
        bool skip;
        double kill_chance, death_chance;
        int want_kills, want_deaths;
    };
    // Chances of 1.0 and 0.0 take the luck out of the doubling, giving two runs or one.
    const Case cases[] = {
        {false, 1.0, 1.0, 2, 2},
        {true, 1.0, 1.0, 2, 2},  // kills and deaths double also while skipping
        {false, 0.0, 0.0, 1, 1},
    };
    for (const auto& c : cases) {
        skip_anim = c.skip;
        fight->my_kill_double_chance = c.kill_chance;
        fight->you_deathrattle_double_chance = c.death_chance;
        // The killer stands on side 1 and the victim on side 2 with 0 hp, so the kill hook uses
        // the chance of side 1 and the death hook that of side 2.
        auto killer = put_unit(1, 1, 50, 10);
        auto victim = put_unit(2, 1, 0);
        battle_tools().check_die(1, 2, killer).detach();
        auto count = [](const std::shared_ptr<Force>& u, const std::string& prefix) {
            // Recorded calls carry their arguments after the hook name, as in "die 5 2", so
            // entries are matched by how they start.
            const auto& calls = dynamic_cast<TestUnit&>(*u).calls;
            return std::count_if(calls.begin(), calls.end(),
                                 [&](const std::string& s) { return s.rfind(prefix) == 0; });
        };
        EXPECT_EQ(count(killer, "kill"), c.want_kills) << c.skip;
        EXPECT_EQ(count(victim, "die"), c.want_deaths) << c.skip;
        // Doubling repeats the hook, not the loss: one death is counted even when the hook ran
        // twice.
        EXPECT_EQ(fight->you_die_id_and_num.get("T21"), 1);
        // Without this reset the next case would start with a count of 1 and a killer still on the
        // board.
        fight->you_die_id_and_num.clear();
        fight->my_fight_cell.clear();
    }
}

TEST_F(FightRuntime, EntryDoublesAlsoWhileAnimationsAreSkipped) {
    fight->my_battlecry_double_chance = 1.0;
    for (bool skip : {false, true}) {
        skip_anim = skip;
        auto stack = std::make_shared<ForceFight>(make_test_unit(), 1);
        // Each pass uses its own slot, so the second unit does not meet the first.
        const int index = skip ? 2 : 1;
        slot(1, index)->add_force_fight(stack, 1).detach();
        auto& calls = dynamic_cast<TestUnit&>(*slot(1, index)->shown_unit()).calls;
        EXPECT_EQ(calls.size(), 2u) << skip;
    }
}

TEST_F(FightRuntime, DoubleTipsOnlyForThePlayerWithTipsOn) {
    run->treasure_trigger->add_new_treasure(std::make_shared<Treasure11>());
    run->treasure_trigger->add_new_treasure(std::make_shared<Treasure13>());
    // Same class as the treasure before it, but with its own id and name, so that two treasures
    // give a tip for the same effect.
    auto other = std::make_shared<Treasure13>();
    other->id = 300013;
    other->name = "第二把匕首";
    run->treasure_trigger->add_new_treasure(other);
    // Drops whatever adding the treasures may have shown, leaving the tips of the calls below to
    // compare.
    tips.clear();
    fight->my_kill_double_chance = 1.0;
    fight->you_kill_double_chance = 1.0;
    int runs = 0;
    auto action = [&runs]() -> fb::Task<> {
        ++runs;
        co_return;
    };
    // The call makes just the extra run, not the normal one: at chance 1.0 the action runs once
    // per call, which gives 3 after three calls. Side 2 and switched-off tips change the messages,
    // not the run.
    battle_tools().try_double_force_effect(1, "kill", action);
    EXPECT_EQ(tips, (std::vector<std::string>{"剧毒短匕·击杀双倍", "第二把匕首·击杀双倍"}));
    tips.clear();
    battle_tools().try_double_force_effect(2, "kill", action);
    EXPECT_TRUE(tips.empty());
    tips_on = false;
    battle_tools().try_double_force_effect(1, "kill", action);
    EXPECT_TRUE(tips.empty());
    EXPECT_EQ(runs, 3);
    // "battlecry" gets the same general label as an unknown effect name, while "pre_attack" has
    // its own.
    EXPECT_EQ(ToolManagerBattle::fight_double_effect_name("battlecry"), "效果双倍");
    EXPECT_EQ(ToolManagerBattle::fight_double_effect_name("other"), "效果双倍");
    EXPECT_EQ(ToolManagerBattle::fight_double_effect_name("pre_attack"), "攻击前双倍");
}

TEST_F(FightRuntime, ADeathIsCountedAndItsHooksRunOnce) {
    auto u = std::make_shared<SlowDeath>();
    u->id = "S1";
    // A custom class is put on the board by hand: the flag, the entry in the board map and the
    // slot that shows the stack all have to be set.
    u->fight_flag = true;
    auto stack = std::make_shared<ForceFight>(u, 1);
    fight->you_fight_cell.set(3, stack);
    show(2, 3, stack);
    // two death checks and a deferred resolution all reach the slot
    battle_tools().check_die(3, 2, nullptr).detach();
    battle_tools().check_die(3, 2, nullptr).detach();
    u->sub_hp(1);
    run_detached(u, battle_tools().try_resolve_force_death(u, nullptr));
    // The hook waits one frame; three frames give it and the other two requests time to finish
    // before the counts are read.
    step(3);
    EXPECT_EQ(u->deaths, 1);
    EXPECT_EQ(fight->you_die_id_and_num.get("S1"), 1);
    EXPECT_FALSE(slot(2, 3)->shown_unit());
}

TEST_F(FightRuntime, AUnitPutOntoTheSlotByTheDeathHookStays) {
    auto u = std::make_shared<Phoenix>();
    u->id = "PX";
    u->fight_flag = true;
    auto stack = std::make_shared<ForceFight>(u, 1);
    fight->my_fight_cell.set(6, stack);
    show(1, 6, stack);
    battle_tools().check_die(6, 1, nullptr).detach();
    // Read without stepping a frame, as the hook above does not wait for one.
    auto shown = slot(1, 6)->shown_unit();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->id, "EGG");
    EXPECT_TRUE(fight->my_fight_cell.contains(6));
    // The slot and the board map must name the same unit, the egg, and not the dead one.
    EXPECT_EQ(fight->unit_at(1, 6), shown);
    // a late clearing of the slot leaves the new unit alone
    slot(1, 6)->die();
    EXPECT_EQ(slot(1, 6)->shown_unit(), shown);
}

TEST_F(FightRuntime, ResolvingADeathNeedsHpZeroAndAUnitOnTheBoard) {
    // With 5 hp left the unit must stay on the board even though a death was asked for.
    auto alive = put_unit(2, 1, 5);
    battle_tools().try_resolve_force_death(alive, nullptr).detach();
    EXPECT_TRUE(fight->you_fight_cell.contains(1));
    // Belongs to no slot, so no hook may run on it; the null unit after it must be accepted as
    // well.
    auto gone = make_test_unit();
    battle_tools().try_resolve_force_death(gone, nullptr).detach();
    battle_tools().try_resolve_force_death(nullptr, nullptr).detach();
    EXPECT_EQ(gone->calls.size(), 0u);
}

TEST_F(FightRuntime, ASpellThatKillsRunsItsKillHookOnce) {
    fight->my_kill_double_chance = 1.0;
    auto spell = std::make_shared<RecordingSpell>();
    auto victim = put_unit(2, 5, 10);
    // A hit of 30 on 10 hp kills at once, with the spell as the source.
    victim->take_hurt(30, 2, spell);
    // The kill chance of 1.0 would double a unit's hook, but a spell's kill is not doubled.
    EXPECT_EQ(spell->kills, 1);
    const auto& calls = dynamic_cast<TestUnit&>(*victim).calls;
    // The hit reaction comes before the death, and the death hook gets slot 5 and side 2.
    EXPECT_EQ(calls, (std::vector<std::string>{"received_ack - 2", "die 5 2"}));
}

TEST_F(FightRuntime, SummonsLandOnAFreeSlotOnly) {
    auto proto = make_test_unit(2);
    // The prototype is damaged on purpose: the token comes in with 40 hp rather than 1, yet it
    // keeps the shield.
    proto->set_hp(1);
    proto->add_shield(1);
    // a full side takes nothing
    for (int i = 1; i <= 9; ++i) put_unit(2, i, 10);
    battle_tools().fight_summoning(proto, 2);
    EXPECT_EQ(fight->you_summoningl_num, 0);
    // one free slot always gets it, with full stats and the tags copied
    fight->you_fight_cell.erase(7);
    slot(2, 7)->die();
    battle_tools().fight_summoning(proto, 2);
    auto token = fight->unit_at(2, 7);
    ASSERT_TRUE(token);
    // The token is a new unit, so later damage to it does not touch the prototype.
    EXPECT_NE(token, proto);
    EXPECT_TRUE(token->derivatives_flag);
    EXPECT_EQ(token->get_hp(), 40);
    EXPECT_EQ(token->entry_value("圣盾"), 1);
    EXPECT_FALSE(token->idel_img.empty());
    EXPECT_EQ(fight->you_summoningl_num, 1);
    // a token's death is no loss
    token->set_hp(0);
    // Tokens carry derivatives_flag and are left out of the death count, so the map stays empty.
    battle_tools().check_die(7, 2, nullptr).detach();
    EXPECT_TRUE(fight->you_die_id_and_num.empty());
}

TEST_F(FightRuntime, ASummonNeverLandsOnAUnitWaitingToEnter) {
    for (int i = 1; i <= 8; ++i) put_unit(1, i, 10);
    // The unit is laid in slot 9 but is not in the board map yet, so the map alone would make the
    // slot look free. With slots 1 to 8 taken, the summon has nowhere to go and is dropped without
    // being counted.
    lay_pending(9, std::make_shared<ForceFight>(make_test_unit(), 1));
    battle_tools().fight_summoning(make_test_unit(), 1);
    EXPECT_FALSE(fight->my_fight_cell.contains(9));
    EXPECT_EQ(fight->my_summoningl_num, 0);
    // Placing is what puts the waiting unit into the board map and counts it as deployed.
    slot(1, 9)->place().detach();
    EXPECT_TRUE(fight->my_fight_cell.contains(9));
    EXPECT_EQ(fight->my_deploy_id_and_num.get("T1001"), 1);
}

TEST_F(FightRuntime, LiveBoardUnitOfAStack) {
    auto hand = std::make_shared<ForceFight>(make_test_unit(), 3);
    slot(1, 2)->add_force_fight(hand, 1).detach();
    EXPECT_EQ(battle_tools().get_force_from_fight_ff(hand), hand->unit());
    auto board = fight->my_fight_cell.at(2);
    EXPECT_EQ(battle_tools().get_force_from_fight_ff(board), board->unit());
    // A stack of zero that shares the board stack's force resolves to the unit standing on the
    // board.
    auto carrier = std::make_shared<ForceFight>(board->force, 0);
    EXPECT_EQ(battle_tools().get_force_from_fight_ff(carrier), board->unit());
    // A stack around a spell holds no unit, so the result is null, as it is for no stack at all.
    EXPECT_FALSE(
        battle_tools().get_force_from_fight_ff(std::make_shared<ForceFight>(std::make_shared<Spell>(), 1)));
    EXPECT_FALSE(battle_tools().get_force_from_fight_ff(nullptr));
}

TEST_F(FightRuntime, AnimatedAttackStrikesTheLiveTarget) {
    auto attacker = put_unit(1, 3, 30, 12);
    auto target = put_unit(2, 1, 40);
    auto attack = battle_tools().animated_carry_ack_async(3, 1, target);
    EXPECT_EQ(target->get_hp(), 40);  // the strike lands when the attack animation is over
    run_task(std::move(attack));
    // 40 hp less the attack of 12 leaves 28, and the label must show the same number.
    EXPECT_EQ(target->get_hp(), 28);
    EXPECT_EQ(slot(2, 1)->hp_label()->text(), "28");
    // With no target unit the 12 damage goes to the opposing side's own hp, leaving 88. The empty
    // slot 5 below must leave that 88 alone.
    run_task(battle_tools().animated_carry_ack_async(3, 1, nullptr));
    EXPECT_EQ(fight->get_you_hp(), 88);
    run_task(battle_tools().animated_carry_ack_async(5, 1, nullptr));  // an empty slot strikes nothing
    EXPECT_EQ(fight->get_you_hp(), 88);
}

TEST_F(FightRuntime, HpRedrawsReachTheSlotsThatShowTheUnits) {
    // a slot's hp text is scribbled over, so only a redraw brings the number back
    auto scribble = [this] {
        for (int side : {1, 2})
            for (int i = 1; i <= 9; ++i) slot(side, i)->hp_label()->set_text("?");
    };
    // Side 1 gets 11 to 19 and side 2 gets 21 to 29, so no two slots share a number and a redraw
    // in the wrong slot would show.
    for (int side : {1, 2})
        for (int i = 1; i <= 9; ++i) put_unit(side, i, 10 * side + i);
    scribble();
    battle_tools().refresh_force_hp_display(fight->unit_at(2, 4));
    EXPECT_EQ(slot(2, 4)->hp_label()->text(), "24");
    // The slot with the same index on the other side keeps its scribble, so a single refresh stays
    // with its unit.
    EXPECT_EQ(slot(1, 4)->hp_label()->text(), "?");
    scribble();
    battle_tools().refresh_all_force_hp_display();
    for (int side : {1, 2})
        for (int i = 1; i <= 9; ++i)
            EXPECT_EQ(slot(side, i)->hp_label()->text(), fb::fmt("%s", 10 * side + i));
}

TEST_F(FightRuntime, BurnEffectOnSlotCentresUnlessSkippingOrWithoutAPage) {
    slot(2, 1)->set_position({100, 200});
    slot(2, 2)->set_position({300, 200});
    battle_tools().play_burn_on_fight_cells({1, 2}, 2);
    EXPECT_TRUE(animations.empty());  // no battle page layer yet
    auto page = std::make_shared<fb::Node>();
    fight->fight_tree = page;
    // Slot 12 does not exist and is passed over. The effect sits 90 right of and 90 below the
    // slot's position: 100, 200 becomes 190, 290.
    battle_tools().play_burn_on_fight_cells({1, 2, 12}, 2);
    EXPECT_EQ(animations, (std::vector<std::string>{"quan_ti_shang_hai 190.0,290.0 0.24 0.25",
                                                    "quan_ti_shang_hai 390.0,290.0 0.24 0.25"}));
    animations.clear();
    skip_anim = true;
    battle_tools().play_burn_on_fight_cells({1}, 2);
    EXPECT_TRUE(animations.empty());
}

TEST_F(FightRuntime, ServicesDoNothingWithoutABattle) {
    // Without a scene these calls must return quietly, and the action is not run either.
    run->play_fight_scene = nullptr;
    auto u = make_test_unit();
    battle_tools().fight_summoning(u, 1);
    battle_tools().check_die(1, 1, nullptr).detach();
    battle_tools().refresh_all_force_hp_display();
    int runs = 0;
    battle_tools().try_double_force_effect(1, "kill", [&runs]() -> fb::Task<> {
        ++runs;
        co_return;
    });
    EXPECT_EQ(runs, 0);
    // Even with no board to search, a stack still gives its own unit.
    EXPECT_EQ(battle_tools().get_force_from_fight_ff(std::make_shared<ForceFight>(u, 1)), u);
}

namespace {

// Its hit reaction outlives its place on the board: it waits a frame and
// then reads its own stats.
class LateReaction : public Force {
  public:
    FB_CLASS_NAME(LateReaction)
    int* seen_hp = nullptr;
    fb::Task<> received_ack(std::shared_ptr<Force>, int) override {
        // After the wait the hook reads its own object, so whoever runs the hook has to keep the
        // unit alive until it ends. The target of seen_hp must live that long too.
        co_await fb::next_frame();
        *seen_hp = get_hp();
    }
};

}  // namespace

TEST_F(FightRuntime, AHookLeftRunningKeepsItsUnitAfterTheBoardDropsIt) {
    // Starts at -1 so that a hook that never resumed is told apart from one that read 0 hp.
    int seen = -1;
    {
        // The block ends the test's own hold on the unit and its stack. With the board and the
        // slot letting go as well, the running hook is what must keep the unit alive.
        auto u = std::make_shared<LateReaction>();
        u->seen_hp = &seen;
        u->set_hp(5);
        u->max_hp = 5;
        u->fight_flag = true;
        auto stack = std::make_shared<ForceFight>(u, 1);
        fight->you_fight_cell.set(8, stack);
        show(2, 8, stack);
        // A hit of 9 on 5 hp is fatal, and hp stops at 0 instead of going to -4, which is the 0
        // read later.
        u->take_hurt(9, 2);
    }
    // The unit has left the board and the slot before any frame passes, so its hook resumes after
    // both have dropped it.
    EXPECT_FALSE(fight->you_fight_cell.contains(8));
    EXPECT_FALSE(slot(2, 8)->shown_unit());
    step(2);
    EXPECT_EQ(seen, 0);
}
