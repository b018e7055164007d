/*
 * Reads and writes the run save, the progress kept between runs and the settings, each in its own
 * file of the user directory. A run save is gathered from the Game nodes of the save group, turned
 * into text and written at once or in the background. hava_save_game() and load_game() finish
 * pending writes before they read. Loading puts the run into Game, completes it with what was
 * added since the save and then announces it. init() restores progress and settings and ties a
 * last save to the window's close request.
 */
#include "global/saveGame/save_game_manager.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "data/Treasure/treasure_trigger.h"
#include "data/battle/force.h"
#include "data/battle/spell.h"
#include "data/building/building_collection.h"
#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/game_save_data.h"
#include "data/game_main_data/saved_game.h"
#include "data/technology/technology_tree.h"
#include "engine/core/archive.h"
#include "engine/core/files.h"
#include "engine/core/format.h"
#include "engine/core/ini.h"
#include "engine/core/log.h"
#include "engine/scene/scene_tree.h"
#include "global/ItemManager/ItemManager.h"
#include "global/event_manager/event_manager.h"
#include "global/game/game.h"
#include "music/music_manager.h"

namespace {

// These two texts also serve as codes: load_game() compares against them to tell a save that does
// not exist from one that is damaged.
constexpr const char* NO_FILE_ERROR = "no file";
constexpr const char* EMPTY_FILE_ERROR = "empty file";

std::string user_file(const char* name) {
    return fb::files::user_path(name);
}

// The text of a save file, or nothing with `error` set.
std::optional<std::string> read_save_text(const char* name, std::string* error) {
    auto path = user_file(name);
    if (!fb::files::exists(path)) {
        if (error) *error = NO_FILE_ERROR;
        return std::nullopt;
    }
    auto text = fb::files::read_file(path);
    if (!text) {
        if (error) *error = "unreadable";
        return std::nullopt;
    }
    // Checked before the text is returned, so an oversized file never reaches the archive parser.
    if (text->size() > SaveGameManager::MAX_SAVE_BYTES) {
        if (error) *error = "file too large";
        return std::nullopt;
    }
    // A file of nothing but blanks and line breaks counts as empty, so for the run save the player
    // is told there is no save instead of a damaged one.
    if (text->find_first_not_of(" \t\r\n") == std::string::npos) {
        if (error) *error = EMPTY_FILE_ERROR;
        return std::nullopt;
    }
    return text;
}

std::string write_error(const char* name) {
    return fb::fmt("无法写入 %s", name);
}

// The record is turned into text before the file is touched, and the atomic write puts the new
// file in place as a whole, so a failure leaves the previous one readable.
bool write_record(const char* name, const std::shared_ptr<fb::Record>& record, std::string* error) {
    std::string text = fb::Archive::save(record);
    if (!fb::files::write_file_atomic(user_file(name), text)) {
        if (error) *error = write_error(name);
        return false;
    }
    return true;
}

constexpr const char* SAVE_FAILED_TEXT = "存档保存失败，错误码: %s";

// A settings value of the wrong kind or out of range: said, and the default used.
template <class T>
T bad_setting(const fb::IniFile& ini, const char* section, const char* key, T fallback) {
    // The value is fetched again without a fallback, so the log shows what the file holds.
    fb::log::warning(fb::fmt("设置 %s: [%s] %s 的值 %s 无效, 使用默认值", SaveGameManager::CONFIG_FILE,
                             section, key, ini.get_value(section, key).to_string()));
    return fallback;
}

double read_volume(const fb::IniFile& ini, const char* key, double fallback) {
    auto v = ini.get_value("audio", key, fallback);
    // NaN and infinity pass as numbers, but clamp would let NaN through and turn infinity into
    // full volume, so they are refused first. A finite value out of range is only clamped: 1.7
    // becomes 1.0 without a warning.
    if (!v.is_number() || !std::isfinite(v.to_real())) return bad_setting(ini, "audio", key, fallback);
    return std::clamp(v.to_real(), 0.0, 1.0);
}

bool read_toggle(const fb::IniFile& ini, const char* key, bool fallback) {
    auto v = ini.get_value("game", key, fallback);
    // Only a real boolean is accepted; a number such as 1 is reported and replaced by the default.
    // A missing key comes back as the fallback, itself a boolean, and so causes no warning.
    return v.type() == fb::Variant::Type::Bool ? v.to_bool() : bad_setting(ini, "game", key, fallback);
}

void toast(const std::string& text) {
    if (auto game = Game::instance()) game->show_error_message(text);
}

}  // namespace

