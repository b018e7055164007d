/*
 * Follows a hero through the end of a battle: defeat, retry and escape. create_fight sets up the
 * battle and a snapshot of the hero, lose_battle plays out a defeat, and retry_fight rebuilds the
 * state from that snapshot. The checks then read the hero's stacks, the map lists, the cell and
 * the page counters kept by the fixture. The snapshot has to be taken before the losses are
 * applied, which is why the tests that fight call create_fight first.
 */
#include <gtest/gtest.h>

#include "data/EnemySetting.h"
#include "data/battle/battle_test_fixture.h"
#include "data/fight_scene/fight_retry_snapshot.h"
#include "data/map/cell.h"

// Sets up one hero with 80 of 100 hp at {2, 3}, carrying two kinds of unit and one spell, plus a
// weak enemy. The numbers differ from one another where it matters, so a restored value can be
// told from a changed one.
class FightAftermath : public BattleTestFixture {
  protected:
    void SetUp() override {
        BattleTestFixture::SetUp();
        // Starts without a battle, so a scene found later was made by create_fight or retry_fight.
        run->play_fight_scene = nullptr;
        for (auto [id, costs] : {std::pair{"B1001", 2}, {"B1002", 3}}) {
            auto u = make_test_unit(1, id);
            u->costs = costs;
            run->bing_all_dic.set(id, u);
        }
        hero = std::make_shared<Hero>();
        hero->id = "100002";
        hero->max_hp = 100;
        hero->set_hp(80);
        hero->level = 2;
        hero->now_exp = 5;
        hero->max_exp = 20;
        hero->my_force.set("B1001", 3);
        hero->my_force.set("B1002", 1);
        hero->my_spell.set("SP1001", 2);
        cell = std::make_shared<Cell>();
        cell->coordinate = {2, 3};
        run->map_resource_point.set({2, 3}, cell);
        place_on_map({2, 3});
        run->win_badge_num = 4;
        enemy = std::make_shared<EnemySetting>();
        enemy->intensity = 0;
        enemy->level = 1;
    }
    // A hero on the map is recorded twice, in the list for its coordinate and in the cell's own
    // hero list, and both must agree. The barracks at {-1, -1} has no cell here, so just the list
    // is filled.
    void place_on_map(fb::Vector2i coord) {
        run->play_map_point[coord].push_back(hero);
        if (coord == cell->coordinate) cell->add_hero(hero);
    }
    // The battle page's handling of a confirmed defeat, as far as the rules go.
    void lose_battle() {
        // Needs a running battle, since the dead and the used spells are written into it before
        // apply_hero_fight_losses reads them.
        auto f = run->play_fight_scene;
        f->my_die_id_and_num.set("B1001", 2);
        f->my_use_spell_id_and_num.set("SP1001", 1);
        hero->set_hp(0);
        hero->status = 1;
        battle_tools().relocate_dead_hero_to_barracks(hero);
        battle_tools().apply_hero_fight_losses(f);
    }
    // Counts how often the hero is listed instead of whether it is, so a double entry shows up as
    // 2. A coordinate with no list counts as 0.
    int count_in(fb::Vector2i coord) {
        const auto* l = run->play_map_point.get_ptr(coord);
        return l ? static_cast<int>(std::count(l->begin(), l->end(), hero)) : 0;
    }

    std::shared_ptr<Hero> hero;
    std::shared_ptr<Cell> cell;
    std::shared_ptr<EnemySetting> enemy;
};

TEST_F(FightAftermath, ADefeatMovesTheHeroToTheBarracksOnceWithItsLosses) {
    ASSERT_TRUE(battle_tools().create_fight(hero, enemy));
    lose_battle();
    // lose_battle has already moved the hero; this second move must not list it in the barracks
    // twice.
    battle_tools().relocate_dead_hero_to_barracks(hero);
    EXPECT_EQ(count_in({-1, -1}), 1);
    EXPECT_FALSE(run->play_map_point.contains({2, 3}));
    EXPECT_TRUE(cell->hero_arr.empty());
    // Three carried less two dead leaves 1, and two spells less one used leaves 1. B1002 had no
    // dead and keeps its 1.
    EXPECT_EQ(hero->my_force.get("B1001"), 1);
    EXPECT_EQ(hero->my_spell.get("SP1001"), 1);
    EXPECT_EQ(hero->my_force.get("B1002"), 1);
}

