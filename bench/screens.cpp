// Frame budgets of the screens players spend their time on, each built
// headless from a new run (first role, normal difficulty): the exploration
// main screen, the home base and the pages of its buildings, the compendium
// and the title screen. For each screen:
//   Open   - instantiate its layout, its first frame's update and drawing
//            (budget 100 ms), with its images already loaded by an earlier
//            opening,
//   OpenCold - the same with no image loaded yet: the first opening in a
//            session (budget 100 ms),
//   Update - one frame's tree process and layout (budget 1 ms),
//   Draw   - one frame drawn by the software renderer at 1920x1080
//            (budget 8 ms).
// The budget of each figure is in its label.
//
// BM_LongSessionMemory opens every one of these screens in turn, drawing
// each, then plays long battles of 18 different animated units each with their animations, drawing their
// frames; it prints the peak resident memory of the process (budget 350 MiB) and the largest decoded total
// the image cache held. Run it on its own (--benchmark_filter=Memory/1/1/2/): the peak is the process's.
// Its first argument 0 lets the cache keep every image; its third is the number of battles (4 see every kind
// of unit); its second draws into the software canvas (0) or into a window as the game's main loop does (1):
// the dummy video driver's window unless SDL_VIDEODRIVER names another (an X server), with the renderer SDL
// gives it. In a window with the budget, the cache keeps the process within the resident ceiling the game's
// main loop sets.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench_main.h"
#include "bench_run.h"
#include "data/Treasure/treasure_trigger.h"
#include "data/battle/card_helpers.h"
#include "data/battle/force.h"
#include "data/building/building_collection.h"
#include "data/fight_scene/fight_scene.h"
#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/hero.h"
#include "data/map/cell.h"
#include "engine/app/app.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/task.h"
#include "engine/layout/layout.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/all.h"
#include "global/ItemManager/ItemManager.h"
#include "global/game/game.h"
#include "global/game/rewarded_video.h"
#include "global/game/store_services.h"
#include "global/singletons.h"
#include "global/tool_manager/tool_manager.h"
#include "home/home.h"
#include "page/compendium/compendium_page.h"
#include "page/fight/fight_cell.h"
#include "page/fight/fight_page.h"
#include "page/info/binying_info_page.h"
#include "page/info/jitan/jitan_info_page.h"
#include "page/info/magic/magic_tower.h"
#include "page/info/my_treasure_info_page.h"
#include "page/info/research/research_info_page.h"
#include "page/main.h"
#include "page/main_land/main_land.h"
#include "platform/ads/fake_rewarded_video.h"
#include "platform/store/fake_store_game_services.h"
#include "sturdy_fight.h"

namespace {

constexpr double FRAME = 1.0 / 60;

// A new run on a fresh tree with fake store and ad services; its first hero
// is still in the barracks until depart() sends it to the territory.
struct Session {
    std::unique_ptr<fb::SceneTree> tree;
    std::shared_ptr<Game> game;
    std::shared_ptr<GameMainData> run;

    Session() {
        for (const char* f : {"savegame", "saveGamData", "config.ini"})
            fb::files::remove_file(fb::files::user_path(f));
        fb::random().seed(12345);
        tree = std::make_unique<fb::SceneTree>();
        singletons::create_all(*tree);
        fb::Viewport::of(*tree);
        game = Game::instance();
        start_bench_run();
        run = game->game_main_data;
    }
    ~Session() {
        fb::destroy_all_detached_tasks();
        game->game_main_data = nullptr;
        run.reset();
        game.reset();
        tree.reset();
    }
    // The first hero of the barracks leaves for the territory, as the hero
    // army page sends it.
    void depart() {
        auto& barracks = run->play_map_point[ToolManager::BARRACKS_COORD];
        if (barracks.empty()) return;
        auto h = barracks.front();
        barracks.erase(barracks.begin());
        if (barracks.empty()) run->play_map_point.erase(ToolManager::BARRACKS_COORD);
        run->play_map_point[ToolManager::TERRITORY_COORD].push_back(h);
        if (auto c = run->map_resource_point.get(ToolManager::TERRITORY_COORD, nullptr)) c->add_hero(h);
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) tree->step(FRAME);
    }
    fb::Viewport& viewport() { return fb::Viewport::of(*tree); }
};

// How a screen is reached: `prepare` sets up what stays on screen (a building
// page opens over the home base), `open` makes the screen itself and puts it
// in the tree; the node it returns is removed when the screen is closed.
struct Screen {
    const char* name;
    std::function<void(Session&)> prepare;
    std::function<std::shared_ptr<fb::Node>(Session&)> open;
};

std::shared_ptr<fb::Node> add_to_root(Session& s, const std::shared_ptr<fb::Node>& n) {
    s.tree->root()->add_child(n);
    return n;
}

// The home base as the scene, found in the tree.
void home_base(Session& s) {
    s.game->setScene(MainLand::LAYOUT);
    s.step();
}

