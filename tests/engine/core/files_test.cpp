/*
 * Tests file writes, the INI store, the random generator and background writes. The files live
 * under user_path(), and a switch makes a write stop before its rename so that the surviving
 * content can be checked. The background tests are about order: a later call on a path has to
 * behave as if the writes handed over before it were done.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/ini.h"
#include "engine/core/random.h"

TEST(Files, AtomicWriteInterruptedBeforeRenameKeepsOldFile) {
    std::string path = fb::files::user_path("存档/测试.txt");
    ASSERT_TRUE(fb::files::write_file_atomic(path, "old save"));
    // The switch stays on until it is turned off, and would make the "new save" write below fail
    // too.
    fb::files::set_crash_before_rename(true);
    EXPECT_FALSE(fb::files::write_file_atomic(path, "new save that never lands"));
    fb::files::set_crash_before_rename(false);
    EXPECT_EQ(fb::files::read_file(path).value_or(""), "old save");
    ASSERT_TRUE(fb::files::write_file_atomic(path, "new save"));
    EXPECT_EQ(fb::files::read_file(path).value_or(""), "new save");
    EXPECT_FALSE(fb::files::read_file(fb::files::user_path("missing")).has_value());
}

TEST(Ini, RoundTripWithDefaults) {
    fb::IniFile ini;
    ini.set_value("audio", "Master", 0.5);
    ini.set_value("audio", "BGM", 1.0);
    ini.set_value("game", "add_card_open", true);
    // The value contains quotes itself, so saving has to keep them apart from any that mark its
    // ends.
    ini.set_value("game", "name", "雾 \"境\"");
    ini.set_value("game", "count", 3);
    std::string path = fb::files::user_path("config.ini");
    ASSERT_TRUE(ini.save(path));
    fb::IniFile back;
    ASSERT_TRUE(back.load(path));
    EXPECT_DOUBLE_EQ(back.get_value("audio", "Master", 1.0).to_real(), 0.5);
    EXPECT_DOUBLE_EQ(back.get_value("audio", "BGM", 0.0).to_real(), 1.0);
    EXPECT_EQ(back.get_value("audio", "SFX", 1.0).to_real(), 1.0);  // missing: default
    EXPECT_TRUE(back.get_value("game", "add_card_open", false).to_bool());
    EXPECT_EQ(back.get_value("game", "name").to_string(), "雾 \"境\"");
    // The type has to survive along with the value: 3 went in as an integer and may not return as
    // a real.
    EXPECT_EQ(back.get_value("game", "count").type(), fb::Variant::Type::Int);
    EXPECT_FALSE(fb::IniFile().load(fb::files::user_path("nothing.ini")));
}

TEST(Ini, NumbersReadBackAsTheSameValueAndOutOfRangeOnesAreNotNumbers) {
    const double reals[] = {0.5, 0.1, 1.0 / 3, 1e300, -1e57, 123456789.0, 2.5e-10, 5e-324, 0.0};
    fb::IniFile ini;
    for (std::size_t i = 0; i < std::size(reals); ++i) ini.set_value("r", std::to_string(i), reals[i]);
    ini.set_value("i", "max", std::numeric_limits<long long>::max());
    ini.set_value("i", "min", std::numeric_limits<long long>::min());
    fb::IniFile back;
    ASSERT_TRUE(back.parse(ini.to_string()));
    for (std::size_t i = 0; i < std::size(reals); ++i) {
        auto v = back.get_value("r", std::to_string(i));
        EXPECT_EQ(v.type(), fb::Variant::Type::Real) << reals[i];
        // Exact on purpose: EXPECT_DOUBLE_EQ would accept a neighbour a few steps away in the last
        // place.
        EXPECT_EQ(v.to_real(), reals[i]);
    }
    EXPECT_EQ(back.get_value("i", "max").to_int(), std::numeric_limits<long long>::max());
    EXPECT_EQ(back.get_value("i", "min").to_int(), std::numeric_limits<long long>::min());
    // In fixed decimals 1e300 alone takes 301 digits and 5e-324 more than 320, which would pass
    // the limit.
    EXPECT_LT(ini.to_string().size(), 400u);  // shortest forms, no run of fixed decimals

    // The twenty-digit values exceed the 64-bit range (about 9.2e18), 1e999 exceeds a double and
    // 1e-999 would sink to zero. They stay text, so their digits are not lost; 1e-300 still fits.
    ASSERT_TRUE(
        back.parse("[x]\nbig=99999999999999999999\nsmall=-99999999999999999999\nhuge=1e999\n"
                   "tiny=1e-999\nfine=1e-300\n"));
    for (auto* key : {"big", "small", "huge", "tiny"})
        EXPECT_EQ(back.get_value("x", key).type(), fb::Variant::Type::String) << key;
    EXPECT_EQ(back.get_value("x", "fine").to_real(), 1e-300);
}

TEST(Random, SeededRangesAndPicks) {
    fb::Random a(7), b(7);
    for (int i = 0; i < 100; ++i) {
        auto v = a.range(3, 5);
        // Swapped bounds mean the same range, and equal seeds give equal draws.
        EXPECT_EQ(v, b.range(5, 3));
        EXPECT_GE(v, 3);
        EXPECT_LE(v, 5);
        double f = a.randf();
        // Drawn only to keep `b` in step with `a`; otherwise the next pair of range() calls would
        // start from different states.
        b.randf();
        EXPECT_GE(f, 0.0);
        EXPECT_LT(f, 1.0);
    }
    std::vector<int> empty;
    // An empty list gives a null pointer, so callers have to check before they dereference a pick.
    EXPECT_EQ(a.pick(empty), nullptr);
    fb::OrderedMap<std::string, int> m{{"x", 1}};
    EXPECT_EQ(*a.pick_key(m), "x");
}

TEST(BackgroundWrites, TheNewestLandsWholeAndLaterCallsSeeItInOrder) {
    namespace files = fb::files;
    const std::string path = files::user_path("后台/run.sav");
    ASSERT_TRUE(files::write_file_atomic(path, "old"));
    std::string last;
    for (int i = 0; i < 40; ++i) {
        // One letter repeated 65536 times and then the number, so a stale or mixed file shows up.
        // The last round has i = 39, and 39 % 26 = 13 gives a run of 'n' followed by "39".
        last = std::string(64 * 1024, static_cast<char>('a' + i % 26)) + std::to_string(i);
        files::write_file_atomic_in_background(path, last);
    }
    // A read waits for the path's write: the newest, never a part of one.
    EXPECT_EQ(files::read_file(path).value_or(""), last);

    // A direct write after a background one is the one that stays.
    files::write_file_atomic_in_background(path, "queued");
    // The queued text must not land after this call and replace "direct".
    ASSERT_TRUE(files::write_file_atomic(path, "direct"));
    EXPECT_EQ(files::read_file(path).value_or(""), "direct");
    // A removal is not undone by a write handed over before it.
    files::write_file_atomic_in_background(path, "soon gone");
    EXPECT_TRUE(files::remove_file(path));
    EXPECT_FALSE(files::exists(path));

    // After the flush point the file is on disk, whatever reads it.
    const std::string other = files::user_path("后台/other.sav");
    files::write_file_atomic_in_background(other, "complete");
    files::finish_background_writes();
    // Read with a plain stream because files::read_file() waits for the write itself and would
    // hide a flush that did nothing.
    std::ifstream in(other, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "complete");
    EXPECT_FALSE(std::filesystem::exists(other + ".tmp"));
    EXPECT_TRUE(files::take_failed_background_writes().empty());
}

TEST(BackgroundWrites, AFailedWriteIsReportedOnceAndTheOldFileStays) {
    namespace files = fb::files;
    const std::string path = files::user_path("后台/kept.sav");
    ASSERT_TRUE(files::write_file_atomic(path, "old save"));
    files::set_crash_before_rename(true);
    files::write_file_atomic_in_background(path, "never lands");
    // Turned off right after the hand-over, perhaps before the write has run: the write must go by
    // the setting at the time it was queued.
    files::set_crash_before_rename(false);
    files::finish_background_writes();
    EXPECT_EQ(files::take_failed_background_writes(), std::vector<std::string>{path});
    // Taking the list empties it, so one failure is not reported twice.
    EXPECT_TRUE(files::take_failed_background_writes().empty());
    EXPECT_EQ(files::read_file(path).value_or(""), "old save");
}
