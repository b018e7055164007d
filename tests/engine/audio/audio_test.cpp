#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/audio.h"

TEST(Audio, LinearAndDecibelConversionsNeverGiveNaN) {
    struct Case {
        double linear;
        double db;
    } cases[] = {{1.0, 0.0}, {0.0, -80.0}, {-3.0, -80.0}, {2.0, 0.0}, {std::nan(""), -80.0}};
    for (auto c : cases) {
        double db = fb::audio::linear_to_db(c.linear);
        EXPECT_FALSE(std::isnan(db));
        EXPECT_DOUBLE_EQ(db, c.db);
    }
    EXPECT_NEAR(fb::audio::linear_to_db(0.5), -6.0206, 1e-3);
    EXPECT_NEAR(fb::audio::db_to_linear(fb::audio::linear_to_db(0.25)), 0.25, 1e-9);
    EXPECT_EQ(fb::audio::db_to_linear(-80.0), 0.0);
}

TEST(Audio, SilentWithoutDeviceButKeepsState) {
    fb::audio::init();  // the dummy driver in tests may or may not open; both must work
    EXPECT_EQ(fb::audio::bus_index("Master"), 0);
    EXPECT_EQ(fb::audio::bus_index("SFX"), 1);
    EXPECT_EQ(fb::audio::bus_index("BGM"), 2);
    EXPECT_EQ(fb::audio::bus_index("Voice"), -1);
    fb::audio::set_bus_volume_linear(fb::audio::kSfx, 0.0);
    EXPECT_EQ(fb::audio::bus_volume_db(fb::audio::kSfx), -80.0);
    fb::audio::set_bus_volume_linear(fb::audio::kSfx, 1.0);
    EXPECT_DOUBLE_EQ(fb::audio::bus_volume_linear(fb::audio::kSfx), 1.0);
    fb::audio::set_bus_volume_db(7, 0.0);  // unknown bus: ignored
    EXPECT_FALSE(fb::audio::play_music("no/such/track.ogg"));
    EXPECT_TRUE(fb::audio::current_music().empty());
    EXPECT_EQ(fb::audio::play_sfx("no/such/sound.wav"), -1);
    fb::audio::shutdown();
}
