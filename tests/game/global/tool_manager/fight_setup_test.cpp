/*
 * Checks how a fight is set up and settled: drawing an enemy line-up for the run's difficulty,
 * building both hands and the enemy hero's hp, starting the battle on the run, and working out
 * badges and losses afterwards. Each test starts from a small catalogue and a hero placed on the
 * run. The tests then call the battle tools directly and compare the scene or number returned with
 * hand-worked values. build_fight_scene is used where only the scene matters, while create_fight
 * also changes the run (current scene, fight count, retry snapshot) and opens the fight page.
 */
#include <gtest/gtest.h>

#include "data/EnemySetting.h"
#include "data/Treasure/treasure13.h"
#include "data/Treasure/treasure18.h"
#include "data/battle/battle_test_fixture.h"
#include "data/battle/spell.h"
#include "data/fight_scene/fight_retry_snapshot.h"
#include "global/ItemManager/ItemManager.h"

// The item manager is reached through instance() and is not rebuilt here, so whatever a test puts
// into its dictionaries must be taken out again in TearDown.
class FightSetup : public BattleTestFixture {
  protected:
    void SetUp() override {
        BattleTestFixture::SetUp();
        // create_fight refuses while a battle is under way, so the run has to start without one.
        run->play_fight_scene = nullptr;
        items = ItemManager::instance();
        ASSERT_TRUE(items);
        // Tests overwrite line-ups by intensity; this copy is what TearDown writes back.
        saved_lineups = items->enemy_intensity_setting_dic;
        // Only the first entry spells out std::pair. That fixes the element type, and the bare
        // braces after it convert to it.
        for (auto [id, costs] : {std::pair{"X1001", 1}, {"X1002", 3}, {"X1003", 2}}) {
            auto u = make_test_unit(1, id);
            u->costs = costs;
            items->battle_entity_all_dic.set(id, u);
        }
        auto spell = std::make_shared<Spell>();
        spell->id = "XS1001";
        spell->name = "测试法术";
        spell->costs = 1;
        items->spell1_all_dic.set(spell->id, spell);
        hero = std::make_shared<Hero>();
        hero->id = "100001";
        hero->max_hp = 100;
        hero->set_hp(50);
        run->play_map_point[fb::Vector2i{3, 4}].push_back(hero);
    }
    // Undoes the catalogue changes first and leaves the base fixture for last, the reverse of
    // SetUp.
    void TearDown() override {
        items->enemy_intensity_setting_dic = saved_lineups;
        for (const char* id : {"X1001", "X1002", "X1003"}) items->battle_entity_all_dic.erase(id);
        items->spell1_all_dic.erase("XS1001");
        BattleTestFixture::TearDown();
    }
    // Ids and counts are parallel arrays: two of X1002 and three of X1001. The ids stand against
    // cost order (3 before 1), so a hand left in list order would fail the sorting check.
    std::shared_ptr<EnemySetting> lineup(int intensity, int level) {
        auto e = std::make_shared<EnemySetting>();
        e->intensity = intensity;
        e->level = level;
        e->force_id_arr = {"X1002", "X1001"};
        e->force_num_arr = {2, 3};
        e->spell_id_arr = {"XS1001"};
        e->spell_num_arr = {1};
        e->treasure_arr = {200018};
        return e;
    }
    // Reads the id through force without a null check, so it suits only hands in which every entry
    // holds a card.
    std::vector<std::string> hand_ids(const std::vector<std::shared_ptr<ForceFight>>& hand) {
        std::vector<std::string> out;
        for (auto& ff : hand) out.push_back(ff->force->id);
        return out;
    }

    std::shared_ptr<ItemManager> items;
    fb::OrderedMap<int, std::vector<std::shared_ptr<EnemySetting>>> saved_lineups;
    std::shared_ptr<Hero> hero;
};

