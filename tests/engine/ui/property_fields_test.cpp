/*
 * Writes layout values to controls and sprites through set_property, then checks either the C++
 * field itself or what get_property and the theme getters return. The first test covers plain
 * fields, the second an enum taken by name or number, and the third style keys that land in theme
 * overrides. In each, the boolean result tells whether the key was known, which is separate from
 * whether the value was kept as given.
 */
#include "engine/render/texture.h"
#include "ui_test_util.h"

using namespace fb;

// Layout values reach plain fields in the forms layout files write, and read
// back as the game's code expects.
TEST_F(UiFixture, PropertyFieldsTakeLayoutForms) {
    Sprite2D s;
    EXPECT_TRUE(s.set_property("flip_h", 1));
    EXPECT_TRUE(s.flip_h);
    EXPECT_TRUE(s.set_property("offset", VariantArray{3, 4}));
    EXPECT_EQ(s.offset, Vector2(3, 4));
    EXPECT_TRUE(s.set_property("region_rect", VariantArray{1, 2, 5, 6}));
    EXPECT_EQ(s.region_rect, Rect2(1, 2, 5, 6));
    // A rectangle reads back as a flat array of x, y, width and height, so index 2 is the width,
    // 5.
    Variant back = s.get_property("region_rect");
    ASSERT_EQ(back.type(), Variant::Type::Array);
    EXPECT_EQ(back.to_array().size(), 4u);
    EXPECT_EQ(back.to_array()[2].to_real(), 5.0);
    // A real given to an integer field is cut, not rounded: 2.9 becomes 2.
    EXPECT_TRUE(s.set_property("frame", 2.9));
    EXPECT_EQ(s.frame, 2);
    // Out of range still counts as handled: the call returns true and the stored value is raised
    // to 1.
    EXPECT_TRUE(s.set_property("hframes", 0));
    EXPECT_EQ(s.hframes, 1);  // at least one

    AnimatedSprite2D a;
    EXPECT_TRUE(a.set_property("speed_scale", 1.5));
    EXPECT_EQ(a.speed_scale, 1.5);
    EXPECT_TRUE(a.set_property("animation", "走"));
    EXPECT_EQ(a.get_property("animation").to_string(), "走");

    TextureRect t;
    EXPECT_TRUE(t.set_property("corner_radius", 6));
    EXPECT_EQ(t.corner_radius, 6.0f);
    // An image by object, and none for an empty path.
    auto tex = Texture::create(4, 4);
    EXPECT_TRUE(t.set_property("texture", Variant(tex)));
    EXPECT_EQ(t.texture, tex);
    EXPECT_TRUE(t.set_property("texture", ""));
    EXPECT_EQ(t.texture, nullptr);
    EXPECT_FALSE(t.set_property("no_such_field", 1));
}

TEST_F(UiFixture, StretchModeByNameOrNumber) {
    struct Case {
        Variant in;
        // Each start differs from what a wrong result would leave: Tile shows that an unknown name
        // does not reset the mode, and that -4 really moves it to Scale.
        StretchMode start, want;
    };
    const Case cases[] = {
        {"keep_aspect_centered", StretchMode::Scale, StretchMode::KeepAspectCentered},
        {"no_such_mode", StretchMode::Tile, StretchMode::Tile},  // unknown names leave it
        {3, StretchMode::Scale, StretchMode::KeepCentered},
        {99, StretchMode::Scale, StretchMode::FitHeight},  // clamped
        {-4, StretchMode::Tile, StretchMode::Scale},
    };
    for (auto& c : cases) {
        TextureRect t;
        TextureButton b;
        t.stretch_mode = b.stretch_mode = c.start;
        EXPECT_TRUE(t.set_property("stretch_mode", c.in));
        EXPECT_TRUE(b.set_property("stretch_mode", c.in));
        EXPECT_EQ(t.stretch_mode, c.want) << c.in.to_string();
        EXPECT_EQ(b.stretch_mode, c.want) << c.in.to_string();
        // Whichever form went in, the mode reads back as its number.
        EXPECT_EQ(t.get_property("stretch_mode").to_int(), static_cast<int>(c.want));
    }
}

// The text style keys of layout files become theme overrides on the controls
// that draw text.
TEST_F(UiFixture, TextStyleKeysBecomeThemeOverrides) {
    Button b;
    ProgressBar bar;
    RichTextLabel rich;
    // Going through the base pointer runs one set of checks on three unrelated classes; the class
    // name in the message tells which one failed.
    for (Control* c : std::initializer_list<Control*>{&b, &bar, &rich}) {
        EXPECT_TRUE(c->set_property("font_size", 31)) << c->class_name();
        EXPECT_TRUE(c->set_property("outline_size", 3));
        EXPECT_TRUE(c->set_property("outline_color", "#102030"));
        EXPECT_EQ(c->get_theme_font_size("font_size"), 31);
        EXPECT_EQ(c->get_theme_constant("outline_size"), 3);
        EXPECT_EQ(c->get_theme_color("font_outline_color"), Color::html("#102030"));
    }
    EXPECT_TRUE(b.set_property("font_color", "#ff0000"));
    EXPECT_EQ(b.get_theme_color("font_color"), Color::html("#ff0000"));
    // A rich text's colour is its default colour.
    EXPECT_TRUE(rich.set_property("font_color", "#00ff00"));
    EXPECT_EQ(rich.get_theme_color("default_color"), Color::html("#00ff00"));
    EXPECT_FALSE(rich.has_theme_color_override("font_color"));
}
