/*
 * Keeps a number within limits and shows it as a styled bar, as cut images or as a draggable
 * slider. Both value setters pass through fit(), which snaps and clamps; ratio() then maps the
 * stored value to 0..1, and the drawing code sizes the filled part from that. Only set_value emits
 * value_changed, and the limit setters call it too, so moving a limit can emit as well. Property
 * keys a class does not handle go up to its base class.
 */
#include "engine/ui/range.h"

#include <algorithm>
#include <cmath>

#include "engine/core/format.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/property.h"

namespace fb {

namespace {
// Numbers follow the declaration order of FillMode and are clamped to it, so 7 becomes
// BottomToTop. Unknown text falls back to LeftToRight.
FillMode parse_fill(const Variant& v) {
    if (v.is_number()) return static_cast<FillMode>(std::clamp<std::int64_t>(v.to_int(), 0, 3));
    std::string s = v.to_string();
    if (s == "right_to_left" || s == "end_to_begin") return FillMode::RightToLeft;
    if (s == "top_to_bottom") return FillMode::TopToBottom;
    if (s == "bottom_to_top") return FillMode::BottomToTop;
    return FillMode::LeftToRight;
}
// The part of `r` that a ratio fills.
Rect2 fill_rect(const Rect2& r, double t, FillMode m) {
    float f = static_cast<float>(std::clamp(t, 0.0, 1.0));
    switch (m) {
        case FillMode::LeftToRight:
            return {r.position, {r.size.x * f, r.size.y}};
        case FillMode::RightToLeft:
            // The fill stays attached to the right edge: with a width of 200 and a ratio of 0.25,
            // x moves by 150 and the width becomes 50. BottomToTop does the same with y and
            // height.
            return {{r.position.x + r.size.x * (1 - f), r.position.y}, {r.size.x * f, r.size.y}};
        case FillMode::TopToBottom:
            return {r.position, {r.size.x, r.size.y * f}};
        case FillMode::BottomToTop:
            return {{r.position.x, r.position.y + r.size.y * (1 - f)}, {r.size.x, r.size.y * f}};
    }
    return r;
}
// A bar's text, centred on it in the bar's theme font.
void draw_bar_text(const Control& bar, TextBlock& block, Renderer& r, const Rect2& box,
                   const std::string& text) {
    // Size and outline are part of the block's parameters, while the colours are passed only when
    // drawing. The block belongs to the bar and is set again on each call.
    TextBlock::Params p;
    p.text = text;
    p.style.size = bar.get_theme_font_size("font_size");
    p.style.outline = bar.get_theme_constant("outline_size");
    block.set(p);
    block.draw(r, box, HAlign::Center, VAlign::Center, bar.get_theme_color("font_color"),
               bar.get_theme_color("font_outline_color"));
}
}  // namespace

// --- Range
double Range::fit(double v) const {
    // NaN compares false with everything, so the clamp below would let it through, and set_value
    // would see a change on each call.
    if (std::isnan(v)) v = min_;
    // Steps are counted from min_, not from zero: with min 1 and step 2, 3.9 gives 1 + round(1.45)
    // * 2 = 3. A step of 0 or less turns snapping off.
    if (step_ > 0) v = min_ + std::round((v - min_) / step_) * step_;
    // Clamping comes last, so the limits win over the step grid: with 0..10 and step 4, 10 snaps
    // to 12 and is held at 10. std::max keeps the bounds in the order std::clamp requires; when
    // min is above max, the result is min.
    return std::clamp(v, min_, std::max(min_, max_));
}

void Range::set_min(double v) {
    min_ = v;
    // Fits the current value to the new limit, which may change it and emit value_changed.
    set_value(value_);
}
void Range::set_max(double v) {
    max_ = v;
    set_value(value_);
}
void Range::set_value(double v) {
    double f = fit(v);
    // Compares the fitted value, so a request that snaps back to the current one stays silent. The
    // new value is stored before the signal, so handlers already read it from value().
    if (f == value_) return;
    value_ = f;
    value_changed.emit(value_);
}
void Range::set_value_no_signal(double v) {
    value_ = fit(v);
}
double Range::ratio() const {
    // An empty or inverted range has no length to divide by and counts as 0.
    if (max_ <= min_) return 0;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0, 1.0);
}

