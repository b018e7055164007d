#include <SDL.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <limits>
#include <memory>
#include <thread>

#include "engine/app/app.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/timer.h"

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