std::shared_ptr<SaveGameManager> SaveGameManager::instance() {
    return singletons::get<SaveGameManager>("SaveGameManager");
}

void SaveGameManager::init() {
    // A write cut short by a crash leaves its temporary file; the save it was
    // replacing is whole, so the leftover is only clutter.
    fb::files::remove_interrupted_writes(fb::files::user_dir());
    init_gmae();
    load_config();
    if (auto* t = tree()) t->close_requested.connect(this, [this] { save_on_close(); });
}

void SaveGameManager::save_on_close() {
    // What the player did since the last turn end is kept; a battle turn or
    // an open question is left to the save that follows it.
    auto game = Game::instance();
    if (!game || !game->run_at_rest()) return;
    save_game();
    flush_saves();
}

// ---------------------------------------------------------------- run save

std::shared_ptr<SavedGame> SaveGameManager::read_saved_game(std::string* error) {
    auto text = read_save_text(SAVE_GAME_FILE, error);
    if (!text) return nullptr;
    return fb::Archive::load<SavedGame>(*text, error);
}

// Walks the whole list, so the last match wins if several records carry the name. A record with
// the right name but another type is passed over, and the result is null if none fits.
std::shared_ptr<GameMainData> SaveGameManager::find_run_record(const SavedGame& saved) {
    std::shared_ptr<GameMainData> found;
    for (auto& rec : saved.saved_data)
        if (rec && rec->name == RUN_RECORD_NAME)
            if (auto run = std::dynamic_pointer_cast<GameMainData>(rec)) found = run;
    return found;
}

// A background write may still be under way when the manager goes; this waits for it and logs a
// failure that would otherwise go unreported.
SaveGameManager::~SaveGameManager() {
    flush_saves();
}

// Builds the text for both kinds of run save. Each Game in the save group adds its records to one
// list, and the result is empty when that list holds no run, which both callers take as a reason
// to write nothing.
std::optional<std::string> SaveGameManager::run_save_text() {
    auto saved = std::make_shared<SavedGame>();
    if (auto* tree = fb::SceneTree::instance()) {
        for (auto& node : tree->get_nodes_in_group(SAVE_GROUP))
            if (auto game = std::dynamic_pointer_cast<Game>(node)) game->on_save_game(saved->saved_data);
    }
    if (!find_run_record(*saved)) {
        // No run in progress: keep whatever run save is on disk.
        fb::log::info("没有进行中的游戏，不写存档");
        return std::nullopt;
    }
    return fb::Archive::save(saved);
}

void SaveGameManager::save_game() {
    // Failures of earlier background writes are known only after the fact, so each new save begins
    // by logging them.
    report_failed_background_saves();
    auto text = run_save_text();
    if (!text) return;
    if (!fb::files::write_file_atomic(user_file(SAVE_GAME_FILE), *text))
        fb::log::error(fb::fmt(SAVE_FAILED_TEXT, write_error(SAVE_GAME_FILE)));
}

void SaveGameManager::save_game_in_background() {
    report_failed_background_saves();
    auto text = run_save_text();
    if (!text) return;
    // The text is complete at this point, so the run can go on changing while the file is written.
    fb::files::write_file_atomic_in_background(user_file(SAVE_GAME_FILE), std::move(*text));
}

void SaveGameManager::flush_saves() {
    fb::files::finish_background_writes();
    report_failed_background_saves();
}

void SaveGameManager::report_failed_background_saves() {
    // The run save is the only file written in the background.
    const auto failed = fb::files::take_failed_background_writes();
    for (std::size_t i = 0; i < failed.size(); ++i)
        fb::log::error(fb::fmt(SAVE_FAILED_TEXT, write_error(SAVE_GAME_FILE)));
}

// The flush lets a save still on its way to disk count. The file is then parsed in full, so a
// damaged one gives false, as does the record without entries that del_game_file() writes.
bool SaveGameManager::hava_save_game() {
    flush_saves();
    std::string error;
    auto saved = read_saved_game(&error);
    return saved && !saved->saved_data.empty();
}