TEST_F(FightAftermath, RetryAfterALossRestoresTheHeroAndRebuildsTheSameBattle) {
    // With 6 battles played the new one is number 7. A retry has to keep both the number and the
    // count at 7 instead of moving on to 8.
    run->play_fight_count = 6;
    ASSERT_TRUE(battle_tools().create_fight(hero, enemy));
    // Holding the first battle keeps its address in use, so the later comparison proves that the
    // retry built a new object.
    const auto first = run->play_fight_scene;
    ASSERT_EQ(first->fight_no, 7);
    lose_battle();
    // A value that neither the set-up nor the battle produces, so finding 4 afterwards shows that
    // the badge count was put back.
    run->win_badge_num = 99;
    battle_tools().retry_fight();
    auto f = run->play_fight_scene;
    ASSERT_TRUE(f);
    EXPECT_NE(f, first);
    EXPECT_EQ(f->fight_no, 7);
    EXPECT_EQ(run->play_fight_count, 7);
    EXPECT_TRUE(hero->is_alive());
    EXPECT_EQ(hero->get_hp(), 80);
    EXPECT_EQ(hero->level, 2);
    EXPECT_EQ(hero->now_exp, 5);
    EXPECT_EQ(hero->max_exp, 20);
    EXPECT_EQ(hero->my_force.get("B1001"), 3);
    EXPECT_EQ(hero->my_spell.get("SP1001"), 2);
    EXPECT_EQ(run->win_badge_num, 4);
    EXPECT_EQ(count_in({2, 3}), 1);
    EXPECT_EQ(count_in({-1, -1}), 0);
    // The barracks entry itself has to go once the hero leaves, not just be left as an empty list.
    EXPECT_FALSE(run->play_map_point.contains({-1, -1}));
    EXPECT_EQ(cell->hero_arr, std::vector<std::shared_ptr<Hero>>{hero});
    EXPECT_EQ(f->get_my_hp(), 80);
    // One page from create_fight and one from the retry.
    EXPECT_EQ(fight_pages_opened, 2);
    // the snapshot's stacks are copies: the restored hero's losses do not reach them
    hero->my_force.set("B1001", 1);
    EXPECT_EQ(run->fight_retry_snapshot->hero_my_force.get("B1001"), 3);
}

TEST_F(FightAftermath, LordWarRetryPutsABarracksHeroBackAndReopensThePage) {
    // Both records of the hero's place are emptied before it moves to the barracks, or it would be
    // listed in two places.
    run->play_map_point.clear();
    cell->hero_arr.clear();
    place_on_map({-1, -1});
    // Against an enemy hero the retry does not start a new battle: it drops the scene and opens
    // the lord war page, so the fight page count stays at the 1 from create_fight.
    enemy->is_enemy_hero = true;
    enemy->hp = 2000;
    ASSERT_TRUE(battle_tools().create_fight(hero, enemy));
    EXPECT_EQ(run->fight_retry_snapshot->hero_coordinate, (fb::Vector2i{-1, -1}));
    lose_battle();
    battle_tools().retry_fight();
    EXPECT_FALSE(run->play_fight_scene);
    EXPECT_EQ(lord_war_pages_opened, 1);
    EXPECT_EQ(explore_bgm_plays, 1);
    EXPECT_EQ(count_in({-1, -1}), 1);
    EXPECT_TRUE(hero->is_alive());
    EXPECT_EQ(fight_pages_opened, 1);
}

TEST_F(FightAftermath, RetryNeedsASnapshotWithHeroAndLineUp) {
    // No create_fight has run in this test, so there is nothing to go back to. The second try has
    // a snapshot with a hero but no line-up, and must leave everything as it was too.
    battle_tools().retry_fight();
    EXPECT_FALSE(run->play_fight_scene);
    run->fight_retry_snapshot = std::make_shared<FightRetrySnapshot>();
    run->fight_retry_snapshot->hero_ref = hero;
    battle_tools().retry_fight();
    EXPECT_FALSE(run->play_fight_scene);
    EXPECT_EQ(fight_pages_opened, 0);
}

TEST_F(FightAftermath, AnEscapeLosesTheDeadAndEveryNonTokenUnitOnTheBoard) {
    ASSERT_TRUE(battle_tools().create_fight(hero, enemy));
    fight = run->play_fight_scene;
    // Places a stack of one straight into the player's board map, with the token flag chosen by
    // the caller.
    auto add = [&](int slot_index, const char* id, bool token) {
        auto u = make_test_unit(1, id);
        u->derivatives_flag = token;
        fight->my_fight_cell.set(slot_index, std::make_shared<ForceFight>(u, 1));
    };
    add(1, "B1001", false);
    add(2, "B1001", false);
    add(3, "B1002", true);  // a token is no loss
    add(4, "", false);
    fight->my_die_id_and_num.set("B1001", 1);
    fight->my_use_spell_id_and_num.set("SP1001", 1);
    // One B1001 already dead plus two still on the board makes 3. The token and the unit with an
    // empty id add no entry, which leaves a single key.
    auto losses = battle_tools().collect_fight_escape_force_losses(fight);
    EXPECT_EQ(losses.get("B1001"), 3);
    EXPECT_FALSE(losses.contains("B1002"));
    EXPECT_EQ(losses.size(), 1u);
    battle_tools().apply_hero_fight_escape_losses(fight);
    // All 3 carried B1001 are lost, and a stack that reaches zero is removed from the hero rather
    // than kept as 0.
    EXPECT_FALSE(hero->my_force.contains("B1001"));
    EXPECT_EQ(hero->my_force.get("B1002"), 1);
    EXPECT_EQ(hero->my_spell.get("SP1001"), 1);
    EXPECT_EQ(fight->my_die_id_and_num.get("B1001"), 1);  // the battle's own count is not changed
}