std::shared_ptr<fb::Node> building_page(Session& s, const std::shared_ptr<fb::Node>& page, const char* field,
                                        const std::shared_ptr<Building>& building) {
    page->set_property(field, fb::Variant(building));
    return add_to_root(s, page);
}

const std::vector<Screen>& screens() {
    static const std::vector<Screen> all = {
        {"Title", [](Session&) {},
         [](Session& s) {
             s.game->setScene(Game::TITLE_SCREEN);
             return s.tree->current_scene();
         }},
        {"Exploration", [](Session& s) { s.depart(); },
         [](Session& s) { return add_to_root(s, fb::layout::instantiate_as<MainPage>(MainPage::LAYOUT)); }},
        {"HomeBase", [](Session&) {},
         [](Session& s) {
             home_base(s);
             return s.tree->current_scene();
         }},
        {"Barracks", home_base,
         [](Session& s) {
             return building_page(s, BinyingInfoPage::make(), "bu",
                                  s.run->building_collection->bingyingBuilding);
         }},
        {"Research", home_base,
         [](Session& s) {
             return building_page(s, ResearchInfoPage::make(), "bu",
                                  s.run->building_collection->researchInstituteBuilding);
         }},
        {"Altar", home_base,
         [](Session& s) {
             return building_page(s, JitanInfoPage::make(), "bu", s.run->building_collection->jitanBuilding);
         }},
        {"MagicTower", home_base,
         [](Session& s) {
             return building_page(s, MagicTower::make(), "magic",
                                  s.run->building_collection->magicTwoerBuilding);
         }},
        {"Treasure", home_base, [](Session& s) { return add_to_root(s, MyTreasureInfoPage::make()); }},
        {"Compendium", home_base, [](Session& s) { return s.game->open_on_top(CompendiumPage::LAYOUT); }},
    };
    return all;
}

void close(Session& s, const std::shared_ptr<fb::Node>& n) {
    if (!n) return;
    if (n == s.tree->current_scene()) {
        s.tree->set_scene(std::make_shared<fb::Control>("Empty"));
    } else if (auto* parent = n->parent()) {
        parent->remove_child(n.get());
    }
    s.step();
}

// Opens and closes the screen over and over; `cold` empties the image cache before
// every opening, as the first one of a session finds it.
void run_openings(benchmark::State& state, const Screen* screen, bool cold) {
    SDL_Init(0);
    Session s;
    screen->prepare(s);
    fb::SoftwareCanvas canvas;
    if (cold) canvas.render(s.viewport());  // what stays on screen is loaded and drawn once
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            fb::textures::clear_cache();
            state.ResumeTiming();
        }
        auto n = screen->open(s);
        s.step();
        canvas.render(s.viewport());
        state.PauseTiming();
        if (!n) {
            state.SkipWithError("screen did not open");
            break;
        }
        close(s, n);
        state.ResumeTiming();
    }
    state.SetLabel("budget 100 ms");
}

void BM_Open(benchmark::State& state, const Screen* screen) {
    run_openings(state, screen, false);
}

void BM_OpenCold(benchmark::State& state, const Screen* screen) {
    run_openings(state, screen, true);
}

void BM_Update(benchmark::State& state, const Screen* screen) {
    Session s;
    screen->prepare(s);
    if (!screen->open(s)) state.SkipWithError("screen did not open");
    s.step(3);
    for (auto _ : state) s.step();
    state.SetLabel("budget 1 ms");
}

void BM_Draw(benchmark::State& state, const Screen* screen) {
    SDL_Init(0);
    Session s;
    screen->prepare(s);
    if (!screen->open(s)) state.SkipWithError("screen did not open");
    s.step(3);
    fb::SoftwareCanvas canvas;
    canvas.render(s.viewport());  // the first frame renders the text once
    for (auto _ : state) canvas.render(s.viewport());
    state.SetLabel("budget 8 ms");
}

// One frame as the player sees it: update, then drawing.
void BM_Frame(benchmark::State& state, const Screen* screen) {
    SDL_Init(0);
    Session s;
    screen->prepare(s);
    if (!screen->open(s)) state.SkipWithError("screen did not open");
    s.step(3);
    fb::SoftwareCanvas canvas;
    canvas.render(s.viewport());
    for (auto _ : state) {
        s.step();
        canvas.render(s.viewport());
    }
    state.SetLabel("budget 9 ms");
}

// The process's resident memory now and its peak, in KiB.
long proc_status_kib(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(key.size()));
    return 0;
}

