/*
 * Covers how a TreasureTrigger takes in treasures and calls them, using a probe that counts and
 * logs its hooks in place of a real effect. Adding a new id holds the treasure and files it in the
 * lists of the known trigger types it names; adding an id already held turns into experience. A
 * battle event then walks the list for its type, runs the hooks, and shows a tip for a treasure
 * that marked itself.
 */
#include <gtest/gtest.h>

#include "data/Treasure/treasure.h"
#include "data/Treasure/treasure_trigger.h"
#include "data/battle/battle_test_fixture.h"

namespace {

// A treasure that records its hooks and acts when told to.
class ProbeTreasure : public Treasure {
  public:
    FB_CLASS_NAME(ProbeTreasure)
    ProbeTreasure(int treasure_id = 1, std::string treasure_name = "甲", std::vector<int> types = {4}) {
        id = treasure_id;
        name = std::move(treasure_name);
        trigger_time = std::move(types);
    }
    // Not owned, so the log must outlive the hook calls; null switches logging off. Probes can
    // share one log to show the order of calls.
    std::vector<std::string>* log = nullptr;
    bool acts = true;
    int up_levels = 0;
    int adds = 0;
    void add_treasure() override { ++adds; }
    void up_level() override { ++up_levels; }
    fb::Task<> fight_start(int side) override { return record("fight_start", side); }
    fb::Task<> fight_end(int side) override { return record("fight_end", side); }
    fb::Task<> fight_bount_end(int side) override { return record("fight_bount_end", side); }
    fb::Task<> my_force_battlecry(std::shared_ptr<Force>, int side) override { return record("my", side); }

  private:
    fb::Task<> record(const char* what, int side) {
        if (log) log->push_back(fb::fmt("%s %s %s", name, what, side));
        if (acts) mark_effect_triggered();
        co_return;
    }
};

}  // namespace

using TreasureDispatch = BattleTestFixture;

TEST_F(TreasureDispatch, CopiesGiveExperienceThenLevelsThenModules) {
    TreasureTrigger t;
    auto held = std::make_shared<ProbeTreasure>();
    t.add_new_treasure(held);
    EXPECT_EQ(held->adds, 1);
    t.add_new_treasure(std::make_shared<ProbeTreasure>());
    EXPECT_EQ(held->now_exp, 1);
    EXPECT_EQ(held->level, 1);
    t.add_new_treasure(std::make_shared<ProbeTreasure>());
    upgrade_sounds = 0;
    t.add_new_treasure(std::make_shared<ProbeTreasure>());
    EXPECT_EQ(held->level, 2);
    EXPECT_EQ(held->now_exp, 0);
    EXPECT_EQ(held->max_exp, 3);
    EXPECT_EQ(held->up_levels, 1);
    EXPECT_EQ(upgrade_sounds, 1);
    EXPECT_EQ(held->adds, 1);
    EXPECT_TRUE(tips.empty());
    EXPECT_EQ(t.type_4_treasure_arr.size(), 1u);

    // Going from level 2 to 9 costs 63, leaving 37, which is cut to the last bar's 17. Seven
    // level-ups here and one before make 8.
    held->add_exp(100);
    EXPECT_EQ(held->level, 9);
    EXPECT_EQ(held->now_exp, 17);
    EXPECT_EQ(held->max_exp, 17);
    EXPECT_EQ(held->up_levels, 8);
    // At the top level with a full bar, a copy becomes a universal module and leaves level and
    // experience alone.
    t.add_new_treasure(std::make_shared<ProbeTreasure>());
    EXPECT_EQ(run->universal_treasure_module_num, 1);
    EXPECT_EQ(held->level, 9);
    EXPECT_EQ(held->now_exp, 17);
}

TEST_F(TreasureDispatch, ExperienceFromLevelOneToTheTop) {
    ProbeTreasure t;
    t.add_exp(100);
    EXPECT_EQ(t.level, 9);
    EXPECT_EQ(t.up_levels, 8);
    EXPECT_EQ(t.now_exp, 17);  // 100 - 66, cut to one full bar
}

TEST_F(TreasureDispatch, TipsFollowTheOrderReceivedAndOnlyForTreasuresThatActed) {
    std::vector<std::string> log;
    auto a = std::make_shared<ProbeTreasure>(1, "甲", std::vector<int>{4, 7});
    auto b = std::make_shared<ProbeTreasure>(2, "乙");
    auto idle = std::make_shared<ProbeTreasure>(3, "丙");
    idle->acts = false;
    for (auto& t : {a, b, idle}) t->log = &log;
    TreasureTrigger trigger;
    for (auto& t : {a, b, idle}) trigger.add_new_treasure(t);
    // The idle probe is called and logged like the others but does not mark itself, so it gets no
    // tip.
    trigger.fight_start(1);
    EXPECT_EQ(log, (std::vector<std::string>{"甲 fight_start 1", "乙 fight_start 1", "丙 fight_start 1"}));
    EXPECT_EQ(tips, (std::vector<std::string>{"甲·战斗开始", "乙·战斗开始"}));
    tips.clear();
    trigger.fight_bount_end(1);
    EXPECT_EQ(tips, std::vector<std::string>{"甲·战斗回合结束"});
}

TEST_F(TreasureDispatch, DisabledTipsOrTheSettingOffStillRunTheHooks) {
    std::vector<std::string> log;
    auto a = std::make_shared<ProbeTreasure>();
    a->log = &log;
    TreasureTrigger enemy;
    enemy.show_trigger_tip_enabled = false;
    enemy.add_new_treasure(a);
    enemy.fight_start(2);
    EXPECT_TRUE(tips.empty());
    TreasureTrigger mine;
    auto b = std::make_shared<ProbeTreasure>();
    b->log = &log;
    mine.add_new_treasure(b);
    // A tip needs both the trigger's own flag and this setting; the two logged calls show that
    // neither holds back the hooks.
    tips_on = false;
    mine.fight_start(1);
    EXPECT_TRUE(tips.empty());
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TreasureDispatch, ListsRebuildFromTheHeldTreasuresAndIgnoreUnknownTypes) {
    TreasureTrigger t;
    // Type 9 has no list and is skipped without disturbing types 2 and 4 beside it.
    t.add_new_treasure(std::make_shared<ProbeTreasure>(1, "甲", std::vector<int>{2, 9, 4}));
    t.add_new_treasure(std::make_shared<ProbeTreasure>(2, "乙", std::vector<int>{4}));
    // Emptying one list by hand shows that the rebuild reads the held treasures, in the order
    // received, and does not double the entry still in the type 2 list.
    t.type_4_treasure_arr.clear();
    t.rebuild_trigger_lists();
    ASSERT_EQ(t.type_4_treasure_arr.size(), 2u);
    EXPECT_EQ(t.type_4_treasure_arr[0]->id, 1);
    EXPECT_EQ(t.type_2_treasure_arr.size(), 1u);
    EXPECT_EQ(t.type_2_treasure_arr[0], t.all_treasure_dic.at(1));
    EXPECT_EQ(t.sum_fight_double_chance("kill"), 0.0);
}
