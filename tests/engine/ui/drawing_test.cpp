/*
 * Renders controls into a SoftwareCanvas and judges them by the colour of chosen pixels or by
 * counting pixels near a colour. The usual path is to add controls to a page, step the tree once,
 * render the viewport and sample points worked out from the layout. Most colour checks allow a
 * tolerance. The tests of markup and scrolling read the label's own results and draw nothing.
 */
#include <cmath>

#include "engine/app/app.h"
#include "engine/app/gallery.h"
#include "engine/input/test_input.h"
#include "engine/render/texture.h"
#include "engine/ui/rich_text_label.h"
#include "ui_test_util.h"

using namespace fb;

namespace {
// Adds up the three channel differences, so with channels from 0 to 1 the result runs from 0 to 3;
// alpha is ignored.
float diff(Color a, Color b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}
// Covers the rectangle half-open, with its edges cut to whole pixels: x 5 with width 10 visits 5
// to 14.
int count_near(const SoftwareCanvas& c, Rect2 r, Color want, float tol = 0.12f) {
    int n = 0;
    for (int y = static_cast<int>(r.position.y); y < static_cast<int>(r.end().y); ++y)
        for (int x = static_cast<int>(r.position.x); x < static_cast<int>(r.end().x); ++x)
            if (diff(c.pixel(x, y), want) < tol) ++n;
    return n;
}
}  // namespace

TEST_F(UiFixture, GalleryDrawsTextOutlinesAndNothingForHiddenControls) {
    auto g = make_gallery();
    tree.set_scene(g);
    // Runs a frame first, so the rectangles read below are those the layout has settled on.
    tree.step(1.0 / 60);
    SoftwareCanvas canvas;
    ASSERT_TRUE(canvas.ok());
    canvas.render(vp);
    Color bg = Color::html("#161a24");
    auto title = g->get_node_as<Label>("Title");
    Rect2 tr = title->get_global_rect();
    ASSERT_GT(tr.size.x, 100);
    // Ink is counted as the area less the pixels matching the background; the narrow tolerance
    // lets faint glyph edges count as ink.
    int inked = static_cast<int>(tr.size.x * tr.size.y) - count_near(canvas, tr, bg, 0.02f);
    EXPECT_GT(inked, 500);
    EXPECT_GT(count_near(canvas, tr, Color::html("#20e0ff")), 50);  // the outline colour
    EXPECT_GT(count_near(canvas, tr, Color::html("#ff4a4a")), 50);  // the text colour
    auto hidden = g->get_node_as<Control>("Hidden");
    Rect2 hr = hidden->get_global_rect();
    // The wide tolerance makes this check stricter, since shades merely close to the hidden
    // control's colour would count too.
    EXPECT_EQ(count_near(canvas, hr, Color::html("#ff00ff"), 0.3f), 0);
    // Requires the background at each pixel of the rectangle, so a hidden control may not leave
    // even a faint trace.
    EXPECT_EQ(count_near(canvas, hr, bg, 0.02f), static_cast<int>(hr.size.x * hr.size.y));
    // A fully transparent control draws nothing either.
    title->set_property("modulate:a", 0.0);
    canvas.render(vp);
    EXPECT_EQ(count_near(canvas, tr, Color::html("#20e0ff")), 0);
}

TEST_F(UiFixture, FlatBoxesDrawBorderAndFill) {
    auto p = page();
    auto panel = add<Panel>(p, "P", {100, 100, 200, 100});
    auto sb = std::dynamic_pointer_cast<StyleBoxFlat>(panel->own_style());
    ASSERT_TRUE(sb);
    sb->bg_color = Color::html("#204080");
    sb->set_border_width_all(4);
    sb->border_color = Color::html("#ffff00");
    // Square corners first, so that the border and fill samples do not depend on rounding.
    sb->set_corner_radius_all(0);
    tree.step(1.0 / 60);
    SoftwareCanvas canvas;
    canvas.render(vp);
    // The panel spans x 100 to 300 with a border of 4, so x 102 lies in the left border and (200,
    // 150) in the middle of the fill.
    EXPECT_LT(diff(canvas.pixel(102, 150), Color::html("#ffff00")), 0.05f);
    EXPECT_LT(diff(canvas.pixel(200, 150), Color::html("#204080")), 0.05f);
    // Changed at run time, drawn at once; the theme's shared box is untouched.
    sb->bg_color = Color::html("#802020");
    canvas.render(vp);
    EXPECT_LT(diff(canvas.pixel(200, 150), Color::html("#802020")), 0.05f);
    auto other = add<Panel>(p, "Q", {400, 100, 50, 50});
    EXPECT_NE(other->get_theme_stylebox("panel"), sb);
    // Rounded corners leave the corner pixel empty.
    sb->set_corner_radius_all(20);
    canvas.render(vp);
    EXPECT_GT(diff(canvas.pixel(100, 100), Color::html("#ffff00")), 0.5f);
}

