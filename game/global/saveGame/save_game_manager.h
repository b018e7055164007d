#pragma once

#include <memory>
#include <optional>
#include <string>

#include "global/singletons.h"

class GameMainData;
class GameSaveData;
class SavedGame;

// Owns the three files in the user data folder: the run save, the progress
// save and the settings file. Also ends a run and returns to the title.
class SaveGameManager : public SingletonNode {
  public:
    FB_CLASS_NAME(SaveGameManager)

    static constexpr const char* SAVE_GAME_FILE = "savegame";
    static constexpr const char* GAME_DATA_FILE = "saveGamData";
    static constexpr const char* CONFIG_FILE = "config.ini";
    // A damaged progress save is kept aside under this name before the
    // defaults are used, so the next progress write cannot destroy it.
    static constexpr const char* DAMAGED_GAME_DATA_FILE = "saveGamData.damaged";
    // Members of this group hand their records to the run save.
    static constexpr const char* SAVE_GROUP = "game_events";
    // Name of the run state among the run save's records.
    static constexpr const char* RUN_RECORD_NAME = "game_main_data";
    // Larger files are not read at all.
    static constexpr std::size_t MAX_SAVE_BYTES = 16u * 1024u * 1024u;

    static constexpr const char* NO_SAVE_TEXT = "无可用存档";
    static constexpr const char* DAMAGED_SAVE_TEXT = "存档数据损坏";

    static std::shared_ptr<SaveGameManager> instance();
    // Finishes the run save's pending background write.
    ~SaveGameManager() override;

    // Start-up: the progress save, then the settings file.
    void init() override;

    // Writes the run save from the "game_events" group; nothing is written
    // when no run is in progress, so an unfinished save is never replaced by
    // an empty one.
    void save_game();
    // The same save with the file written off the frame: the run is encoded
    // now, the bytes go to the background writer (a newer save replaces one
    // still waiting). A failed write is logged at the next save or flush.
    void save_game_in_background();
    // On a close or background request: save_game, when the run is at rest.
    void save_on_close();
    // Waits for the background save, then logs any write that failed.
    void flush_saves();
    // True when the run save exists, reads back and lists a record.
    bool hava_save_game();
    // Reads the run save into the controller. True when a run was loaded.
    bool load_game();
    // Replaces the run save by one without records.
    void del_game_file();
    void save_game_data();
    void init_gmae();
    void save_config();
    void load_config();
    bool is_loading_global_data() const { return loading_global_data_; }
    // Ends the run: no run, an empty run save, the title screen.
    void game_re_statr();
    // Back to the title keeping the run save.
    void game_re_statr_two();

    // --- the files as records (no side effects on the game)
    // The run save, or null with `error` set (missing, unreadable, damaged).
    static std::shared_ptr<SavedGame> read_saved_game(std::string* error);
    // The last record of the run state in a run save, or null.
    static std::shared_ptr<GameMainData> find_run_record(const SavedGame& saved);
    static std::shared_ptr<GameSaveData> read_game_save_data(std::string* error);

    // What a continued run takes from the game as it is now: cards added
    // since the save, the technology definitions with their effects, the
    // canteen's energy maximum and the treasure hook lists.
    static void bring_run_up_to_date(GameMainData& run);

  private:
    // The run save's text, or nothing when no run is in progress.
    std::optional<std::string> run_save_text();
    void report_failed_background_saves();

    bool loading_global_data_ = false;
};
