#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/files.h"
#include "engine/core/log.h"

// The saves and settings of a benchmark's runs go to a folder of their own,
// removed when it ends; only errors are logged.
inline std::string use_own_user_dir() {
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("fogbound-bench-" + std::to_string(::getpid()))).string();
    setenv("FOGBOUND_USER_DIR", dir.c_str(), 1);
    fb::files::set_user_dir(dir);
    fb::log::set_level(fb::log::Level::Error);
    return dir;
}

// Runs the registered benchmarks and removes the user folder.
inline int run_benchmarks(int argc, char** argv, const std::string& user_dir) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fb::files::finish_background_writes();
    std::error_code ec;
    std::filesystem::remove_all(user_dir, ec);
    return 0;
}
