#pragma once

#include <SDL.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/app/app.h"
#include "engine/scene/scene_tree.h"

// The process's CPU time so far (every thread), in seconds.
inline double process_cpu_seconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto sec = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return sec(u.ru_utime) + sec(u.ru_stime);
}

struct LoopFigures {
    double cpu = 0, wall = 0;  // seconds
    long frames = 0;           // finished in that time
};

// Runs the window loop of `app`: once it has run `settle` seconds, counts
// the process's CPU time and the frames the tree finishes for `seconds` of
// wall time, then ends the loop with a quit event.
inline LoopFigures measure_window_loop(fb::App& app, double settle, double seconds) {
    std::atomic<long> frames{0};
    auto conn = app.tree().frame_finished.connect([&frames] { frames.fetch_add(1); });
    LoopFigures f;
    std::thread clock([&] {
        using namespace std::chrono;
        std::this_thread::sleep_for(duration<double>(settle));
        const auto t0 = steady_clock::now();
        const double c0 = process_cpu_seconds();
        const long f0 = frames.load();
        std::this_thread::sleep_for(duration<double>(seconds));
        f.cpu = process_cpu_seconds() - c0;
        f.frames = frames.load() - f0;
        f.wall = duration<double>(steady_clock::now() - t0).count();
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    app.run();
    clock.join();
    conn.disconnect();
    return f;
}
