/*
 * Checks how a Role finds its hero in the current run, and what the run adds to a hero: a carry
 * bonus and the role's treasure at level-up. Roles and heroes hold no link to the run but reach it
 * through the Game singleton, so the fixture installs a fresh run there before each test. Hero and
 * role are matched by equal ids.
 */
#include "data/game_main_data/role.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/game_main_data/game_main_data.h"
#include "game_fixture.h"
#include "global/game/game.h"

namespace {

class RoleInRun : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        run = std::make_shared<GameMainData>();
        // Set after the base set-up, and shared with the fixture, so tests can change the same run
        // that the game code reads.
        Game::instance()->game_main_data = run;
    }
    std::shared_ptr<Hero> hero(const std::string& id, int level = 1) {
        auto h = std::make_shared<Hero>();
        h->id = id;
        h->level = level;
        return h;
    }
    std::shared_ptr<GameMainData> run;
};

TEST_F(RoleInRun, UnlockedWhenAHeroOfTheRoleIsAnywhereAliveOrDead) {
    Role knight, mage;
    knight.id = "100001";
    mage.id = "100002";
    auto dead = hero("100001", 4);
    dead->status = 1;
    run->play_map_point[GameMainData::BARRACKS_COORD].push_back(dead);
    EXPECT_TRUE(knight.get_is_unlock());
    EXPECT_EQ(knight.get_hero(), dead);
    EXPECT_FALSE(mage.get_is_unlock());
    EXPECT_FALSE(mage.get_hero());

    // The first in key order, then list order.
    auto on_map = hero("100002", 2), later = hero("100002", 9);
    run->play_map_point[fb::Vector2i(3, 4)].push_back(on_map);
    run->play_map_point[fb::Vector2i(3, 4)].push_back(later);
    // Level plays no part: the level 2 hero wins over the level 9 one because it was put in the
    // list first.
    EXPECT_EQ(mage.get_hero(), on_map);
}

TEST_F(RoleInRun, WithoutARunNoRoleHasAHero) {
    Role knight;
    knight.id = "100001";
    run->play_map_point[GameMainData::BARRACKS_COORD].push_back(hero("100001"));
    // The fixture still holds the run with its knight; only the singleton's pointer is cleared,
    // and the lookup must cope with null.
    Game::instance()->game_main_data = nullptr;
    EXPECT_FALSE(knight.get_is_unlock());
}

TEST_F(RoleInRun, CarryLimitAddsTheRunBonus) {
    auto h = hero("100001");
    EXPECT_EQ(h->get_force_max_num(), 30);
    run->buff->hero_carry_force_max_num = 20;
    h->add_exp(11);
    // Level 2 raises the hero's own limit from 30 to 35, and the run's 20 is added when the limit
    // is read: 55.
    EXPECT_EQ(h->get_force_max_num(), 55);
}

}  // namespace

#include "data/Treasure/treasure.h"
#include "data/Treasure/treasure_trigger.h"
#include "global/ItemManager/ItemManager.h"

namespace {

TEST_F(RoleInRun, EveryLevelGainedGrantsTheRoleTreasureOnce) {
    auto items = ItemManager::instance();
    auto role = std::make_shared<Role>();
    role->id = "777001";
    role->init_treasure = 9901;
    // The grant follows a chain: hero id to role, the role's init_treasure to the treasure
    // catalogue. Both entries must be in place before add_exp.
    items->role_all_dic.set(role->id, role);
    auto relic = std::make_shared<Treasure>();
    relic->id = 9901;
    relic->max_exp = 100;
    items->treasure_all_dic.set(relic->id, relic);

    auto h = hero("777001");
    h->add_exp(100);  // three levels at once: gained, then +1, +1
    ASSERT_EQ(h->level, 3);
    // get_ptr gives a pointer to the stored shared_ptr, so both the entry and what it holds are
    // tested.
    auto* held = run->treasure_trigger->all_treasure_dic.get_ptr(9901);
    ASSERT_TRUE(held && *held);
    EXPECT_NE(*held, relic);  // a copy, never the catalogue's own
    // Going from level 1 to 3 is two gains: the first adds the copy, the second raises its now_exp
    // to 1.
    EXPECT_EQ((*held)->now_exp, 1);
    EXPECT_EQ(relic->now_exp, 0);

    // An id without a role must not stop the level-up; the treasure count stays at the one granted
    // above.
    auto stranger = hero("no-such-role");
    stranger->add_exp(11);  // levels without a treasure
    EXPECT_EQ(stranger->level, 2);
    EXPECT_EQ(run->treasure_trigger->all_treasure_dic.size(), 1u);
}

}  // namespace
