/*
 * Shows one child through a clipped window and moves it by a scroll offset. The layout pass sizes
 * the content, records that size, limits the offset and places the child at its negative; the
 * scroll limits and the bars are computed from the recorded size. Wheel, drag and property changes
 * alter only scroll_, and the next layout pass moves the child, while ensure_control_visible()
 * moves it at once. The bars are drawn by a helper child that is kept last and calls back into the
 * container.
 */
#include "engine/ui/scroll_container.h"

#include <algorithm>

#include "engine/render/renderer.h"
#include "engine/ui/viewport.h"

namespace fb {

namespace {
constexpr float BAR_THICKNESS = 8.0f;
constexpr float BAR_ROOM = BAR_THICKNESS + 4.0f;  // the bar and a gap before it

// Numbers follow the enum's order and are clamped, so -1 gives Disabled and 7 gives NeverShow. A
// true or false maps to Auto or Disabled, and an unrecognised string becomes Auto.
ScrollMode parse_mode(const Variant& v) {
    if (v.is_number()) return static_cast<ScrollMode>(std::clamp<std::int64_t>(v.to_int(), 0, 3));
    if (v.type() == Variant::Type::Bool) return v.to_bool() ? ScrollMode::Auto : ScrollMode::Disabled;
    std::string s = v.to_string();
    if (s == "disabled") return ScrollMode::Disabled;
    if (s == "always" || s == "always_show") return ScrollMode::AlwaysShow;
    if (s == "never" || s == "never_show") return ScrollMode::NeverShow;
    return ScrollMode::Auto;
}
// Draws the bars above the scrolled content. It stays the container's last
// child (drawn after the content) rather than raising its z: a raised z would
// also draw it above pages opened over the container.
class ScrollBars : public Control {
  public:
    // The bars are laid over the whole window, so they must ignore the mouse or they would cover
    // the content.
    ScrollBars() : Control("@ScrollBars") { set_mouse_filter(MouseFilter::Ignore); }
    void _draw(Renderer& r) override {
        // Under a parent of another type this draws nothing.
        if (auto* sc = dynamic_cast<ScrollContainer*>(parent())) sc->draw_bars(r);
    }
};
}  // namespace

void ScrollContainer::init() {
    set_clip_contents(true);
    set_mouse_filter(MouseFilter::Stop);
    // The bars are only created here; they become a child in _enter_tree().
    bars_ = std::make_shared<ScrollBars>();
}

ScrollContainer::ScrollContainer() {
    init();
}
ScrollContainer::ScrollContainer(std::string name) : Container(std::move(name)) {
    init();
}

void ScrollContainer::_enter_tree() {
    // The parent check keeps the bars from being added twice when the container enters a tree
    // again.
    if (bars_ && bars_->parent() != this) add_child(bars_);
}

// The first child in sorted order that is not the bars, or null if there is none, which callers
// have to check.
Control* ScrollContainer::content() const {
    for (auto* c : sorted_children())
        if (c != bars_.get()) return c;
    return nullptr;
}

// An axis that cannot scroll must be large enough for the content, while one that can scroll asks
// for nothing. Content of 300 by 900 with horizontal scrolling disabled gives 300 by 0.
Vector2 ScrollContainer::_get_minimum_size() const {
    Vector2 m;
    if (auto* c = content()) {
        Vector2 cm = c->get_combined_minimum_size();
        if (horizontal_scroll_mode == ScrollMode::Disabled) m.x = cm.x;
        if (vertical_scroll_mode == ScrollMode::Disabled) m.y = cm.y;
    }
    return m;
}

bool ScrollContainer::can_scroll_h() const {
    // The half unit absorbs rounding: content 400.3 wide in a window of 400 does not count as
    // scrollable.
    return horizontal_scroll_mode != ScrollMode::Disabled && content_size_.x > size().x + 0.5f;
}
bool ScrollContainer::can_scroll_v() const {
    return vertical_scroll_mode != ScrollMode::Disabled && content_size_.y > size().y + 0.5f;
}

Vector2 ScrollContainer::max_scroll() const {
    return {std::max(0.0f, content_size_.x - size().x), std::max(0.0f, content_size_.y - size().y)};
}

void ScrollContainer::clamp_scroll() {
    // Before the first layout content_size_ is zero, and limiting against it would reset a scroll
    // value set early.
    if (!laid_out_) return;
    Vector2 m = max_scroll();
    scroll_.x = horizontal_scroll_mode == ScrollMode::Disabled ? 0 : std::clamp(scroll_.x, 0.0f, m.x);
    scroll_.y = vertical_scroll_mode == ScrollMode::Disabled ? 0 : std::clamp(scroll_.y, 0.0f, m.y);
}

void ScrollContainer::set_scroll_horizontal(float v) {
    scroll_.x = v;
    clamp_scroll();
}
void ScrollContainer::set_scroll_vertical(float v) {
    scroll_.y = v;
    clamp_scroll();
}

void ScrollContainer::_sort_children() {
    // Children added later would otherwise be drawn over the bars. The parent check comes first
    // and also ensures that children() is not empty when back() is called.
    if (bars_ && bars_->parent() == this && children().back() != bars_) move_child(bars_.get(), -1);
    Control* c = content();
    if (!c) return;
    Vector2 cm = c->get_combined_minimum_size();
    // Content fills the window at least and grows only along axes that scroll: 300 by 900 in a
    // window of 400 by 500 becomes 400 by 900.
    Vector2 cs = size();
    if (horizontal_scroll_mode != ScrollMode::Disabled) cs.x = std::max(cs.x, cm.x);
    if (vertical_scroll_mode != ScrollMode::Disabled) cs.y = std::max(cs.y, cm.y);
    // A vertical bar that shows keeps clear of content narrow enough to leave
    // it room, instead of being drawn over the rows' right edge.
    const bool v_bar = vertical_scroll_mode == ScrollMode::AlwaysShow ||
                       (vertical_scroll_mode == ScrollMode::Auto && cm.y > size().y + 0.5f);
    // In a window 400 wide, content needing 300 is narrowed to 388. Content needing more than 388
    // keeps its width, and the bar lies over it.
    if (v_bar && cs.x <= size().x && cm.x <= size().x - BAR_ROOM) cs.x = size().x - BAR_ROOM;
    // The order matters: clamp_scroll() does nothing until laid_out_ is set and reads
    // content_size_, and the child is then placed with the limited offset.
    content_size_ = cs;
    laid_out_ = true;
    clamp_scroll();
    c->set_rect_from_container({-scroll_.x, -scroll_.y, cs.x, cs.y});
    // Only the first child scrolls; others are laid over the window.
    for (auto* o : sorted_children())
        if (o != c) o->set_rect_from_container({{0, 0}, size()});
}

void ScrollContainer::ensure_control_visible(const Control& c) {
    Control* ct = content();
    // Controls outside the content are ignored, as their position has no meaning in its units.
    if (!ct || !(ct == &c || ct->is_ancestor_of(&c))) return;
    // Lay the subtree out first, so a list built this frame has its sizes.
    update_layout();
    // The control's rectangle in content units does not depend on the scroll.
    Rect2 r = (ct->global_transform().inverse() * c.global_transform()).xform_rect({{0, 0}, c.size()});
    // Scrolls by the least amount needed. With a window 500 high at scroll 0, a control from 700
    // to 760 gives 260, which puts its lower edge on the window's.
    Vector2 s = size();
    if (r.position.y < scroll_.y)
        scroll_.y = r.position.y;
    else if (r.end().y > scroll_.y + s.y)
        scroll_.y = r.end().y - s.y;
    if (r.position.x < scroll_.x)
        scroll_.x = r.position.x;
    else if (r.end().x > scroll_.x + s.x)
        scroll_.x = r.end().x - s.x;
    clamp_scroll();
    // Moves the content now, without waiting for the next layout pass.
    ct->set_rect_from_container({{-scroll_.x, -scroll_.y}, ct->size()});
}

void ScrollContainer::draw_bars(Renderer& r) const {
    auto bar = get_theme_stylebox("scroll");
    auto grab = get_theme_stylebox("grabber");
    const float thick = BAR_THICKNESS;
    // NeverShow hides the bar but leaves scrolling on, since can_scroll_v() and can_scroll_h()
    // refuse only Disabled.
    bool show_v = vertical_scroll_mode == ScrollMode::AlwaysShow ||
                  (vertical_scroll_mode == ScrollMode::Auto && can_scroll_v());
    bool show_h = horizontal_scroll_mode == ScrollMode::AlwaysShow ||
                  (horizontal_scroll_mode == ScrollMode::Auto && can_scroll_h());
    Vector2 s = size();
    if (show_v && content_size_.y > 0) {
        // With both bars showing, each track stops short of the corner so they do not overlap.
        Rect2 track{s.x - thick, 0, thick, s.y - (show_h ? thick : 0)};
        if (bar) bar->draw(r, track);
        // A window of 500 over content of 2000 gives a grabber 125 long. At scroll 750 of 1500, t
        // is 0.5 and the grabber starts at 187.5.
        float frac = std::min(1.0f, s.y / content_size_.y);
        float len = std::max(24.0f, track.size.y * frac);
        Vector2 m = max_scroll();
        // A bar that is always shown may have nothing to scroll; the check avoids dividing by
        // zero.
        float t = m.y > 0 ? scroll_.y / m.y : 0;
        if (grab) grab->draw(r, {track.position.x, (track.size.y - len) * t, thick, len});
    }
    if (show_h && content_size_.x > 0) {
        Rect2 track{0, s.y - thick, s.x - (show_v ? thick : 0), thick};
        if (bar) bar->draw(r, track);
        float frac = std::min(1.0f, s.x / content_size_.x);
        float len = std::max(24.0f, track.size.x * frac);
        Vector2 m = max_scroll();
        float t = m.x > 0 ? scroll_.x / m.x : 0;
        if (grab) grab->draw(r, {(track.size.x - len) * t, track.position.y, len, thick});
    }
}

// Decides whether a drag by d belongs to this container. If both axes scroll, any direction will
// do. If one does, the motion along it must be at least half the motion across: with vertical
// scrolling, (10, 6) is taken and (10, 4) is refused.
bool ScrollContainer::wants_pan(Vector2 d) const {
    if (!drag_to_pan) return false;
    bool v = can_scroll_v(), h = can_scroll_h();
    if (v && h) return true;
    if (v) return std::abs(d.y) >= std::abs(d.x) * 0.5f;
    if (h) return std::abs(d.x) >= std::abs(d.y) * 0.5f;
    return false;
}

// Starts a pan from outside, skipping the threshold test in _gui_input(). The position must be
// global, as later motion is measured from it; the release handled there ends the pan and emits
// scroll_ended.
void ScrollContainer::begin_pan(Vector2 press_pos) {
    panning_ = true;
    pressed_ = true;
    pan_from_ = press_pos;
    pan_scroll_ = scroll_;
    scroll_started.emit();
}

bool ScrollContainer::scroll_by_wheel(const InputEvent& e) {
    // A factor of zero or less counts as one full step; 0.5 gives 40 with the default step of 80.
    float step = wheel_step * (e.factor > 0 ? e.factor : 1.0f);
    Vector2 before = scroll_;
    // A plain vertical wheel also moves sideways when that is the only axis that can scroll.
    bool horizontal = e.button == MouseButton::WheelLeft || e.button == MouseButton::WheelRight || e.shift ||
                      (!can_scroll_v() && can_scroll_h());
    float dir = (e.button == MouseButton::WheelUp || e.button == MouseButton::WheelLeft) ? -1.0f : 1.0f;
    if (horizontal)
        scroll_.x += dir * step;
    else
        scroll_.y += dir * step;
    clamp_scroll();
    // Reports the event as used even when the scroll is already at its end, as long as some axis
    // can scroll.
    return before != scroll_ || can_scroll_v() || can_scroll_h();
}

void ScrollContainer::_gui_input(InputEvent& e) {
    if (e.is_wheel()) {
        if (scroll_by_wheel(e)) accept_event();
        return;
    }
    if (!drag_to_pan) return;
    if (e.is_press(MouseButton::Left)) {
        // A press only records the start and is not accepted, since it may still turn out to be a
        // click.
        pressed_ = true;
        panning_ = false;
        pan_from_ = e.global_position;
        pan_scroll_ = scroll_;
        return;
    }
    if (e.type == InputEvent::Type::MouseMotion && pressed_ && (e.button_mask & 1)) {
        Vector2 d = e.global_position - pan_from_;
        float th = viewport() ? viewport()->drag_threshold : 10.0f;
        if (!panning_ && d.length() > th && wants_pan(d)) {
            panning_ = true;
            scroll_started.emit();
        }
        if (panning_) {
            // Mouse motion is in global units and the scroll in local ones, so at scale 2 a drag
            // of 100 scrolls by 50. A scale of 0 is replaced by 1 to avoid dividing by zero.
            Vector2 sc = global_transform().scale();
            scroll_ = pan_scroll_ - Vector2{d.x / (sc.x == 0 ? 1 : sc.x), d.y / (sc.y == 0 ? 1 : sc.y)};
            clamp_scroll();
            accept_event();
        }
        return;
    }
    if (e.is_release(MouseButton::Left)) {
        // Read before the flags are reset, because only a release that ends a pan emits the signal
        // and is accepted.
        bool was = panning_;
        pressed_ = false;
        panning_ = false;
        if (was) {
            scroll_ended.emit();
            accept_event();
        }
    }
}

bool ScrollContainer::set_prop(const std::string& key, const Variant& value) {
    // Scroll values go through the setters, so they are limited once a layout exists and kept as
    // given before that.
    if (key == "horizontal_scroll_mode")
        horizontal_scroll_mode = parse_mode(value);
    else if (key == "vertical_scroll_mode")
        vertical_scroll_mode = parse_mode(value);
    else if (key == "scroll_horizontal")
        set_scroll_horizontal(static_cast<float>(value.to_real()));
    else if (key == "scroll_vertical")
        set_scroll_vertical(static_cast<float>(value.to_real()));
    else if (key == "drag_to_pan")
        drag_to_pan = value.to_bool();
    else if (key == "wheel_step")
        wheel_step = static_cast<float>(value.to_real());
    else
        return Container::set_prop(key, value);
    return true;
}

bool ScrollContainer::get_prop(const std::string& key, Variant& out) const {
    // Modes are returned as integers, which parse_mode() accepts back.
    if (key == "horizontal_scroll_mode")
        out = static_cast<int>(horizontal_scroll_mode);
    else if (key == "vertical_scroll_mode")
        out = static_cast<int>(vertical_scroll_mode);
    else if (key == "scroll_horizontal")
        out = scroll_.x;
    else if (key == "scroll_vertical")
        out = scroll_.y;
    else if (key == "drag_to_pan")
        out = drag_to_pan;
    else
        return Container::get_prop(key, out);
    return true;
}

void ScrollContainer::list_properties(std::vector<std::string>& out) const {
    Container::list_properties(out);
    for (auto* k : {"horizontal_scroll_mode", "vertical_scroll_mode", "scroll_horizontal", "scroll_vertical",
                    "drag_to_pan"})
        out.emplace_back(k);
}

}  // namespace fb
