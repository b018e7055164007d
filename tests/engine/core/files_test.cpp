#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/core/ini.h"
#include "engine/core/random.h"

TEST(Files, AtomicWriteInterruptedBeforeRenameKeepsOldFile) {
    std::string path = fb::files::user_path("存档/测试.txt");
    ASSERT_TRUE(fb::files::write_file_atomic(path, "old save"));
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
    EXPECT_EQ(back.get_value("game", "count").type(), fb::Variant::Type::Int);
    EXPECT_FALSE(fb::IniFile().load(fb::files::user_path("nothing.ini")));
}

TEST(Random, SeededRangesAndPicks) {
    fb::Random a(7), b(7);
    for (int i = 0; i < 100; ++i) {
        auto v = a.range(3, 5);
        EXPECT_EQ(v, b.range(5, 3));
        EXPECT_GE(v, 3);
        EXPECT_LE(v, 5);
        double f = a.randf();
        b.randf();
        EXPECT_GE(f, 0.0);
        EXPECT_LT(f, 1.0);
    }
    std::vector<int> empty;
    EXPECT_EQ(a.pick(empty), nullptr);
    fb::OrderedMap<std::string, int> m{{"x", 1}};
    EXPECT_EQ(*a.pick_key(m), "x");
}
