/*
 * Drives the title screen from the splash to the start of a run: store login and age check, the
 * portraits, and what the start button does with each kind of save. save_run writes a save and
 * drops the run from memory, open_title shows the screen, and press_start_and_get_dialog brings up
 * the question whose answer decides the next screen. The store is a fake whose signals the tests
 * emit themselves. Target screens are checked with screen_asked, which also accepts a logged
 * attempt, so most tests hold whether or not that layout exists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/Treasure/treasure_trigger.h"
#include "data/fight_scene/fight_scene.h"
#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/hero.h"
#include "data/game_main_data/role.h"
#include "data/game_main_data/save_data.h"
#include "data/game_main_data/saved_game.h"
#include "engine/core/archive.h"
#include "engine/core/files.h"
#include "engine/input/test_input.h"
#include "engine/render/texture.h"
#include "front_fixture.h"
#include "global/message/and_not_box.h"
#include "global/saveGame/save_game_manager.h"
#include "global/start_page.h"
#include "global/tool_manager/tool_manager.h"
#include "home/home.h"
#include "page/fight/fight_page.h"
#include "page/hero/difficulty_select_page.h"
#include "page/hero/role_select_page.h"
#include "page/start_story/start_story.h"

namespace ti = fb::test_input;

namespace {

class TitleTest : public FrontFixture {
  protected:
    void TearDown() override {
        // The page is released before the base class takes down the tree it belongs to.
        home.reset();
        FrontFixture::TearDown();
    }
    void open_title() {
        game->setScene(Game::TITLE_SCREEN);
        step(2);
        home = find<Home>();
        ASSERT_TRUE(home);
    }
    // A new run for the first role, saved, then dropped from memory.
    std::shared_ptr<GameMainData> save_run(bool hero_on_map, bool in_battle) {
        auto role = ItemManager::instance()->role_all_dic.begin()->second;
        ToolManager::instance()->load_new_game(role, 0);
        auto run = game->game_main_data;
        // A new run starts with its hero in the barracks; front needs that list to hold at least
        // one.
        auto hero = run->play_map_point.get(GameMainData::BARRACKS_COORD).front();
        if (hero_on_map) {
            // The hero moves instead of being copied: if the barracks entry stayed, the run would
            // have a hero in both places and the choice of screen would be unclear.
            run->play_map_point.erase(GameMainData::BARRACKS_COORD);
            run->play_map_point[{0, 11}].push_back(hero);
        }
        if (in_battle) {
            auto fight = std::make_shared<FightScene>(1);
            fight->hero = hero;
            fight->you_treasure_trigger = std::make_shared<TreasureTrigger>();
            // Any value a new battle would not start with will do; the continue test reads this 3
            // back to tell a restored battle from a restarted one.
            fight->bount = 3;
            run->play_fight_scene = fight;
        }
        // The save has to come before the run is dropped, since saving without a run writes none.
        SaveGameManager::instance()->save_game();
        game->game_main_data = nullptr;
        // The run is returned so that a test can change it and save it again.
        return run;
    }
    // Gives null when no question comes up, so it suits only tests that have a saved run.
    std::shared_ptr<AndNotBox> press_start_and_get_dialog() {
        home->press_start();
        step();
        return find<AndNotBox>();
    }

    std::shared_ptr<Home> home;
};

TEST_F(TitleTest, TheGameStartsOnTheSplashWhichFadesAndGivesWayToTheTitle) {
    StartPage::open_first_screen(*tree);
    step();
    auto splash = find<StartPage>();
    ASSERT_TRUE(splash);
    ASSERT_TRUE(splash->content());
    EXPECT_FLOAT_EQ(splash->content()->modulate().a, 1.0f);
    // first delay 1.2 s, then the fade toward -1 over 1.8 s: clear after 0.9 s
    step(72 + 50);
    EXPECT_GT(splash->content()->modulate().a, 0.0f);
    step(8);
    EXPECT_LE(splash->content()->modulate().a, 0.0f);
    // About 2.2 s have passed, so the splash is invisible but the title is not due yet. The 20
    // frames below carry the time past 2.4 s.
    EXPECT_FALSE(find<Home>());
    // second delay 2.4 s: the title replaces the splash
    step(20);
    EXPECT_TRUE(find<Home>());
    EXPECT_FALSE(find<StartPage>());
    EXPECT_EQ(count<Home>(), 1);
}

TEST_F(TitleTest, OffTheStoreTheMenuShowsAtOnceAndNoLoginIsAsked) {
    // FrontFixture turns the store services off, so this is the plain desktop start.
    open_title();
    EXPECT_TRUE(home->menu()->is_visible());
    EXPECT_FALSE(home->login_box()->is_visible());
    EXPECT_EQ(store->compliance_calls, 0);
    EXPECT_EQ(store->login_calls, 0);
}

TEST_F(TitleTest, WithTheStoreTheLoginAndTheAgeCheckComeBeforeTheMenu) {
    store->has_services = true;
    open_title();
    EXPECT_TRUE(home->login_box()->is_visible());
    EXPECT_FALSE(home->menu()->is_visible());

    EXPECT_TRUE(ti::click(home->login_button()));
    EXPECT_EQ(store->login_calls, 1);
    // A failed login must not go on to the age check; the result below that succeeds does.
    store->login_result.emit(2002, "失败");
    EXPECT_EQ(store->compliance_calls, 0);
    store->login_result.emit(1001, "");
    EXPECT_EQ(store->compliance_calls, 1);
    // other codes leave the page as it is; 1001 logs out
    store->compliance_result.emit(404, "");
    EXPECT_FALSE(home->menu()->is_visible());
    // 1001 has a different effect on each signal: from the login it starts the age check, from the
    // age check it logs the player out. The flag is set by hand so that there is a login to end.
    store->logged_in = true;
    store->compliance_result.emit(1001, "");
    EXPECT_EQ(store->logout_calls, 1);
    EXPECT_FALSE(home->menu()->is_visible());
    store->compliance_result.emit(500, "");
    EXPECT_TRUE(home->menu()->is_visible());
    EXPECT_FALSE(home->login_box()->is_visible());
}

TEST_F(TitleTest, ALoggedInPlayerIsAgeCheckedAtOnceAndAFreedTitleHearsNoMore) {
    store->has_services = true;
    store->logged_in = true;
    open_title();
    EXPECT_EQ(store->compliance_calls, 1);
    EXPECT_EQ(store->login_calls, 0);
    home->queue_free();
    step();
    // The fixture's pointer keeps the freed page's object in memory, so silence here means that
    // the page stopped listening, not merely that it was destroyed.
    store->login_result.emit(1001, "");
    EXPECT_EQ(store->compliance_calls, 1);
}

TEST_F(TitleTest, PortraitsFollowTheRoleIdsAndShareOneHeight) {
    open_title();
    auto row = home->portrait_row();
    std::vector<std::string> expected;
    std::vector<std::shared_ptr<Role>> roles;
    for (auto& [id, r] : ItemManager::instance()->role_all_dic) roles.push_back(r);
    // The portraits must follow the ids, whatever order the dictionary gives, so the expected list
    // is sorted separately.
    std::sort(roles.begin(), roles.end(), [](auto& a, auto& b) { return a->id < b->id; });
    // A role without a picture file gets no portrait and must not leave a gap in the row.
    for (auto& r : roles)
        if (fb::textures::exists("resource/role/" + r->name + ".png")) expected.push_back(r->name);
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(row->child_count(), expected.size());
    const float target = 0.92f * home->portrait_panel()->size().y;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        auto p = std::dynamic_pointer_cast<fb::TextureRect>(row->child(i));
        ASSERT_TRUE(p);
        EXPECT_EQ(p->name(), expected[i]);
        EXPECT_FLOAT_EQ(p->corner_radius, 10.0f);
        EXPECT_NEAR(p->custom_minimum_size().y, target, 0.01f);
    }
}

TEST_F(TitleTest, PortraitsTooWideForThePanelShrinkByOneFactor) {
    open_title();
    auto row = home->portrait_row();
    ASSERT_GE(row->child_count(), 2u);
    auto panel = home->portrait_panel();
    // A small panel makes the portraits at full height too wide for it. The size is set by hand,
    // so size_portraits has to be called again.
    panel->set_size({600, 400});
    home->size_portraits();
    const float sep = static_cast<float>(row->get_theme_constant("separation"));
    float widths = 0;
    std::vector<float> ratios;
    for (auto& c : row->children()) {
        auto p = std::static_pointer_cast<fb::TextureRect>(c);
        auto img = p->texture->size();
        auto min = p->custom_minimum_size();
        widths += min.x;
        // The full height would be 0.92 x 400 = 368, so this is the factor by which the portrait
        // was shrunk.
        ratios.push_back(min.y / (0.92f * 400.0f));
        EXPECT_NEAR(min.x / min.y, img.x / img.y, 0.01f);
    }
    // Dividing by the first ratio restores the widths before shrinking; the gaps are added and the
    // 568 usable pixels are divided by the sum. For example, widths of 1100 with two gaps of 18
    // make 1136 and a factor of 0.5.
    const float expected_factor =
        (600.0f - 32.0f) / (widths / ratios[0] + sep * static_cast<float>(row->child_count() - 1));
    for (float r : ratios) EXPECT_NEAR(r, expected_factor, 1e-4f);
    // a panel with no height leaves every size alone
    panel->set_size({600, 0});
    auto before = std::static_pointer_cast<fb::Control>(row->child(0))->custom_minimum_size();
    home->size_portraits();
    EXPECT_EQ(std::static_pointer_cast<fb::Control>(row->child(0))->custom_minimum_size(), before);
}

TEST_F(TitleTest, StartWithoutARunSaveOpensRoleSelectionAtOnce) {
    struct Case {
        const char* what;
        bool empty_save;
    };
    for (const Case c : {Case{"no file", false}, Case{"a save without records", true}}) {
        // Both cases start without a file. The second then gets one from del_game_file, which
        // holds no records, and it must count as no save at all.
        remove_user_file("savegame");
        if (c.empty_save) SaveGameManager::instance()->del_game_file();
        open_title();
        EXPECT_TRUE(ti::click(home->start_button())) << c.what;
        step();
        EXPECT_FALSE(find<AndNotBox>()) << c.what;
        auto roles = find<RoleSelectPage>();
        ASSERT_TRUE(roles) << c.what;
        // the title stays beneath; the page's return closes only itself
        EXPECT_TRUE(home->is_alive());
        roles->press_return();
        step();
        EXPECT_FALSE(find<RoleSelectPage>());
        EXPECT_TRUE(home->is_alive());
    }
}

TEST_F(TitleTest, AnsweringNoToTheSavedRunOpensRoleSelectionAndKeepsTheSave) {
    save_run(false, false);
    open_title();
    auto box = press_start_and_get_dialog();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->message, Home::CONTINUE_TEXT);
    // a second press while the question is up asks nothing more
    home->press_start();
    step();
    EXPECT_EQ(count<AndNotBox>(), 1);
    box->choose(false);
    step();
    EXPECT_TRUE(find<RoleSelectPage>());
    // A no must leave the saved run unloaded, and the file stays so that it can still be continued
    // later.
    EXPECT_FALSE(game->game_main_data);
    EXPECT_TRUE(SaveGameManager::instance()->hava_save_game());
}

TEST_F(TitleTest, ContinuingARunWhoseHeroesWaitInTheBarracksGoesToTheHomeBase) {
    save_run(false, false);
    open_title();
    press_start_and_get_dialog()->choose(true);
    step();
    ASSERT_TRUE(game->game_main_data);
    // The hero waits in the barracks, so the home base is the screen to return to and the map must
    // not open as well.
    EXPECT_TRUE(screen_asked(Home::HOME_BASE_SCREEN));
    EXPECT_FALSE(screen_asked(Home::MAIN_SCREEN));
    EXPECT_FALSE(find<FightPage>());
}

TEST_F(TitleTest, ContinuingAHomeBaseLordWarReopensTheBattleAtItsRound) {
    save_run(false, true);
    open_title();
    press_start_and_get_dialog()->choose(true);
    step(2);
    EXPECT_TRUE(screen_asked(Home::HOME_BASE_SCREEN));
    auto page = find<FightPage>();
    ASSERT_TRUE(page);
    ASSERT_TRUE(game->game_main_data->play_fight_scene);
    // The saved 3 shows that the battle was taken from the file and not begun anew.
    EXPECT_EQ(game->game_main_data->play_fight_scene->bount, 3);
}

TEST_F(TitleTest, ContinuingARunWithAHeroOnTheMapGoesToTheMainScreen) {
    // A battle is saved here too, so this also shows that the hero's place on the map decides the
    // screen and not the battle.
    save_run(true, true);
    open_title();
    press_start_and_get_dialog()->choose(true);
    step(2);
    ASSERT_TRUE(game->game_main_data);
    EXPECT_TRUE(screen_asked(Home::MAIN_SCREEN));
    EXPECT_FALSE(screen_asked(Home::HOME_BASE_SCREEN));
    if (fb::layout::exists(Home::MAIN_SCREEN)) {
        // the main screen on top, the title gone, the battle above both
        EXPECT_FALSE(home->is_alive());
        EXPECT_TRUE(find<FightPage>());
    } else {
        // nothing to go to: the title stays usable
        EXPECT_TRUE(home->is_alive());
    }
}

TEST_F(TitleTest, ARunWhoseLastHeroFellIsClearedAndANewRunOffered) {
    // the game closed on the run-end page: the defeat is saved, its points paid
    auto run = save_run(false, false);
    ASSERT_TRUE(game->game_main_data == nullptr);
    // save_run has already dropped the run, so it is put back for a second save that holds the
    // fallen heroes.
    game->game_main_data = run;
    for (auto& [coord, heroes] : run->play_map_point)
        for (auto& h : heroes) h->status = 1;
    SaveGameManager::instance()->save_game();
    game->game_main_data = nullptr;
    // Noted before continuing, to show at the end that clearing the dead run pays no points a
    // second time.
    const int points = game->talent_points;
    open_title();
    press_start_and_get_dialog()->choose(true);
    step();
    EXPECT_EQ(toasts, std::vector<std::string>{Home::RUN_OVER_TEXT});
    EXPECT_FALSE(game->game_main_data);
    EXPECT_FALSE(SaveGameManager::instance()->hava_save_game());
    EXPECT_FALSE(screen_asked(Home::MAIN_SCREEN));
    EXPECT_FALSE(screen_asked(Home::HOME_BASE_SCREEN));
    EXPECT_TRUE(find<RoleSelectPage>());
    EXPECT_EQ(game->talent_points, points);
}

TEST_F(TitleTest, ASaveGoneBeforeTheAnswerIsReportedAndTheTitleStays) {
    save_run(false, false);
    open_title();
    auto box = press_start_and_get_dialog();
    ASSERT_TRUE(box);
    // The question was asked while the save existed, so the answer has to look at the file again
    // and not rely on the earlier check.
    remove_user_file("savegame");
    box->choose(true);
    step();
    EXPECT_EQ(toasts, std::vector<std::string>{"无可用存档"});
    EXPECT_FALSE(game->game_main_data);
    EXPECT_TRUE(home->is_alive());
    EXPECT_FALSE(find<RoleSelectPage>());
    // the menu works again: with no save, start goes straight to the roles
    EXPECT_TRUE(ti::click(home->start_button()));
    EXPECT_TRUE(find<RoleSelectPage>());
}

TEST_F(TitleTest, AContinueThatFindsNothingUsableLeavesTheTitleAsItIs) {
    // a save listing records but no run state
    save_run(false, false);
    std::string err;
    auto saved = SaveGameManager::read_saved_game(&err);
    ASSERT_TRUE(saved);
    // The records stay but no longer carry the name under which the run is looked up. The list is
    // not empty, so the question still appears and the failure comes only while loading.
    for (auto& r : saved->saved_data) r->name = "other";
    fb::files::write_file_atomic(fb::files::user_path("savegame"), fb::Archive::save(saved));
    open_title();
    press_start_and_get_dialog()->choose(true);
    step();
    EXPECT_FALSE(game->game_main_data);
    EXPECT_EQ(toasts, std::vector<std::string>{"存档数据损坏"});
    EXPECT_TRUE(home->is_alive());
    EXPECT_TRUE(home->menu()->is_visible());
    EXPECT_FALSE(screen_asked(Home::HOME_BASE_SCREEN));
}

TEST_F(TitleTest, ANewRunGoesFromTheTitleThroughBothChoicesAndTheStoryToTheHomeBase) {
    open_title();
    EXPECT_TRUE(ti::click(home->start_button()));
    // No frame is needed here: the click itself adds the page to the tree.
    auto roles = find<RoleSelectPage>();
    ASSERT_TRUE(roles);
    EXPECT_TRUE(ti::click(roles->confirm_button()));
    step();
    auto levels = find<DifficultySelectPage>();
    ASSERT_TRUE(levels);
    EXPECT_TRUE(ti::click(levels->start_button()));
    step();
    ASSERT_TRUE(game->game_main_data);
    // The role shown on the first page must be the one the run was made with, so the choice
    // survives the step through the difficulty page.
    EXPECT_EQ(game->game_main_data->hero_id, roles->role->id);
    // Nothing was picked on the difficulty page, so -1 is the level it offers by default.
    EXPECT_EQ(game->game_main_data->difficulty_level, -1);
    auto story = find<StartStory>();
    ASSERT_TRUE(story);
    EXPECT_FALSE(home->is_alive());
    EXPECT_TRUE(ti::click(story->skip_button()));
    step();
    // An exact count, because opening the home base twice would leave two screens on top of each
    // other.
    EXPECT_EQ(screens_shown(StartStory::HOME_BASE_SCREEN), 1);
}

TEST_F(TitleTest, ExitQuitsAndSettingsOpensOnTop) {
    open_title();
    EXPECT_FALSE(tree->quit_requested());
    EXPECT_TRUE(ti::click(home->exit_button()));
    // Exit just sets a request that the main loop would act on, so the tree keeps working and the
    // settings can be tried in the same test.
    EXPECT_TRUE(tree->quit_requested());
    EXPECT_TRUE(ti::click(home->settings_button()));
    EXPECT_TRUE(screen_asked(Home::SETTINGS_PAGE));
    EXPECT_TRUE(home->is_alive());
}

}  // namespace
