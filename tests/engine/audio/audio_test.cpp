#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/files.h"

namespace {

// True while SDL has any audio device open.
bool any_device_open() {
    for (SDL_AudioDeviceID id = 1; id < 32; ++id)
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) return true;
    return false;
}

// A short silent sound under the test folder; its path.
std::string write_silent_wav() {
    const std::string dir = "resource/测试生成/声音";
    fb::files::make_dirs(fb::files::asset_path(dir));
    const std::string rel = dir + "/静音.wav";
    const std::uint32_t frames = 441, data = frames * 4;
    std::string wav;
    auto put = [&wav](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) wav.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    wav += "RIFF";
    put(36 + data, 4);
    wav += "WAVEfmt ";
    put(16, 4);
    put(1, 2);          // PCM
    put(2, 2);          // stereo
    put(44100, 4);      // frames a second
    put(44100 * 4, 4);  // bytes a second
    put(4, 2);          // bytes a frame
    put(16, 2);         // bits a sample
    wav += "data";
    put(data, 4);
    wav.append(data, '\0');
    fb::files::write_file_atomic(fb::files::asset_path(rel), wav);
    return rel;
}

}  // namespace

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

// Readying audio opens no device: the first sound played opens it (as does
// the window once its first frame is shown), so a run that plays nothing
// never waits at its end for a device to drain.
TEST(Audio, TheDeviceOpensWhenFirstNeeded) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // a device that opens wherever the tests run
    if (!fb::audio::init()) GTEST_SKIP() << "no audio driver";
    EXPECT_TRUE(fb::audio::available());
    EXPECT_FALSE(any_device_open());
    EXPECT_EQ(fb::audio::play_sfx("no/such/sound.wav"), -1);  // nothing to play: still closed
    EXPECT_FALSE(any_device_open());
    const std::string rel = write_silent_wav();
    const int handle = fb::audio::play_sfx(rel);
    if (!fb::audio::available()) GTEST_SKIP() << "the driver opens no device: " << SDL_GetError();
    EXPECT_GT(handle, 0);
    EXPECT_TRUE(any_device_open());
    EXPECT_EQ(fb::audio::last_sfx(), rel);
    fb::audio::shutdown();
    EXPECT_FALSE(any_device_open());
    EXPECT_FALSE(fb::audio::available());

    ASSERT_TRUE(fb::audio::init());
    EXPECT_FALSE(any_device_open());
    EXPECT_TRUE(fb::audio::open_device());
    EXPECT_TRUE(any_device_open());
    EXPECT_TRUE(fb::audio::open_device());  // once open, it stays the one device
    fb::audio::shutdown();
    EXPECT_FALSE(any_device_open());
    EXPECT_FALSE(fb::audio::open_device());  // nothing readied: nothing opens
}
