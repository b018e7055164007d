#include <gtest/gtest.h>

#include "engine/render/font.h"
#include "engine/render/texture.h"
#include "engine/ui/label.h"
#include "ui_test_util.h"

using namespace fb;

namespace {
TextStyle style(int size = 24) {
    TextStyle s;
    s.size = size;
    return s;
}
}  // namespace

TEST(FontTest, CjkFontIsFoundAndMeasures) {
    ASSERT_FALSE(fonts::font_path().empty());
    ASSERT_NE(fonts::get(24), nullptr);
    float one = measure_text("中", style());
    EXPECT_GT(one, 10);
    EXPECT_FLOAT_EQ(measure_text("中中中", style()), 3 * one);
    EXPECT_GT(line_height(style(48)), line_height(style(24)));
}

TEST(FontTest, Utf8HelpersSurviveBadBytes) {
    EXPECT_EQ(utf8::length("攻击ab"), 4u);
    EXPECT_EQ(utf8::left("攻击力", 2), "攻击");
    std::string bad = "a\xE6\x94";  // cut in the middle of a character
    std::size_t i = 0;
    EXPECT_EQ(utf8::next(bad, i), U'a');
    EXPECT_EQ(utf8::next(bad, i), 0xFFFDu);
    EXPECT_LE(i, bad.size());
    EXPECT_EQ(utf8::length(bad), 3u);
}

TEST(FontTest, WrapBreaksChineseAnywhereAndLatinAtSpaces) {
    float c = measure_text("中", style());
    // Five characters fit per line.
    auto lines = wrap_text("一二三四五六七八九十十一", style(), c * 5 + 1);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "一二三四五");
    EXPECT_EQ(lines[2], "十一");
    // Closing punctuation stays with the character before it.
    lines = wrap_text("一二三四五，六", style(), c * 5 + 1);
    for (auto& l : lines) EXPECT_FALSE(l.starts_with("，")) << l;
    EXPECT_EQ(lines.size(), 2u);
    // An opening quote or bracket goes down with the character after it.
    for (const char* text : {"一二三四“五六”", "一二三四（五六）", "一二三四《五》"}) {
        lines = wrap_text(text, style(), c * 5 + 1);
        ASSERT_EQ(lines.size(), 2u) << text;
        EXPECT_EQ(lines[0], "一二三四") << text;
    }
    // Latin words are not cut while a space allows a break.
    float w = measure_text("hello world", style()) - 1;
    lines = wrap_text("hello world again", style(), w);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "hello");
    EXPECT_EQ(lines[1].substr(0, 5), "world");
    // Explicit line feeds always break; a word longer than the line is cut.
    EXPECT_EQ(wrap_text("甲\n乙", style(), 0).size(), 2u);
    lines = wrap_text("abcdefghijklmnop", style(), measure_text("abcd", style()) + 1);
    EXPECT_GE(lines.size(), 4u);
    for (auto& l : lines) EXPECT_LE(measure_text(l, style()), measure_text("abcd", style()) + 1);
}

// A measured line is as wide as the drawn one, bold or not (a bold line may
// end in a few pixels of emboldening), so runs laid side by side (rich text)
// leave no gap between them.
TEST(FontTest, MeasuredWidthMatchesTheDrawnLine) {
    for (int size : {20, 24, 36})
        for (bool bold : {false, true})
            for (const char* text : {"回合制卡牌策略", "150 体力", "Mixed 文字 text"}) {
                TextStyle st = style(size);
                st.bold = bold;
                auto drawn = render_text_line(text, st, false, {1, 1, 1, 1});
                ASSERT_TRUE(drawn);
                EXPECT_NEAR(measure_text(text, st), static_cast<float>(drawn->width()), 4.0f)
                    << text << " size " << size << (bold ? " bold" : "");
            }
}

TEST(FontTest, EllipsisFitsTheWidth) {
    std::string text = "这是一段很长很长的文字";
    float w = measure_text("这是一段", style());
    std::string cut = ellipsize(text, style(), w);
    EXPECT_TRUE(cut.ends_with("…"));
    EXPECT_LE(measure_text(cut, style()), w);
    EXPECT_EQ(ellipsize("短", style(), w), "短");
}

TEST_F(UiFixture, LabelLaysOutOnlyWhenSomethingChanges) {
    auto p = page();
    auto l = add<Label>(p, "L", {0, 0, 300, 40});
    l->set_text("兵营 LV3");
    tree.step(1.0 / 60);
    int n = l->text_block().layout_count();
    for (int i = 0; i < 10; ++i) tree.step(1.0 / 60);
    EXPECT_EQ(l->text_block().layout_count(), n);
    l->set_text("兵营 LV4");
    tree.step(1.0 / 60);
    EXPECT_GT(l->text_block().layout_count(), n);
    // Minimum size follows the text; wrapping makes it taller, not wider.
    Vector2 one_line = l->get_combined_minimum_size();
    l->set_text("兵营兵营兵营兵营兵营兵营兵营兵营兵营兵营兵营兵营");
    l->autowrap_mode = AutowrapMode::WordSmart;
    l->set_size({200, 10});
    tree.step(1.0 / 60);
    EXPECT_GT(l->get_line_count(), 1);
    EXPECT_GT(l->size().y, one_line.y);
    EXPECT_FLOAT_EQ(l->size().x, 200);
}
