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
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/building/building_collection.h"
#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/hero.h"
#include "data/map/cell.h"
#include "engine/app/app.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/task.h"
#include "engine/layout/layout.h"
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
#include "page/info/binying_info_page.h"
#include "page/info/jitan/jitan_info_page.h"
#include "page/info/magic/magic_tower.h"
#include "page/info/my_treasure_info_page.h"
#include "page/info/research/research_info_page.h"
#include "page/main.h"
#include "page/main_land/main_land.h"
#include "platform/ads/fake_rewarded_video.h"
#include "platform/store/fake_store_game_services.h"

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
        auto store = std::make_shared<fb::platform::FakeStoreGameServices>();
        store->has_services = false;
        StoreServices::instance()->set_backend(store);
        RewardedVideo::instance()->set_backend(std::make_shared<fb::platform::FakeRewardedVideo>());
        game->fight_guide_shown = true;
        game->beginner_guide_shown = true;
        auto items = ItemManager::instance();
        ToolManager::instance()->load_new_game(items->role_all_dic.begin()->second, 0);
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

}  // namespace

int main(int argc, char** argv) {
    // Saves and settings of the runs go to a folder of their own.
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("fogbound-bench-" + std::to_string(::getpid()))).string();
    setenv("FOGBOUND_USER_DIR", dir.c_str(), 1);
    fb::files::set_user_dir(dir);
    fb::log::set_level(fb::log::Level::Error);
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
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fb::files::finish_background_writes();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return 0;
}
