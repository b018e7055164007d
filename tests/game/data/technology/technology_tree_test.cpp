/*
 * Exercises the technology tree: its table and texts, the checks and payment of research(), and
 * the effects that follow. Research records an id in unlocked_tech_dic, hands out any one-time
 * gain and updates the run's buff, which is derived from the recorded ids;
 * apply_turn_resource_bonuses pays the production gains once per turn. After a load,
 * sync_after_load derives the buff again without repeating one-time gains. The tree finds the run
 * through Game, and without a current run its methods leave everything as it was.
 */
#include "data/technology/technology_tree.h"

#include <gtest/gtest.h>

#include "data/battle/force.h"
#include "data/building/building_collection.h"
#include "data/run_fixture.h"

namespace {

class TechTree : public RunFixture {
  protected:
    void SetUp() override {
        RunFixture::SetUp();
        // The tests below reach into the tower and the barracks building, so a run without
        // buildings gets a collection here.
        if (!run->building_collection) run->building_collection = std::make_shared<BuildingCollection>();
        tree = std::make_shared<TechnologyTree>();
        run->technology_tree = tree;
    }
    void rich() { give(100000, 100000, 100000, 100000, 100000, 100000); }
    std::array<int, 6> stocks() const {
        // The order matches the parameters of give(): wood, stone, iron ore, ingots, gold, food.
        return {run->get_wood(),       run->get_stone(), run->get_iron_ore(),
                run->get_iron_ingot(), run->get_jin(),   run->get_food()};
    }
    std::shared_ptr<TechnologyTree> tree;
};

TEST_F(TechTree, TheTableAndItsLines) {
    // 16 entries: 7 for resources, 8 for combat and the hidden TECH_B003, which get_techs_by_line
    // leaves out.
    EXPECT_EQ(tree->all_tech_dic.size(), 16u);
    auto resource = tree->get_techs_by_line(TreeLine::RESOURCE);
    auto combat = tree->get_techs_by_line(TreeLine::COMBAT);
    ASSERT_EQ(resource.size(), 7u);
    ASSERT_EQ(combat.size(), 8u);
    EXPECT_EQ(resource.front()->id, "TECH_R001");
    EXPECT_EQ(combat[2]->id, "TECH_B004");  // TECH_B003 is hidden
    EXPECT_TRUE(tree->all_tech_dic.at("TECH_B003")->hidden);

    auto& r001 = *tree->all_tech_dic.at("TECH_R001");
    EXPECT_EQ(r001.get_cost_text(), "石头:20  木头:20");
    EXPECT_EQ(r001.get_effect_text(), "木头+3、石头+3、食物+3");
    EXPECT_EQ(r001.get_tree_line_name(), "资源");
    EXPECT_EQ(r001.image_path, "resource/Research/ziyuan/基础采集术.png");
    EXPECT_EQ(tree->all_tech_dic.at("TECH_B005")->image_path, "resource/Research/zhandou/加固盔甲.png");
    EXPECT_EQ(tree->all_tech_dic.at("TECH_B005")->get_tree_line_name(), "战斗");
    EXPECT_EQ(tree->all_tech_dic.at("TECH_R005")->get_cost_text(), "木头:300  石头:300  铁矿:50");
}

TEST_F(TechTree, PrerequisiteLines) {
    // Technology names come first, then the map level that is needed; 无 stands in when there is
    // neither.
    const std::pair<const char*, const char*> cases[] = {{"TECH_R001", "无"},
                                                         {"TECH_R004", "高效伐木、采石工艺"},
                                                         {"TECH_B007", "进入第2层"},
                                                         {"TECH_B008", "精英练兵、进入第3层"},
                                                         {"TECH_B009", "百炼成钢、进入第4层"}};
    for (auto [id, text] : cases) EXPECT_EQ(tree->all_tech_dic.at(id)->get_prerequisite_names(*tree), text);
    // A hidden prerequisite is never named.
    Technology t;
    // One hidden id and one that is not in the table: both are skipped, so the line reads as if
    // there were no prerequisite.
    t.prerequisite_ids = {"TECH_B003", "TECH_NONE"};
    EXPECT_EQ(t.get_prerequisite_names(*tree), "无");
}

TEST_F(TechTree, BasicGatheringWithTheExactPrice) {
    give(20, 20);
    std::vector<std::string> announced;
    tree->tech_unlocked.connect([&](std::string id) { announced.push_back(id); });
    ASSERT_TRUE(tree->research("TECH_R001"));
    // The price of 20 wood and 20 stone takes both to 0. The first 3 wood, 3 stone and 3 food
    // arrive with the research itself, the second 3 of each with the turn below.
    EXPECT_EQ(stocks(), (std::array<int, 6>{3, 3, 0, 0, 0, 3}));
    EXPECT_EQ(announced, std::vector<std::string>{"TECH_R001"});
    EXPECT_EQ(toasts, std::vector<std::string>{"科技解锁成功：基础采集术"});
    EXPECT_EQ(upgrade_sounds, 1);
    tree->apply_turn_resource_bonuses();
    EXPECT_EQ(stocks(), (std::array<int, 6>{6, 6, 0, 0, 0, 6}));
}

TEST_F(TechTree, RefusalsInTheirOrder) {
    struct Case {
        const char* name;
        std::vector<std::string> researched;
        int map_level;
        bool rich;
        const char* tech;
        const char* toast;
    };
    // Some rows have more than one reason to refuse and so fix the order: being already researched
    // is reported before a map level that is too low, and the map level before a missing
    // prerequisite. Hidden, unknown and unaffordable technologies share one message.
    const Case cases[] = {
        {"already researched", {"TECH_R001"}, 1, true, "TECH_R001", "科技已解锁"},
        {"map level below", {}, 1, true, "TECH_B007", "需先进入探索第2层"},
        {"map level before prerequisite", {}, 2, true, "TECH_B008", "需先进入探索第3层"},
        {"prerequisite missing", {}, 3, true, "TECH_B008", "前置科技或材料不足"},
        {"hidden", {"TECH_B001"}, 4, true, "TECH_B003", "前置科技或材料不足"},
        {"not in the table", {}, 4, true, "TECH_X999", "前置科技或材料不足"},
        {"too poor", {}, 1, false, "TECH_R001", "前置科技或材料不足"},
        {"researched beats map level", {"TECH_B007"}, 1, true, "TECH_B007", "科技已解锁"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        tree->unlocked_tech_dic.clear();
        for (auto& id : c.researched) tree->unlocked_tech_dic.set(id, 1);
        run->map_level = c.map_level;
        if (c.rich) {
            rich();
        } else {
            give(19, 20);
        }
        auto before = stocks();
        auto researched = tree->unlocked_tech_dic;
        toasts.clear();
        EXPECT_FALSE(tree->can_research(c.tech));
        // Two refused calls but one expected message, so the pair must not report twice.
        EXPECT_FALSE(tree->research(c.tech));
        EXPECT_EQ(toasts, std::vector<std::string>{c.toast});
        EXPECT_EQ(stocks(), before);
        EXPECT_EQ(tree->unlocked_tech_dic, researched);
    }
    // TECH_B003 would raise this bonus to 1, so 0 shows that the refused hidden row had no effect.
    EXPECT_EQ(run->buff->fight_start_energy_bonus, 0);
}

TEST_F(TechTree, ALevelCapTechnologyOnceTheMapLevelAllows) {
    rich();
    run->map_level = 2;
    ASSERT_TRUE(tree->research("TECH_B007"));
    EXPECT_EQ(run->buff->force_level_cap, 6);
    run->map_level = 3;
    ASSERT_TRUE(tree->research("TECH_B008"));
    EXPECT_EQ(run->buff->force_level_cap, 9);
}

TEST_F(TechTree, UnitsWithFullExperienceArePromotedToTheNewCap) {
    struct Case {
        int level, now_exp, max_exp;
        int want_level, want_now, want_max;
    };
    // A promotion subtracts max_exp from now_exp, and the next level asks for more: 90, 170, 270
    // and 450 at levels 3 to 6. So 350 - 90 = 260, then 260 - 170 = 90, and 90 is below 270, which
    // ends at level 5. With 5000 the cap of 6 ends it at 4470, although that exceeds 450.
    const Case cases[] = {
        {3, 90, 90, 4, 0, 170},       // at the old cap, full
        {3, 89, 90, 3, 89, 90},       // one short
        {3, 350, 90, 5, 90, 270},     // enough for two levels
        {3, 5000, 90, 6, 4470, 450},  // stops at the new cap
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        auto f = std::make_shared<Force>();
        f->level = cases[i].level;
        f->now_exp = cases[i].now_exp;
        f->max_exp = cases[i].max_exp;
        run->bing_all_dic.set("B10" + std::to_string(10 + i), f);
    }
    rich();
    run->map_level = 2;
    ASSERT_TRUE(tree->research("TECH_B007"));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        auto& f = *run->bing_all_dic.at("B10" + std::to_string(10 + i));
        EXPECT_EQ(f.level, cases[i].want_level) << i;
        EXPECT_EQ(f.now_exp, cases[i].want_now) << i;
        EXPECT_EQ(f.max_exp, cases[i].want_max) << i;
    }
    // The research sound and the promotion sound.
    EXPECT_EQ(upgrade_sounds, 2);
}

TEST_F(TechTree, NoPromotionNoSecondSound) {
    auto f = std::make_shared<Force>();
    f->level = 3;
    // One point short of a promotion, so the raised cap changes no unit and just the research
    // sound plays.
    f->now_exp = 89;
    f->max_exp = 90;
    run->bing_all_dic.set("B1010", f);
    rich();
    run->map_level = 2;
    ASSERT_TRUE(tree->research("TECH_B007"));
    EXPECT_EQ(upgrade_sounds, 1);
}

TEST_F(TechTree, BasicTacticsRaisesTheHpOfTheLivingHeroesOnce) {
    auto on_map = make_hero("a"), at_home = make_hero("b"), dead = make_hero("c", false);
    // The living heroes stand at two different places, so the research must go through the whole
    // table, not just the barracks.
    run->play_map_point.set({3, 4}, {on_map});
    run->play_map_point.set(GameMainData::BARRACKS_COORD, {at_home, dead});
    rich();
    ASSERT_TRUE(tree->research("TECH_B001"));
    for (auto& h : {on_map, at_home}) {
        EXPECT_EQ(h->max_hp, 150);
        EXPECT_EQ(h->get_hp(), 150);
    }
    EXPECT_EQ(dead->max_hp, 100);
    // A hero who joins later, or a derivation after a load, gets nothing.
    auto later = make_hero("d");
    run->play_map_point.at(GameMainData::BARRACKS_COORD).push_back(later);
    // Both calls work from the recorded TECH_B001; a repeat of its one-time gain would lift on_map
    // above 150.
    tree->sync_after_load();
    tree->reapply_unlocked_tech_effects();
    EXPECT_EQ(later->max_hp, 100);
    EXPECT_EQ(on_map->max_hp, 150);
}

TEST_F(TechTree, MagicEssenceFillsTheTowerAtOnceAndEveryTurn) {
    // Recorded directly, which skips their costs and their first payments.
    for (auto id : {"TECH_R001", "TECH_R002", "TECH_R003", "TECH_R004", "TECH_R005"})
        tree->unlocked_tech_dic.set(id, 1);
    rich();
    auto tower = run->building_collection->magicTwoerBuilding;
    ASSERT_TRUE(tree->research("TECH_R007"));
    EXPECT_EQ(tower->store_magic, 10);
    tree->reapply_unlocked_tech_effects();
    // Clears the stocks, so what is there afterwards is one turn's production.
    give(0, 0);
    tree->apply_turn_resource_bonuses();
    EXPECT_EQ(tower->store_magic, 20);
    // R001 to R005: wood 3 + 10, stone 3 + 10, food 3, ore 5, ingots 2 + 3, gold 3.
    EXPECT_EQ(stocks(), (std::array<int, 6>{13, 13, 5, 5, 3, 3}));
}

TEST_F(TechTree, ACombatTechnologyGrantsNothingAtOnce) {
    rich();
    run->map_level = 1;
    tree->unlocked_tech_dic.set("TECH_B001", 1);
    ASSERT_TRUE(tree->research("TECH_B002"));
    // TECH_B002 costs 500 wood and 500 stone; the four untouched stocks show that no gain came
    // with it.
    EXPECT_EQ(stocks(), (std::array<int, 6>{99500, 99500, 100000, 100000, 100000, 100000}));
    // 10 while the barracks building is at its starting level; the same technology gives 40 at
    // level 4 in the tests below.
    EXPECT_EQ(run->buff->hero_carry_force_max_num, 10);
}

TEST_F(TechTree, TheBuffIsDerivedNotAccumulated) {
    for (auto id : {"TECH_R001", "TECH_R002", "TECH_B001", "TECH_B002", "TECH_B004", "TECH_B005", "TECH_B006",
                    "TECH_B007", "TECH_B003"})
        tree->unlocked_tech_dic.set(id, 1);
    run->building_collection->bingyingBuilding->set_level(4);
    // Wrong values planted on purpose. Derivation has to overwrite them, so 777 becomes 3 + 10 =
    // 13 and the cap of 10 falls back to 6.
    run->buff->wood_production_bonus = 777;
    run->buff->force_level_cap = 10;
    // A second pass would double the bonuses if they were added to the old values.
    for (int pass = 0; pass < 2; ++pass) {
        tree->reapply_unlocked_tech_effects();
        auto& b = *run->buff;
        EXPECT_EQ(b.wood_production_bonus, 13);
        EXPECT_EQ(b.stone_production_bonus, 3);
        EXPECT_EQ(b.food_production_bonus, 3);
        EXPECT_EQ(b.hero_carry_force_max_num, 40);
        EXPECT_EQ(b.force_attack_bonus, 5);
        EXPECT_EQ(b.force_hp_bonus, 5);
        EXPECT_EQ(b.win_badge_bonus_percent, 20);
        EXPECT_EQ(b.force_level_cap, 6);
        // A hidden technology in a save still counts once researched.
        EXPECT_EQ(b.fight_start_energy_bonus, 1);
    }
}

TEST_F(TechTree, ASaveKeepsOnlyTheResearchedIdsAndDerivesTheSameBuffTwice) {
    tree->unlocked_tech_dic.set("TECH_B001", 1);
    tree->unlocked_tech_dic.set("TECH_B002", 1);
    // An id with no entry in the table; it must be gone once the loaded tree is synced.
    tree->unlocked_tech_dic.set("TECH_OLD", 1);
    // The table is altered in memory to prove that it is not saved: after the load the effect is
    // 10 again and TECH_R006 is back among the 16 entries.
    tree->all_tech_dic.at("TECH_B002")->effect = {{"携带上限", 500}};
    tree->all_tech_dic.erase("TECH_R006");
    run->building_collection->bingyingBuilding->set_level(4);

    std::string err;
    auto loaded = fb::Archive::load<TechnologyTree>(fb::Archive::save(tree), &err);
    ASSERT_TRUE(loaded) << err;
    // The loaded tree takes its place in the run before sync_after_load writes the run's buff.
    run->technology_tree = loaded;
    loaded->sync_after_load();
    EXPECT_EQ(loaded->unlocked_tech_dic.keys(), (std::vector<std::string>{"TECH_B001", "TECH_B002"}));
    EXPECT_EQ(loaded->all_tech_dic.size(), 16u);
    EXPECT_EQ(loaded->all_tech_dic.at("TECH_B002")->effect.get("携带上限"), 10);
    EXPECT_EQ(run->buff->hero_carry_force_max_num, 40);
    loaded->sync_after_load();
    EXPECT_EQ(run->buff->hero_carry_force_max_num, 40);
}

TEST_F(TechTree, WithoutARunNothingHappens) {
    Game::instance()->game_main_data.reset();
    EXPECT_FALSE(tree->can_research("TECH_R001"));
    EXPECT_FALSE(tree->research("TECH_R001"));
    tree->reapply_unlocked_tech_effects();
    tree->apply_turn_resource_bonuses();
    tree->sync_after_load();
    // Without a run even a refusal stays silent, unlike the refusals that have one.
    EXPECT_TRUE(toasts.empty());
    EXPECT_TRUE(tree->unlocked_tech_dic.empty());
}

}  // namespace