TEST_F(FightSetup, LineUpsFollowTheDifficultyTable) {
    struct Case {
        int difficulty;
        bool spells, treasures;
        int treasure_level, level;
    };
    // Spells come in at difficulty 1 and treasures at 2. Difficulty 3 raises the line-up's level
    // from the requested 4 to 5, yet the treasure level stays at 4, so it follows the requested
    // level and not the raised one.
    const Case cases[] = {
        {-1, false, false, 0, 4}, {0, false, false, 0, 4}, {1, true, false, 0, 4},
        {2, true, true, 4, 4},    {3, true, true, 4, 5},
    };
    auto proto = lineup(1, 0);
    // With a single line-up under intensity 1, any draw must give this one.
    items->enemy_intensity_setting_dic.set(1, {proto});
    for (const auto& c : cases) {
        run->difficulty_level = c.difficulty;
        auto e = battle_tools().create_enemy(1, 4);
        ASSERT_TRUE(e);
        EXPECT_NE(e, proto);
        EXPECT_EQ(!e->spell_id_arr.empty(), c.spells) << c.difficulty;
        EXPECT_EQ(!e->treasure_arr.empty(), c.treasures) << c.difficulty;
        EXPECT_EQ(e->treasure_level, c.treasure_level) << c.difficulty;
        EXPECT_EQ(e->level, c.level) << c.difficulty;
    }
    EXPECT_EQ(proto->level, 0);  // the catalogue's line-up is never changed
    EXPECT_FALSE(battle_tools().create_enemy(7, 1));
    run->difficulty_level = 2;
    // A requested level of 0 still gives treasures of level 1, so the treasure level has a floor.
    auto low = battle_tools().create_enemy(1, 0);
    EXPECT_EQ(low->treasure_level, 1);
}

TEST_F(FightSetup, EnemyHeroHpByIntensityAndStoredLevel) {
    struct Case {
        int intensity, level, want;
    };
    // Intensity and level both count: intensity 1 at level 3 gives 700, more than intensity 2 at
    // level 1 with 600. Intensity 5 gives just 100, even at level 3.
    const Case cases[] = {{-1, 2, 200}, {0, 0, 175}, {1, 3, 700}, {2, 1, 600}, {3, 2, 1200}, {5, 3, 100}};
    for (const auto& c : cases) {
        auto f = battle_tools().build_fight_scene(hero, lineup(c.intensity, c.level), 1);
        EXPECT_EQ(f->get_you_hp(), c.want) << c.intensity;
        EXPECT_EQ(f->get_you_max_hp(), c.want);
    }
    auto lord = lineup(3, 5);
    lord->is_enemy_hero = true;
    // A lord brings its own hp, which wins over the value worked out from intensity and level.
    lord->hp = 2000;
    auto f = battle_tools().build_fight_scene(hero, lord, 1);
    EXPECT_EQ(f->get_you_hp(), 2000);
    EXPECT_TRUE(f->is_enemy_hero);
}

TEST_F(FightSetup, HandsAreBuiltSortedAndLevelled) {
    for (auto [id, costs] : {std::pair{"B1005", 2}, {"B1003", 2}, {"H1001", 4}}) {
        auto u = make_test_unit(2, id);
        u->costs = costs;
        run->bing_all_dic.set(id, u);
    }
    auto spell = std::make_shared<Spell>();
    spell->id = "SP1001";
    spell->costs = 1;
    run->spell1_all_dic.set("SP1001", spell);
    hero->my_spell.set("SP1001", 1);
    hero->my_force.set("H1001", 1);
    hero->my_force.set("B1005", 2);
    hero->my_force.set("B1003", 0);  // not carried into battle
    hero->my_force.set("B1003", 3);
    hero->my_force.set("Z9999", 3);  // no such card in the run
    auto e = lineup(0, 0);
    e->force_id_arr.push_back("X1003");  // its count is missing: not fielded
    run->difficulty_level = 2;
    auto f = battle_tools().build_fight_scene(hero, e, 1);
    // Units come by cost, then id: B1003 and B1005 at 2, H1001 at 4. SP1001 costs only 1 but still
    // goes last because it is a spell.
    EXPECT_EQ(hand_ids(f->my_force), (std::vector<std::string>{"B1003", "B1005", "H1001", "SP1001"}));
    EXPECT_EQ(f->my_force[0]->get_num(), 3);
    EXPECT_EQ(f->my_force[0]->unit()->get_hp(), 40);  // the run card's own level 2
    // The hand holds its own card object, not the one stored in the run.
    EXPECT_NE(f->my_force[0]->force, run->bing_all_dic.at("B1003"));
    EXPECT_EQ(hand_ids(f->you_force), (std::vector<std::string>{"X1001", "X1002", "XS1001"}));
    EXPECT_EQ(f->you_force[0]->force->level, 1);  // level 0 is built at 1
    EXPECT_EQ(f->you_force[0]->unit()->get_ack(), 10);
}

