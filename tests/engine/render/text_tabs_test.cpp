#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/font.h"
#include "engine/render/texture.h"

using namespace fb;

namespace {

TextStyle style(int outline = 0) {
    TextStyle s;
    s.size = 30;
    s.outline = outline;
    return s;
}

// Columns [x0, x1) of the image hold no ink at all.
bool clear_columns(const Texture& t, int x0, int x1) {
    for (int x = x0; x < x1; ++x)
        for (int y = 0; y < t.height(); ++y)
            if (t.get_pixel(x, y).a > 0.0f) return false;
    return true;
}

bool inked_columns(const Texture& t, int x0, int x1) {
    for (int x = x0; x < x1; ++x)
        for (int y = 0; y < t.height(); ++y)
            if (t.get_pixel(x, y).a > 0.5f) return true;
    return false;
}

}  // namespace

TEST(TextTabs, ATabMovesToTheNextStopOfFourSpaces) {
    const float stop = 4 * measure_text(" ", style());
    ASSERT_GT(stop, 0.0f);
    const float one = measure_text("甲", style());
    ASSERT_LT(one, stop);
    const int fit = static_cast<int>(stop / one);  // characters before the first stop
    std::string past_stop;
    for (int i = 0; i <= fit; ++i) past_stop += "甲";
    struct Case {
        std::string text;
        float width;
    };
    const Case cases[] = {
        {"\t", stop},
        {"\t\t", 2 * stop},
        {"甲\t", stop},
        {"甲\t乙", stop + measure_text("乙", style())},
        {past_stop + "\t", 2 * stop},  // past the first stop: on to the second
        {"\t甲\t", 2 * stop},
    };
    for (const auto& c : cases) EXPECT_NEAR(measure_text(c.text, style()), c.width, 0.01f) << c.text;
    // A line breaks where the tab's room no longer fits.
    EXPECT_EQ(wrap_text("甲\t乙", style(), stop + 1).size(), 2u);
    EXPECT_EQ(wrap_text("甲\t乙", style(), stop + one + 1).size(), 1u);
}

TEST(TextTabs, ATabIsDrawnAsSpaceUpToItsStop) {
    SDL_Init(0);
    if (!fonts::get(30)) GTEST_SKIP() << "no font";
    const float stop = 4 * measure_text(" ", style());
    const int one = static_cast<int>(measure_text("甲", style()));
    for (int outline : {0, 3}) {
        auto fill = render_text_line("甲\t乙", style(outline), outline > 0);
        ASSERT_TRUE(fill);
        const int at = static_cast<int>(std::lround(stop));
        // Nothing between the first character and the stop (no box glyph),
        // the second character from the stop on.
        EXPECT_TRUE(clear_columns(*fill, one + outline + 2, at - outline - 1)) << outline;
        EXPECT_TRUE(inked_columns(*fill, at, at + one)) << outline;
        EXPECT_TRUE(inked_columns(*fill, 0, one)) << outline;
        EXPECT_NEAR(fill->width(), measure_text("甲\t乙", style()) + 2 * outline, 4.0f);
    }
    // Tabs alone leave nothing to draw.
    EXPECT_FALSE(render_text_line("\t\t", style(), false));
}
