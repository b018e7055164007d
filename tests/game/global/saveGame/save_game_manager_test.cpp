/*
 * Tests saving and loading against real files in the user folder: the settings, the lasting
 * progress and the current run. The fixture clears those files, lets a derived fixture put its own
 * in place, starts collecting log lines and only then starts the game, because start-up already
 * reads the files. The tests then change the game, a file or the simulated crash flag, and check
 * the controller, the disk and the log. One rule runs through the load tests: a damaged save is
 * reported and none of its content reaches the game.
 */
#include "global/saveGame/save_game_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"
#include "data/battle/spell.h"
#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/game_save_data.h"
#include "data/game_main_data/saved_game.h"
#include "engine/core/archive.h"
#include "engine/core/files.h"
#include "engine/core/ini.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game_fixture.h"
#include "global/ItemManager/ItemManager.h"
#include "global/event_manager/event_manager.h"
#include "global/game/game.h"
#include "music/music_manager.h"

namespace {

// Gives the full path of a file in the user folder, where the manager keeps its own files.
std::string path_of(const char* name) {
    return fb::files::user_path(name);
}

// Every test starts without the three files; what the log and the toasts
// say is collected.
class SaveFiles : public GameFixture {
  protected:
    // The order matters: old files go first so that no test sees another's, then prepared ones are
    // written, and the base set-up comes last since it starts the game.
    void SetUp() override {
        for (auto* f : {SaveGameManager::SAVE_GAME_FILE, SaveGameManager::GAME_DATA_FILE,
                        SaveGameManager::CONFIG_FILE, SaveGameManager::DAMAGED_GAME_DATA_FILE})
            fb::files::remove_file(path_of(f));
        prepare_files();
        // Added before start-up so that errors raised while the files are first read are collected
        // too; DamagedProgressSave relies on this.
        listener_ = fb::log::add_listener([this](fb::log::Level l, const std::string& line) {
            if (l == fb::log::Level::Error) errors.push_back(line);
            lines.push_back(line);
        });
        GameFixture::SetUp();
        game = Game::instance();
        saves = SaveGameManager::instance();
        ASSERT_TRUE(game && saves);
    }
    void TearDown() override {
        // The listener writes into this object's lists, so it must be removed before they are
        // destroyed.
        fb::log::remove_listener(listener_);
        GameFixture::TearDown();
    }
    // Files a test wants in place before start-up.
    virtual void prepare_files() {}

