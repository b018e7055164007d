/*
 * Runs the GoogleTest suite with user data pointed at a temporary folder named by process id, set
 * before the tests start and deleted afterwards.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/files.h"
#include "engine/core/log.h"

// Every test binary writes its user data into a fresh temporary folder.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    std::string dir =
        (std::filesystem::temp_directory_path() / ("fogbound-test-" + std::to_string(::getpid()))).string();
    setenv("FOGBOUND_USER_DIR", dir.c_str(), 1);
    fb::files::set_user_dir(dir);
    fb::log::set_level(fb::log::Level::Warning);
    int rc = RUN_ALL_TESTS();
    // With an error_code, a failed cleanup does not throw and cannot replace the test result.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return rc;
}