// Returns true only once a run is in Game and up to date. A save that is absent or without records
// leaves the current run as it was, while a damaged one sets game_main_data to null; in both cases
// the player sees a toast.
bool SaveGameManager::load_game() {
    auto game = Game::instance();
    if (!game) return false;
    flush_saves();
    std::string error;
    auto saved = read_saved_game(&error);
    if (!saved) {
        if (error == NO_FILE_ERROR || error == EMPTY_FILE_ERROR) {
            toast(NO_SAVE_TEXT);
            return false;
        }
        // A file that is there but does not read back whole: nothing of it
        // reaches the run.
        fb::log::error(fb::fmt("文件读写错误: %s (%s)", user_file(SAVE_GAME_FILE), error));
        game->game_main_data = nullptr;
        toast(DAMAGED_SAVE_TEXT);
        return false;
    }
    // del_game_file() leaves a valid file without records, so a finished run is reported as no
    // save and not as damage.
    if (saved->saved_data.empty()) {
        toast(NO_SAVE_TEXT);
        return false;
    }
    auto run = find_run_record(*saved);
    // There are records, but none of them is a usable run, so this counts as damage.
    if (!run) {
        game->game_main_data = nullptr;
        toast(DAMAGED_SAVE_TEXT);
        return false;
    }
    game->game_main_data = run;
    bring_run_up_to_date(*run);
    // Sent last, so that listeners which look at the run find the added cards and the synchronised
    // parts already in place.
    if (auto bus = EventManager::instance()) bus->send(EventManager::READ_GAME_SAVE);
    return true;
}

void SaveGameManager::bring_run_up_to_date(GameMainData& run) {
    // Cards the game has gained since the save: matched by id, so a run that
    // lost one card and gained another still receives the new one.
    if (auto items = ItemManager::instance()) {
        // A run with ids 1 and 2 against a full set of 1 and 3 receives 3 and keeps 2. The card is
        // deep-copied, because sharing it would let changes made in this run reach the
        // ItemManager's own card.
        for (auto& [id, card] : items->battle_entity_all_dic)
            if (card && !run.bing_all_dic.contains(id))
                run.bing_all_dic.set(id, fb::Archive::deep_copy(card));
        for (auto& [id, card] : items->spell1_all_dic)
            if (card && !run.spell1_all_dic.contains(id))
                run.spell1_all_dic.set(id, fb::Archive::deep_copy(card));
    }
    // A save without a technology tree gets a new one, so the sync on the next line has an object
    // to work on.
    if (!run.technology_tree) run.technology_tree = std::make_shared<TechnologyTree>();
    run.technology_tree->sync_after_load();
    if (run.building_collection && run.building_collection->shitangBuilding)
        run.building_collection->shitangBuilding->sync_after_load();
    if (run.treasure_trigger) run.treasure_trigger->rebuild_trigger_lists();
}

// Overwrites the run save with a SavedGame that has no records instead of removing the file.
// hava_save_game() and load_game() both treat that as no save.
void SaveGameManager::del_game_file() {
    std::string error;
    write_record(SAVE_GAME_FILE, std::make_shared<SavedGame>(), &error);
}

// ----------------------------------------------------------- progress save

std::shared_ptr<GameSaveData> SaveGameManager::read_game_save_data(std::string* error) {
    auto text = read_save_text(GAME_DATA_FILE, error);
    if (!text) return nullptr;
    return fb::Archive::load<GameSaveData>(*text, error);
}

// Counterpart of init_gmae(): a progress field added to one has to be added to the other as well,
// or it is stored without being restored, or restored without having been stored.
void SaveGameManager::save_game_data() {
    auto game = Game::instance();
    if (!game) return;
    auto data = std::make_shared<GameSaveData>();
    data->talent_points = game->talent_points;
    data->view_video_num = game->view_video_num();
    data->talent_odds_level = game->talent_odds_level;
    data->role_talent_dic = game->role_talent_dic;
    data->cleared_difficulty = game->cleared_difficulty;
    data->unlocked_role_ids = game->unlocked_role_ids;
    std::string error;
    if (!write_record(GAME_DATA_FILE, data, &error))
        fb::log::error(fb::fmt("全局存档保存失败，错误码: %s", error));
}

