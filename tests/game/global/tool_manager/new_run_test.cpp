/*
 * Checks how ToolManager starts a run from a role and a difficulty, turns a role into a hero, and
 * applies difficulty bonuses, deployment counts and card experience. The calls take the run from
 * Game::instance()->game_main_data, so the tests steer them by changing, replacing or dropping
 * that object and then read the result back from it. Loading a role also writes to the run's
 * buildings, unlocked spells, barracks and treasures, which is why the tests seed those places
 * first to tell appending from overwriting. Battle counts travel through a FightScene: deployments
 * are recorded in the one held by the run, and experience is granted from one passed as an
 * argument.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/Treasure/treasure.h"
#include "data/Treasure/treasure_trigger.h"
#include "data/battle/card_test_fixture.h"
#include "data/battle/force.h"
#include "data/battle/spell.h"
#include "data/building/building_collection.h"
#include "data/enemy_hero/EnemyHero.h"
#include "data/fight_scene/fight_scene.h"
#include "data/game_main_data/role.h"
#include "data/game_main_data/role_talent_data.h"
#include "data/map/cell.h"
#include "data/run_fixture.h"
#include "engine/core/log.h"
#include "global/ItemManager/ItemManager.h"
#include "global/tool_manager/tool_manager.h"

namespace {

// The inherited run pointer does not follow when Game is given another run. Tests that call
// load_new_game therefore read the result through current(), while tests that reset Game can still
// inspect the old data through run.
class NewRunTest : public RunFixture {
  protected:
    // Fetches the shared instance on each call, so the fixture keeps no copy of its own.
    std::shared_ptr<ToolManager> tools() { return ToolManager::instance(); }
    // Returns Game's pointer as it is at the moment of the call, which is null after a test has
    // reset it.
    std::shared_ptr<GameMainData> current() { return Game::instance()->game_main_data; }

    // force and nums pair up by index and may differ in length, which one test uses to leave an id
    // without a count. A treasure of 0 gives the hero none. The description is filled in so that a
    // test can prove it is not carried over to the hero.
    static std::shared_ptr<Role> role(const std::string& id, std::vector<std::string> force = {},
                                      std::vector<int> nums = {}, int treasure = 0) {
        auto r = std::make_shared<Role>();
        r->id = id;
        r->name = "测试" + id;
        r->desc = "不抄";
        r->hp = 300;
        r->mp = 80;
        r->hp_growth = 30;
        r->mp_growth = 15;
        r->init_force = std::move(force);
        r->init_force_num = std::move(nums);
        r->init_treasure = treasure;
        return r;
    }
    // Adds the flag itself, so an unlocked card counts one and a locked card nothing. Comparing
    // the result while the map is drawn with the result at the end shows when the talents took
    // effect.
    static int unlocked_units(const GameMainData& r) {
        int n = 0;
        for (auto& [id, card] : r.bing_all_dic) n += card->un_lock;
        return n;
    }
    // Returns the list by value, so it is a snapshot: a hero who joins later shows up only in a
    // new call.
    std::vector<std::shared_ptr<Hero>> barracks() {
        return current()->play_map_point.get(ToolManager::BARRACKS_COORD);
    }
};

}  // namespace

// The worked example: difficulty 2, a role carrying B1001 x10 and B1003 x5
// with treasure 200003. The map is drawn after the cards and the first hero
// are in the run and before its enemy lord and shop exist.
TEST_F(NewRunTest, NewRunAtDifficultyTwoBuildsItsStepsInOrder) {
    // Kept so that the hook below can tell whether the new run has already taken the old one's
    // place in Game.
    auto old_run = current();
    // Snapshot of the run at the moment the map asks for its first enemy. The starting values are
    // the opposite of what is expected, such as true for lord and shop, 99 talents and -1 wood, so
    // a field that was never filled in cannot pass by accident.
    struct AtMap {
        bool seen = false;
        bool current = false;
        int difficulty = 0;
        std::size_t units = 0, spells = 0, barracks = 0;
        std::string hero_id;
        bool lord = true, shop = true;
        std::size_t talents = 99;
        int wood = -1, unlocked = -1;
    } at_map;
    // The enemy factory serves as a probe into the middle of load_new_game, since drawing the map
    // calls it. The previous factory is kept and called at the end of the wrapper, so the map
    // still receives its enemies.
    auto fake = MapServices::get().create_enemy;
    MapServices::get().create_enemy = [&, fake](int intensity, int level) {
        auto r = current();
        // Only the first call with a run present records anything. Later enemies pass straight
        // through, otherwise they would overwrite the snapshot with a later stage of the build.
        if (!at_map.seen && r) {
            at_map.seen = true;
            // True only if the new run is installed in Game before its map is drawn.
            at_map.current = r != old_run;
            at_map.difficulty = r->difficulty_level;
            at_map.units = r->bing_all_dic.size();
            at_map.spells = r->spell1_all_dic.size();
            at_map.barracks = r->play_map_point.get(ToolManager::BARRACKS_COORD).size();
            at_map.hero_id = r->hero_id;
            at_map.lord = r->enemy_hero != nullptr;
            at_map.shop = r->system_shop != nullptr;
            at_map.talents = r->active_talent_ids.size();
            at_map.wood = r->get_wood();
            at_map.unlocked = unlocked_units(*r);
        }
        return fake(intensity, level);
    };

    // Talents: start resources and one unit unlocked (and carried twice).
    auto talents = ItemManager::instance()->get_shared_talent_data();
    // The two lists pair up by slot. The middle slot holds id 0 and is locked, and it leaves no
    // entry: the run later records just 300001 and 300004, in slot order.
    talents->unlocked_slots = 3;
    talents->talent_ids = {300001, 0, 300004};
    talents->locked = {false, true, false};

    tools()->load_new_game(role("900001", {"B1001", "B1003"}, {10, 5}, 200003), 2);

    auto r = current();
    ASSERT_NE(r, old_run);
    ASSERT_TRUE(at_map.seen);
    EXPECT_TRUE(at_map.current);
    EXPECT_EQ(at_map.difficulty, 2);
    EXPECT_EQ(at_map.units, 66u);
    EXPECT_EQ(at_map.spells, 24u);
    EXPECT_EQ(at_map.barracks, 1u);
    EXPECT_EQ(at_map.hero_id, "900001");
    EXPECT_FALSE(at_map.lord);
    EXPECT_FALSE(at_map.shop);
    // No talent has been recorded or applied at this point: the list is empty, wood is 0 and no
    // unit is open. The same fields read 300001 and 300004, 50 and 1 once the call has returned,
    // so talents come after the map.
    EXPECT_EQ(at_map.talents, 0u);
    EXPECT_EQ(at_map.wood, 0);
    EXPECT_EQ(at_map.unlocked, 0);

    EXPECT_EQ(r->difficulty_level, 2);
    EXPECT_EQ(r->get_bount(), 1);
    EXPECT_EQ(r->get_ep(), 150);
    EXPECT_EQ(r->get_max_ep(), 150);
    EXPECT_EQ(r->map_level, 1);
    EXPECT_EQ(r->map_resource_point.size(), 144u);
    EXPECT_EQ(r->play_fight_scene, nullptr);

    // The first hero stands in the barracks and nowhere else.
    ASSERT_EQ(r->play_map_point.size(), 1u);
    auto heroes = barracks();
    ASSERT_EQ(heroes.size(), 1u);
    auto hero = heroes[0];
    EXPECT_EQ(r->hero_id, hero->id);
    EXPECT_TRUE(hero->my_spell.empty());

    // The talents were recorded, then applied with the first hero.
    EXPECT_EQ(r->active_talent_ids, (std::vector<int>{300001, 300004}));
    EXPECT_EQ(r->get_wood(), 50);
    EXPECT_EQ(r->get_stone(), 50);
    EXPECT_EQ(r->get_food(), 50);
    ASSERT_EQ(unlocked_units(*r), 1);
    // The test looks up which unit was opened instead of naming one, so it holds whichever unit
    // the talent picks.
    std::string opened;
    for (auto& [id, card] : r->bing_all_dic)
        if (card->un_lock) opened = id;
    // The two extra units are added to whatever the role already carries. If the opened unit is
    // B1001 the hero must hold 12 of it, if it is B1003 then 7, and for a unit outside the role a
    // new entry of 2 appears.
    fb::OrderedMap<std::string, int> carried{{"B1001", 10}, {"B1003", 5}};
    carried[opened] += 2;
    EXPECT_EQ(hero->my_force, carried);

    ASSERT_EQ(r->treasure_trigger->all_treasure_dic.size(), 1u);
    auto treasure = r->treasure_trigger->all_treasure_dic.get(200003);
    ASSERT_NE(treasure, nullptr);
    EXPECT_EQ(treasure->level, 1);
    // Compares pointers: the run must own its own treasure object, or levelling it up would change
    // the catalogue entry that later runs start from.
    EXPECT_NE(treasure, ItemManager::instance()->treasure_all_dic.get(200003));

    // The run's own cards: copies in catalogue order, level 1.
    auto items = ItemManager::instance();
    ASSERT_EQ(r->bing_all_dic.size(), 66u);
    ASSERT_EQ(r->spell1_all_dic.size(), 24u);
    // The key lists are compared as sequences, so a card in the wrong place fails just as a
    // missing one does.
    EXPECT_EQ(r->bing_all_dic.keys(), items->battle_entity_all_dic.keys());
    EXPECT_EQ(r->spell1_all_dic.keys(), items->spell1_all_dic.keys());
    for (auto& [id, card] : r->bing_all_dic) {
        EXPECT_EQ(card->level, 1) << id;
        // Again a pointer comparison. Experience and unlocking are written to the card itself, so
        // a card shared with the catalogue would carry them into other runs.
        EXPECT_NE(card, items->battle_entity_all_dic.get(id)) << id;
    }
    for (auto& [id, card] : r->spell1_all_dic) {
        EXPECT_EQ(card->level, 1) << id;
        EXPECT_NE(card, items->spell1_all_dic.get(id)) << id;
    }

    // Both were still null when the map was drawn, so they are made in the later part of the call.
    ASSERT_NE(r->enemy_hero, nullptr);
    EXPECT_EQ(r->enemy_hero->force_arr.size(), 7u);
    ASSERT_NE(r->system_shop, nullptr);
    EXPECT_FALSE(r->system_shop->now_shop_data_list.empty());
}

TEST_F(NewRunTest, DefaultDifficultyIsZeroAndNoRoleLeavesTheRunAlone) {
    tools()->load_new_game(role("900002"));
    EXPECT_EQ(current()->difficulty_level, 0);

    // The pointer is compared afterwards, so a null role must leave the very same run in place and
    // not swap in an empty one.
    auto before = current();
    int errors = 0;
    // Counts messages of level Error only. The listener refers to a local variable, so it has to
    // be removed before the test ends.
    int id = fb::log::add_listener(
        [&](fb::log::Level level, const std::string&) { errors += level == fb::log::Level::Error; });
    tools()->load_new_game(nullptr, 1);
    fb::log::remove_listener(id);
    EXPECT_EQ(current(), before);
    EXPECT_EQ(errors, 1);
}

// Role unlock lists: the barracks' lists are appended in order, the tower's
// lists too, and only the tower's lists up to its level (1) are unlocked.
TEST_F(NewRunTest, HeroFromRoleFillsTheBuildingsListsAndUnlocksTheTowerUpToItsLevel) {
    // Both buildings belong to the current run, and load_hero_from_role writes straight into their
    // lists.
    auto tower = run->building_collection->magicTwoerBuilding;
    auto barracks_building = run->building_collection->bingyingBuilding;
    // The expectations below depend on this level: lists for levels 0 and 1 are opened at once,
    // the one for level 3 is stored but stays closed.
    ASSERT_EQ(tower->level(), 1);
    // An entry that is there beforehand shows that the role's units are appended after it and do
    // not replace it.
    barracks_building->uncolockBingLevelList[1] = {"H1001"};
    // SP1002 is also in the role's level 0 list. It must stay a single entry with the value 1 and
    // keep its first place.
    run->unlock_spell1_dic.set("SP1002", 1);

    // Four ids meet three counts. B1001 comes twice with 4 and then 9 and ends at 9, B1002 gets 2,
    // and B1004 has no count and is left out.
    auto r = role("900003", {"B1001", "B1002", "B1001", "B1004"}, {4, 2, 9});
    r->bing_can_unlock_force.set(1, {"B1001", "B1003"});
    r->bing_can_unlock_force.set(3, {"B1004"});
    // The lists cover levels 0 to 10. Levels 11 and -1 fall outside and must be dropped without
    // growing the list, as must level 12 for the tower further down.
    r->bing_can_unlock_force.set(11, {"B1005"});
    r->bing_can_unlock_force.set(-1, {"B1006"});
    r->magic_can_unlock_spell.set(1, {"SP1001"});
    r->magic_can_unlock_spell.set(3, {"SP1005"});
    // Set after level 1 on purpose: the unlocked spells still come out with SP1004 before SP1001,
    // so they are opened by rising level and not in the order the role names them.
    r->magic_can_unlock_spell.set(0, {"SP1002", "SP1004"});
    r->magic_can_unlock_spell.set(12, {"SP1006"});

    auto hero = tools()->load_hero_from_role(r);
    ASSERT_NE(hero, nullptr);

    EXPECT_EQ(hero->id, "900003");
    EXPECT_EQ(hero->name, "测试900003");
    EXPECT_TRUE(hero->desc.empty());
    EXPECT_EQ(hero->get_hp(), 300);
    EXPECT_EQ(hero->max_hp, 300);
    EXPECT_EQ(hero->get_mp(), 80);
    EXPECT_EQ(hero->max_mp, 80);
    EXPECT_EQ(hero->hp_growth, 30);
    EXPECT_EQ(hero->mp_growth, 15);
    EXPECT_EQ(hero->level, 1);
    EXPECT_EQ(hero->now_exp, 0);
    EXPECT_EQ(hero->max_exp, 10);
    EXPECT_EQ(hero->force_max_num, 30);
    EXPECT_TRUE(hero->is_alive());
    // A repeated id keeps the later count; an id without a count is passed over.
    EXPECT_EQ(hero->my_force, (fb::OrderedMap<std::string, int>{{"B1001", 9}, {"B1002", 2}}));

    using Ids = std::vector<std::string>;
    // Still eleven entries, one for each level from 0 to 10, after the role offered levels outside
    // that range.
    EXPECT_EQ(barracks_building->uncolockBingLevelList.size(), 11u);
    EXPECT_EQ(barracks_building->uncolockBingLevelList[1], (Ids{"H1001", "B1001", "B1003"}));
    EXPECT_EQ(barracks_building->uncolockBingLevelList[3], (Ids{"B1004"}));
    EXPECT_EQ(tower->un_lock_id.size(), 11u);
    EXPECT_EQ(tower->un_lock_id[0], (Ids{"SP1002", "SP1004"}));
    EXPECT_EQ(tower->un_lock_id[1], (Ids{"SP1001"}));
    EXPECT_EQ(tower->un_lock_id[3], (Ids{"SP1005"}));
    for (auto& list : barracks_building->uncolockBingLevelList)
        for (auto& id : list) EXPECT_TRUE(id != "B1005" && id != "B1006") << id;
    // The unit cards themselves wait for the barracks page.
    EXPECT_EQ(run->unlock_spell1_dic.keys(), (Ids{"SP1002", "SP1004", "SP1001"}));
    EXPECT_EQ(run->unlock_spell1_dic.get("SP1002"), 1);
    // The role was built with treasure 0, so nothing may be added here.
    EXPECT_TRUE(run->treasure_trigger->all_treasure_dic.empty());
}

// A role's starting cards are open from the first level of the barracks and the
// tower; its can-unlock lists follow at their own levels.
TEST_F(NewRunTest, StartingCardsOpenAtTheFirstLevelAndTheRestAtTheirOwn) {
    using Ids = std::vector<std::string>;
    auto barracks_building = run->building_collection->bingyingBuilding;
    auto tower = run->building_collection->magicTwoerBuilding;
    barracks_building->uncolockBingLevelList[2] = {"B1002"};  // listed already: not again

    auto r = role("900004", {"B1001"}, {3});
    // B1001 is new and goes to level 0. B1002 already stands at level 2, so it stays there and is
    // not listed a second time at level 0.
    r->init_unlock_force = {"B1001", "B1002"};
    r->init_unlock_spell = {"SP1003"};
    r->bing_can_unlock_force.set(2, {"B1003"});
    r->magic_can_unlock_spell.set(3, {"SP1005"});
    ASSERT_TRUE(tools()->load_hero_from_role(r));
    EXPECT_EQ(barracks_building->uncolockBingLevelList[0], (Ids{"B1001"}));
    EXPECT_EQ(barracks_building->uncolockBingLevelList[2], (Ids{"B1002", "B1003"}));
    EXPECT_EQ(tower->un_lock_id[0], (Ids{"SP1003"}));
    EXPECT_EQ(tower->un_lock_id[3], (Ids{"SP1005"}));
    // SP1005 is missing here because it waits at level 3, while the starting spell at level 0 is
    // opened right away.
    EXPECT_EQ(run->unlock_spell1_dic.keys(), (Ids{"SP1003"}));

    // Every shipped role: its starting cards are exactly what the buildings open at once.
    auto items = ItemManager::instance();
    ASSERT_FALSE(items->role_all_dic.empty());
    for (const auto& [id, shipped] : items->role_all_dic) {
        SCOPED_TRACE(id);
        // Each role needs a blank run, since the lists are appended to and would otherwise still
        // hold the units of the role before. Game has to be given the new run as well, because
        // that is where the call looks for it.
        run = std::make_shared<GameMainData>();
        Game::instance()->game_main_data = run;
        ASSERT_TRUE(tools()->load_hero_from_role(shipped));
        const auto& units = run->building_collection->bingyingBuilding->uncolockBingLevelList;
        // A copy, so that joining the level 0 and level 1 lists does not alter the building. The
        // comparison depends on order: level 0 first, then level 1.
        Ids open_units = units[0];
        open_units.insert(open_units.end(), units[1].begin(), units[1].end());
        EXPECT_EQ(open_units, shipped->init_unlock_force);
        EXPECT_EQ(run->unlock_spell1_dic.keys(), shipped->init_unlock_spell);
        for (const auto& [level, ids] : shipped->bing_can_unlock_force)
            for (const auto& unit : ids) {
                // at() throws for a level outside the list, and a negative level turns into a huge
                // index after the cast. Bad role data thus fails the test and never reads past the
                // end.
                const auto& list = units.at(static_cast<std::size_t>(level));
                EXPECT_NE(std::find(list.begin(), list.end(), unit), list.end()) << unit;
            }
    }
}

// A summoned hero joins the barracks after those already there; its role's
// treasure, held already, gains experience instead of a second copy.
TEST_F(NewRunTest, SummonedHeroJoinsTheBarracksAndLevelsAHeldTreasure) {
    // Put in the barracks before any role is loaded, so its place at the front shows that
    // newcomers are added at the end.
    auto first = make_hero("100001");
    run->play_map_point.set(ToolManager::BARRACKS_COORD, {first});
    // Both roles name the same treasure: the first call adds it, the second finds it already held.
    tools()->load_hero_from_role(role("900004", {}, {}, 200003));
    auto second = tools()->load_hero_from_role(role("900005", {}, {}, 200003));

    auto heroes = barracks();
    ASSERT_EQ(heroes.size(), 3u);
    EXPECT_EQ(heroes[0], first);
    EXPECT_EQ(heroes[2], second);
    ASSERT_EQ(run->treasure_trigger->all_treasure_dic.size(), 1u);
    auto treasure = run->treasure_trigger->all_treasure_dic.get(200003);
    // Either result proves that the second copy became experience: one point still waiting at the
    // current level, or a level gained from it.
    EXPECT_TRUE(treasure->level > 1 || treasure->now_exp == 1) << treasure->level << " " << treasure->now_exp;

    // A role naming a treasure the catalogue lacks gives none and says so.
    std::vector<std::string> errors;
    int id = fb::log::add_listener([&](fb::log::Level level, const std::string& text) {
        if (level == fb::log::Level::Error) errors.push_back(text);
    });
    // The missing treasure costs the role nothing else: the hero is still returned, one error is
    // logged and the treasures already held stay as they were.
    EXPECT_NE(tools()->load_hero_from_role(role("900006", {}, {}, 299999)), nullptr);
    fb::log::remove_listener(id);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(run->treasure_trigger->all_treasure_dic.size(), 1u);

    // With no run there is no barracks to join, so the call must answer with null.
    Game::instance()->game_main_data.reset();
    EXPECT_EQ(tools()->load_hero_from_role(role("900007")), nullptr);
}

TEST_F(NewRunTest, DifficultyAnswersByLevel) {
    struct Case {
        int level;
        double multiplier;
        std::pair<int, int> bonus;
    };
    // Level -1 is the easiest and the only one with a deploy bonus. The multiplier grows by 0.5 a
    // level from 1.0, so level 2 gives 1.0 + 3 x 0.5 = 2.5.
    const Case cases[] = {
        {-1, 1.0, {10, 10}}, {0, 1.5, {0, 0}}, {1, 2.0, {0, 0}}, {2, 2.5, {0, 0}}, {3, 3.0, {0, 0}},
    };
    for (const auto& c : cases) {
        run->difficulty_level = c.level;
        EXPECT_EQ(tools()->get_difficulty_level(), c.level);
        // The multiplier is worked out from the level passed in, whereas the other two calls read
        // the level from the current run.
        EXPECT_DOUBLE_EQ(ToolManager::get_difficulty_talent_multiplier(c.level), c.multiplier) << c.level;
        EXPECT_EQ(tools()->get_difficulty_deploy_bonus(), c.bonus) << c.level;
    }
    // Without a run every answer is that of difficulty 0.
    run->difficulty_level = -1;
    // The run was set to -1 just before, so answers of 0 and {0, 0} can only come from the case
    // without a run, not from a level read earlier.
    Game::instance()->game_main_data.reset();
    EXPECT_EQ(tools()->get_difficulty_level(), 0);
    EXPECT_EQ(tools()->get_difficulty_deploy_bonus(), (std::pair<int, int>{0, 0}));
}

TEST_F(NewRunTest, DeployBonusAddsToAttackHpAndMaximumHpOnTheEasiestLevelOnly) {
    // Covers the one level with a bonus, the default, and the highest level in the table above.
    for (int level : {-1, 0, 3}) {
        run->difficulty_level = level;
        auto unit = std::make_shared<Force>();
        unit->set_ack(20);
        unit->max_hp = 30;
        unit->set_hp(30);
        tools()->apply_difficulty_deploy_bonus(unit);
        // At level -1 a unit with 20 attack and 30 of 30 life becomes 30 attack and 40 of 40 life.
        // The maximum has to rise with the life, or the unit would stand above its own maximum.
        const int add = level == -1 ? 10 : 0;
        EXPECT_EQ(unit->get_ack(), 20 + add) << level;
        EXPECT_EQ(unit->get_hp(), 30 + add) << level;
        EXPECT_EQ(unit->max_hp, 30 + add) << level;
    }
    // Nothing to compare here: the call only has to return without touching the null unit.
    tools()->apply_difficulty_deploy_bonus(nullptr);
}

TEST_F(NewRunTest, DeploymentsAreCountedOnlyInARunningBattle) {
    tools()->record_fight_deploy("H1001");  // no battle: nothing, no crash
    run->play_fight_scene = std::make_shared<FightScene>();
    // A reference into the scene, so each later call shows up in it without fetching the map
    // again.
    auto& counts = run->play_fight_scene->my_deploy_id_and_num;
    tools()->record_fight_deploy("H1001");
    tools()->record_fight_deploy("B1002");
    tools()->record_fight_deploy("H1001");
    tools()->record_fight_deploy("");
    EXPECT_EQ(counts, (fb::OrderedMap<std::string, int>{{"H1001", 2}, {"B1002", 1}}));

    // Dropping Game's pointer does not destroy the scene, which is still held here. The count can
    // therefore be read afterwards and must have stayed at 2.
    auto fight = run->play_fight_scene;
    Game::instance()->game_main_data.reset();
    tools()->record_fight_deploy("H1001");
    EXPECT_EQ(fight->my_deploy_id_and_num.get("H1001"), 2);
}

TEST_F(NewRunTest, BattleGivesCardsExperiencePerDeploymentAndCast) {
    // Cards made by hand and filed under their ids, since experience is granted by looking up the
    // battle's ids in these two dictionaries.
    auto unit = std::make_shared<Force>();
    unit->id = "H1001";
    auto other = std::make_shared<Force>();
    other->id = "H1002";
    auto spell = std::make_shared<Spell>();
    spell->id = "SP1003";
    run->bing_all_dic.set("H1001", unit);
    run->bing_all_dic.set("H1002", other);
    run->spell1_all_dic.set("SP1003", spell);

    auto fight = std::make_shared<FightScene>();
    // X1099 and SP1099 are not among the run's cards and must be passed over. H1002 is known but
    // has a count of 0, so it gains nothing.
    fight->my_deploy_id_and_num = {{"H1001", 3}, {"X1099", 4}, {"H1002", 0}};
    fight->my_use_spell_id_and_num = {{"SP1003", 2}, {"SP1099", 1}};
    tools()->grant_fight_entity_exp(fight);
    EXPECT_EQ(unit->now_exp, 3);
    EXPECT_EQ(other->now_exp, 0);
    EXPECT_EQ(spell->now_exp, 2);

    // Enough for a level: 12 of 10 leaves level 2 with the rest.
    fight->my_deploy_id_and_num = {{"H1001", 9}};
    fight->my_use_spell_id_and_num = {};
    tools()->grant_fight_entity_exp(fight);
    EXPECT_EQ(unit->level, 2);

    // Talents 300016 and 300017 give 2 a deployment and 2 a cast.
    run->active_talent_ids = {300016, 300017};
    fight->my_deploy_id_and_num = {{"H1002", 3}};
    fight->my_use_spell_id_and_num = {{"SP1003", 2}};
    tools()->grant_fight_entity_exp(fight);
    EXPECT_EQ(other->now_exp, 6);
    EXPECT_EQ(spell->now_exp, 6);

    // First no battle while a run exists, then a battle without a run, so each missing piece is
    // tried by itself.
    tools()->grant_fight_entity_exp(nullptr);
    Game::instance()->game_main_data.reset();
    tools()->grant_fight_entity_exp(fight);
    EXPECT_EQ(unit->level, 2);
}

// On the real board slots: the easiest level strengthens the player's units
// after their deploy effect (placed or summoned), never the enemy's; only a
// placement from the hand is counted.
class NewRunSlotTest : public CardTest {};

TEST_F(NewRunSlotTest, EasiestLevelStrengthensThePlayersUnitsAndCountsPlacements) {
    for (int level : {-1, 0}) {
        // Each pass needs its own battle, because the deployment count checked at the end would
        // otherwise reach 2 for T1001 in the second pass.
        fresh_battle();
        run->difficulty_level = level;
        const int add = level == -1 ? 10 : 0;
        // The first argument sets the strength: 2 gives 20 attack and 40 life, 1 gives 10 and 20.
        // The unit goes into the hand for slot 5 and reaches the board with place_all().
        lay(make_test_unit(2, "T1001"), 5);
        place_all();
        auto placed = fight->unit_at(1, 5);
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(placed->get_ack(), 20 + add) << level;
        EXPECT_EQ(placed->get_hp(), 40 + add) << level;
        EXPECT_EQ(placed->max_hp, 40 + add) << level;

        // Enters the player's side without passing through the hand: it receives the bonus but
        // must not be counted.
        auto summoned = enter(make_test_unit(1, "T1002"), 1, 2);
        ASSERT_NE(summoned, nullptr);
        EXPECT_EQ(summoned->get_ack(), 10 + add) << level;
        EXPECT_EQ(summoned->max_hp, 20 + add) << level;

        // Same strength and slot number as the placed unit but on side 2, so the missing bonus can
        // only be due to the side.
        auto enemy = enter(make_test_unit(2, "T1003"), 2, 5);
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(enemy->get_ack(), 20) << level;
        EXPECT_EQ(enemy->max_hp, 40) << level;

        // The whole map is compared, so an entry for the summoned T1002 or the enemy T1003 would
        // fail here.
        EXPECT_EQ(fight->my_deploy_id_and_num, (fb::OrderedMap<std::string, int>{{"T1001", 1}})) << level;
    }
}
