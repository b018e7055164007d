#include <gtest/gtest.h>

#include <vector>

#include "engine/app/app.h"

namespace {
fb::AppOptions parse(std::vector<const char*> args) {
    args.insert(args.begin(), "fogbound");
    return fb::parse_app_args(static_cast<int>(args.size()), const_cast<char**>(args.data()));
}
}  // namespace

TEST(AppArgsTest, CommandLineOptions) {
    auto o = parse({"--headless", "--frames", "30"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 30);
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
    EXPECT_EQ(o.frames, -1);
}