void SaveGameManager::init_gmae() {
    auto game = Game::instance();
    if (!game) return;
    // Without a progress file, as on a first start, Game keeps its initial values and nothing is
    // logged.
    if (!fb::files::exists(user_file(GAME_DATA_FILE))) return;
    std::string error;
    auto data = read_game_save_data(&error);
    if (!data) {
        fb::log::error(fb::fmt("文件读写错误: %s (%s)", user_file(GAME_DATA_FILE), error));
        // The unreadable file is copied aside, because the next save_game_data() replaces the
        // original with the values Game holds then. The copy is the raw text, so nothing in it has
        // to parse.
        if (auto text = fb::files::read_file(user_file(GAME_DATA_FILE)))
            fb::files::write_file_atomic(user_file(DAMAGED_GAME_DATA_FILE), *text);
        return;
    }
    // Raised while the fields are only partly restored: a save_game_data() in this span would
    // store the old values of those not copied yet.
    loading_global_data_ = true;
    game->talent_points = data->talent_points;
    game->talent_odds_level = data->talent_odds_level;
    game->role_talent_dic = data->role_talent_dic;
    // Stands after the assignment of role_talent_dic, which would otherwise replace whatever the
    // migration had changed in it.
    if (auto items = ItemManager::instance()) items->migrate_role_talents_to_shared();
    game->cleared_difficulty = data->cleared_difficulty;
    game->unlocked_role_ids = data->unlocked_role_ids;
    game->set_view_video_num(data->view_video_num);
    loading_global_data_ = false;
}

// ----------------------------------------------------------------- settings

void SaveGameManager::save_config() {
    auto game = Game::instance();
    auto mm = MusicManager::instance();
    // Starts from an empty IniFile instead of the one on disk, so keys that are not set below do
    // not survive a save.
    fb::IniFile ini;
    // The values used when there is no MusicManager or Game equal the defaults in load_config(),
    // such as 0.5 for Master, so the two lists have to change together.
    ini.set_value("audio", "Master", mm ? mm->get_volume(MusicManager::MASTER) : 0.5);
    ini.set_value("audio", "SFX", mm ? mm->get_volume(MusicManager::SFX) : 1.0);
    ini.set_value("audio", "BGM", mm ? mm->get_volume(MusicManager::BGM) : 1.0);
    ini.set_value("game", "add_card_open", game ? game->add_card_open : true);
    ini.set_value("game", "treasure_trigger_tip_open", game ? game->treasure_trigger_tip_open : true);
    ini.set_value("game", "beginner_guide_shown", game ? game->beginner_guide_shown : false);
    ini.set_value("game", "fight_guide_shown", game ? game->fight_guide_shown : false);
    if (!ini.save(user_file(CONFIG_FILE)))
        fb::log::error(fb::fmt("文件读写错误: %s", user_file(CONFIG_FILE)));
}

void SaveGameManager::load_config() {
    fb::IniFile ini;
    ini.load(user_file(CONFIG_FILE));  // missing or unreadable: every key takes its default
    if (auto mm = MusicManager::instance()) {
        mm->set_volume(MusicManager::MASTER, read_volume(ini, "Master", 0.5));
        mm->set_volume(MusicManager::SFX, read_volume(ini, "SFX", 1.0));
        mm->set_volume(MusicManager::BGM, read_volume(ini, "BGM", 1.0));
    }
    if (auto game = Game::instance()) {
        game->add_card_open = read_toggle(ini, "add_card_open", true);
        game->treasure_trigger_tip_open = read_toggle(ini, "treasure_trigger_tip_open", true);
        game->beginner_guide_shown = read_toggle(ini, "beginner_guide_shown", false);
        game->fight_guide_shown = read_toggle(ini, "fight_guide_shown", false);
    }
}

// ----------------------------------------------------------------- run end

void SaveGameManager::game_re_statr() {
    auto game = Game::instance();
    // Ends the run for good: it is dropped from memory, its save is emptied, and only then does
    // the title screen open. The save is emptied even when there is no Game.
    if (game) game->game_main_data = nullptr;
    del_game_file();
    if (game) game->setScene(Game::TITLE_SCREEN);
}

// Goes back to the title without touching the run save, so that a run stored earlier can be loaded
// again. In contrast to game_re_statr(), it clears the root UI and opens the title on top.
void SaveGameManager::game_re_statr_two() {
    auto game = Game::instance();
    if (!game) return;
    game->game_main_data = nullptr;
    game->clear_root_ui();
    game->open_on_top(Game::TITLE_SCREEN);
}

FB_REGISTER_SINGLETON(SaveGameManager, 50);
