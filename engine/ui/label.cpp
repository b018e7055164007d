/*
 * Turns a label's text, theme values and mode fields into laid-out lines, then measures and draws
 * them. Sizing, drawing and line counting all go through text_block(), which passes the current
 * state and width on each call, so setters need not mark anything stale. Access by property name
 * uses one table of getters and setters that takes enum values as numbers or words; keys it does
 * not know go on to Control.
 */
#include "engine/ui/label.h"

#include "engine/render/renderer.h"
#include "engine/ui/property.h"

namespace fb {

namespace {
// A Bool is tested before numbers, so true gives WordSmart while the integer 1 gives Arbitrary.
// Numbers are clamped to the enum's range: 7 becomes 3, WordSmart, and -2 becomes Off. An unknown
// word also ends as Off.
AutowrapMode parse_wrap(const Variant& v) {
    if (v.type() == Variant::Type::Bool) return v.to_bool() ? AutowrapMode::WordSmart : AutowrapMode::Off;
    if (v.is_number()) return static_cast<AutowrapMode>(std::clamp<std::int64_t>(v.to_int(), 0, 3));
    std::string s = v.to_string();
    if (s == "arbitrary") return AutowrapMode::Arbitrary;
    if (s == "word") return AutowrapMode::Word;
    if (s == "word_smart" || s == "on" || s == "true") return AutowrapMode::WordSmart;
    return AutowrapMode::Off;
}
OverrunBehavior parse_overrun(const Variant& v) {
    // The upper bound 4 is TrimWordEllipsis, the last enumerator; it has to grow with the enum or
    // new values get clamped away.
    if (v.is_number()) return static_cast<OverrunBehavior>(std::clamp<std::int64_t>(v.to_int(), 0, 4));
    std::string s = v.to_string();
    if (s == "trim_char") return OverrunBehavior::TrimChar;
    if (s == "trim_word") return OverrunBehavior::TrimWord;
    if (s == "trim_ellipsis" || s == "ellipsis") return OverrunBehavior::TrimEllipsis;
    if (s == "trim_word_ellipsis") return OverrunBehavior::TrimWordEllipsis;
    return OverrunBehavior::None;
}
// The alignment parsers take text, so a number is passed on as its integer digits: 1 becomes "1".
std::string align_text(const Variant& v) {
    return v.is_number() ? std::to_string(v.to_int()) : v.to_string();
}

const PropertyTable<Label>& props() {
    using C = Label;
    // Built once, on the first call, and shared by all labels.
    static const PropertyTable<C> t{
        {"text", [](const C& c) { return Variant(c.text()); },
         [](C& c, const Variant& v) { c.set_text(v.to_string()); }},
        {"horizontal_alignment", [](const C& c) { return Variant(static_cast<int>(c.horizontal_alignment)); },
         [](C& c, const Variant& v) { c.horizontal_alignment = parse_halign(align_text(v)); }},
        {"vertical_alignment", [](const C& c) { return Variant(static_cast<int>(c.vertical_alignment)); },
         [](C& c, const Variant& v) { c.vertical_alignment = parse_valign(align_text(v)); }},
        {"autowrap_mode", [](const C& c) { return Variant(static_cast<int>(c.autowrap_mode)); },
         [](C& c, const Variant& v) { c.autowrap_mode = parse_wrap(v); }},
        {"text_overrun_behavior",
         [](const C& c) { return Variant(static_cast<int>(c.text_overrun_behavior)); },
         [](C& c, const Variant& v) { c.text_overrun_behavior = parse_overrun(v); }},
        {"clip_text", [](const C& c) { return Variant(c.clip_text); },
         [](C& c, const Variant& v) {
             c.clip_text = v.to_bool();
             // The flag alone changes the minimum size; the base class has to be told separately
             // to clip.
             c.set_clip_contents(c.clip_text);
         }},
        {"max_lines_visible", [](const C& c) { return Variant(c.max_lines_visible); },
         [](C& c, const Variant& v) { c.max_lines_visible = static_cast<int>(v.to_int()); }},
        {"bold", [](const C& c) { return Variant(c.bold); },
         [](C& c, const Variant& v) { c.bold = v.to_bool(); }},
        {"font_size", [](const C& c) { return Variant(c.font_size()); },
         [](C& c, const Variant& v) { c.set_font_size(static_cast<int>(v.to_int())); }},
        {"font_color", [](const C& c) { return Variant(c.get_theme_color("font_color")); },
         [](C& c, const Variant& v) { c.set_font_color(var_color(v)); }},
        {"outline_size", [](const C& c) { return Variant(c.get_theme_constant("outline_size")); },
         [](C& c, const Variant& v) {
             c.add_theme_constant_override("outline_size", static_cast<int>(v.to_int()));
         }},
        {"outline_color", [](const C& c) { return Variant(c.get_theme_color("font_outline_color")); },
         [](C& c, const Variant& v) { c.add_theme_color_override("font_outline_color", var_color(v)); }},
        {"line_spacing", [](const C& c) { return Variant(c.get_theme_constant("line_spacing")); },
         [](C& c, const Variant& v) {
             c.add_theme_constant_override("line_spacing", static_cast<int>(v.to_int()));
         }},
    };
    return t;
}
}  // namespace

Label::Label() {
    set_mouse_filter(MouseFilter::Ignore);
}

Label::Label(std::string name, std::string text) : Control(std::move(name)), text_(std::move(text)) {
    set_mouse_filter(MouseFilter::Ignore);
}

TextBlock::Params Label::params(float width) const {
    TextBlock::Params p;
    p.text = text_;
    p.style.size = get_theme_font_size("font_size");
    p.style.outline = get_theme_constant("outline_size");
    p.style.bold = bold;
    p.line_spacing = get_theme_constant("line_spacing");
    // The floor of 1 keeps the wrap width positive for a label that has no width yet.
    if (autowrap_mode != AutowrapMode::Off) p.wrap_width = std::max(1.0f, width);
    bool trim = text_overrun_behavior != OverrunBehavior::None;
    if (trim) {
        p.trim_width = std::max(1.0f, width);
        p.ellipsis = text_overrun_behavior == OverrunBehavior::TrimEllipsis ||
                     text_overrun_behavior == OverrunBehavior::TrimWordEllipsis;
    }
    p.max_lines = max_lines_visible;
    return p;
}

// The reference is to the one block_ of this label, so a later call can change what it shows.
const TextBlock& Label::text_block() const {
    block_.set(params(size().x));
    return block_;
}

Vector2 Label::_get_minimum_size() const {
    const TextBlock& b = text_block();
    int lh = b.line_height();
    if (autowrap_mode != AutowrapMode::Off) return {1, b.size().y};
    if (clip_text || text_overrun_behavior != OverrunBehavior::None)
        return {1, text_.empty() ? 0.0f : static_cast<float>(lh)};
    return b.size();
}

void Label::_draw(Renderer& r) {
    const TextBlock& b = text_block();
    b.draw(r, {{0, 0}, size()}, horizontal_alignment, vertical_alignment, get_theme_color("font_color"),
           get_theme_color("font_outline_color"));
}

bool Label::set_prop(const std::string& key, const Variant& value) {
    // Own keys are tried first; Control sees a key only if the table does not take it.
    return props().set(*this, key, value) || Control::set_prop(key, value);
}
bool Label::get_prop(const std::string& key, Variant& out) const {
    return props().get(*this, key, out) || Control::get_prop(key, out);
}
void Label::list_properties(std::vector<std::string>& out) const {
    Control::list_properties(out);
    props().names(out);
}

}  // namespace fb