// Keys take effect in the order they arrive. With the default maximum of 100, a value of 150 set
// before max_value is cut to 100 and stays there when the maximum rises, so limits belong before
// the value.
bool Range::set_prop(const std::string& key, const Variant& v) {
    if (key == "min_value")
        set_min(v.to_real());
    else if (key == "max_value")
        set_max(v.to_real());
    else if (key == "step")
        set_step(v.to_real());
    else if (key == "value")
        set_value(v.to_real());
    else
        return Control::set_prop(key, v);
    return true;
}
// "ratio" is derived from the value and the limits; it can be read here, but set_prop has no
// branch for it and list_properties does not name it.
bool Range::get_prop(const std::string& key, Variant& out) const {
    if (key == "min_value")
        out = min_;
    else if (key == "max_value")
        out = max_;
    else if (key == "step")
        out = step_;
    else if (key == "value")
        out = value_;
    else if (key == "ratio")
        out = ratio();
    else
        return Control::get_prop(key, out);
    return true;
}
void Range::list_properties(std::vector<std::string>& out) const {
    Control::list_properties(out);
    for (auto* k : {"min_value", "max_value", "step", "value"}) out.emplace_back(k);
}

// --- ProgressBar
ProgressBar::ProgressBar() {
    // Range starts with a step of 1; 0 turns snapping off, so the bar can stop at fractions.
    set_step(0);
}
ProgressBar::ProgressBar(std::string name) : Range(std::move(name)) {
    set_step(0);
}

void ProgressBar::set_fill_color(Color c) {
    // An existing override is recoloured in place. Otherwise the current box is duplicated and
    // installed as the override, so the colour goes onto this bar's own copy.
    auto sb = get_theme_stylebox_override("fill");
    if (!sb) {
        auto base = get_theme_stylebox("fill");
        sb = base ? base->duplicate() : std::make_shared<StyleBoxFlat>();
        add_theme_stylebox_override("fill", sb);
    }
    // Only a StyleBoxFlat takes the colour; a box of another kind is left as it is.
    if (auto* flat = dynamic_cast<StyleBoxFlat*>(sb.get())) flat->bg_color = c;
}

Vector2 ProgressBar::_get_minimum_size() const {
    auto bg = get_theme_stylebox("background");
    Vector2 m = bg ? bg->minimum_size() : Vector2{};
    // Keeps the bar at least 8 high even when there is no background box.
    m.y = std::max(m.y, 8.0f);
    return m;
}

void ProgressBar::_draw(Renderer& r) {
    Rect2 box{{0, 0}, size()};
    if (auto bg = get_theme_stylebox("background")) bg->draw(r, box);
    Rect2 f = fill_rect(box, ratio(), fill_mode);
    // Half a unit or less in either direction is not drawn, which also covers a ratio of 0.
    if (f.size.x > 0.5f && f.size.y > 0.5f)
        if (auto fill = get_theme_stylebox("fill")) fill->draw(r, f);
    // An explicit text wins over the percentage. A ratio of 0.256 is shown as 26%.
    std::string shown = !text.empty()     ? text
                        : show_percentage ? fmt("%s%%", static_cast<int>(std::round(ratio() * 100)))
                                          : "";
    if (shown.empty()) return;
    draw_bar_text(*this, block_, r, box, shown);
}

