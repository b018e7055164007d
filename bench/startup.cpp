// Start-up to the first frame as a player starts the game: `fogbound
// --frames 1` on the dummy video driver (a window, a renderer, the first
// screen drawn and presented once, then the process ends) against the least
// an SDL2 + SDL_ttf program does to show one frame of Chinese text
// (bench/bare/first_frame.c, built with the same compiler), run in turns in
// the same process so both see the same machine. Prints the median wall and
// CPU time of each and their ratio (budget 1.5 x). The game runs with a user
// folder of its own; "first start" runs remove what the game remembers
// between starts (the font's place) before each run.
//   bench_startup [rounds]   (40 when not given)
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double wall_ms = 0, cpu_ms = 0;
};

// One run of the program, its output thrown away.
Run run(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    Run r;
    if (posix_spawn(&pid, args[0], &fa, nullptr, args.data(), environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", args[0]);
        std::exit(1);
    }
    int status = 0;
    rusage use{};
    wait4(pid, &status, 0, &use);
    r.wall_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    r.cpu_ms = (use.ru_utime.tv_sec + use.ru_stime.tv_sec) * 1e3 +
               (use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e3;
    posix_spawn_file_actions_destroy(&fa);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed\n", args[0]);
        std::exit(1);
    }
    return r;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    // Arguments meant for the other benchmarks (scripts/bench passes its own
    // to every one) are left alone.
    const int asked = argc > 1 ? std::atoi(argv[1]) : 0;
    const int rounds = asked > 0 ? asked : 40;
    namespace fs = std::filesystem;
    const fs::path here = fs::read_symlink("/proc/self/exe").parent_path();
    const std::string game = (here / "fogbound").string();
    const std::string bare = (here / "bare_first_frame").string();
    const fs::path user = fs::temp_directory_path() / ("fogbound-startup-" + std::to_string(::getpid()));
    setenv("FOGBOUND_USER_DIR", user.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::vector<std::string> game_args = {game, "--frames", "1"};
    const std::vector<std::string> bare_args = {bare, "1"};
    for (int i = 0; i < 3; ++i) {  // warm the file caches
        run(game_args);
        run(bare_args);
    }
    std::vector<double> gw, gc, fw, fc, bw, bc;
    for (int i = 0; i < rounds; ++i) {
        Run b = run(bare_args);
        Run g = run(game_args);
        std::error_code ec;
        fs::remove(user / "font_path.txt", ec);
        Run f = run(game_args);
        bw.push_back(b.wall_ms);
        bc.push_back(b.cpu_ms);
        gw.push_back(g.wall_ms);
        gc.push_back(g.cpu_ms);
        fw.push_back(f.wall_ms);
        fc.push_back(f.cpu_ms);
    }
    std::error_code ec;
    fs::remove_all(user, ec);
    const double b_wall = median(bw), b_cpu = median(bc);
    std::printf("start-up to the first frame, median of %d runs each\n", rounds);
    std::printf("%-34s %9s %9s %11s %11s\n", "", "wall ms", "cpu ms", "wall ratio", "cpu ratio");
    std::printf("%-34s %9.1f %9.1f\n", "bare SDL2 + SDL_ttf program", b_wall, b_cpu);
    std::printf("%-34s %9.1f %9.1f %10.2fx %10.2fx   (budget 1.5x)\n", "fogbound --frames 1 (window)",
                median(gw), median(gc), median(gw) / b_wall, median(gc) / b_cpu);
    std::printf("%-34s %9.1f %9.1f %10.2fx %10.2fx\n", "  the same, first start", median(fw), median(fc),
                median(fw) / b_wall, median(fc) / b_cpu);
    return 0;
}
