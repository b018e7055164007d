// soak: the real game played by a seeded random player, headless.
//   soak [--seed N] [--actions N] [--check-every N] [--report-every N] [--twice] [--damage-saves]
//        [--still-after N] [--round-confirms N]
// --twice plays the seed a second time and fails when it goes otherwise;
// --damage-saves spoils the run save before each check (the failure path);
// --still-after and --round-confirms set how long a game may go without
// moving on, and a battle round over how many confirms (small: the failure path).
// Prints what the run reached; on a failure (an assertion of the player, a
// save that does not read back, a stuck game, an error the game logged, a
// crash) the seed and the action number, and exits with 1.

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "soak_player.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
#define FOGBOUND_SANITIZED 1
#include <sanitizer/common_interface_defs.h>
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define FOGBOUND_SANITIZED 1
#include <sanitizer/common_interface_defs.h>
#endif
#endif

namespace {

void say_where() {
    char line[160];
    const int n = std::snprintf(line, sizeof line, "soak FAILED: seed %llu, action %ld: the game crashed\n",
                                static_cast<unsigned long long>(SoakPlayer::current_seed()),
                                SoakPlayer::current_action());
    if (n > 0) {
        const ssize_t written = ::write(2, line, static_cast<std::size_t>(n));
        (void)written;
    }
}

void on_fatal_signal(int sig) {
    say_where();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

bool read_number(const char* text, long& out) {
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || v < 0) return false;
    out = v;
    return true;
}

int usage() {
    std::fprintf(stderr,
                 "usage: soak [--seed N] [--actions N] [--check-every N] [--report-every N] [--twice]\n"
                 "            [--damage-saves] [--still-after N] [--round-confirms N]\n");
    return 2;
}

void print(const SoakPlayer::Result& r, std::uint64_t seed, double seconds) {
    std::printf("seed %llu: %ld actions in %.1f s (%.0f actions/s)\n", static_cast<unsigned long long>(seed),
                r.actions, seconds, seconds > 0 ? r.actions / seconds : 0.0);
    std::printf(
        "  runs started %ld, ended %ld; battles %ld, results won %ld, lost %ld (a retry fights again); "
        "deepest map level %d, latest turn %d\n",
        r.runs_started, r.runs_ended, r.battles_started, r.battles_won, r.battles_lost, r.deepest_map_level,
        r.latest_turn);
    std::printf("  save checks %ld, restarts %ld (going round in circles %ld), warnings %ld, trace %016llx\n",
                r.save_checks, r.restarts, r.title_returns, r.warnings,
                static_cast<unsigned long long>(r.trace));
    std::string screens;
    for (const auto& s : r.screens) screens += (screens.empty() ? "" : " ") + s;
    std::printf("  screens: %s\n", screens.c_str());
    for (const auto& w : r.first_warnings) std::printf("  warning at %s\n", w.c_str());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    SoakPlayer::Options opt;
    bool twice = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        long v = 0;
        auto value = [&](long& into) { return i + 1 < argc && read_number(argv[++i], into); };
        if (a == "--seed") {
            if (!value(v)) return usage();
            opt.seed = static_cast<std::uint64_t>(v);
        } else if (a == "--actions") {
            if (!value(opt.actions)) return usage();
        } else if (a == "--check-every") {
            if (!value(opt.check_every)) return usage();
        } else if (a == "--report-every") {
            if (!value(opt.report_every)) return usage();
        } else if (a == "--still-after") {
            if (!value(opt.still_actions) || opt.still_actions == 0) return usage();
        } else if (a == "--round-confirms") {
            if (!value(opt.round_confirms) || opt.round_confirms == 0) return usage();
        } else if (a == "--damage-saves") {
            opt.damage_saves = true;
        } else if (a == "--twice") {
            twice = true;
        } else {
            return usage();
        }
    }

#ifdef FOGBOUND_SANITIZED
    // The sanitizers report a bad access with its stack and then call this.
    __sanitizer_set_death_callback(say_where);
    std::signal(SIGABRT, on_fatal_signal);
#else
    for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) std::signal(sig, on_fatal_signal);
#endif
    std::set_terminate([] {
        say_where();
        std::abort();
    });

    // The saves go to a fresh folder of this process.
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("fogbound-soak-" + std::to_string(::getpid()))).string();
    setenv("FOGBOUND_USER_DIR", dir.c_str(), 1);
    fb::files::set_user_dir(dir);
    fb::log::set_level(fb::log::Level::Warning);
    fb::log::set_stderr_enabled(false);

    int rc = 0;
    std::uint64_t first_trace = 0;
    for (int round = 0; round < (twice ? 2 : 1) && rc == 0; ++round) {
        const auto start = std::chrono::steady_clock::now();
        SoakPlayer::Result r;
        {
            SoakPlayer player(opt);
            r = player.play();
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        print(r, opt.seed, seconds);
        if (!r.ok) {
            std::printf("soak FAILED: seed %llu, action %ld: %s\n", static_cast<unsigned long long>(opt.seed),
                        r.failed_at, r.failure.c_str());
            rc = 1;
        } else if (round == 0) {
            first_trace = r.trace;
        } else if (r.trace != first_trace) {
            std::printf("soak FAILED: seed %llu: a second game of the same seed went otherwise\n",
                        static_cast<unsigned long long>(opt.seed));
            rc = 1;
        }
    }
    std::fflush(stdout);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return rc;
}