// Text style keys are tried before Range, and the result of set_text_style_prop tells whether the
// key was taken. "fill_color" is stored in the "fill" style box, not in a field of the bar.
bool ProgressBar::set_prop(const std::string& key, const Variant& v) {
    if (key == "fill_mode")
        fill_mode = parse_fill(v);
    else if (key == "show_percentage")
        show_percentage = v.to_bool();
    else if (key == "text")
        text = v.to_string();
    else if (key == "fill_color")
        set_fill_color(var_color(v));
    else if (!set_text_style_prop(key, v))
        return Range::set_prop(key, v);
    return true;
}
bool ProgressBar::get_prop(const std::string& key, Variant& out) const {
    if (key == "fill_mode")
        out = static_cast<int>(fill_mode);
    else if (key == "show_percentage")
        out = show_percentage;
    else if (key == "text")
        out = text;
    else
        return Range::get_prop(key, out);
    return true;
}
void ProgressBar::list_properties(std::vector<std::string>& out) const {
    Range::list_properties(out);
    for (auto* k : {"fill_mode", "show_percentage", "text"}) out.emplace_back(k);
}

// --- TextureProgressBar
TextureProgressBar::TextureProgressBar() {
    set_step(0);
}
TextureProgressBar::TextureProgressBar(std::string name) : Range(std::move(name)) {
    set_step(0);
}

Vector2 TextureProgressBar::_get_minimum_size() const {
    // Stretched images follow whatever size the bar gets, so they ask for none. Otherwise the
    // first texture present, in the order under, progress, over, sets the minimum.
    if (nine_patch_stretch) return {};
    for (auto* t : {&texture_under, &texture_progress, &texture_over})
        if (*t) return (*t)->size();
    return {};
}

void TextureProgressBar::_draw(Renderer& r) {
    Rect2 box{{0, 0}, size()};
    // Dereferences the texture when not stretching, so callers check it for null first.
    auto full = [&](const std::shared_ptr<Texture>& t) {
        return nine_patch_stretch ? box : Rect2({0, 0}, t->size());
    };
    if (texture_under) r.draw_texture(*texture_under, full(texture_under), {}, tint_under);
    if (texture_progress) {
        Rect2 dst_full = full(texture_progress);
        Rect2 dst = fill_rect(dst_full, ratio(), fill_mode);
        Rect2 src_full{{0, 0}, texture_progress->size()};
        // Source and target are cut by the same ratio and mode, so the image is uncovered rather
        // than squeezed: at 0.3 a 100-pixel-wide image shows its first 30 pixels on the first 30%
        // of the target.
        Rect2 src = fill_rect(src_full, ratio(), fill_mode);
        if (dst.size.x > 0 && dst.size.y > 0 && src.size.x > 0 && src.size.y > 0)
            r.draw_texture(*texture_progress, dst, src, tint_progress);
    }
    if (texture_over) r.draw_texture(*texture_over, full(texture_over), {}, tint_over);
    if (text.empty()) return;
    draw_bar_text(*this, block_, r, box, text);
}

bool TextureProgressBar::set_prop(const std::string& key, const Variant& v) {
    if (key == "texture_under")
        texture_under = var_texture(v);
    else if (key == "texture_progress")
        texture_progress = var_texture(v);
    else if (key == "texture_over")
        texture_over = var_texture(v);
    else if (key == "tint_under")
        tint_under = var_color(v);
    else if (key == "tint_progress")
        tint_progress = var_color(v);
    else if (key == "tint_over")
        tint_over = var_color(v);
    else if (key == "fill_mode")
        fill_mode = parse_fill(v);
    else if (key == "nine_patch_stretch")
        nine_patch_stretch = v.to_bool();
    else if (key == "text")
        text = v.to_string();
    else
        return Range::set_prop(key, v);
    return true;
}
bool TextureProgressBar::get_prop(const std::string& key, Variant& out) const {
    if (key == "texture_under")
        out = texture_under;
    else if (key == "texture_progress")
        out = texture_progress;
    else if (key == "texture_over")
        out = texture_over;
    else if (key == "tint_under")
        out = tint_under;
    else if (key == "tint_progress")
        out = tint_progress;
    else if (key == "tint_over")
        out = tint_over;
    else if (key == "fill_mode")
        out = static_cast<int>(fill_mode);
    else if (key == "nine_patch_stretch")
        out = nine_patch_stretch;
    else if (key == "text")
        out = text;
    else
        return Range::get_prop(key, out);
    return true;
}
void TextureProgressBar::list_properties(std::vector<std::string>& out) const {
    Range::list_properties(out);
    for (auto* k : {"texture_under", "texture_progress", "texture_over", "tint_under", "tint_progress",
                    "tint_over", "fill_mode", "nine_patch_stretch", "text"})
        out.emplace_back(k);
}

