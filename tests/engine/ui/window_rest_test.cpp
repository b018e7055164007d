#include <SDL.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

#include "engine/app/app.h"
#include "engine/input/input_event.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/timer.h"
#include "engine/ui/viewport.h"

// The real window loop (the test runs on SDL's dummy driver): with only a
// timer pending it draws no frame until the timer is due, fires it on time
// and then sleeps until the quit event arrives.
TEST(WindowLoop, SleepsUntilTheNextTimerAndDrawsNothingMeanwhile) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    fb::App app(fb::AppOptions{});
    auto& tree = app.tree();
    int frames = 0, fired = 0, frames_at_fire = 0;
    double fired_at = 0.0;
    tree.frame_finished.connect([&] { ++frames; });
    auto timer = std::make_shared<fb::Timer>();
    timer->one_shot = true;
    timer->timeout.connect([&] {
        ++fired;
        fired_at = tree.time();
        frames_at_fire = frames;
    });
    tree.root()->add_child(timer);
    timer->start(0.25);

    std::thread quit([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        SDL_Event e{};
        e.type = SDL_QUIT;
        SDL_PushEvent(&e);
    });
    EXPECT_EQ(app.run(), 0);
    quit.join();

    EXPECT_EQ(fired, 1);
    EXPECT_GE(fired_at, 0.25);
    EXPECT_LT(fired_at, 0.7);
    // At the frame cap the 0.7 s would take 42 frames. Drawn: the first
    // frames (the window's own start-up events may ask for one or two), the
    // timer's, and none while resting after it.
    EXPECT_LE(frames, 4);
    EXPECT_LE(frames - frames_at_fire, 1);
    EXPECT_EQ(tree.time_until_work(), std::numeric_limits<double>::infinity());
}

// SIGTERM (or SIGINT) to a loop asleep at rest is heard at once: the loop
// wakes, sees the quit and ends.
TEST(WindowLoop, ATermSignalEndsALoopAtRest) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    fb::App app(fb::AppOptions{});
    int closes = 0;
    app.tree().close_requested.connect([&] { ++closes; });
    std::atomic<bool> ended{false};
    std::thread term([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::kill(::getpid(), SIGTERM);
        // A loop that slept through the signal is ended the ordinary way
        // after a while, so the test fails instead of hanging.
        for (int i = 0; i < 60 && !ended; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!ended) {
            SDL_Event e{};
            e.type = SDL_QUIT;
            SDL_PushEvent(&e);
        }
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(app.run(), 0);
    const auto took = std::chrono::steady_clock::now() - start;
    ended = true;
    term.join();
    EXPECT_EQ(closes, 1);
    EXPECT_LT(took, std::chrono::milliseconds(2000));
}

namespace {
// Works on its frames slowly.
class SlowFrames : public fb::Node {
  public:
    SlowFrames() : fb::Node("Slow") {}
    void _process(double) override { std::this_thread::sleep_for(std::chrono::milliseconds(40)); }
};

void push(std::uint32_t type, int key = 0) {
    SDL_Event e{};
    e.type = type;
    if (key) {
        e.key.keysym.sym = key;
        e.key.state = SDL_PRESSED;
    }
    SDL_PushEvent(&e);
}
}  // namespace

// The background and end notices reach the tree from SDL's event watch as
// they are pushed, once each: at once while the loop rests, after the frame
// while it works on one; the loop's event pump does not hand them over again.
TEST(WindowLoop, BackgroundNoticesAreHandedOverFromTheEventWatchOnce) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    fb::App app(fb::AppOptions{});
    std::atomic<int> closes{0};
    app.tree().close_requested.connect([&] { ++closes; });
    auto slow = std::make_shared<SlowFrames>();
    app.tree().root()->add_child(slow);
    // A key starts slow frames, another ends them (on the loop's thread).
    fb::Viewport::of(app.tree()).unhandled_input.connect([&](fb::InputEvent& e) {
        if (e.is_key_press(SDLK_b)) slow->set_process(true);
        if (e.is_key_press(SDLK_e)) slow->set_process(false);
    });
    std::atomic<int> at_rest{-1}, while_busy{-1}, after_busy{-1};
    std::thread system([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        push(SDL_APP_WILLENTERBACKGROUND);
        at_rest = closes.load();  // handed over before SDL_PushEvent returned
        push(SDL_KEYDOWN, SDLK_b);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        push(SDL_APP_TERMINATING);
        while_busy = closes.load();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        after_busy = closes.load();
        push(SDL_KEYDOWN, SDLK_e);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        push(SDL_QUIT);
    });
    EXPECT_EQ(app.run(), 0);
    system.join();
    EXPECT_EQ(at_rest, 1);
    EXPECT_EQ(while_busy, 1) << "not in the middle of a frame";
    EXPECT_EQ(after_busy, 2) << "each notice once, none again from the event pump";
    EXPECT_EQ(closes, 3) << "and the quit";
}

// SDL maps the positions of motions and presses onto a renderer's canvas, not
// the wheel's own: the wheel's goes through the window's transform when it is
// turned into the viewport's event (here a window half the canvas's size).
TEST(WindowInput, AWheelTurnsWhereThePointerIsOnTheCanvas) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("t", 0, 0, 960, 540, SDL_WINDOW_HIDDEN);
    ASSERT_TRUE(window) << SDL_GetError();
    SDL_Renderer* canvas = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_TRUE(canvas) << SDL_GetError();
    SDL_RenderSetLogicalSize(canvas, 1920, 1080);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    fb::SceneTree tree;
    auto& vp = fb::Viewport::of(tree);
    std::vector<fb::Vector2> wheels;
    vp.unhandled_input.connect([&](fb::InputEvent& e) {
        if (e.is_wheel()) wheels.push_back(e.global_position);
    });
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = SDL_GetWindowID(window);
    e.wheel.y = 1;
    e.wheel.preciseY = 1.0f;
    e.wheel.mouseX = 300;
    e.wheel.mouseY = 200;
    SDL_PushEvent(&e);
    while (SDL_PollEvent(&e)) fb::push_sdl_input(vp, e, canvas);
    tree.step(1.0 / 60.0);
    EXPECT_EQ(wheels, std::vector<fb::Vector2>{fb::Vector2(600, 400)});
    EXPECT_EQ(vp.pointer_position(), fb::Vector2(600, 400));

    SDL_DestroyRenderer(canvas);
    SDL_DestroyWindow(window);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
