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
    EXPECT_EQ(mage.get_hero(), on_map);
}

TEST_F(RoleInRun, WithoutARunNoRoleHasAHero) {
    Role knight;
    knight.id = "100001";
    run->play_map_point[GameMainData::BARRACKS_COORD].push_back(hero("100001"));
    Game::instance()->game_main_data = nullptr;
    EXPECT_FALSE(knight.get_is_unlock());
}

TEST_F(RoleInRun, CarryLimitAddsTheRunBonus) {
    auto h = hero("100001");
    EXPECT_EQ(h->get_force_max_num(), 30);
    run->buff->hero_carry_force_max_num = 20;
    h->add_exp(11);
    EXPECT_EQ(h->get_force_max_num(), 55);
}

}  // namespace