TEST_F(FightSetup, HandOrderPutsUnitsBeforeSpellsThenCostThenId) {
    auto mk = [](const char* id, int costs, bool spell) {
        std::shared_ptr<BattleEntity> c = spell ? std::shared_ptr<BattleEntity>(std::make_shared<Spell>())
                                                : std::shared_ptr<BattleEntity>(make_test_unit(1, id));
        c->id = id;
        c->costs = costs;
        return std::make_shared<ForceFight>(c, 1);
    };
    // Covers each tie-break: E1001 leads with cost 1, the three units of cost 2 follow by id, the
    // spell comes after them despite its cost of 1, and the entry without a card ends up last.
    std::vector<std::shared_ptr<ForceFight>> hand{
        std::make_shared<ForceFight>(), mk("SP1002", 1, true), mk("H1001", 2, false),
        mk("B1010", 2, false),          mk("B1002", 2, false), mk("E1001", 1, false),
    };
    ToolManagerBattle::sort_fight_hand(hand);
    EXPECT_EQ(hand[0]->force->id, "E1001");
    EXPECT_EQ(hand[1]->force->id, "B1002");
    EXPECT_EQ(hand[2]->force->id, "B1010");
    EXPECT_EQ(hand[3]->force->id, "H1001");
    EXPECT_EQ(hand[4]->force->id, "SP1002");
    EXPECT_FALSE(hand[5]->force);
}

TEST_F(FightSetup, BattleTakesHeroHpEnergyTreasuresAndChances) {
    run->difficulty_level = 2;
    run->buff->fight_start_energy_bonus = 3;
    auto chance = std::make_shared<Treasure13>();
    run->treasure_trigger->add_new_treasure(chance);
    auto e = lineup(1, 3);
    e->treasure_level = 3;
    e->treasure_arr = {200018, 200013, 200018, 123};
    // Drops tips raised while preparing the run, so the later check sees only those from
    // create_fight.
    tips.clear();
    ASSERT_TRUE(battle_tools().create_fight(hero, e));
    auto f = run->play_fight_scene;
    ASSERT_TRUE(f);
    EXPECT_EQ(f->get_my_hp(), 50);
    EXPECT_EQ(f->my_hp_at_start, 50);
    EXPECT_EQ(f->get_my_max_hp(), 100);
    EXPECT_EQ(f->hero, hero);
    // The bonus of 3 reaches the player alone: 5 energy against the enemy's 2.
    EXPECT_EQ(f->get_my_energy(), 5);
    EXPECT_EQ(f->max_my_energy, 5);
    EXPECT_EQ(f->you_energy, 2);
    const auto& enemy_treasures = f->you_treasure_trigger->all_treasure_dic;
    // Four ids leave two treasures: the second 200018 merges into the first, and 123 matches no
    // treasure and is skipped.
    EXPECT_EQ(enemy_treasures.keys(), (std::vector<int>{200018, 200013}));
    EXPECT_EQ(enemy_treasures.at(200018)->level, 3);
    EXPECT_EQ(enemy_treasures.at(200018)->now_exp, 1);  // the repeated id levelled the first copy
    EXPECT_FALSE(f->you_treasure_trigger->show_trigger_tip_enabled);
    EXPECT_NEAR(f->my_kill_double_chance, 0.1, 1e-9);
    EXPECT_NEAR(f->you_kill_double_chance, 0.3, 1e-9);
    EXPECT_TRUE(tips.empty());
    EXPECT_EQ(f->fight_no, 1);
    EXPECT_EQ(run->play_fight_count, 1);
    EXPECT_EQ(fight_pages_opened, 1);
    ASSERT_TRUE(run->fight_retry_snapshot);
    EXPECT_EQ(run->fight_retry_snapshot->fight_no, 1);
    EXPECT_EQ(e->treasure_arr.size(), 4u);  // the line-up given is not changed
}

