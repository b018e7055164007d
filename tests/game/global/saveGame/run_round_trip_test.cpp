#include <gtest/gtest.h>

#include <memory>

#include "data/fight_scene/fight_retry_snapshot.h"
#include "engine/core/files.h"
#include "game_fixture.h"
#include "global/game/game.h"
#include "global/saveGame/mid_run_state.h"
#include "global/saveGame/save_game_manager.h"

namespace {

class RunRoundTrip : public GameFixture {
  protected:
    void SetUp() override {
        fb::files::remove_file(fb::files::user_path(SaveGameManager::SAVE_GAME_FILE));
        GameFixture::SetUp();
    }
    // Drops every singleton and node and starts the process state again.
    void restart() {
        tree.reset();
        tree = std::make_unique<fb::SceneTree>();
        singletons::create_all(*tree);
    }
};

TEST_F(RunRoundTrip, AMidBattleRunComesBackWithItsRecordsSharedAgain) {
    auto m = make_mid_run_state();
    Game::instance()->game_main_data = m.run;
    SaveGameManager::instance()->save_game();

    restart();
    auto game = Game::instance();
    ASSERT_FALSE(game->game_main_data);
    ASSERT_TRUE(SaveGameManager::instance()->load_game());
    auto run = game->game_main_data;
    ASSERT_TRUE(run);

    EXPECT_EQ(run->get_bount(), 23);
    EXPECT_EQ(run->get_food(), 1200);
    EXPECT_EQ(run->map_resource_point.size(), 144u);
    EXPECT_EQ(run->bing_all_dic.size(), m.run->bing_all_dic.size());
    EXPECT_EQ(run->treasure_trigger->all_treasure_dic.size(), 8u);
    // Every card comes back as its own class, with its saved level.
    for (auto& [id, card] : m.run->bing_all_dic) {
        ASSERT_TRUE(run->bing_all_dic.contains(id)) << id;
        EXPECT_EQ(run->bing_all_dic.at(id)->class_name(), card->class_name()) << id;
        EXPECT_EQ(run->bing_all_dic.at(id)->level, card->level) << id;
    }
    for (auto& [id, card] : m.run->spell1_all_dic)
        EXPECT_EQ(run->spell1_all_dic.at(id)->class_name(), card->class_name()) << id;

    // One hero: in play_map_point, in its cell, in the battle.
    auto& here = run->play_map_point.at(m.fighter_coord);
    ASSERT_EQ(here.size(), 1u);
    auto hero = here[0];
    auto cell = run->map_resource_point.at(m.fighter_coord);
    ASSERT_EQ(cell->hero_arr.size(), 1u);
    EXPECT_EQ(cell->hero_arr[0], hero);
    ASSERT_TRUE(run->play_fight_scene);
    EXPECT_EQ(run->play_fight_scene->hero, hero);
    ASSERT_TRUE(run->fight_retry_snapshot);
    EXPECT_EQ(run->fight_retry_snapshot->hero_ref, hero);
    EXPECT_EQ(run->fight_retry_snapshot->hero_coordinate, m.fighter_coord);
    EXPECT_EQ(hero->get_hp(), m.fighter->get_hp());

    // The fought entity is the very entity of its cell, and of its own class.
    ASSERT_TRUE(run->play_fight_address);
    EXPECT_EQ(run->play_fight_address, run->map_resource_point.at(m.foe_coord)->data);
    EXPECT_EQ(run->play_fight_address->class_name(), "BaseBeastMap");
    EXPECT_EQ(run->map_resource_point.at(fb::Vector2i(0, 11))->data->class_name(), "TerritoryMap");

    // The battle as it stood.
    auto& fight = *run->play_fight_scene;
    EXPECT_EQ(fight.bount, 3);
    EXPECT_EQ(fight.get_you_hp(), 260);
    EXPECT_EQ(fight.my_force.size(), m.run->play_fight_scene->my_force.size());
    ASSERT_TRUE(fight.my_fight_cell.contains(3));
    EXPECT_TRUE(fight.my_fight_cell.at(3)->force);
    EXPECT_EQ(run->play_fight_reward.at(1).size(), 2u);

    // The dead hero in the barracks stays dead; nobody else was drawn onto a cell.
    auto& barracks = run->play_map_point.at(GameMainData::BARRACKS_COORD);
    ASSERT_EQ(barracks.size(), 2u);
    EXPECT_FALSE(barracks[1]->is_alive());
}

}  // namespace
