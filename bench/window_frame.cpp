// What a moving screen costs in the real window loop, beside the least a
// windowed SDL2 program does to show a battle-like picture (bench/bare/
// window_frame.c: a full-window background, 18 slot outlines, sprites from a
// unit sheet, 40 labels) drawn through the same SDL renderer in the same
// display (any SDL video driver; the dummy one's software renderer is
// enough). For each screen, after it has settled, the process's CPU time
// (every thread) and the frames drawn are counted for a few seconds of wall
// time; the bare program then runs at the frame rate the screen drew at.
//
// Screens: the battle page waiting for input with a full board (18 units
// that entered one frame apart, so their idle loops are out of step) and
// with two units, the victory dialog over a full board, the story crawl and
// the rewarded-video placeholder.
//
// Prints, per screen: frames drawn a second, % of a core, CPU per drawn
// frame, the bare program's CPU per frame at that rate and the ratio
// (budgets: a frame <= 2x the bare one; <= 12 frames a second while a
// battle waits for input).
//   bench_window_frame [seconds measured per screen [screens whose name has this]]
//   (4 seconds and every screen when not given)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench_main.h"
#include "bench_run.h"
#include "data/battle/force.h"
#include "data/fight_scene/fight_scene.h"
#include "data/game_main_data/game_main_data.h"
#include "engine/app/app.h"
#include "engine/core/files.h"
#include "engine/core/task.h"
#include "engine/layout/layout.h"
#include "engine/scene/scene_tree.h"
#include "global/game/game.h"
#include "global/singletons.h"
#include "page/fight/fight_cell.h"
#include "page/fight/fight_page.h"
#include "page/start_story/start_story.h"
#include "platform/ads/rewarded_video_overlay.h"
#include "sturdy_fight.h"
#include "window_loop.h"

namespace {

// Puts the units on the board one a frame, as a turn's entries would leave
// them: each slot's idle loop starts at its own moment.
class Deployer : public fb::Node {
  public:
    Deployer(std::shared_ptr<FightPage> page, std::vector<std::shared_ptr<Force>> units)
        : fb::Node("Deployer"), page_(std::move(page)), units_(std::move(units)) {
        set_process(true);
    }
    void _process(double) override {
        if (next_ >= units_.size()) {
            set_process(false);
            return;
        }
        const int side = next_ < 9 ? 1 : 2;
        const int index = static_cast<int>(next_ % 9) + 1;
        fb::spawn(
            page_->cell(side, index)->add_force_fight(std::make_shared<ForceFight>(units_[next_], 1), side));
        ++next_;
    }