// 18 different units with idle and attack frames (from the `first`-th such
// kind on), 9 a side, on the battle page; every turn is played with its
// animations, every other frame drawn.
void play_long_battle(Session& s, const std::function<void()>& draw, std::size_t first, int turns,
                      const std::function<void()>& sample) {
    s.game->fight_guide_shown = true;
    s.run->treasure_trigger = std::make_shared<TreasureTrigger>();
    auto fight = sturdy_fight();
    s.run->play_fight_scene = fight;
    auto page = fb::layout::instantiate_as<FightPage>(FightPage::LAYOUT);
    s.tree->root()->add_child(page);
    s.step();
    const auto units = sturdy_units(first, 18);
    for (std::size_t i = 0; i < units.size(); ++i) {
        const int side = i < 9 ? 1 : 2;
        fb::spawn(page->cell(side, static_cast<int>(i % 9) + 1)
                      ->add_force_fight(std::make_shared<ForceFight>(units[i], 1), side));
    }
    int frame = 0;
    auto frame_step = [&] {
        s.step();
        if (++frame % 2 == 0) draw();
        sample();
    };
    for (int i = 0; i < 3; ++i) frame_step();
    for (int t = 0; t < turns; ++t) {
        const int round = fight->bount;
        page->start_turn();
        for (int f = 0; f < 60 * 60 && (fight->bount == round || page->_is_turn_resolving); ++f) frame_step();
    }
    page->queue_free();
    s.step();
}

// The game's window as its main loop draws it: 1280x720 showing the
// 1920x1080 canvas, the renderer SDL picks (its software one when there is
// no other), no software target.
struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<fb::Renderer> renderer;

    Window() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        window = SDL_CreateWindow("fogbound", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window) return;
        sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (!sdl) sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (!sdl) return;
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        SDL_RenderSetLogicalSize(sdl, 1920, 1080);
        renderer = std::make_unique<fb::Renderer>(sdl);
    }
    ~Window() {
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    bool ok() const { return renderer != nullptr; }
    void render(fb::Viewport& vp) {
        vp.update_layout();
        renderer->set_transform({});
        vp.draw(*renderer);
        SDL_RenderPresent(sdl);
    }
};

void BM_LongSessionMemory(benchmark::State& state) {
    SDL_Init(0);
    const std::size_t budget = state.range(0) ? fb::textures::DEFAULT_BUDGET : SIZE_MAX;
    const bool in_window = state.range(1) != 0;
    fb::textures::set_budget(budget);
    // A window keeps within the ceiling the game's main loop sets.
    if (in_window && state.range(0))
        fb::textures::set_resident_ceiling(fb::textures::DEFAULT_RESIDENT_CEILING);
    std::size_t decoded_peak = 0;
    long resident_peak = 0;
    auto sample = [&] {
        decoded_peak = std::max(decoded_peak, fb::textures::decoded_total());
        resident_peak = std::max(resident_peak, proc_status_kib("VmRSS"));
    };
    for (auto _ : state) {
        fb::textures::clear_cache();
        Session s;
        std::unique_ptr<fb::SoftwareCanvas> canvas;
        std::unique_ptr<Window> window;
        if (in_window)
            window = std::make_unique<Window>();
        else
            canvas = std::make_unique<fb::SoftwareCanvas>();
        if (window ? !window->ok() : !canvas->ok()) {
            state.SkipWithError("no renderer");
            break;
        }
        const std::function<void()> draw = [&] {
            if (window)
                window->render(s.viewport());
            else
                canvas->render(s.viewport());
        };
        for (const auto& screen : screens()) {
            screen.prepare(s);
            auto n = screen.open(s);
            if (!n) {
                state.SkipWithError("screen did not open");
                break;
            }
            s.step();
            draw();
            sample();
            close(s, n);
            sample();
        }
        s.game->setScene(Game::TITLE_SCREEN);
        s.step();
        // Battles, each with kinds of units the others have not.
        for (std::int64_t b = 0; b < state.range(2); ++b)
            play_long_battle(s, draw, static_cast<std::size_t>(b) * 18, 6, sample);
    }
    fb::textures::set_budget(fb::textures::DEFAULT_BUDGET);
    fb::textures::set_resident_ceiling(0);
    state.counters["resident_peak_MiB"] = static_cast<double>(resident_peak) / 1024.0;
    // The process's own peak: this run's when it runs alone.
    state.counters["VmHWM_MiB"] = static_cast<double>(proc_status_kib("VmHWM")) / 1024.0;
    state.counters["decoded_peak_MiB"] = static_cast<double>(decoded_peak) / 1048576.0;
    state.counters["budget_MiB"] = budget == SIZE_MAX ? -1.0 : static_cast<double>(budget) / 1048576.0;
    state.SetLabel("budget 350 MiB resident");
}
BENCHMARK(BM_LongSessionMemory)
    ->Args({1, 0, 2})
    ->Args({0, 0, 2})
    ->Args({1, 1, 2})
    ->Args({1, 1, 4})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = use_own_user_dir();
    for (const auto& screen : screens()) {
        const std::string name = screen.name;
        benchmark::RegisterBenchmark(("BM_" + name + "Open").c_str(), BM_Open, &screen)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_" + name + "OpenCold").c_str(), BM_OpenCold, &screen)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_" + name + "Update").c_str(), BM_Update, &screen)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_" + name + "Draw").c_str(), BM_Draw, &screen)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_" + name + "Frame").c_str(), BM_Frame, &screen)
            ->Unit(benchmark::kMillisecond);
    }
    return run_benchmarks(argc, argv, dir);
}
