/*
 * Checks the style boxes and font colours that ToolManager puts on controls as theme overrides.
 * Each test styles a control, reads the override back by name through box() and compares colours,
 * border widths and corner radii. The tests share no state, since each builds its own ToolManager
 * and controls.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "engine/ui/style_box.h"
#include "global/tool_manager/tool_manager.h"

namespace {

// Gives null when the override is missing or is another kind of style box, so callers assert on
// the result before reading its fields.
std::shared_ptr<fb::StyleBoxFlat> box(const std::shared_ptr<fb::Control>& c, const char* name) {
    return std::dynamic_pointer_cast<fb::StyleBoxFlat>(c->get_theme_stylebox_override(name));
}

void expect_rgb(fb::Color c, float r, float g, float b, float a = 1.0f) {
    EXPECT_NEAR(c.r, r, 1e-3);
    EXPECT_NEAR(c.g, g, 1e-3);
    EXPECT_NEAR(c.b, b, 1e-3);
    EXPECT_NEAR(c.a, a, 1e-3);
}

}  // namespace

TEST(ControlStyles, BarracksButtonHasFourStates) {
    ToolManager tm;
    auto button = std::make_shared<fb::Button>();
    tm.apply_barracks_button_styles(button);
    struct Case {
        const char* state;
        float fill, border;
    };
    // For the border and the fill, the red channel alone is compared. The state is added to the
    // messages because the four cases share the same assertions.
    for (auto c : {Case{"normal", 0.25f, 0.40f}, Case{"hover", 0.35f, 0.55f}, Case{"pressed", 0.18f, 0.30f},
                   Case{"disabled", 0.15f, 0.22f}}) {
        auto b = box(button, c.state);
        ASSERT_TRUE(b) << c.state;
        EXPECT_NEAR(b->bg_color.r, c.fill, 1e-3) << c.state;
        EXPECT_NEAR(b->border_color.r, c.border, 1e-3) << c.state;
        EXPECT_EQ(b->corner_radius[0], 8);
        EXPECT_EQ(b->border_width[0], 1);
    }
    expect_rgb(button->get_theme_color("font_color"), 1, 1, 1);
    expect_rgb(button->get_theme_color("font_disabled_color"), 0.5f, 0.5f, 0.5f);

    // Fresh boxes on every call: styling one control never restyles another.
    auto other = std::make_shared<fb::Button>();
    tm.apply_barracks_button_styles(other);
    EXPECT_NE(box(button, "normal"), box(other, "normal"));
    // No assertion follows: the call passes by returning normally when given no button.
    tm.apply_barracks_button_styles(nullptr);
}

TEST(ControlStyles, SelectedAndUnselectedItems) {
    ToolManager tm;
    auto panel = std::make_shared<fb::PanelContainer>();
    tm.set_select_pannel_style(panel);
    auto chosen = box(panel, "panel");
    ASSERT_TRUE(chosen);
    // The chosen item has a faint fill, alpha 0.18, under an opaque border of the same colour,
    // about 0.302, 0.651, 1.0.
    expect_rgb(chosen->bg_color, 77 / 255.0f, 166 / 255.0f, 1.0f, 0.18f);
    expect_rgb(chosen->border_color, 77 / 255.0f, 166 / 255.0f, 1.0f);
    EXPECT_EQ(chosen->border_width[2], 3);
    EXPECT_EQ(chosen->corner_radius[1], 8);

    tm.set_unselect_pannel_style(panel);
    // Fetched again because the second call styles the same "panel" override; chosen still points
    // to the earlier box.
    auto plain = box(panel, "panel");
    ASSERT_TRUE(plain);
    expect_rgb(plain->bg_color, 0.76f, 0.74f, 0.72f);
    expect_rgb(plain->border_color, 0.50f, 0.48f, 0.46f);
    EXPECT_EQ(plain->border_width[0], 2);
}
