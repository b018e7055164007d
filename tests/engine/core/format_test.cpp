/*
 * Pins down how numbers turn into text and how reals are forced into integers, with a few checks
 * on colours, vector hashes and Variant equality.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/format.h"
#include "engine/core/math.h"
#include "engine/core/variant.h"

TEST(Format, NumbersPrintAsTheGameShowsThem) {
    // `got` is worked out while the table is built; the loop only compares. Under %s a real keeps
    // its ".0" and an integer has none, and a %s without an argument stays in the text.
    struct Case {
        std::string got, want;
    } cases[] = {
        {fb::fmt("%s", 10.0), "10.0"},
        {fb::fmt("%s", 10), "10"},
        {fb::fmt("%s", 12.5), "12.5"},
        {fb::fmt("%s", 0.1), "0.1"},
        {fb::fmt("当前：%s", 12.5), "当前：12.5"},
        {fb::fmt("%s/%s", 3, "x"), "3/x"},
        {fb::fmt("%s %s", "only"), "only %s"},
        {fb::fmt("100%%"), "100%"},
        // Data is never read as a pattern.
        {fb::fmt("%s", "%s%d%%"), "%s%d%%"},
        // Amounts drop the decimals of whole values only.
        {fb::format_amount(2.0), "2"},
        {fb::format_amount(-3.0), "-3"},
        {fb::format_amount(2.5), "2.5"},
        {fb::format_amount(0.1), "0.1"},
        {fb::format_amount(1e20), "100000000000000000000.0"},
        {fb::format_amount(std::nan("")), "nan"},
    };
    for (auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Format, ClampsRealsIntoIntegers) {
    EXPECT_EQ(fb::clamp_to_int(std::nan("")), 0);
    EXPECT_EQ(fb::clamp_to_int(1e300), std::numeric_limits<int>::max());
    EXPECT_EQ(fb::clamp_to_int(-1e300), std::numeric_limits<int>::min());
    EXPECT_EQ(fb::clamp_to_int64(std::numeric_limits<double>::infinity()),
              std::numeric_limits<std::int64_t>::max());
    // Cut towards zero; rounding down would give -4.
    EXPECT_EQ(fb::clamp_to_int(-3.7), -3);
}

TEST(Math, ColorFromHtmlAndVectorKeys) {
    auto c = fb::Color::html("#ff8000");
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    // Hex 80 is 128 of 255, about 0.502 and not 0.5.
    EXPECT_NEAR(c.g, 128 / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(c.b, 0.0f);
    EXPECT_EQ(fb::Color::html("zz"), fb::Color());
    EXPECT_EQ(c.to_html(), "#ff8000");
    std::hash<fb::Vector2i> h;
    // A hash that merely added or xored x and y would give both the same value.
    EXPECT_NE(h({1, 2}), h({2, 1}));
    EXPECT_EQ(fb::Variant(3), fb::Variant(3.0));
    EXPECT_EQ(fb::Variant(2.5).to_string(), "2.5");
}