  private:
    std::shared_ptr<FightPage> page_;
    std::vector<std::shared_ptr<Force>> units_;
    std::size_t next_ = 0;
};

void battle(fb::App& app, std::size_t units) {
    auto game = Game::instance();
    auto run = game->game_main_data;
    run->treasure_trigger = std::make_shared<TreasureTrigger>();
    run->play_fight_scene = sturdy_fight();
    auto page = fb::layout::instantiate_as<FightPage>(FightPage::LAYOUT);
    app.tree().root()->add_child(page);
    app.tree().root()->add_child(std::make_shared<Deployer>(page, sturdy_units(0, units)));
}

struct Screen {
    const char* name;
    std::size_t sprites;    // what the bare program draws beside it
    double settle_seconds;  // from the start of the loop to the screen as measured
    std::function<void(fb::App&)> open;
};

const std::vector<Screen>& screens() {
    static const std::vector<Screen> all = {
        {"battle, full board, waiting", 18, 5.0, [](fb::App& app) { battle(app, 18); }},
        {"battle, two units, waiting", 2, 5.0, [](fb::App& app) { battle(app, 2); }},
        {"victory dialog over a full board", 18, 5.0,
         [](fb::App& app) {
             battle(app, 18);
             fb::spawn(Game::instance()->show_fight_result_box(true, 3, 3, "无", "无", 0, {}, false));
         }},
        {"story crawl", 18, 2.0, [](fb::App&) { Game::instance()->setScene(StartStory::LAYOUT); }},
        {"rewarded-video placeholder", 18, 2.0,
         [](fb::App& app) {
             app.tree().root()->add_child(
                 std::make_shared<fb::platform::RewardedVideoOverlay>(600.0, [](const std::string&) {}));
         }},
    };
    return all;
}

struct Figures {
    double fps = 0, cpu_pct = 0, ms_per_frame = 0;
};

Figures measure(const Screen& screen, double seconds) {
    fb::AppOptions opts;
    fb::App app(opts);
    singletons::create_all(app.tree());
    start_bench_run();
    screen.open(app);
    const LoopFigures loop = measure_window_loop(app, screen.settle_seconds, seconds);
    Figures f;
    f.fps = loop.frames / loop.wall;
    f.cpu_pct = 100.0 * loop.cpu / loop.wall;
    f.ms_per_frame = loop.frames > 0 ? 1e3 * loop.cpu / loop.frames : 0.0;
    return f;
}

struct BareRun {
    double cpu_s = 0;
    long frames = 0;
};

// One run of the bare program: its CPU from the kernel, its frames from the
// line it prints.
BareRun run_bare(const std::string& bare, int fps, std::size_t sprites, int seconds,
                 const std::string& sheet) {
    int out[2];
    if (pipe(out) != 0) std::exit(1);
    const std::string args[] = {std::to_string(fps), std::to_string(sprites), std::to_string(seconds)};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
        execl(bare.c_str(), bare.c_str(), args[0].c_str(), args[1].c_str(), args[2].c_str(), sheet.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buf[256];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    rusage use{};
    BareRun r;
    if (pid < 0 || wait4(pid, &status, 0, &use) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        std::sscanf(text.c_str(), "frames %ld", &r.frames) != 1 || r.frames <= 0) {
        std::fprintf(stderr, "%s failed\n", bare.c_str());
        std::exit(1);
    }
    r.cpu_s = static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
              static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
    return r;
}

// The bare program's CPU per frame at `fps`: a short run taken from a long
// one, so what it spends starting up drops out.
double bare_ms_per_frame(const std::string& bare, int fps, std::size_t sprites, int seconds,
                         const std::string& sheet) {
    const BareRun shorter = run_bare(bare, fps, sprites, 1, sheet);
    const BareRun longer = run_bare(bare, fps, sprites, 1 + seconds, sheet);
    const long frames = longer.frames - shorter.frames;
    return frames > 0 ? 1e3 * (longer.cpu_s - shorter.cpu_s) / static_cast<double>(frames) : 0.0;
}

}  // namespace

int main(int argc, char** argv) {
    // Arguments meant for the other benchmarks are left alone.
    const double asked = argc > 1 ? std::atof(argv[1]) : 0.0;
    const double seconds = asked > 0 ? asked : 4.0;
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string dir = use_own_user_dir();
    namespace fs = std::filesystem;
    const std::string bare =
        (fs::read_symlink("/proc/self/exe").parent_path() / "bare_window_frame").string();

    std::string sheet;
    {
        fb::SceneTree tree;
        singletons::create_all(tree);
        auto units = sturdy_units(0, 1);
        if (!units.empty()) sheet = fb::files::asset_path(units.front()->idel_img);
    }
    if (sheet.empty()) {
        std::fprintf(stderr, "no unit sheet found\n");
        return 1;
    }

    std::printf(
        "moving screens in the window loop (%s video driver), %.0f s each, against the bare program\n",
        std::getenv("SDL_VIDEODRIVER"), seconds);
    std::printf("%-34s %8s %8s %10s %10s %7s\n", "", "frames/s", "% core", "ms/frame", "bare ms", "ratio");
    const std::string only = argc > 2 ? argv[2] : "";
    for (const auto& screen : screens()) {
        if (!only.empty() && std::string(screen.name).find(only) == std::string::npos) continue;
        const Figures f = measure(screen, seconds);
        const int fps = std::max(1, static_cast<int>(std::lround(f.fps)));
        const double b =
            bare_ms_per_frame(bare, fps, screen.sprites, static_cast<int>(std::ceil(seconds)), sheet);
        std::printf("%-34s %8.1f %8.1f %10.2f %10.2f %6.2fx\n", screen.name, f.fps, f.cpu_pct, f.ms_per_frame,
                    b, b > 0 ? f.ms_per_frame / b : 0.0);
        std::fflush(stdout);
    }
    std::printf("budgets: a frame <= 2x the bare one; <= 12 frames/s while a battle waits for input\n");
    fb::files::finish_background_writes();
    std::error_code ec;
    fs::remove_all(dir, ec);
    return 0;
}
