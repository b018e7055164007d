/*
 * Exercises the settings page end to end: pointer and key input go in through the test input
 * helpers, and results are read from the audio buses, the run, the recorded toasts and the files
 * on disk. Tests that need a run call start_run before open, because the page behaves differently
 * on the title screen. Store answers are faked by emitting the gift signal, and restart builds a
 * second game over the same files to prove that a setting was really stored.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../global/game/controller_fixture.h"
#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/hero.h"
#include "engine/audio/audio.h"
#include "engine/core/ini.h"
#include "engine/core/log.h"
#include "engine/input/test_input.h"
#include "engine/layout/layout.h"
#include "engine/ui/all.h"
#include "global/message/and_not_box.h"
#include "global/saveGame/save_game_manager.h"
#include "home/home.h"
#include "music/beginner_guide.h"
#include "music/music_manager.h"
#include "music/setting_ui.h"
#include "music/volume_slider.h"

namespace ti = fb::test_input;

namespace {

class Settings : public ControllerFixture {
  protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        fb::Viewport::of(*tree);
        // Toasts and raw log lines are collected separately: most tests compare the toasts
        // exactly, while the compendium check searches the log.
        log_id = record_toasts(
            toasts, [this](fb::log::Level, const std::string& line) { log_lines.push_back(line); });
    }
    void TearDown() override {
        // The listener writes into members of this fixture, so it is removed before they go away.
        fb::log::remove_listener(log_id);
        page.reset();
        game->game_main_data = nullptr;
        ControllerFixture::TearDown();
    }
    // The step after opening gives the page one frame before a test looks up or clicks its
    // controls.
    void open() {
        page = std::dynamic_pointer_cast<SettingUi>(game->open_on_top(SettingUi::LAYOUT));
        ASSERT_TRUE(page);
        step();
    }
    // A fresh game reading the files left by this one.
    void restart() {
        page.reset();
        tree.reset();
        // Goes straight to the GameFixture setup and skips the ControllerFixture one, so the game
        // pointer and the viewport have to be renewed by hand below.
        GameFixture::SetUp();
        game = Game::instance();
        fb::Viewport::of(*tree);
    }
    std::shared_ptr<GameMainData> start_run() {
        auto run = std::make_shared<GameMainData>();
        // heroes[0] gets 30 of 100 health and heroes[1] gets 80 of 100; the gift test relies on
        // this order.
        for (int hp : {30, 80}) {
            auto h = std::make_shared<Hero>();
            h->id = fb::fmt("10000%s", hp);
            h->max_hp = 100;
            h->set_hp(hp);
            run->play_map_point[fb::Vector2i(-1, -1)].push_back(h);
            heroes.push_back(h);
        }
        game->game_main_data = run;
        return run;
    }
    std::shared_ptr<fb::BaseButton> button(const char* name) {
        return page->get_node_as<fb::BaseButton>(std::string("Panel/") + name);
    }
    // Loads the file anew on each call, so a check sees what was written to disk and not a value
    // held in memory.
    static fb::IniFile config() {
        fb::IniFile ini;
        ini.load(fb::files::user_path("config.ini"));
        return ini;
    }
    // Plays the store's reply without a request having been sent, so a test can feed an answer to
    // an open page, or to none.
    void gift_answer(const std::string& json) {
        StoreServices::instance()->gift_result.emit(0, json);
        step();
    }

    std::shared_ptr<SettingUi> page;
    std::vector<std::shared_ptr<Hero>> heroes;
    std::vector<std::string> toasts;
    std::vector<std::string> log_lines;
    int log_id = -1;
};

}  // namespace

TEST_F(Settings, FromTheTitleTheSlidersShowTheDefaultsAndTheTurnToggleIsOff) {
    open();
    auto master = page->get_node_as<VolumeSlider>("Panel/MasterSlider");
    ASSERT_TRUE(master);
    EXPECT_EQ(master->bus(), "Master");
    EXPECT_NEAR(master->value(), 0.5, 0.01);
    EXPECT_EQ(page->music_slider()->bus(), "BGM");
    EXPECT_NEAR(page->music_slider()->value(), 1.0, 0.01);
    EXPECT_EQ(page->sfx_slider()->bus(), "SFX");
    EXPECT_NEAR(page->sfx_slider()->value(), 1.0, 0.01);
    EXPECT_FALSE(button("addLawButton")->is_pressed());
    // No run exists on the title screen, so the turn toggle has nothing to act on and is disabled;
    // the treasure toggle belongs to the game and stays usable.
    EXPECT_TRUE(button("addLawButton")->is_disabled());
    EXPECT_TRUE(button("treasureTriggerTipButton")->is_pressed());
    // showing the volumes writes nothing
    EXPECT_FALSE(user_file_exists("config.ini"));
}

TEST_F(Settings, DraggingASliderSetsItsBusAndWritesEveryStepThenSurvivesARestart) {
    open();
    auto music = page->music_slider();
    const auto r = music->get_global_rect();
    const float y = r.position.y + r.size.y / 2;
    // The drag starts at 0.9 of the width, away from the first tested position, so the move to 0.7
    // is already a real change.
    ti::press_at(*tree, {r.position.x + r.size.x * 0.9f, y});
    std::vector<double> seen;
    for (float f : {0.7f, 0.5f, 0.3f, 0.2f}) {
        // Deleting the file before the move means its presence afterwards proves that this very
        // step wrote it, not an earlier one or the release.
        remove_user_file("config.ini");
        ti::move_to(*tree, {r.position.x + r.size.x * f, y});
        ASSERT_TRUE(user_file_exists("config.ini")) << f;
        const double v = music->value();
        seen.push_back(v);
        EXPECT_NEAR(config().get_value("audio", "BGM").to_real(), v, 1e-6);
        EXPECT_NEAR(fb::audio::bus_volume_linear(MusicManager::BGM), v, 1e-3);
        // Moving the music slider must leave the effects entry in the file at full volume.
        EXPECT_NEAR(config().get_value("audio", "SFX").to_real(), 1.0, 1e-3);
    }
    ti::release_at(*tree, {r.position.x + r.size.x * 0.2f, y});
    // Guards against a slider that stays at one value, which would satisfy the comparisons inside
    // the loop.
    EXPECT_LT(seen.back(), seen.front());
    const double last = music->value();

    restart();
    open();
    // After the restart the bus must match within 0.001, while the slider may be off by up to
    // 0.011.
    EXPECT_NEAR(page->music_slider()->value(), last, 0.011);
    EXPECT_NEAR(fb::audio::bus_volume_linear(MusicManager::BGM), last, 1e-3);
}

TEST_F(Settings, ASliderAtZeroSilencesItsBus) {
    open();
    // Sets the value directly instead of dragging; the bus and the file must follow in the same
    // way.
    page->sfx_slider()->set_value(0.0);
    EXPECT_NEAR(MusicManager::instance()->get_volume(MusicManager::SFX), 0.0, 1e-6);
    EXPECT_NEAR(config().get_value("audio", "SFX").to_real(), 0.0, 1e-6);
}

TEST_F(Settings, ASliderWithoutABusMovesNothing) {
    auto slider = std::dynamic_pointer_cast<VolumeSlider>(fb::layout::instantiate(VolumeSlider::LAYOUT));
    ASSERT_TRUE(slider);
    tree->root()->add_child(slider);
    step();
    const double before = fb::audio::bus_volume_linear(MusicManager::MASTER);
    // No bus has this name, so the index becomes -1. A later value change must then be dropped: it
    // may not reach the master bus, nor create a settings file.
    slider->set_bus("Voice");
    EXPECT_EQ(slider->bus_index(), -1);
    slider->set_value(0.1);
    EXPECT_NEAR(fb::audio::bus_volume_linear(MusicManager::MASTER), before, 1e-6);
    EXPECT_FALSE(user_file_exists("config.ini"));
}

TEST_F(Settings, TheTogglesChangeTheRunAndTheSettingsFile) {
    auto run = start_run();
    // Starts as true so that the toggle has to show the run's state; on the title screen the same
    // button is unpressed.
    run->auto_next_turn = true;
    open();
    auto add_law = button("addLawButton");
    EXPECT_FALSE(add_law->is_disabled());
    EXPECT_TRUE(add_law->is_pressed());
    ASSERT_TRUE(ti::click(add_law));
    EXPECT_FALSE(run->auto_next_turn);
    ASSERT_TRUE(ti::click(add_law));
    EXPECT_TRUE(run->auto_next_turn);
    // the turn toggle belongs to the run: the settings file is not written
    EXPECT_FALSE(user_file_exists("config.ini"));

    ASSERT_TRUE(ti::click(button("treasureTriggerTipButton")));
    EXPECT_FALSE(game->treasure_trigger_tip_open);
    ASSERT_TRUE(user_file_exists("config.ini"));
    // The fallback is true, so a missing entry would fail here: false can come from the file
    // alone.
    EXPECT_FALSE(config().get_value("game", "treasure_trigger_tip_open", true).to_bool());
    restart();
    // Checked before the page is opened, which shows that the game itself restores the setting and
    // does not wait for the settings page.
    EXPECT_FALSE(game->treasure_trigger_tip_open);
    open();
    EXPECT_FALSE(button("treasureTriggerTipButton")->is_pressed());
}

TEST_F(Settings, AGiftDuringARunAppliesEveryEntryAndListsThem) {
    auto run = start_run();
    heroes[0]->status = 1;  // a dead hero gains nothing
    open();
    // The click puts the focus on the code field, so the typed text lands there.
    ASSERT_TRUE(ti::click(page->get_node("Panel/GiftCode")));
    ti::type_text(*tree, "FOG-2026");
    ASSERT_TRUE(ti::click(button("GiftButton")));
    EXPECT_EQ(store->gift_codes, std::vector<std::string>{"FOG-2026"});

    gift_answer(
        R"({"error": 0, "content_obj": [{"name": "英雄生命", "number": 50}, {"name": "治疗药水", "number": 2}]})");
    // The gift of 50 raises both values of the living hero: 80 + 50 = 130 health and 100 + 50 =
    // 150 maximum. The dead hero keeps a maximum of 100.
    EXPECT_EQ(heroes[1]->get_hp(), 130);
    EXPECT_EQ(heroes[1]->max_hp, 150);
    EXPECT_EQ(heroes[0]->max_hp, 100);
    EXPECT_EQ(run->treatment_potion_num, 2);
    // The entries are listed in the order of the answer, and each one, the last included, ends
    // with a line break.
    EXPECT_EQ(toasts, std::vector<std::string>{"获得：英雄生命 X 50\n治疗药水 X 2\n"});
}

TEST_F(Settings, GiftAnswersThatAreRefusedOrMalformedApplyNothing) {
    auto run = start_run();
    open();
    gift_answer(
        R"({"error": 1, "message": "礼包码已使用", "content_obj": [{"name": "治疗药水", "number": 2}]})");
    EXPECT_EQ(toasts, std::vector<std::string>{"礼包码已使用"});
    toasts.clear();
    // Four ways to be malformed: no JSON, JSON that is not an object, an object without an error
    // field, and empty text. The third carries a valid gift, so a missing error must not be read
    // as 0.
    for (const char* bad :
         {"not json", "[1, 2]", R"({"content_obj": [{"name": "治疗药水", "number": 2}]})", ""})
        gift_answer(bad);
    EXPECT_TRUE(toasts.empty());
    EXPECT_EQ(run->treatment_potion_num, 0);

    // an error given as text still reads as a whole number
    gift_answer(R"({"error": "0", "content_obj": [{"name": "魔法药水", "number": "3"}]})");
    EXPECT_EQ(run->magic_potion_num, 3);

    // after the page has closed, answers are not handled
    ti::click_at(*tree, {20, 20});
    step();
    EXPECT_FALSE(page->is_alive());
    // The accepted answer above left its own toast, so the list is emptied before checking that
    // the closed page adds none.
    toasts.clear();
    gift_answer(R"({"error": 0, "content_obj": [{"name": "治疗药水", "number": 2}]})");
    EXPECT_TRUE(toasts.empty());
    EXPECT_EQ(run->treatment_potion_num, 0);
}

TEST_F(Settings, AGiftCodeWithoutARunIsRefusedBeforeItIsSent) {
    open();
    ASSERT_TRUE(ti::click(page->get_node("Panel/GiftCode")));
    ti::type_text(*tree, "FOG-2026");
    ASSERT_TRUE(ti::click(button("GiftButton")));
    EXPECT_TRUE(store->gift_codes.empty()) << "the one-time code is kept for a run";
    EXPECT_EQ(toasts, std::vector<std::string>{"请在游戏中兑换礼包码"});
}

TEST_F(Settings, TheGiftToastListsOnlyWhatWasGranted) {
    auto run = start_run();
    open();
    // Two of the six entries are granted. A number that is a word, a negative number, a missing
    // number and the name 金币 are all skipped without stopping the rest, while "1" given as text
    // counts as 1.
    gift_answer(R"({"error": 0, "content_obj": [
        {"name": "治疗药水", "number": 2},
        {"name": "魔法药水", "number": "很多"},
        {"name": "万能宝物模组", "number": -3},
        {"name": "英雄复活道具"},
        {"name": "金币", "number": 5},
        {"name": "英雄召唤道具", "number": "1"}]})");
    EXPECT_EQ(toasts, std::vector<std::string>{"获得：治疗药水 X 2\n英雄召唤道具 X 1\n"});
    EXPECT_EQ(run->treatment_potion_num, 2);
    EXPECT_EQ(run->hero_summon_num, 1);
    EXPECT_EQ(run->magic_potion_num, 0);
    EXPECT_EQ(run->universal_treasure_module_num, 0);
    EXPECT_EQ(run->hero_resurrection_num, 0);
}

TEST_F(Settings, ReturnToTitleSavesARunAndKeepsTheSave) {
    auto run = start_run();
    // An unusual value to look for in the saved record, so the save is known to come from this
    // run.
    run->treatment_potion_num = 4;
    open();
    ASSERT_TRUE(ti::click(button("ReturnButton")));
    step();
    EXPECT_FALSE(game->game_main_data);
    EXPECT_FALSE(page->is_alive());
    ASSERT_TRUE(SaveGameManager::instance()->hava_save_game());
    std::string err;
    auto saved = SaveGameManager::read_saved_game(&err);
    ASSERT_TRUE(saved) << err;
    auto loaded = SaveGameManager::find_run_record(*saved);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->treatment_potion_num, 4);

    // the title screen is back, and its start offers to continue the run
    std::shared_ptr<Home> title;
    // Nodes that are no longer alive can still be in the list, so the search takes living ones and
    // keeps the last match.
    for (auto& n : tree->root()->children())
        if (auto h = std::dynamic_pointer_cast<Home>(n); h && h->is_alive()) title = h;
    ASSERT_TRUE(title);
    title->press_start();
    step();
    std::shared_ptr<AndNotBox> ask;
    for (auto& n : tree->root()->children())
        if (auto b = std::dynamic_pointer_cast<AndNotBox>(n); b && b->is_alive()) ask = b;
    ASSERT_TRUE(ask);
    EXPECT_EQ(ask->message, Home::CONTINUE_TEXT);
    // The question is removed without an answer, so no run is loaded and the next part really
    // starts without one.
    ask->queue_free();
    step();

    // without a run, the save on disk is left as it is
    const auto before = fb::files::read_file(fb::files::user_path("savegame"));
    open();
    ASSERT_TRUE(ti::click(button("ReturnButton")));
    step();
    EXPECT_EQ(fb::files::read_file(fb::files::user_path("savegame")), before);
}

TEST_F(Settings, TheGuideButtonAlwaysShowsTheGeneralGuide) {
    // Both guides are marked as seen, which must not stop the button from showing the guide on
    // request. Two rounds prove that it opens again after being closed.
    game->beginner_guide_shown = true;
    game->fight_guide_shown = true;
    open();
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(ti::click(button("GuideButton")));
        step();
        std::shared_ptr<BeginnerGuide> guide;
        for (auto& n : tree->root()->children())
            if (auto g = std::dynamic_pointer_cast<BeginnerGuide>(n); g && g->is_alive()) guide = g;
        ASSERT_TRUE(guide);
        EXPECT_EQ(guide->get_node_as<fb::RichTextLabel>("Panel/Content")->text(), BeginnerGuide::GUIDE_TEXT);
        guide->close();
        step();
    }
    EXPECT_TRUE(game->beginner_guide_shown);
    EXPECT_FALSE(user_file_exists("config.ini"));

    // the compendium is opened by its layout path
    std::vector<std::shared_ptr<fb::Node>> opened;
    game->dialog_opened.connect([&](std::shared_ptr<fb::Node> n) { opened.push_back(n); });
    ASSERT_TRUE(ti::click(button("CompendiumButton")));
    // Either sign is enough: a dialog was announced through the signal, or the log names the
    // compendium's layout path.
    bool asked = !opened.empty();
    for (const auto& l : log_lines) asked = asked || l.find(SettingUi::COMPENDIUM_PAGE) != std::string::npos;
    EXPECT_TRUE(asked);
}
