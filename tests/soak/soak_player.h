#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/ordered_map.h"
#include "engine/core/random.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_tree.h"

namespace fb::platform {
class FakeStoreGameServices;
class FakeRewardedVideo;
}  // namespace fb::platform
class Game;

// A seeded random player: the real game on a scene tree of its own, driven
// from the splash by injected presses and drags on the fake clock. Each
// action picks among the controls a player could use right now (shown,
// enabled, on the screen and not covered), so it walks every screen, meets
// the map's enemies and plays its battles to their ends. The same seed plays
// the same game.
class SoakPlayer {
  public:
    struct Options {
        std::uint64_t seed = 1;
        long actions = 1000;
        // The run save and the progress save are read back this often.
        long check_every = 250;
        // Progress lines on stdout this often (0: none).
        long report_every = 0;
        // The run save is spoilt before each check, to show a failure is caught.
        bool damage_saves = false;
        // This many actions without the game moving on: it is closed and
        // started again, as a player going round in circles would; as many
        // again after that restart and it has stopped moving on.
        long still_actions = 2500;
        // This many confirms pressed in one battle round and the battle has stopped.
        long round_confirms = 60;
    };
    struct Result {
        bool ok = true;
        std::string failure;     // what went wrong, when not ok
        long failed_at = -1;     // the action it went wrong at
        long actions = 0;        // actions played
        long save_checks = 0;    // reads of the saves that passed
        long restarts = 0;       // the game closed and started again
        long title_returns = 0;  // of them, a player going round in circles started again
        long runs_started = 0;
        long runs_ended = 0;
        long battles_started = 0;
        long battles_won = 0;
        long battles_lost = 0;
        int deepest_map_level = 0;
        int latest_turn = 0;
        long warnings = 0;
        std::vector<std::string> first_warnings;
        std::set<std::string> screens;
        // Everything chosen and every state it led to, folded: equal for equal seeds.
        std::uint64_t trace = 1469598103934665603ull;
    };

    explicit SoakPlayer(Options options);
    ~SoakPlayer();
    SoakPlayer(const SoakPlayer&) = delete;
    SoakPlayer& operator=(const SoakPlayer&) = delete;

    Result play();

    // The action being played, for a crash report.
    static long current_action();
    static std::uint64_t current_seed();

  private:
    struct Choice;

    void start_game();
    void close_game();
    void restart_game();
    void step(int frames, double dt = 1.0 / 60.0);
    std::vector<Choice> choices();
    bool act(const Choice& choice);
    void wait_frames(int frames);
    void observe();
    void check_saves();
    void check_saves_now();
    void fail(const std::string& why);
    void fold(std::uint64_t value);
    void fold(const std::string& text);
    std::string screen_signature() const;
    // What moves a game on: the run's turn, resources and found cells, and
    // the runs and battles played (not the screens shown, nor a battle's round).
    std::string progress_signature();
    // Fails a battle round that does not advance over many confirms, and a
    // stretch that does not move the game on even after a restart.
    void watch_progress(bool confirmed);

    Options opt_;
    Result result_;
    fb::Random rng_;
    std::unique_ptr<fb::SceneTree> tree_;
    std::shared_ptr<fb::platform::FakeStoreGameServices> store_;
    std::shared_ptr<fb::platform::FakeRewardedVideo> ads_;
    int log_id_ = -1;
    // The advertisement playing: requests answered, and when it started (-1: none).
    std::size_t ads_seen_ = 0;
    long long ad_started_ms_ = -1;
    // Instances already counted, by identity.
    std::weak_ptr<fb::Node> last_fight_page_;
    std::weak_ptr<fb::Node> last_result_box_;
    std::weak_ptr<fb::Node> last_end_page_;
    std::weak_ptr<fb::Node> last_story_;
    // The run (by count) and number of the last battle counted.
    std::pair<long, int> last_battle_{-1, -1};
    // Seconds of game time with nothing to press.
    double idle_seconds_ = 0.0;
    bool back_tried_ = false;
    // Actions since the game last moved on, and whether the stretch has been
    // restarted once already.
    long still_actions_ = 0;
    bool still_restarted_ = false;
    std::string last_progress_;
    std::string run_progress_;  // the part of the last run shown
    // The battle round (run, battle, round) and the confirms pressed in it.
    std::tuple<long, int, int> confirm_round_{-1, -1, -1};
    long round_confirms_ = 0;
    bool checking_saves_ = false;
    bool debug_ = false;  // every action on stdout (FOGBOUND_SOAK_TRACE set)
};
