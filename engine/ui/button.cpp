/*
 * Turns mouse events into button state and signals, and draws the buttons from that state.
 * BaseButton tracks a press in pressing_ and inside_, fires the action through act(), and reduces
 * its flags to one draw_mode(). Button and TextureButton choose their boxes, colours or textures
 * by that mode. CheckBox and CheckButton are toggling Buttons that paint an indicator in the strip
 * Button sets aside. Properties go through one static table per class, with the base class asked
 * when a key is not found.
 */
#include "engine/ui/button.h"

#include <algorithm>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/property.h"

namespace fb {

// --- BaseButton
BaseButton::BaseButton() {
    focus_mode = FocusMode::None;
}
BaseButton::BaseButton(std::string name) : Control(std::move(name)) {}

void BaseButton::set_disabled(bool d) {
    if (d == disabled_) return;
    disabled_ = d;
    // Disabling in mid-press ends the press, so a listener that got button_down also gets
    // button_up. No pressed signal follows.
    if (d && pressing_) {
        pressing_ = false;
        button_up.emit();
    }
}

// Does nothing outside toggle mode or when the state is unchanged. A change emits toggled but not
// pressed, which is left to act().
void BaseButton::set_pressed(bool p) {
    if (!toggle_mode || p == button_pressed_) return;
    button_pressed_ = p;
    toggled.emit(p);
}

// Disabled outranks the rest. Dragging off a held button lifts it, as inside_ turns false, unless
// it is a toggle that is already on. HoverPressed is for such a toggle under the mouse with no
// press under way.
BaseButton::DrawMode BaseButton::draw_mode() const {
    if (disabled_) return DrawMode::Disabled;
    bool down = (pressing_ && inside_) || (toggle_mode && button_pressed_);
    if (down) return is_hovered() && !pressing_ ? DrawMode::HoverPressed : DrawMode::Pressed;
    if (is_hovered()) return DrawMode::Hover;
    return DrawMode::Normal;
}

// The toggle flips before _pressed() and pressed run, so their code already sees the new state.
void BaseButton::act() {
    if (toggle_mode) {
        button_pressed_ = !button_pressed_;
        toggled.emit(button_pressed_);
    }
    _pressed();
    pressed.emit();
}

void BaseButton::_gui_input(InputEvent& e) {
    if (e.type == InputEvent::Type::MouseMotion) {
        // Followed only during a press, to show the button up or down as the pointer leaves and
        // returns.
        if (pressing_) inside_ = has_point(e.position);
        return;
    }
    if (e.type != InputEvent::Type::MouseButton || e.button != MouseButton::Left) return;
    // A disabled button still accepts left clicks, and closes a press that was left open.
    if (disabled_) {
        if (!e.pressed && pressing_) {
            pressing_ = false;
            button_up.emit();
        }
        accept_event();
        return;
    }
    if (e.pressed) {
        pressing_ = true;
        inside_ = true;
        accept_event();
        button_down.emit();
        // A button_down handler may have ended this button, hence the is_alive() test before
        // acting.
        if (action_mode == ActionMode::Press && is_alive()) act();
        return;
    }
    // A release whose press did not begin here is ignored and not accepted.
    if (!pressing_) return;
    pressing_ = false;
    // The release point decides, not the last motion. Letting go outside, or a canceled release,
    // gives button_up without the action. In Press mode the action already ran on the way down.
    bool inside = has_point(e.position);
    accept_event();
    button_up.emit();
    if (!e.canceled && action_mode == ActionMode::Release && inside && is_alive()) act();
}

namespace {
const PropertyTable<BaseButton>& base_props() {
    using C = BaseButton;
    static const PropertyTable<C> t{
        {"disabled", [](const C& c) { return Variant(c.is_disabled()); },
         [](C& c, const Variant& v) { c.set_disabled(v.to_bool()); }},
        prop_field("toggle_mode", &C::toggle_mode),
        {"button_pressed", [](const C& c) { return Variant(c.is_pressed()); },
         [](C& c, const Variant& v) { c.set_pressed_no_signal(v.to_bool()); }},
        {"action_mode",
         [](const C& c) {
             return Variant(c.action_mode == BaseButton::ActionMode::Press ? "press" : "release");
         },
         [](C& c, const Variant& v) {
             // Takes a word or a number: "press" or 0 selects Press, and other values select
             // Release.
             std::string s = v.is_number() ? std::to_string(v.to_int()) : v.to_string();
             c.action_mode =
                 (s == "press" || s == "0") ? BaseButton::ActionMode::Press : BaseButton::ActionMode::Release;
         }},
    };
    return t;
}
}  // namespace

bool BaseButton::set_prop(const std::string& key, const Variant& value) {
    // The own table is tried first; Control is asked only if that did not take the key.
    return base_props().set(*this, key, value) || Control::set_prop(key, value);
}
bool BaseButton::get_prop(const std::string& key, Variant& out) const {
    return base_props().get(*this, key, out) || Control::get_prop(key, out);
}
void BaseButton::list_properties(std::vector<std::string>& out) const {
    Control::list_properties(out);
    base_props().names(out);
}

// --- Button
Button::Button() = default;
Button::Button(std::string name, std::string text) : BaseButton(std::move(name)), text_(std::move(text)) {}

// Gives the button its own copy of a state's box and installs it as an override, so the caller can
// change the returned box without touching the one it was copied from. With no box in the theme,
// it starts from a default StyleBoxFlat.
std::shared_ptr<StyleBox> Button::own_style(const std::string& state) {
    auto sb = get_theme_stylebox(state);
    auto copy = sb ? sb->duplicate() : std::make_shared<StyleBoxFlat>();
    add_theme_stylebox_override(state, copy);
    return copy;
}

// Pressed and HoverPressed share one box; there is no separate style for the second.
std::shared_ptr<StyleBox> Button::state_box() const {
    switch (draw_mode()) {
        case DrawMode::Disabled:
            return get_theme_stylebox("disabled");
        case DrawMode::Pressed:
        case DrawMode::HoverPressed:
            return get_theme_stylebox("pressed");
        case DrawMode::Hover:
            return get_theme_stylebox("hover");
        case DrawMode::Normal:
            break;
    }
    return get_theme_stylebox("normal");
}

Color Button::state_font_color() const {
    switch (draw_mode()) {
        case DrawMode::Disabled:
            return get_theme_color("font_disabled_color");
        case DrawMode::Pressed:
        case DrawMode::HoverPressed:
            // A state colour gives way to font_color when font_color is overridden and the state
            // colour is not. Overriding font_color alone thus recolours the hover and pressed text
            // too, while disabled text keeps its own colour.
            return get_theme_color(has_theme_color_override("font_pressed_color") ||
                                           !has_theme_color_override("font_color")
                                       ? "font_pressed_color"
                                       : "font_color");
        case DrawMode::Hover:
            return get_theme_color(has_theme_color_override("font_hover_color") ||
                                           !has_theme_color_override("font_color")
                                       ? "font_hover_color"
                                       : "font_color");
        case DrawMode::Normal:
            break;
    }
    return get_theme_color("font_color");
}

// Lays out the text for the given inner width and returns the shared block_, so the next call
// changes what an earlier reference shows. Widths are raised to at least 1, because a button
// smaller than its margins would pass a negative one.
const TextBlock& Button::block(float width) const {
    TextBlock::Params p;
    p.text = text_;
    p.style.size = get_theme_font_size("font_size");
    p.style.outline = get_theme_constant("outline_size");
    p.line_spacing = 2;
    if (autowrap) p.wrap_width = std::max(1.0f, width);
    if (clip_text) {
        p.trim_width = std::max(1.0f, width);
        p.ellipsis = true;
    }
    block_.set(p);
    return block_;
}

// Measures with the normal box whatever the state, so hovering or pressing does not resize the
// button. When wrapping, the height depends on the current width.
Vector2 Button::_get_minimum_size() const {
    auto sb = get_theme_stylebox("normal");
    Vector2 margins = sb ? sb->minimum_size() : Vector2{};
    float inner_w = size().x - margins.x - indicator_width();
    const TextBlock& b = block(inner_w);
    Vector2 m = b.size();
    // Clipped or wrapped text asks for no width, which lets the button become narrower than its
    // text.
    if (clip_text || autowrap) m.x = 0;
    // An expanding icon is left out because its size follows the button's height. Otherwise a text
    // 80 wide, an icon 24 wide and a separation of 4 need 108 plus margins.
    if (icon && !expand_icon) {
        float sep = text_.empty() ? 0 : static_cast<float>(get_theme_constant("h_separation"));
        m.x += icon->size().x + sep;
        m.y = std::max(m.y, icon->size().y);
    }
    m.x += indicator_width();
    // Leaves room for the 28-high indicators drawn by CheckBox and CheckButton.
    if (indicator_width() > 0) m.y = std::max(m.y, 32.0f);
    return m + margins;
}

void Button::_draw(Renderer& r) {
    Rect2 box{{0, 0}, size()};
    auto sb = state_box();
    if (!flat && sb) sb->draw(r, box);
    // The content is placed by the normal box's margins even if another box was drawn, so it does
    // not shift between states.
    auto normal = get_theme_stylebox("normal");
    Rect2 in = box;
    if (normal) {
        in.position = {normal->get_margin(SIDE_LEFT), normal->get_margin(SIDE_TOP)};
        in.size = box.size - normal->minimum_size();
    }
    if (indicator_width() > 0) {
        draw_indicator(r, {in.position, {indicator_width(), in.size.y}});
        // The indicator takes its strip from the left, and the icon and text share what remains.
        in.position.x += indicator_width();
        in.size.x -= indicator_width();
    }
    const TextBlock& b = block(in.size.x);
    Color fc = state_font_color();
    float sep = text_.empty() ? 0 : static_cast<float>(get_theme_constant("h_separation"));
    Vector2 isz;
    if (icon) {
        isz = icon->size();
        // Scales the icon to the inner height and keeps its proportions: 32 by 16 in a height of
        // 24 becomes 48 by 24. The height test avoids dividing by zero.
        if (expand_icon && isz.y > 0) isz = isz * (in.size.y / isz.y);
    }
    // Icon, gap and text are aligned as one unit: content 108 wide centred in 200 starts 46 in.
    float content_w = b.size().x + (icon ? isz.x + sep : 0);
    float x = in.position.x;
    HAlign ha = alignment;
    if (ha == HAlign::Center)
        x += std::floor((in.size.x - content_w) / 2);
    else if (ha == HAlign::Right)
        x += in.size.x - content_w;
    if (icon) {
        Color ic = is_disabled() ? Color{1, 1, 1, 0.5f} : Color{1, 1, 1, 1};
        r.draw_texture(*icon, {x, in.position.y + std::floor((in.size.y - isz.y) / 2), isz.x, isz.y}, {}, ic);
        x += isz.x + sep;
    }
    // The rectangle is just as wide as the text block, since x already holds the alignment; ha
    // then only arranges lines within the block.
    if (!text_.empty())
        b.draw(r, {{x, in.position.y}, {b.size().x, in.size.y}}, ha, VAlign::Center, fc,
               get_theme_color("font_outline_color"));
}

namespace {
const PropertyTable<Button>& button_props() {
    using C = Button;
    static const PropertyTable<C> t{
        {"text", [](const C& c) { return Variant(c.text()); },
         [](C& c, const Variant& v) { c.set_text(v.to_string()); }},
        prop_field("icon", &C::icon),
        {"alignment", [](const C& c) { return Variant(static_cast<int>(c.alignment)); },
         [](C& c, const Variant& v) {
             // Numbers are passed on as text, so the integer the getter returns goes through the
             // same parser as a word. Center is the fallback.
             c.alignment =
                 parse_halign(v.is_number() ? std::to_string(v.to_int()) : v.to_string(), HAlign::Center);
         }},
        prop_field("expand_icon", &C::expand_icon),
        prop_field("flat", &C::flat),
        prop_field("clip_text", &C::clip_text),
        prop_field("autowrap", &C::autowrap),
    };
    return t;
}
}  // namespace

bool Button::set_prop(const std::string& key, const Variant& value) {
    // Text style keys are tried between the button's own table and BaseButton's.
    return button_props().set(*this, key, value) || set_text_style_prop(key, value) ||
           BaseButton::set_prop(key, value);
}
bool Button::get_prop(const std::string& key, Variant& out) const {
    return button_props().get(*this, key, out) || BaseButton::get_prop(key, out);
}
void Button::list_properties(std::vector<std::string>& out) const {
    BaseButton::list_properties(out);
    button_props().names(out);
}

// --- TextureButton
Vector2 TextureButton::_get_minimum_size() const {
    // Only the normal texture sets the size, so swapping textures by state does not change the
    // layout.
    if (ignore_texture_size || !texture_normal) return {};
    return texture_normal->size();
}

void TextureButton::_draw(Renderer& r) {
    // The normal texture stands in for a state that has none of its own; with neither, nothing is
    // drawn.
    std::shared_ptr<Texture> t = texture_normal;
    switch (draw_mode()) {
        case DrawMode::Disabled:
            if (texture_disabled) t = texture_disabled;
            break;
        case DrawMode::Pressed:
        case DrawMode::HoverPressed:
            if (texture_pressed) t = texture_pressed;
            break;
        case DrawMode::Hover:
            if (texture_hover) t = texture_hover;
            break;
        case DrawMode::Normal:
            break;
    }
    if (!t) return;
    Rect2 dst, src;
    stretch_rects(stretch_mode, t->size(), {{0, 0}, size()}, dst, src);
    // Scale fills the whole control here, replacing the target computed above while keeping its
    // source rectangle.
    if (!ignore_texture_size && stretch_mode == StretchMode::Scale) dst = {{0, 0}, size()};
    r.draw_texture(*t, dst, src, {1, 1, 1, 1}, flip_h, flip_v);
}

namespace {
const PropertyTable<TextureButton>& tb_props() {
    using C = TextureButton;
    static const PropertyTable<C> t{
        prop_field("texture_normal", &C::texture_normal),
        prop_field("texture_pressed", &C::texture_pressed),
        prop_field("texture_hover", &C::texture_hover),
        prop_field("texture_disabled", &C::texture_disabled),
        prop_field("ignore_texture_size", &C::ignore_texture_size),
        prop_field("stretch_mode", &C::stretch_mode),
        prop_field("flip_h", &C::flip_h),
        prop_field("flip_v", &C::flip_v),
    };
    return t;
}
}  // namespace

bool TextureButton::set_prop(const std::string& key, const Variant& value) {
    return tb_props().set(*this, key, value) || BaseButton::set_prop(key, value);
}
bool TextureButton::get_prop(const std::string& key, Variant& out) const {
    return tb_props().get(*this, key, out) || BaseButton::get_prop(key, out);
}
void TextureButton::list_properties(std::vector<std::string>& out) const {
    BaseButton::list_properties(out);
    tb_props().names(out);
}

// --- CheckBox / CheckButton
CheckBox::CheckBox() {
    // Toggle mode is what makes act() flip the pressed state that draw_indicator() shows as the
    // mark.
    toggle_mode = true;
    alignment = HAlign::Left;
}
CheckBox::CheckBox(std::string name, std::string text) : Button(std::move(name), std::move(text)) {
    toggle_mode = true;
    alignment = HAlign::Left;
}

void CheckBox::draw_indicator(Renderer& r, const Rect2& a) {
    float s = 28;
    // Centred in the strip's height: in 40 the box starts 6 down. Rounding down keeps the offset
    // whole.
    Rect2 box{a.position.x, a.position.y + std::floor((a.size.y - s) / 2), s, s};
    Color border = is_disabled() ? Color{0.5f, 0.5f, 0.5f, 1} : Color{0.85f, 0.85f, 0.9f, 1};
    r.fill_rounded_rect(box, {4, 4, 4, 4}, {0.08f, 0.08f, 0.1f, 1});
    r.draw_border(box, {2, 2, 2, 2}, {4, 4, 4, 4}, border);
    // The mark is inset by 6 on each side, a 16 square within the 28 box.
    if (is_pressed())
        r.fill_rounded_rect({box.position.x + 6, box.position.y + 6, s - 12, s - 12}, {2, 2, 2, 2},
                            {0.35f, 0.7f, 1, 1});
}

CheckButton::CheckButton() {
    toggle_mode = true;
    alignment = HAlign::Left;
}
CheckButton::CheckButton(std::string name, std::string text) : Button(std::move(name), std::move(text)) {
    toggle_mode = true;
    alignment = HAlign::Left;
}

void CheckButton::draw_indicator(Renderer& r, const Rect2& a) {
    float w = 52, h = 28;
    Rect2 track{a.position.x, a.position.y + std::floor((a.size.y - h) / 2), w, h};
    bool on = is_pressed();
    Color tc = on ? Color{0.3f, 0.65f, 0.95f, 1} : Color{0.3f, 0.3f, 0.34f, 1};
    if (is_disabled()) tc.a = 0.5f;
    // Corner radii of half the height give the track fully round ends.
    r.fill_rounded_rect(track, {h / 2, h / 2, h / 2, h / 2}, tc);
    float k = h - 6;
    // The knob is 22 across with a gap of 3 all round: it sits at 3 from the track's left when off
    // and at 52 - 22 - 3 = 27 when on.
    float kx = on ? track.end().x - k - 3 : track.position.x + 3;
    r.fill_rounded_rect({kx, track.position.y + 3, k, k}, {k / 2, k / 2, k / 2, k / 2},
                        {0.95f, 0.95f, 0.95f, 1});
}

}  // namespace fb