    // Looks for the text anywhere inside a collected line, whatever its level. Nothing is cleared
    // here, so a test that needs a fresh answer empties lines first.
    bool said(const std::string& text) const {
        for (auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    void write(const char* name, const std::string& text) {
        // A failed assertion leaves just this helper; the test is marked as failed but carries on
        // after the call.
        ASSERT_TRUE(fb::files::write_file_atomic(path_of(name), text));
    }
    // Returns a marker text when the file cannot be read, so a missing file is not mistaken for an
    // empty one.
    std::string read(const char* name) { return fb::files::read_file(path_of(name)).value_or("<none>"); }

    std::shared_ptr<Game> game;
    std::shared_ptr<SaveGameManager> saves;
    // Errors are added to both lists, so lines holds the complete log and errors a part of it.
    std::vector<std::string> lines, errors;
    int listener_ = 0;
};

// A small run with one hero standing in two places.
std::shared_ptr<GameMainData> small_run() {
    // The damage table searches for these values as text in the saved file, for example
    // "bount":17, "food":120 and ["BNo1",4]. Changing a number here means changing the matching
    // search text there.
    auto run = std::make_shared<GameMainData>();
    run->hero_id = "100001";
    run->set_bount(17);
    run->set_food(120);
    run->set_ep(60);
    run->map_level = 2;
    auto hero = std::make_shared<Hero>();
    hero->id = "100001";
    hero->name = "骑士";
    hero->max_hp = 300;
    hero->set_hp(250);
    hero->my_force.set("BNo1", 4);
    run->play_map_point[GameMainData::BARRACKS_COORD].push_back(hero);
    // The same hero object as in the barracks. The archive writes the second mention as a "$ref",
    // which the reference damages need to find.
    run->play_map_point[fb::Vector2i(0, 11)].push_back(hero);
    run->play_fight_reward[3].push_back(std::make_shared<Reward>(1, 40));
    run->win_badge_num = 12;
    run->buff->force_level_cap = 5;  // derived again from the technologies on load
    return run;
}

std::string run_save_text(const std::shared_ptr<GameMainData>& run) {
    auto saved = std::make_shared<SavedGame>();
    // Loading finds the run by this name among the saved records, so it has to be set first. It is
    // set on the run passed in, not on a copy.
    run->name = SaveGameManager::RUN_RECORD_NAME;
    saved->saved_data.push_back(run);
    return fb::Archive::save(saved);
}

// Changes the first match only, and returns the text unchanged when there is none; that is why
// callers check that the result differs.
std::string replace_first(std::string s, const std::string& from, const std::string& to) {
    auto at = s.find(from);
    if (at != std::string::npos) s.replace(at, from.size(), to);
    return s;
}

// ------------------------------------------------------------------ settings

TEST_F(SaveFiles, MissingSettingsGiveTheDefaults) {
    auto mm = MusicManager::instance();
    EXPECT_DOUBLE_EQ(mm->get_volume(MusicManager::MASTER), 0.5);
    EXPECT_DOUBLE_EQ(mm->get_volume(MusicManager::SFX), 1.0);
    EXPECT_DOUBLE_EQ(mm->get_volume(MusicManager::BGM), 1.0);
    EXPECT_TRUE(game->add_card_open);
    EXPECT_TRUE(game->treasure_trigger_tip_open);
    EXPECT_FALSE(game->beginner_guide_shown);
    EXPECT_FALSE(game->fight_guide_shown);
}

// The file is first read with a plain ini reader, which proves the keys are on disk without
// trusting load_config to find them.
TEST_F(SaveFiles, SaveConfigWritesAllSevenKeysAndTheyComeBack) {
    game->fight_guide_shown = true;
    MusicManager::instance()->set_volume(MusicManager::SFX, 0.25);
    saves->save_config();
    fb::IniFile ini;
    ASSERT_TRUE(ini.load(path_of(SaveGameManager::CONFIG_FILE)));
    for (auto* key : {"Master", "SFX", "BGM"}) EXPECT_TRUE(ini.has_section_key("audio", key)) << key;
    for (auto* key :
         {"add_card_open", "treasure_trigger_tip_open", "beginner_guide_shown", "fight_guide_shown"})
        EXPECT_TRUE(ini.has_section_key("game", key)) << key;

    // Set to values different from the saved ones, so the checks after load_config can pass only
    // if the file was really read.
    game->fight_guide_shown = false;
    MusicManager::instance()->set_volume(MusicManager::SFX, 1.0);
    saves->load_config();
    EXPECT_TRUE(game->fight_guide_shown);
    EXPECT_NEAR(MusicManager::instance()->get_volume(MusicManager::SFX), 0.25, 1e-6);
    EXPECT_TRUE(game->treasure_trigger_tip_open);
}

TEST_F(SaveFiles, BadSettingValuesFallBackKeyByKey) {
    // One file mixes good and bad values to show that each key is judged alone. The escape \x02
    // ends before the g, which is no hex digit, so the text really holds two control bytes
    // followed by a word.
    write(SaveGameManager::CONFIG_FILE,
          "[audio]\nMaster=loud\nSFX=7\nBGM=0.3\n[game]\nadd_card_open=0.5\nfight_guide_shown="
          "true\n\x01\x02garbage");
    saves->load_config();
    auto mm = MusicManager::instance();
    EXPECT_DOUBLE_EQ(mm->get_volume(MusicManager::MASTER), 0.5);  // not a number
    EXPECT_DOUBLE_EQ(mm->get_volume(MusicManager::SFX), 1.0);     // out of range: held to 0..1
    EXPECT_NEAR(mm->get_volume(MusicManager::BGM), 0.3, 1e-6);
    EXPECT_TRUE(game->add_card_open);  // not a truth value
    EXPECT_TRUE(game->fight_guide_shown);

    // Numbers no value can hold are as bad as a word: the default, not the largest number.
    write(SaveGameManager::CONFIG_FILE, "[audio]\nMaster=99999999999999999999\nBGM=1e999\n");
    // BGM stood at 0.3 from the first load, so the 1.0 expected below shows that a bad value
    // brings back the default and does not just leave the old setting.
    saves->load_config();
    EXPECT_DOUBLE_EQ(mm->get_volume(MusicManager::MASTER), 0.5);
    EXPECT_DOUBLE_EQ(mm->get_volume(MusicManager::BGM), 1.0);
}

// ------------------------------------------------------------- progress save

class ProgressSaveOnDisk : public SaveFiles {
  protected:
    // Writes a complete progress save before the game starts, with values that differ from the
    // defaults, so start-up must have read it for the checks to hold.
    void prepare_files() override {
        auto data = std::make_shared<GameSaveData>();
        data->talent_points = 42;
        data->view_video_num = 5;
        data->talent_odds_level = 3;
        data->cleared_difficulty = 1;
        data->unlocked_role_ids = {"100002", "100004"};
        auto talents = std::make_shared<RoleTalentData>();
        talents->role_id = "__shared__";
        talents->unlocked_slots = 2;
        talents->talent_ids = {300001, 300014};
        // Matches talent_ids by position: the first talent is locked and the second is not.
        talents->locked = {true, false};
        data->role_talent_dic.set("__shared__", talents);
        // The exact text is kept so that the test can compare the file with it byte for byte after
        // start-up.
        prepared = fb::Archive::save(data);
        fb::files::write_file_atomic(path_of(SaveGameManager::GAME_DATA_FILE), prepared);
    }
    std::string prepared;
};

TEST_F(ProgressSaveOnDisk, StartUpCopiesItIntoTheControllerWithoutWritingIt) {
    // Later ticket changes write the file at once, so reading the tickets during start-up could
    // easily write it back half loaded. An unchanged file proves that this does not happen.
    EXPECT_EQ(read(SaveGameManager::GAME_DATA_FILE), prepared);  // the tickets were set while reading
    EXPECT_EQ(game->talent_points, 42);
    EXPECT_EQ(game->view_video_num(), 5);
    EXPECT_EQ(game->talent_odds_level, 3);
    EXPECT_EQ(game->cleared_difficulty, 1);
    EXPECT_EQ(game->unlocked_role_ids, (std::vector<std::string>{"100002", "100004"}));
    ASSERT_TRUE(game->role_talent_dic.contains("__shared__"));
    EXPECT_EQ(game->role_talent_dic.at("__shared__")->talent_ids, (std::vector<int>{300001, 300014}));
    EXPECT_FALSE(saves->is_loading_global_data());

    game->talent_points = 7;
    saves->save_game_data();
    std::string err;
    // Reads the file directly, without passing through the controller, so the check sees what was
    // written and not what is in memory.
    auto back = SaveGameManager::read_game_save_data(&err);
    ASSERT_TRUE(back) << err;
    EXPECT_EQ(back->talent_points, 7);
    EXPECT_EQ(back->role_talent_dic.at("__shared__")->locked, (std::vector<bool>{true, false}));

    game->set_view_video_num(9);  // after start-up every ticket change writes at once
    back = SaveGameManager::read_game_save_data(&err);
    ASSERT_TRUE(back) << err;
    EXPECT_EQ(back->view_video_num, 9);
}

class DamagedProgressSave : public SaveFiles {
  protected:
    // The text breaks off in the middle and names an unknown class, so it cannot be read as a
    // save.
    void prepare_files() override {
        fb::files::write_file_atomic(path_of(SaveGameManager::GAME_DATA_FILE),
                                     "{\"root\":{\"$class\":\"Nope\"");
    }
};

// The defaults include 1 for the odds level and -1 for the cleared difficulty, so a check against
// zero alone would not do.
TEST_F(DamagedProgressSave, DefaultsStandAndTheDamagedFileIsKeptAside) {
    EXPECT_EQ(game->talent_points, 0);
    EXPECT_EQ(game->talent_odds_level, 1);
    EXPECT_EQ(game->cleared_difficulty, -1);
    EXPECT_FALSE(errors.empty());
    // The copy must match the damaged text exactly, so nothing is lost from what was on disk.
    EXPECT_EQ(read(SaveGameManager::DAMAGED_GAME_DATA_FILE), "{\"root\":{\"$class\":\"Nope\"");
}

// Start-up after a crash in the middle of writing the run and the settings.
class InterruptedWrites : public SaveFiles {
  protected:
    // A whole run save is written first. With the flag on, the next two writes stop before the
    // rename, so they leave temporary files behind while the real files stay as they were.
    void prepare_files() override {
        fb::files::write_file_atomic(path_of(SaveGameManager::SAVE_GAME_FILE), run_save_text(small_run()));
        fb::files::set_crash_before_rename(true);
        fb::files::write_file_atomic(path_of(SaveGameManager::SAVE_GAME_FILE), "torn");
        fb::files::write_file_atomic(path_of(SaveGameManager::CONFIG_FILE), "[audio]\nMaster=0.1\n");
        // The flag is not part of the fixture and would stay on for later writes, so it is
        // switched off again before start-up.
        fb::files::set_crash_before_rename(false);
        fb::files::write_file_atomic(path_of("notes.txt"), "not ours to remove");
    }
};

// A leftover has the name of its target plus .tmp. Start-up must remove those two, yet leave a
// file that does not belong to the saves.
TEST_F(InterruptedWrites, TheLeftoversAreRemovedAndTheSavesAreWhole) {
    namespace fs = std::filesystem;
    EXPECT_FALSE(fs::exists(path_of("savegame.tmp")));
    EXPECT_FALSE(fs::exists(path_of("config.ini.tmp")));
    EXPECT_TRUE(fs::exists(path_of("notes.txt")));
    EXPECT_TRUE(saves->hava_save_game());
    // The fixture's set-up does not clear this file, so the test removes it itself.
    fb::files::remove_file(path_of("notes.txt"));
}

TEST_F(SaveFiles, NoDamagedProgressSaveReachesTheController) {
    auto data = std::make_shared<GameSaveData>();
    data->talent_points = 50;
    auto talents = std::make_shared<RoleTalentData>();
    talents->unlocked_slots = 2;
    data->role_talent_dic.set("__shared__", talents);
    const std::string good = fb::Archive::save(data);
    // Three kinds of damage: text cut in half, text where a number belongs, and an unknown class
    // in a nested record. The last leaves the top-level fields readable, so it shows that a save
    // is taken whole or not at all.
    const std::string damaged[] = {
        good.substr(0, good.size() / 2),
        replace_first(good, "\"talent_points\":50", "\"talent_points\":\"50\""),
        replace_first(good, "\"RoleTalentData\"", "\"Talent\""),
    };
    for (const auto& bad : damaged) {
        ASSERT_NE(bad, good);
        write(SaveGameManager::GAME_DATA_FILE, bad);
        errors.clear();
        // Runs the start-up load again, now with the file just written.
        saves->init_gmae();
        EXPECT_EQ(game->talent_points, 0) << bad;
        EXPECT_TRUE(game->role_talent_dic.empty()) << bad;
        EXPECT_FALSE(errors.empty()) << bad;
        EXPECT_FALSE(saves->is_loading_global_data());
    }
    // The intact file at the end shows that the failed loads did not leave the manager stuck.
    write(SaveGameManager::GAME_DATA_FILE, good);
    saves->init_gmae();
    EXPECT_EQ(game->talent_points, 50);
}

// Talent slots from the file are held to the four slots; the rest of the
// progress still comes in. A list shorter than its count stays short.
TEST_F(SaveFiles, TalentSlotsOutOfRangeAreHeldToTheSlots) {
    // What the file holds, and what the controller should hold after loading it.
    struct Case {
        int slots;
        std::vector<int> ids;
        std::vector<bool> locked;
        int want_slots;
        std::vector<int> want_ids;
        std::vector<bool> want_locked;
    };
    // Nine slots become 4 and both lists are cut to their first four entries; -1 becomes 0. In the
    // last row 3 slots with one talent stay as they are, since missing entries are not filled up.
    const Case cases[] = {
        {9,
         {1, 2, 3, 4, 5, 6},
         {true, false, true, false, true, true},
         4,
         {1, 2, 3, 4},
         {true, false, true, false}},
        {-1, {}, {}, 0, {}, {}},
        {3, {7}, {}, 3, {7}, {}},
    };
    for (const auto& c : cases) {
        auto data = std::make_shared<GameSaveData>();
        data->talent_points = 50;
        auto talents = std::make_shared<RoleTalentData>();
        talents->unlocked_slots = c.slots;
        talents->talent_ids = c.ids;
        talents->locked = c.locked;
        data->role_talent_dic.set("__shared__", talents);
        write(SaveGameManager::GAME_DATA_FILE, fb::Archive::save(data));
        // Reset so that the 50 checked below must come from this round's file and not from the
        // round before.
        game->talent_points = 0;
        errors.clear();
        saves->init_gmae();
        // Holding a value to its range is not treated as damage, so nothing may be logged as an
        // error.
        EXPECT_TRUE(errors.empty()) << c.slots;
        EXPECT_EQ(game->talent_points, 50) << c.slots;
        auto set = game->role_talent_dic.get("__shared__");
        ASSERT_TRUE(set) << c.slots;
        EXPECT_EQ(set->unlocked_slots, c.want_slots);
        EXPECT_EQ(set->talent_ids, c.want_ids) << c.slots;
        EXPECT_EQ(set->locked, c.want_locked) << c.slots;
    }
}

// ------------------------------------------------------------------ run save

TEST_F(SaveFiles, HavaSaveGameNeedsAFileWithRecords) {
    EXPECT_FALSE(saves->hava_save_game());
    write(SaveGameManager::SAVE_GAME_FILE, run_save_text(small_run()));
    EXPECT_TRUE(saves->hava_save_game());
    // Deleting leaves the file on disk but without records, so the answer depends on the content
    // and not on whether the file exists.
    saves->del_game_file();
    EXPECT_TRUE(fb::files::exists(path_of(SaveGameManager::SAVE_GAME_FILE)));
    EXPECT_FALSE(saves->hava_save_game());
}

// Saving with no run must do nothing, or an empty save would replace the one the player can still
// continue.
TEST_F(SaveFiles, SaveGameWithoutARunKeepsTheFileOnDisk) {
    std::string kept = run_save_text(small_run());
    write(SaveGameManager::SAVE_GAME_FILE, kept);
    game->game_main_data = nullptr;
    saves->save_game();
    EXPECT_EQ(read(SaveGameManager::SAVE_GAME_FILE), kept);
    EXPECT_TRUE(saves->hava_save_game());
}

TEST_F(SaveFiles, SaveGameWritesTheRunAndLoadGameReadsItBack) {
    game->game_main_data = small_run();
    saves->save_game();
    EXPECT_TRUE(saves->hava_save_game());
    // Keeps the first run alive, so the loaded one cannot take over its address and the comparison
    // below means something.
    auto before = game->game_main_data;
    game->game_main_data = nullptr;
    ASSERT_TRUE(saves->load_game());
    ASSERT_TRUE(game->game_main_data);
    EXPECT_NE(game->game_main_data, before);
    EXPECT_EQ(game->game_main_data->name, "game_main_data");
    EXPECT_EQ(game->game_main_data->get_bount(), 17);
}

TEST_F(SaveFiles, AFailedWriteIsLoggedAndTheGameGoesOn) {
    game->game_main_data = small_run();
    // Makes both writes fail before their rename. The calls must return normally, and the flag
    // goes off before the checks so that it does not reach later tests.
    fb::files::set_crash_before_rename(true);
    saves->save_game();
    saves->save_game_data();
    fb::files::set_crash_before_rename(false);
    EXPECT_TRUE(said("存档保存失败，错误码: "));
    EXPECT_TRUE(said("全局存档保存失败，错误码: "));
    // No save had succeeded before, so after the failed write there is still none to continue.
    EXPECT_FALSE(saves->hava_save_game());
}

// Covers the order of quick saves, the moment the content is fixed, and a write that fails in the
// background.
TEST_F(SaveFiles, BackgroundSavesLeaveTheNewerRunAndReportAFailedWrite) {
    auto run = small_run();
    game->game_main_data = run;
    saves->save_game_in_background();
    run->set_bount(18);
    saves->save_game_in_background();  // two quick saves: the newer stays
    game->game_main_data = nullptr;
    // There is no flush before this: load_game itself must take the pending saves into account and
    // read the newer one, 18.
    ASSERT_TRUE(saves->load_game());
    EXPECT_EQ(game->game_main_data->get_bount(), 18);

    // The turn's snapshot is taken when the save is asked for, not when the
    // file is written.
    run = game->game_main_data;
    run->set_bount(19);
    saves->save_game_in_background();
    // Changed after the save was asked for but before the flush; the file must hold 19, not 20.
    run->set_bount(20);
    saves->flush_saves();
    std::string err;
    auto on_disk = SaveGameManager::read_saved_game(&err);
    ASSERT_TRUE(on_disk) << err;
    EXPECT_EQ(SaveGameManager::find_run_record(*on_disk)->get_bount(), 19);

    // The flag covers just the request. After the flush the failure must be in the log, and the
    // file must still hold the 19 from the save before.
    fb::files::set_crash_before_rename(true);
    saves->save_game_in_background();
    fb::files::set_crash_before_rename(false);
    saves->flush_saves();
    EXPECT_TRUE(said("存档保存失败，错误码: 无法写入 savegame"));
    EXPECT_TRUE(saves->hava_save_game());  // the save before it is whole
    on_disk = SaveGameManager::read_saved_game(&err);
    ASSERT_TRUE(on_disk) << err;
    EXPECT_EQ(SaveGameManager::find_run_record(*on_disk)->get_bount(), 19);
}

TEST_F(SaveFiles, LoadGameBringsBackOneFreshRunWithSharedRecords) {
    int notices = 0;
    // A minimal receiver that counts calls. The increment runs only for "read", and since the new
    // count is above zero the call then returns true.
    struct Counter : fb::Object, EventReceiver {
        int* n;
        bool call_method(const std::string& m, const fb::VariantArray&) override {
            return m == "read" && ++*n;
        }
    };
    auto counter = std::make_shared<Counter>();
    counter->n = &notices;
    // Enrolled before loading, so that the notice sent during load_game is caught; exactly one is
    // expected.
    EventManager::instance()->enroll(EventManager::READ_GAME_SAVE, counter, "read");

    auto original = small_run();
    write(SaveGameManager::SAVE_GAME_FILE, run_save_text(original));
    ASSERT_TRUE(saves->load_game());
    auto run = game->game_main_data;
    ASSERT_TRUE(run);
    EXPECT_NE(run, original);
    EXPECT_EQ(run->get_bount(), 17);
    EXPECT_EQ(run->get_food(), 120);
    EXPECT_EQ(run->get_ep(), 60);
    EXPECT_EQ(run->map_level, 2);
    EXPECT_EQ(run->win_badge_num, 12);
    // The saved value was 5. This run has no technologies, so working the cap out anew gives 3 and
    // the stored number does not survive.
    EXPECT_EQ(run->buff->force_level_cap, 3);
    auto& barracks = run->play_map_point.at(GameMainData::BARRACKS_COORD);
    auto& territory = run->play_map_point.at(fb::Vector2i(0, 11));
    ASSERT_EQ(barracks.size(), 1u);
    // Compares the pointers, not the values: two equal heroes would drift apart as soon as one of
    // them changed.
    EXPECT_EQ(barracks[0], territory[0]);  // one hero, two places
    EXPECT_EQ(barracks[0]->get_hp(), 250);
    EXPECT_EQ(barracks[0]->my_force.get("BNo1"), 4);
    EXPECT_EQ(run->play_fight_reward.at(3)[0]->resource_num, 40);
    EXPECT_EQ(notices, 1);
}

TEST_F(SaveFiles, ContinuedRunGetsNewCardsByIdAndKeepsItsOwn) {
    auto items = ItemManager::instance();
    // The catalogue as the game has it now: an old card and a new one of each kind.
    auto old_unit = std::make_shared<Force>(), new_unit = std::make_shared<Force>();
    old_unit->id = "ZOld";
    new_unit->id = "ZNew";
    items->battle_entity_all_dic.set("ZOld", old_unit);
    items->battle_entity_all_dic.set("ZNew", new_unit);
    auto new_spell = std::make_shared<Spell>();
    new_spell->id = "ZSpellNew";
    items->spell1_all_dic.set("ZSpellNew", new_spell);

    // The saved run has as many cards as the catalogue, but one of them is a
    // card the game no longer has, so only comparing ids finds the new card.
    auto run = small_run();
    // Copies everything but the new card, and the retired one added below makes up the number.
    // With N cards in the catalogue the run has N - 1 + 1 = N.
    for (auto& [id, card] : items->battle_entity_all_dic) {
        if (id == "ZNew") continue;
        auto copy = fb::Archive::deep_copy(card);
        run->bing_all_dic.set(id, copy);
    }
    auto retired = std::make_shared<Force>();
    retired->id = "ZRetired";
    run->bing_all_dic.set("ZRetired", retired);
    // Raises the level on the run's copy, so the check after loading can tell the saved card from
    // a fresh catalogue one.
    run->bing_all_dic.at("ZOld")->level = 3;
    // Guards the set-up: if the counts differed, merely comparing sizes would find the new card
    // and the test would prove nothing.
    ASSERT_EQ(run->bing_all_dic.size(), items->battle_entity_all_dic.size());
    write(SaveGameManager::SAVE_GAME_FILE, run_save_text(run));

    ASSERT_TRUE(saves->load_game());
    auto& cards = game->game_main_data->bing_all_dic;
    ASSERT_TRUE(cards.contains("ZNew"));
    // The run needs its own object, or upgrading the card during a run would change the catalogue.
    EXPECT_NE(cards.at("ZNew"), new_unit);  // a copy of the catalogue card
    EXPECT_EQ(cards.at("ZOld")->level, 3);  // saved state kept
    EXPECT_TRUE(cards.contains("ZRetired"));
    EXPECT_TRUE(game->game_main_data->spell1_all_dic.contains("ZSpellNew"));
}

TEST_F(SaveFiles, SavedNotificationsFireWhileTheRunIsReadBack) {
    auto text = run_save_text(small_run());
    int seen = 0;
    // Records are made by the registry; count emits through a run whose
    // signal is connected before its fields are read.
    auto run = std::make_shared<GameMainData>();
    // Connected before any field is read, because load_game makes its own run and gives no chance
    // to connect in time.
    run->update_food.connect([&] { ++seen; });
    fb::Archive::Context ctx;
    // The same serialize call reads or writes depending on this flag.
    ctx.loading = true;
    auto doc = fb::parse_json(text, nullptr);
    ASSERT_TRUE(doc);
    // Refers into the parsed document, which must therefore live until serialize is done.
    fb::Json& rec = (*doc)["root"]["saved_data"][0];
    fb::Archive ar(ctx, rec);
    run->serialize(ar);
    EXPECT_TRUE(ar.ok()) << ar.error();
    EXPECT_EQ(run->get_food(), 120);
    // Exactly one notice: the food is set once while reading, and nothing else in the record sets
    // it again.
    EXPECT_EQ(seen, 1);
}

TEST_F(SaveFiles, MissingOrEmptyRunSaveLeavesTheCurrentRun) {
    auto current = small_run();
    game->game_main_data = current;
    // The missing file has to come first, as the later rounds write one. The cast gives the null
    // the same type as the two texts, without which the list would have no common type.
    for (const char* content : {static_cast<const char*>(nullptr), "", "   \n"}) {
        if (content) write(SaveGameManager::SAVE_GAME_FILE, content);
        lines.clear();
        EXPECT_FALSE(saves->load_game());
        EXPECT_TRUE(said(SaveGameManager::NO_SAVE_TEXT)) << (content ? content : "<no file>");
        EXPECT_EQ(game->game_main_data, current);
    }
    // A save emptied by the game counts as no save too, so the message is the same as for a
    // missing file and the current run stays.
    saves->del_game_file();
    lines.clear();
    EXPECT_FALSE(saves->load_game());
    EXPECT_TRUE(said(SaveGameManager::NO_SAVE_TEXT));
    EXPECT_EQ(game->game_main_data, current);
}

// The file is well formed but holds no run. Unlike a missing or empty save, this counts as damage,
// and the current run is dropped.
TEST_F(SaveFiles, ARunSaveWithoutTheRunRecordEndsTheRun) {
    auto saved = std::make_shared<SavedGame>();
    auto other = std::make_shared<SaveData>();
    other->name = "something_else";
    saved->saved_data.push_back(other);
    write(SaveGameManager::SAVE_GAME_FILE, fb::Archive::save(saved));
    game->game_main_data = small_run();
    EXPECT_FALSE(saves->load_game());
    EXPECT_TRUE(said(SaveGameManager::DAMAGED_SAVE_TEXT));
    EXPECT_FALSE(game->game_main_data);
}

// Two records share the run's name; the first has 17 and the second 99, so the value shows which
// one was taken.
TEST_F(SaveFiles, TheLastRunRecordWins) {
    auto a = small_run(), b = small_run();
    b->set_bount(99);
    auto saved = std::make_shared<SavedGame>();
    a->name = b->name = SaveGameManager::RUN_RECORD_NAME;
    saved->saved_data = {a, b};
    write(SaveGameManager::SAVE_GAME_FILE, fb::Archive::save(saved));
    ASSERT_TRUE(saves->load_game());
    EXPECT_EQ(game->game_main_data->get_bount(), 99);
}

TEST_F(SaveFiles, EndingTheRunEmptiesTheSaveReturningKeepsIt) {
    // Stands for an ordinary page, which must be gone after the return to the start while the
    // singletons remain.
    auto page = std::make_shared<fb::Node>("some_page");
    tree->root()->add_child(page);
    game->game_main_data = small_run();
    saves->save_game();
    std::string kept = read(SaveGameManager::SAVE_GAME_FILE);

    saves->game_re_statr_two();
    EXPECT_FALSE(game->game_main_data);
    // Checked before the next step, so the page must be gone when the call returns and not a frame
    // later.
    EXPECT_FALSE(page->is_alive());
    EXPECT_TRUE(SaveGameManager::instance());  // persistent roots stay
    step();
    // Compared after a frame has passed, so a save that was merely delayed would show as well.
    EXPECT_EQ(read(SaveGameManager::SAVE_GAME_FILE), kept);
    EXPECT_TRUE(saves->hava_save_game());

    game->game_main_data = small_run();
    // The counterpart of the call above: it ends the run for good, so no save may be left to
    // continue.
    saves->game_re_statr();
    EXPECT_FALSE(game->game_main_data);
    EXPECT_FALSE(saves->hava_save_game());
    step();
    EXPECT_TRUE(EventManager::instance() && Game::instance());
}

// Damaged run saves: every one is reported, none crashes or hangs, and the
// game keeps running without a half-read run.
struct Damage {
    const char* what;
    // A plain function pointer is enough because none of the lambdas in the table captures
    // anything.
    std::string (*make)(const std::string& good);
};

// The entries go from broken text through wrong classes and types, bad references and numbers out
// of range to null entries. Most change one spot in a good save, so the reader has to notice that
// very spot. The last is 100000 brackets deep, which would exhaust the stack of a parser that
// recurses without a limit.
const Damage kDamages[] = {
    {"cut at a quarter", [](const std::string& g) { return g.substr(0, g.size() / 4); }},
    {"cut at half", [](const std::string& g) { return g.substr(0, g.size() / 2); }},
    {"cut one byte short", [](const std::string& g) { return g.substr(0, g.size() - 1); }},
    {"random bytes",
     [](const std::string&) {
         // The fixed seed yields the same bytes on each run, so a failure can be repeated.
         fb::Random r(7);
         std::string s;
         for (int i = 0; i < 4096; ++i) s.push_back(static_cast<char>(r.randi_range(0, 255)));
         return s;
     }},
    {"not a save document", [](const std::string&) { return std::string("[1,2,3]"); }},
    {"unknown class", [](const std::string& g) { return replace_first(g, "\"Hero\"", "\"Dragon\""); }},
    {"class that is no record of the field",
     [](const std::string& g) { return replace_first(g, "\"Hero\"", "\"Buff\""); }},
    {"root of the wrong class",
     [](const std::string&) { return fb::Archive::save(std::make_shared<GameSaveData>()); }},
    {"text for a number",
     [](const std::string& g) { return replace_first(g, "\"bount\":17", "\"bount\":\"17\""); }},
    {"list for a table",
     [](const std::string& g) { return replace_first(g, "\"my_force\":[", "\"my_force\":[7,"); }},
    {"dangling reference",
     [](const std::string& g) {
         // Keeps the text up to the first reference, writes a new number and goes on from the
         // closing brace, so {"$ref":4} would become {"$ref":9999}, an id no record has.
         auto at = g.find("\"$ref\":");
         return g.substr(0, at) + "\"$ref\":9999" + g.substr(g.find('}', at));
     }},
    {"reference to an ancestor",
     [](const std::string& g) {
         // The same splice, but pointing at a record that encloses the reference; following it
         // would make that record contain itself.
         auto at = g.find("\"$ref\":");
         return g.substr(0, at) + "\"$ref\":1" + g.substr(g.find('}', at));
     }},
    {"duplicate record id", [](const std::string& g) { return replace_first(g, "\"$id\":4", "\"$id\":2"); }},
    {"number beyond any count",
     [](const std::string& g) { return replace_first(g, "\"food\":120", "\"food\":1e300"); }},
    {"integer beyond the field",
     [](const std::string& g) { return replace_first(g, "\"food\":120", "\"food\":99999999999999"); }},
    {"negative card count",
     [](const std::string& g) { return replace_first(g, "[\"BNo1\",4]", "[\"BNo1\",-4]"); }},
    {"absurd card count",
     [](const std::string& g) { return replace_first(g, "[\"BNo1\",4]", "[\"BNo1\",2000000000]"); }},
    {"hero level 0", [](const std::string& g) { return replace_first(g, "\"level\":1", "\"level\":0"); }},
    {"map level outside 1 to 4",
     [](const std::string& g) { return replace_first(g, "\"map_level\":2", "\"map_level\":40"); }},
    {"empty record entry",
     [](const std::string& g) { return replace_first(g, "\"saved_data\":[", "\"saved_data\":[null,"); }},
    {"empty hero entry",
     [](const std::string& g) { return replace_first(g, "[[-1,-1],[", "[[-1,-1],[null,"); }},
    {"deep nesting", [](const std::string&) { return std::string(100000, '[') + std::string(100000, ']'); }},
};

TEST_F(SaveFiles, EveryDamagedRunSaveIsReportedAndNothingIsLoaded) {
    std::string good = run_save_text(small_run());
    {
        std::string err;
        write(SaveGameManager::SAVE_GAME_FILE, good);
        // The untouched save must be readable first; otherwise the refusals below could have
        // another cause than the damage.
        ASSERT_TRUE(SaveGameManager::read_saved_game(&err)) << err;
    }
    for (const auto& d : kDamages) {
        std::string bad = d.make(good);
        // A search text that no longer occurs in the save would leave it intact, and this stops
        // the test with the name of that entry.
        ASSERT_NE(bad, good) << d.what << ": the damage did not apply";
        write(SaveGameManager::SAVE_GAME_FILE, bad);
        lines.clear();
        errors.clear();
        // Starts without a run, so any run found after the load must have come from the damaged
        // file.
        game->game_main_data = nullptr;
        // The file exists and has content here, so the check for a save must look further than
        // that and refuse to offer it.
        EXPECT_FALSE(saves->hava_save_game()) << d.what;
        EXPECT_FALSE(saves->load_game()) << d.what;
        EXPECT_TRUE(said(SaveGameManager::DAMAGED_SAVE_TEXT)) << d.what;
        EXPECT_FALSE(errors.empty()) << d.what;
        EXPECT_FALSE(game->game_main_data) << d.what;
        // Lets two frames pass after each refusal, so trouble left behind by the failed load would
        // show up in this round.
        step(2);
    }
    // Still a working game: a good save loads after all that.
    write(SaveGameManager::SAVE_GAME_FILE, good);
    EXPECT_TRUE(saves->load_game());
}

}  // namespace