TEST_F(UiFixture, TextureStretchModesAndFlip) {
    // Left half red, right half blue.
    auto tex = Texture::create(40, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) tex->set_pixel(x, y, x < 20 ? Color(1, 0, 0) : Color(0, 0, 1));
    auto p = page();
    auto covered = add<TextureRect>(p, "Cover", {0, 0, 100, 100});
    covered->texture = tex;
    covered->expand = true;
    // Covering takes the larger scale: 100/40 = 2.5 against 100/20 = 5. The image becomes 200x100
    // and its middle half shows, source x 10 to 30, which keeps the red and blue border at the
    // centre.
    covered->stretch_mode = StretchMode::KeepAspectCovered;
    auto keep = add<TextureRect>(p, "Keep", {200, 0, 100, 100});
    keep->texture = tex;
    keep->expand = true;
    // Fitting takes the smaller scale, 2.5, which gives a 100x50 band from y 25 to 75; y 10 is
    // above it and shows the clear colour.
    keep->stretch_mode = StretchMode::KeepAspectCentered;
    // Swaps the halves, so blue is expected on the left, the reverse of the covered box.
    keep->flip_h = true;
    tree.step(1.0 / 60);
    SoftwareCanvas canvas;
    canvas.render(vp);
    Color bg = vp.clear_color;
    // Covered: fills the whole box, red on the left, blue on the right.
    EXPECT_LT(diff(canvas.pixel(5, 5), {1, 0, 0}), 0.05f);
    EXPECT_LT(diff(canvas.pixel(95, 95), {0, 0, 1}), 0.05f);
    // Kept aspect: a 100x50 band in the middle, mirrored.
    EXPECT_LT(diff(canvas.pixel(205, 10), bg), 0.05f);
    EXPECT_LT(diff(canvas.pixel(205, 50), {0, 0, 1}), 0.05f);
    EXPECT_LT(diff(canvas.pixel(295, 50), {1, 0, 0}), 0.05f);
    // Curved corners cut the image's corners off.
    auto round = add<TextureRect>(p, "Round", {400, 0, 100, 100});
    round->texture = tex;
    round->expand = true;
    // The arc's centre is (420, 20); pixel (401, 1) is about 27 away, beyond the radius of 20,
    // while (420, 50) is inside the left, red half.
    round->corner_radius = 20;
    canvas.render(vp);
    EXPECT_LT(diff(canvas.pixel(401, 1), bg), 0.05f);
    EXPECT_LT(diff(canvas.pixel(420, 50), {1, 0, 0}), 0.05f);
    // Sprite regions pick a frame of a sheet.
    auto sprite = std::make_shared<Sprite2D>("S");
    sprite->texture = tex;
    // Two frames across 40 pixels are 20 wide each, and frames count from 0, so frame 1 starts at
    // x 20.
    sprite->hframes = 2;
    sprite->frame = 1;
    EXPECT_EQ(sprite->source_rect(), Rect2(20, 0, 20, 20));
}

TEST_F(UiFixture, MissingImagesAreReportedOnceAndDrawNothing) {
    EXPECT_FALSE(textures::exists("resource/没有这个文件.png"));
    EXPECT_EQ(textures::load("resource/没有这个文件.png"), nullptr);
    // The repeated load must fail quietly: together with the exists() call above, only one error
    // may name the file.
    EXPECT_EQ(textures::load("resource/没有这个文件.png"), nullptr);
    int n = 0;
    for (auto& e : errors) n += e.find("没有这个文件") != std::string::npos;
    EXPECT_EQ(n, 1);
    auto p = page();
    auto tr = add<TextureRect>(p, "T", {0, 0, 50, 50});
    // Setting the property by path leaves the texture null when the file is missing, and rendering
    // has to cope with that.
    tr->set_property("texture", "resource/没有这个文件.png");
    EXPECT_EQ(tr->texture, nullptr);
    SoftwareCanvas canvas;
    canvas.render(vp);  // no crash, nothing drawn
}

TEST(RichTextTest, MarkupGivesRunsWithColourSizeAndBold) {
    RichTextLabel r;
    r.set_text("普通[color=#ff0000]红[b]粗[/b][/color][font_size=40]大[/font_size][lb]x[rb][unknown]");
    auto runs = r.parse();
    // The five runs are the plain start, the red text, the bold text, the large text and the tail.
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[1].text, "红");
    EXPECT_EQ(runs[1].color, Color::html("#ff0000"));
    EXPECT_TRUE(runs[2].bold);
    // Bold is nested inside the colour tag, so its run keeps the red.
    EXPECT_EQ(runs[2].color, Color::html("#ff0000"));
    EXPECT_EQ(runs[3].size, 40);
    // lb and rb stand for literal brackets, and an unknown tag stays as text; all of it has the
    // same style, so it forms one run.
    EXPECT_EQ(runs[4].text, "[x][unknown]");
    EXPECT_EQ(r.get_parsed_text(), "普通红粗大[x][unknown]");
}

TEST_F(UiFixture, RichTextWrapsAndScrolls) {
    auto p = page();
    auto r = add<RichTextLabel>(p, "R", {0, 0, 300, 100});
    std::string long_text;
    for (int i = 0; i < 20; ++i) long_text += "第" + std::to_string(i) + "行说明文字\n";
    r->set_text(long_text);
    tree.step(1.0 / 60);
    // At least 20, because wrapping can only add to the lines that the newlines make.
    EXPECT_GE(r->get_line_count(), 20);
    EXPECT_GT(r->content_height(), 100);
    // The pointer is at the middle of the 300x100 label, since the wheel has to land on it; the
    // content is taller than the box, so there is room to scroll.
    test_input::wheel(tree, {150, 50}, 3);
    EXPECT_GT(r->scroll(), 0);
    // From the next step on, the label's height follows its content instead of the 100 it was
    // given.
    r->fit_content = true;
    tree.step(1.0 / 60);
    EXPECT_FLOAT_EQ(r->size().y, r->content_height());
}
