/*
 * Draws theme-styled boxes and plain colour rectangles. Both panel kinds look up the "panel" style
 * box again whenever they draw, and the container also when it measures or places children, so
 * they hold no pointer to it.
 */
#include "engine/ui/panel.h"

#include <algorithm>

#include "engine/render/renderer.h"
#include "engine/ui/property.h"

namespace fb {

void Panel::_draw(Renderer& r) {
    if (auto sb = get_theme_stylebox("panel")) sb->draw(r, {{0, 0}, size()});
}

// The copy becomes the override under the same name, so edits to the returned box show on this
// control. Without a box to copy, a default StyleBoxFlat is used. Each call makes and installs a
// new copy.
std::shared_ptr<StyleBox> Panel::own_style(const std::string& name) {
    auto sb = get_theme_stylebox(name);
    auto copy = sb ? sb->duplicate() : std::make_shared<StyleBoxFlat>();
    add_theme_stylebox_override(name, copy);
    return copy;
}

Vector2 PanelContainer::_get_minimum_size() const {
    Vector2 m = largest_child_minimum();
    if (auto sb = get_theme_stylebox("panel")) m = m + sb->minimum_size();
    return m;
}

void PanelContainer::_sort_children() {
    Rect2 in{{0, 0}, size()};
    if (auto sb = get_theme_stylebox("panel")) {
        in.position = {sb->get_margin(SIDE_LEFT), sb->get_margin(SIDE_TOP)};
        // Takes off what _get_minimum_size adds, so at the minimum size the largest child still
        // fits.
        in.size = size() - sb->minimum_size();
    }
    for (auto* c : sorted_children()) fit_child_in_rect(*c, in);
}

void PanelContainer::_draw(Renderer& r) {
    if (auto sb = get_theme_stylebox("panel")) sb->draw(r, {{0, 0}, size()});
}

void ColorRect::_draw(Renderer& r) {
    r.fill_rect({{0, 0}, size()}, color);
}

bool ColorRect::set_prop(const std::string& key, const Variant& value) {
    if (key == "color") {
        color = var_color(value);
        return true;
    }
    return Control::set_prop(key, value);
}
bool ColorRect::get_prop(const std::string& key, Variant& out) const {
    if (key == "color") {
        out = color;
        return true;
    }
    return Control::get_prop(key, out);
}
void ColorRect::list_properties(std::vector<std::string>& out) const {
    Control::list_properties(out);
    out.emplace_back("color");
}

}  // namespace fb
