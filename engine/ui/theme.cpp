/*
 * Stores style boxes, colours, font sizes and constants under a type and a name, and builds the
 * default set. Each setter replaces the entry and raises a generation number shared by all themes,
 * so code that keeps looked-up values can compare numbers to see whether they may be stale.
 * Lookups search this one theme only and report a missing entry as null or an empty optional,
 * which leaves any fallback to the caller.
 */
#include "engine/ui/theme.h"

namespace fb {

namespace {
// Counts changes to any theme, so a change in one also makes values kept from another look stale.
// It starts at 1, which lets 0 stand for "nothing looked up yet".
std::uint64_t g_generation = 1;
}

std::uint64_t Theme::generation() {
    return g_generation;
}
// The setters call this themselves. Writing to a public field of a box that is already stored does
// not move the number.
void Theme::bump_generation() {
    ++g_generation;
}

// Without deep_styles both themes point to the same boxes, so editing a box in one shows in the
// other. With it, a box stored under two names becomes two separate boxes, and null entries stay
// null.
std::shared_ptr<Theme> Theme::duplicate(bool deep_styles) const {
    auto t = std::make_shared<Theme>(*this);
    if (deep_styles)
        for (auto& [k, v] : t->styles_)
            if (v) v = v->duplicate();
    return t;
}

void Theme::set_stylebox(const std::string& type, const std::string& name, std::shared_ptr<StyleBox> sb) {
    styles_[key(type, name)] = std::move(sb);
    bump_generation();
}
void Theme::set_color(const std::string& type, const std::string& name, Color c) {
    colors_[key(type, name)] = c;
    bump_generation();
}
void Theme::set_font_size(const std::string& type, const std::string& name, int size) {
    font_sizes_[key(type, name)] = size;
    bump_generation();
}
void Theme::set_constant(const std::string& type, const std::string& name, int value) {
    constants_[key(type, name)] = value;
    bump_generation();
}

// A null box can be stored too, and looks the same to the caller as a missing entry.
std::shared_ptr<StyleBox> Theme::get_stylebox(const std::string& type, const std::string& name) const {
    auto it = styles_.find(key(type, name));
    return it == styles_.end() ? nullptr : it->second;
}
std::optional<Color> Theme::get_color(const std::string& type, const std::string& name) const {
    auto it = colors_.find(key(type, name));
    if (it == colors_.end()) return std::nullopt;
    return it->second;
}
std::optional<int> Theme::get_font_size(const std::string& type, const std::string& name) const {
    auto it = font_sizes_.find(key(type, name));
    if (it == font_sizes_.end()) return std::nullopt;
    return it->second;
}
std::optional<int> Theme::get_constant(const std::string& type, const std::string& name) const {
    auto it = constants_.find(key(type, name));
    // An empty optional keeps "not set" apart from a stored 0, such as the Label outline_size in
    // the default theme.
    if (it == constants_.end()) return std::nullopt;
    return it->second;
}

namespace {
std::shared_ptr<StyleBoxFlat> flat(Color bg, float radius = 6, float border = 0, Color bc = {}) {
    auto s = std::make_shared<StyleBoxFlat>();
    s->bg_color = bg;
    s->set_corner_radius_all(radius);
    s->set_border_width_all(border);
    s->border_color = bc;
    // Margins are set outright, so the border width does not decide them. The LineEdit boxes below
    // rely on this: the border grows from 1 to 2 on focus, yet the text keeps its place.
    s->content_margin = {12, 6, 12, 6};
    return s;
}
}  // namespace

std::shared_ptr<Theme> Theme::default_theme() {
    // Built on the first call and then handed to every caller as the same object, so a change made
    // through the pointer reaches all of them. Use duplicate(true) to get a theme whose boxes can
    // be edited separately. The first call also raises the generation number, because it goes
    // through the setters.
    static std::shared_ptr<Theme> t = [] {
        auto th = std::make_shared<Theme>();
        Color text{0.92f, 0.92f, 0.92f, 1};
        th->set_color("Label", "font_color", text);
        th->set_color("Label", "font_outline_color", {0, 0, 0, 1});
        th->set_color("RichTextLabel", "default_color", text);
        th->set_color("RichTextLabel", "font_outline_color", {0, 0, 0, 1});
        th->set_color("Button", "font_color", text);
        th->set_color("Button", "font_hover_color", {1, 1, 1, 1});
        th->set_color("Button", "font_pressed_color", {0.85f, 0.85f, 0.85f, 1});
        th->set_color("Button", "font_disabled_color", {0.55f, 0.55f, 0.55f, 0.8f});
        th->set_color("Button", "font_outline_color", {0, 0, 0, 1});
        th->set_color("LineEdit", "font_color", text);
        th->set_color("LineEdit", "font_placeholder_color", {0.6f, 0.6f, 0.6f, 0.8f});
        th->set_color("LineEdit", "caret_color", {1, 1, 1, 1});
        th->set_color("ProgressBar", "font_color", text);
        th->set_color("ProgressBar", "font_outline_color", {0, 0, 0, 1});
        th->set_stylebox("Button", "normal", flat({0.22f, 0.24f, 0.30f, 1}, 6, 1, {0.35f, 0.38f, 0.46f, 1}));
        th->set_stylebox("Button", "hover", flat({0.28f, 0.31f, 0.38f, 1}, 6, 1, {0.5f, 0.54f, 0.64f, 1}));
        th->set_stylebox("Button", "pressed", flat({0.16f, 0.17f, 0.22f, 1}, 6, 1, {0.5f, 0.54f, 0.64f, 1}));
        th->set_stylebox("Button", "disabled",
                         flat({0.18f, 0.18f, 0.2f, 0.8f}, 6, 1, {0.28f, 0.28f, 0.3f, 1}));
        // Radius 0 gives square corners, but the margins of 12 and 6 from flat() still apply.
        th->set_stylebox("Panel", "panel", flat({0.12f, 0.13f, 0.17f, 1}, 0));
        th->set_stylebox("PanelContainer", "panel", flat({0.12f, 0.13f, 0.17f, 1}, 0));
        for (const char* type : {"CheckBox", "CheckButton"})
            for (const char* state : {"normal", "hover", "pressed", "disabled"}) {
                // An empty box draws nothing but still reserves space: 4 on each side makes a
                // minimum of 8x8. Each type and state gets its own box, so one can be changed
                // without the others.
                auto e = std::make_shared<StyleBoxEmpty>();
                e->content_margin = {4, 4, 4, 4};
                th->set_stylebox(type, state, e);
            }
        th->set_stylebox("LineEdit", "normal", flat({0.1f, 0.1f, 0.12f, 1}, 4, 1, {0.4f, 0.4f, 0.45f, 1}));
        th->set_stylebox("LineEdit", "focus", flat({0.1f, 0.1f, 0.12f, 1}, 4, 2, {0.4f, 0.6f, 0.95f, 1}));
        auto pb_bg = flat({0.1f, 0.1f, 0.12f, 1}, 4);
        // Takes off the margins set by flat(), which would give the bar's boxes a minimum size of
        // 24x12. The fill needs the same.
        pb_bg->content_margin = {0, 0, 0, 0};
        auto pb_fill = flat({0.25f, 0.7f, 0.35f, 1}, 4);
        pb_fill->content_margin = {0, 0, 0, 0};
        th->set_stylebox("ProgressBar", "background", pb_bg);
        th->set_stylebox("ProgressBar", "fill", pb_fill);
        th->set_stylebox("HSlider", "slider", flat({0.1f, 0.1f, 0.12f, 1}, 4));
        th->set_stylebox("HSlider", "grabber_area", flat({0.3f, 0.55f, 0.9f, 1}, 4));
        // Both parts are see-through white, so what lies behind the scroll bar still shows.
        th->set_stylebox("ScrollContainer", "scroll", flat({1, 1, 1, 0.08f}, 3));
        th->set_stylebox("ScrollContainer", "grabber", flat({1, 1, 1, 0.45f}, 3));
        th->set_stylebox("TooltipPanel", "panel",
                         flat({0.05f, 0.05f, 0.07f, 0.95f}, 4, 1, {0.5f, 0.5f, 0.55f, 1}));
        th->set_constant("BoxContainer", "separation", 4);
        th->set_constant("GridContainer", "h_separation", 4);
        th->set_constant("GridContainer", "v_separation", 4);
        th->set_constant("FlowContainer", "h_separation", 4);
        th->set_constant("FlowContainer", "v_separation", 4);
        th->set_constant("Label", "outline_size", 0);
        th->set_constant("Label", "line_spacing", 3);
        th->set_constant("Button", "h_separation", 6);
        return th;
    }();
    return t;
}

}  // namespace fb
