/*
 * Checks what the app takes in from outside: arguments and an environment variable become options,
 * an App built from them decides whether info lines reach stdout, and SDL event types turn into
 * close requests on the tree. The log level and the environment belong to the whole process, so
 * the logging test sets them for each case and puts them back at the end.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/scene/scene_tree.h"

namespace {
// Puts a program name in front, as argv has one before the options. Unlike main's argv no null
// entry follows, so the count alone marks the end.
fb::AppOptions parse(std::vector<const char*> args) {
    args.insert(args.begin(), "fogbound");
    return fb::parse_app_args(static_cast<int>(args.size()), const_cast<char**>(args.data()));
}
}  // namespace

TEST(AppArgsTest, CommandLineOptions) {
    auto o = parse({"--headless", "--frames", "30"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 30);
    // Each parse starts from fresh options: headless, set by the parse before, is false again.
    o = parse({"--screenshot", "out.png", "--frames", "5", "--gallery"});
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_TRUE(o.gallery);
    EXPECT_FALSE(o.headless);
    o = parse({"--layout", "global/message/error_box", "--fullscreen", "--no-vsync"});
    EXPECT_EQ(o.layout, "global/message/error_box");
    EXPECT_TRUE(o.fullscreen);
    EXPECT_FALSE(o.vsync);
    // A value missing at the end is ignored, not read past the arguments.
    o = parse({"--frames"});
    // -1 is what frames holds when no count was taken.
    EXPECT_EQ(o.frames, -1);
}

// Info lines (the battle log, the toasts) stay off stdout unless asked for,
// by --verbose or FOGBOUND_VERBOSE.
TEST(AppArgsTest, InfoLinesAreWrittenOnlyWhenAsked) {
    // A null env means the variable is unset. An empty value and "0" do not ask for info lines,
    // and the flag wins over "0".
    const struct {
        std::vector<const char*> args;
        const char* env;
        bool verbose;
    } cases[] = {{{}, nullptr, false}, {{"--verbose"}, nullptr, true}, {{}, "1", true}, {{}, "0", false},
                 {{}, "", false},      {{"--verbose"}, "0", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.env ? c.env : "(unset)");
        if (c.env)
            setenv("FOGBOUND_VERBOSE", c.env, 1);
        else
            unsetenv("FOGBOUND_VERBOSE");
        const auto o = parse(c.args);
        EXPECT_EQ(o.verbose, c.verbose);
        // Undoes what the App of the previous case may have set, so info lines appear only if this
        // App lets them through.
        fb::log::set_level(fb::log::Level::Warning);
        testing::internal::CaptureStdout();
        {
            // The inner scope destroys the App before the captured output is read.
            fb::App app(o);
            fb::log::info("an info line");
            fb::log::warning("a warning");
        }
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out.find("an info line") != std::string::npos, c.verbose) << out;
        // The warning comes through in each case, which proves the capture works and that a
        // missing info line was filtered.
        EXPECT_NE(out.find("a warning"), std::string::npos) << out;
    }
    unsetenv("FOGBOUND_VERBOSE");
    fb::log::set_level(fb::log::Level::Warning);
}

// The window loop hands the system's close and background notices to the
// tree; only a quit (the window's close, SIGTERM, SIGINT) stops the loop.
TEST(AppCloseTest, QuitAndBackgroundNoticesReachTheTree) {
    fb::SceneTree tree;
    int requests = 0;
    tree.close_requested.connect([&] { ++requests; });
    const struct {
        std::uint32_t type;
        bool stops;
        // A running total over the rows, so their order matters; mouse motion and window events
        // leave it at 3.
        int requests;
    } cases[] = {{SDL_APP_WILLENTERBACKGROUND, false, 1},
                 {SDL_APP_DIDENTERBACKGROUND, false, 2},
                 {SDL_APP_TERMINATING, false, 3},
                 {SDL_MOUSEMOTION, false, 3},
                 {SDL_WINDOWEVENT, false, 3},
                 {SDL_QUIT, true, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(fb::hand_over_close_request(tree, c.type), c.stops);
        EXPECT_EQ(requests, c.requests);
    }
}
