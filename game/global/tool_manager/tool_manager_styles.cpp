/*
 * Builds rounded flat boxes and installs them as theme overrides on the control it is handed. The
 * button function covers four states and gives each a matching font colour. The two panel
 * functions write the same "panel" key, so whichever ran last decides how a panel looks. A null
 * control is ignored.
 */
#include <memory>

#include "engine/ui/control.h"
#include "engine/ui/style_box.h"
#include "global/tool_manager/tool_manager.h"

// The fixed looks of a few controls. Every call makes fresh boxes, so no
// two controls share one.

namespace {

// The corner radius is the same for every look; only fill, border and border width vary between
// callers.
std::shared_ptr<fb::StyleBoxFlat> flat(fb::Color fill, fb::Color border, float border_width) {
    auto box = std::make_shared<fb::StyleBoxFlat>();
    box->bg_color = fill;
    box->border_color = border;
    box->set_border_width_all(border_width);
    box->set_corner_radius_all(8);
    return box;
}

fb::Color rgb(float r, float g, float b, float a = 1.0f) {
    return fb::Color(r, g, b, a);
}

}  // namespace

void ToolManager::apply_barracks_button_styles(const std::shared_ptr<fb::Control>& button) {
    if (!button) return;
    button->add_theme_stylebox_override("normal",
                                        flat(rgb(0.25f, 0.25f, 0.30f), rgb(0.40f, 0.40f, 0.45f), 1));
    button->add_theme_stylebox_override("hover", flat(rgb(0.35f, 0.35f, 0.40f), rgb(0.55f, 0.55f, 0.60f), 1));
    button->add_theme_stylebox_override("pressed",
                                        flat(rgb(0.18f, 0.18f, 0.22f), rgb(0.30f, 0.30f, 0.35f), 1));
    button->add_theme_stylebox_override("disabled",
                                        flat(rgb(0.15f, 0.15f, 0.18f), rgb(0.22f, 0.22f, 0.25f), 1));
    button->add_theme_color_override("font_color", rgb(1, 1, 1));
    button->add_theme_color_override("font_hover_color", rgb(1, 1, 1));
    button->add_theme_color_override("font_pressed_color", rgb(1, 1, 1));
    button->add_theme_color_override("font_disabled_color", rgb(0.5f, 0.5f, 0.5f));
}

void ToolManager::set_select_pannel_style(const std::shared_ptr<fb::Control>& panel) {
    if (!panel) return;
    // Channels run from 0 to 1, so 77 / 255 is about 0.30. One blue serves twice: opaque for the
    // border, and at alpha 0.18 as a tint that lets the background show through.
    const fb::Color blue = rgb(77 / 255.0f, 166 / 255.0f, 1.0f);
    panel->add_theme_stylebox_override("panel", flat(rgb(blue.r, blue.g, blue.b, 0.18f), blue, 3));
}

void ToolManager::set_unselect_pannel_style(const std::shared_ptr<fb::Control>& panel) {
    if (!panel) return;
    panel->add_theme_stylebox_override("panel", flat(rgb(0.76f, 0.74f, 0.72f), rgb(0.50f, 0.48f, 0.46f), 2));
}