// --- HSlider
HSlider::HSlider() {
    // A range of 0..1 in steps of 0.01. The value is still 0 here, so raising the limit does not
    // change it.
    set_max(1);
    set_step(0.01);
}
HSlider::HSlider(std::string name) : Range(std::move(name)) {
    set_max(1);
    set_step(0.01);
}

void HSlider::set_from_x(float x) {
    // A width of at least 1 avoids dividing by zero. At x 50 on a slider 200 wide, t is 0.25, and
    // positions beyond either end give the minimum or maximum.
    float w = std::max(1.0f, size().x);
    double t = std::clamp(static_cast<double>(x) / w, 0.0, 1.0);
    set_value(min_value() + t * (max_value() - min_value()));
}

void HSlider::_gui_input(InputEvent& e) {
    if (!editable) return;
    if (e.is_press(MouseButton::Left)) {
        dragging_ = true;
        // Taken before set_from_x, so the jump made by the press itself counts as a change in
        // drag_ended.
        drag_start_value_ = value();
        set_from_x(e.position.x);
        accept_event();
    } else if (e.type == InputEvent::Type::MouseMotion && dragging_) {
        set_from_x(e.position.x);
        accept_event();
    } else if (e.is_release(MouseButton::Left) && dragging_) {
        // Cleared before the signal, so is_dragging() is already false in its handlers.
        dragging_ = false;
        accept_event();
        drag_ended.emit(value() != drag_start_value_);
    } else if (e.is_wheel()) {
        // Without a step, one notch moves a twentieth of the range, such as 5 for 0..100. Wheel up
        // and right raise the value; the other wheel directions lower it.
        double st = step() > 0 ? step() : (max_value() - min_value()) / 20;
        set_value(value() +
                  (e.button == MouseButton::WheelUp || e.button == MouseButton::WheelRight ? st : -st));
        accept_event();
    }
}

void HSlider::_draw(Renderer& r) {
    float h = 10;
    // Centres the track vertically, rounded down to a whole unit: a height of 33 gives y 11.
    Rect2 track{0, std::floor((size().y - h) / 2), size().x, h};
    if (auto sb = get_theme_stylebox("slider")) sb->draw(r, track);
    Rect2 filled{track.position, {track.size.x * static_cast<float>(ratio()), h}};
    if (filled.size.x > 0.5f)
        if (auto sb = get_theme_stylebox("grabber_area")) sb->draw(r, filled);
    float g = std::min(28.0f, size().y);
    // Centres the handle on the end of the fill, then holds it inside the control. With a width of
    // 200 and a handle of 28, ratio 0 gives -14, moved to 0, and ratio 1 gives 186, moved to 172.
    // The inner std::max keeps the clamp bounds ordered when the slider is narrower than its
    // handle.
    float gx = track.size.x * static_cast<float>(ratio()) - g / 2;
    gx = std::clamp(gx, 0.0f, std::max(0.0f, size().x - g));
    Color gc = editable ? Color{0.95f, 0.95f, 0.95f, 1} : Color{0.6f, 0.6f, 0.6f, 1};
    // Corner radii of half the side turn the square into a circle.
    r.fill_rounded_rect({gx, (size().y - g) / 2, g, g}, {g / 2, g / 2, g / 2, g / 2}, gc);
}

bool HSlider::set_prop(const std::string& key, const Variant& v) {
    if (key == "editable") {
        editable = v.to_bool();
        return true;
    }
    return Range::set_prop(key, v);
}

}  // namespace fb