TEST_F(FightSetup, RefusalsLeaveTheBattleUnderWayAlone) {
    auto e = lineup(0, 1);
    ASSERT_TRUE(battle_tools().create_fight(hero, e));
    auto first = run->play_fight_scene;
    auto snap = run->fight_retry_snapshot;
    auto other = std::make_shared<Hero>();
    other->max_hp = 10;
    other->set_hp(10);
    // This hero is fit to fight, so the running battle is the sole ground for refusal.
    EXPECT_FALSE(battle_tools().create_fight(other, e));
    EXPECT_EQ(toasts, std::vector<std::string>{"已在战斗中"});
    other->status = 1;
    EXPECT_FALSE(battle_tools().create_fight(other, e));
    EXPECT_FALSE(battle_tools().create_fight(nullptr, e));
    // The fallen-hero text appears although a battle is still running, so the hero is checked
    // before the battle.
    EXPECT_EQ(toasts.back(), "英雄已阵亡，无法出战");
    EXPECT_EQ(run->play_fight_scene, first);
    EXPECT_EQ(run->fight_retry_snapshot, snap);
    EXPECT_EQ(run->play_fight_count, 1);
    EXPECT_EQ(fight_pages_opened, 1);
}

TEST_F(FightSetup, ARetryReusesItsNumber) {
    run->play_fight_count = 7;
    // The third argument is the fight number to reuse. Passing it leaves the count at 7 instead of
    // moving it to 8.
    ASSERT_TRUE(battle_tools().create_fight(hero, lineup(0, 1), 7));
    EXPECT_EQ(run->play_fight_scene->fight_no, 7);
    EXPECT_EQ(run->play_fight_count, 7);
}

TEST_F(FightSetup, VictoryBadges) {
    struct Case {
        int intensity, level, hp;
        bool lord;
        int treasure_level, percent, talent;
        double want;
    };
    // The base is enemy hp / 300 plus level: 700 / 300 + 3 = 5.33. The lord case adds 10 for two
    // treasures at level 5, and the sum is doubled. In the last case the percentage applies before
    // the flat talent bonus: 5.33 * 1.5 + 2 = 10, where the other order would give 11.
    const Case cases[] = {
        {1, 3, 0, false, 0, 0, 0, 700.0 / 300 + 3},
        {3, 5, 2000, true, 5, 0, 0, (2000.0 / 300 + 5 + 10) * 2},
        {1, 3, 0, false, 0, 50, 2, (700.0 / 300 + 3) * 1.5 + 2},
    };
    for (const auto& c : cases) {
        run->difficulty_level = c.treasure_level > 0 ? 2 : 0;
        run->buff->win_badge_bonus_percent = c.percent;
        battle_services().talent_extra_win_badge = [&c] { return c.talent; };
        auto e = lineup(c.intensity, c.level);
        e->is_enemy_hero = c.lord;
        e->hp = c.hp;
        e->treasure_level = c.treasure_level;
        e->treasure_arr = c.treasure_level > 0 ? std::vector<int>{200018, 200013} : std::vector<int>{};
        auto f = battle_tools().build_fight_scene(hero, e, 1);
        EXPECT_NEAR(battle_tools().calc_win_badge_num(f), c.want, 1e-9);
    }
    EXPECT_EQ(static_cast<int>(700.0 / 300 + 3), 5);
}

TEST_F(FightSetup, HpLostCountsANegativeEndAsZero) {
    FightScene f(1);
    f.my_hp_at_start = 50;
    // Starting from 50, an end of -18 costs 50 and not 68, and an end of 70 costs 0 and not -20,
    // so the loss stays between 0 and the starting hp.
    for (auto [end, want] : {std::pair{-18, 50}, {0, 50}, {20, 30}, {70, 0}}) {
        f.set_my_hp(end);
        EXPECT_EQ(battle_tools().calc_fight_hp_lost(std::make_shared<FightScene>(f)), want);
    }
}

TEST_F(FightSetup, LossTextsNameTheRunsCardsInOrder) {
    auto u = make_test_unit(1, "B1001");
    u->name = "狼";
    run->bing_all_dic.set("B1001", u);
    fb::OrderedMap<std::string, int> losses;
    EXPECT_EQ(battle_tools().format_fight_force_losses(losses), "无");
    losses.set("Q1009", 1);
    losses.set("B1001", 2);
    // Lines follow insertion order, not id order. Q1009 is not among the run's cards, so its id
    // stands in for a name.
    EXPECT_EQ(battle_tools().format_fight_force_losses(losses), "Q1009 x1\n狼 x2");
    EXPECT_EQ(battle_tools().format_fight_spell_losses({}), "无");
}
