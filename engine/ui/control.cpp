/*
 * Turns anchors and offsets, or a rectangle chosen by a container, into a control's position and
 * size, and resolves theme values and text-keyed properties. A layout call enters settle_layout,
 * which numbers each pass and lets layout_rec walk the tree from parent to child. Within a pass,
 * minimum sizes are cached under the pass number, and set_size_raw raises a shared flag when a
 * control changes size after it was measured, which asks for another pass. Theme getters try the
 * control's own overrides first, then the themes up the parent chain, then the default theme.
 * set_prop and get_prop try a static table first, then theme override keys, then CanvasItem.
 */
#include "engine/ui/control.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/ui/property.h"
#include "engine/ui/viewport.h"

namespace fb {

namespace {
// One preset: its text name, its enum value and the four anchors as fractions of the parent's
// extent, in the order left, top, right, bottom.
struct PresetAnchors {
    const char* name;
    LayoutPreset p;
    float l, t, r, b;
};
// Searched by name or by enum value, never by index, so the row order is free. A new preset needs
// a row here, and the numeric clamp in "anchors_preset" has to cover its value.
const PresetAnchors kPresets[] = {
    {"top_left", LayoutPreset::TopLeft, 0, 0, 0, 0},
    {"top_right", LayoutPreset::TopRight, 1, 0, 1, 0},
    {"bottom_left", LayoutPreset::BottomLeft, 0, 1, 0, 1},
    {"bottom_right", LayoutPreset::BottomRight, 1, 1, 1, 1},
    {"center_left", LayoutPreset::CenterLeft, 0, 0.5f, 0, 0.5f},
    {"center_top", LayoutPreset::CenterTop, 0.5f, 0, 0.5f, 0},
    {"center_right", LayoutPreset::CenterRight, 1, 0.5f, 1, 0.5f},
    {"center_bottom", LayoutPreset::CenterBottom, 0.5f, 1, 0.5f, 1},
    {"center", LayoutPreset::Center, 0.5f, 0.5f, 0.5f, 0.5f},
    {"left_wide", LayoutPreset::LeftWide, 0, 0, 0, 1},
    {"top_wide", LayoutPreset::TopWide, 0, 0, 1, 0},
    {"right_wide", LayoutPreset::RightWide, 1, 0, 1, 1},
    {"bottom_wide", LayoutPreset::BottomWide, 0, 1, 1, 1},
    {"vcenter_wide", LayoutPreset::VCenterWide, 0.5f, 0, 0.5f, 1},
    {"hcenter_wide", LayoutPreset::HCenterWide, 0, 0.5f, 1, 0.5f},
    {"full_rect", LayoutPreset::FullRect, 0, 0, 1, 1},
};

// Numbers pass through unchecked as a bit mask. Among the names, "expand" gives 2 without the fill
// bit, "center_expand" gives 4 | 2 = 6, and an unknown name falls back to fill.
int parse_size_flags(const Variant& v) {
    if (v.is_number()) return static_cast<int>(v.to_int());
    std::string s = v.to_string();
    if (s == "fill") return SIZE_FILL;
    if (s == "expand") return SIZE_EXPAND;
    if (s == "expand_fill") return SIZE_EXPAND_FILL;
    if (s == "shrink_center") return SIZE_SHRINK_CENTER;
    if (s == "shrink_end") return SIZE_SHRINK_END;
    if (s == "shrink_begin") return SIZE_SHRINK_BEGIN;
    if (s == "center_expand" || s == "expand_center") return SIZE_SHRINK_CENTER | SIZE_EXPAND;
    return SIZE_FILL;
}
// Numbers are clamped to the enum's range, so 7 becomes Ignore (2) and -1 becomes Stop (0). An
// unknown name also gives Stop.
MouseFilter parse_filter(const Variant& v) {
    if (v.is_number()) return static_cast<MouseFilter>(std::clamp<std::int64_t>(v.to_int(), 0, 2));
    std::string s = v.to_string();
    if (s == "pass") return MouseFilter::Pass;
    if (s == "ignore") return MouseFilter::Ignore;
    return MouseFilter::Stop;
}
// Numbers follow the enum order: 0 Begin, 1 End, 2 Both, clamped at both ends. An unknown name
// gives End, the same value the fields start with.
GrowDirection parse_grow(const Variant& v) {
    if (v.is_number()) return static_cast<GrowDirection>(std::clamp<std::int64_t>(v.to_int(), 0, 2));
    std::string s = v.to_string();
    if (s == "begin") return GrowDirection::Begin;
    if (s == "both") return GrowDirection::Both;
    return GrowDirection::End;
}

// The table is built once, on the first call, and shared by all controls. Each row holds a key, a
// getter and a setter. The anchor setters pass keep_rect = false, so setting an anchor by key
// leaves the offset alone and the edge moves at the next fit.
const PropertyTable<Control>& props() {
    using C = Control;
    // The setters capture this helper by value. The table outlives this call, so a capture by
    // reference would dangle after the first use.
    auto f = [](const Variant& v) { return static_cast<float>(v.to_real()); };
    static const PropertyTable<C> t{
        {"position", [](const C& c) { return Variant(c.position()); },
         [](C& c, const Variant& v) { c.set_position(var_vec2(v)); }},
        {"size", [](const C& c) { return Variant(c.size()); },
         [](C& c, const Variant& v) { c.set_size(var_vec2(v)); }},
        {"global_position", [](const C& c) { return Variant(c.global_position()); },
         [](C& c, const Variant& v) { c.set_global_position(var_vec2(v)); }},
        {"scale", [](const C& c) { return Variant(c.scale()); },
         [](C& c, const Variant& v) { c.set_scale(var_vec2(v)); }},
        {"rotation", [](const C& c) { return Variant(c.rotation()); },
         [f](C& c, const Variant& v) { c.set_rotation(f(v)); }},
        {"rotation_degrees", [](const C& c) { return Variant(c.rotation() * 180.0 / 3.14159265358979); },
         [f](C& c, const Variant& v) { c.set_rotation(f(v) * 3.14159265f / 180.0f); }},
        {"pivot_offset", [](const C& c) { return Variant(c.pivot_offset()); },
         [](C& c, const Variant& v) { c.set_pivot_offset(var_vec2(v)); }},
        {"custom_minimum_size", [](const C& c) { return Variant(c.custom_minimum_size()); },
         [](C& c, const Variant& v) { c.set_custom_minimum_size(var_vec2(v)); }},
        {"size_flags_horizontal", [](const C& c) { return Variant(c.size_flags_horizontal); },
         [](C& c, const Variant& v) { c.size_flags_horizontal = parse_size_flags(v); }},
        {"size_flags_vertical", [](const C& c) { return Variant(c.size_flags_vertical); },
         [](C& c, const Variant& v) { c.size_flags_vertical = parse_size_flags(v); }},
        {"size_flags_stretch_ratio", [](const C& c) { return Variant(c.size_flags_stretch_ratio); },
         [f](C& c, const Variant& v) { c.size_flags_stretch_ratio = f(v); }},
        {"anchor_left", [](const C& c) { return Variant(c.anchor(SIDE_LEFT)); },
         [f](C& c, const Variant& v) { c.set_anchor(SIDE_LEFT, f(v), false); }},
        {"anchor_top", [](const C& c) { return Variant(c.anchor(SIDE_TOP)); },
         [f](C& c, const Variant& v) { c.set_anchor(SIDE_TOP, f(v), false); }},
        {"anchor_right", [](const C& c) { return Variant(c.anchor(SIDE_RIGHT)); },
         [f](C& c, const Variant& v) { c.set_anchor(SIDE_RIGHT, f(v), false); }},
        {"anchor_bottom", [](const C& c) { return Variant(c.anchor(SIDE_BOTTOM)); },
         [f](C& c, const Variant& v) { c.set_anchor(SIDE_BOTTOM, f(v), false); }},
        {"offset_left", [](const C& c) { return Variant(c.offset(SIDE_LEFT)); },
         [f](C& c, const Variant& v) { c.set_offset(SIDE_LEFT, f(v)); }},
        {"offset_top", [](const C& c) { return Variant(c.offset(SIDE_TOP)); },
         [f](C& c, const Variant& v) { c.set_offset(SIDE_TOP, f(v)); }},
        {"offset_right", [](const C& c) { return Variant(c.offset(SIDE_RIGHT)); },
         [f](C& c, const Variant& v) { c.set_offset(SIDE_RIGHT, f(v)); }},
        {"offset_bottom", [](const C& c) { return Variant(c.offset(SIDE_BOTTOM)); },
         [f](C& c, const Variant& v) { c.set_offset(SIDE_BOTTOM, f(v)); }},
        {"anchors_preset", nullptr,
         [](C& c, const Variant& v) {
             // Filled only when parse_layout_preset succeeds; an unknown name logs an error and
             // leaves the control as it was. Numbers are clamped to 0..15, the span of
             // LayoutPreset, so 99 acts as FullRect. The row has no getter because the preset
             // itself is not stored, only the anchors and offsets it produces.
             LayoutPreset p;
             if (v.is_number())
                 c.set_anchors_and_offsets_preset(
                     static_cast<LayoutPreset>(std::clamp<std::int64_t>(v.to_int(), 0, 15)));
             else if (parse_layout_preset(v.to_string(), p))
                 c.set_anchors_and_offsets_preset(p);
             else
                 log::error(fmt("未知的布局预设: %s", v.to_string()));
         }},
        {"grow_horizontal", [](const C& c) { return Variant(static_cast<int>(c.grow_horizontal)); },
         [](C& c, const Variant& v) { c.grow_horizontal = parse_grow(v); }},
        {"grow_vertical", [](const C& c) { return Variant(static_cast<int>(c.grow_vertical)); },
         [](C& c, const Variant& v) { c.grow_vertical = parse_grow(v); }},
        {"mouse_filter", [](const C& c) { return Variant(static_cast<int>(c.mouse_filter())); },
         [](C& c, const Variant& v) { c.set_mouse_filter(parse_filter(v)); }},
        {"tooltip_text", [](const C& c) { return Variant(c.tooltip_text); },
         [](C& c, const Variant& v) { c.tooltip_text = v.to_string(); }},
        {"clip_contents", [](const C& c) { return Variant(c.clip_contents()); },
         [](C& c, const Variant& v) { c.set_clip_contents(v.to_bool()); }},
        {"focus_mode", [](const C& c) { return Variant(static_cast<int>(c.focus_mode)); },
         [](C& c, const Variant& v) {
             // The text is compared only when the value is not a number. Numbers clamp to 0..2,
             // and an unknown name means None.
             std::string s = v.to_string();
             c.focus_mode = v.is_number() ? static_cast<FocusMode>(std::clamp<std::int64_t>(v.to_int(), 0, 2))
                            : s == "all"  ? FocusMode::All
                            : s == "click" ? FocusMode::Click
                                           : FocusMode::None;
         }},
        {"theme_type_variation", [](const C& c) { return Variant(c.theme_type_variation); },
         [](C& c, const Variant& v) {
             // The variation is the first type name that lookup() tries, so changing it can change
             // every themed value. The generation is bumped here; assigning the public field
             // directly does not do that.
             c.theme_type_variation = v.to_string();
             Theme::bump_generation();
         }},
    };
    return t;
}
}  // namespace

// The match is exact and case-sensitive. On failure `out` is left untouched, so callers must test
// the result before using it.
bool parse_layout_preset(const std::string& name, LayoutPreset& out) {
    for (auto& p : kPresets)
        if (name == p.name) {
            out = p.p;
            return true;
        }
    return false;
}

// Returns a reference because settle_layout writes the number through it, while
// get_combined_minimum_size and set_size_raw read it.
std::uint64_t& Control::layout_pass() {
    static std::uint64_t pass = 0;
    return pass;
}

Control::Control() = default;
Control::Control(std::string name) : CanvasItem(std::move(name)) {}

// The extent that anchors are fractions of. Only a direct Control parent counts; a top-level
// control, or one under another kind of node, measures against the viewport. Without a viewport a
// fixed 1920x1080 stands in, so anchors and offsets can still be converted.
Vector2 Control::parent_anchor_size() const {
    if (!is_top_level())
        if (auto* pc = dynamic_cast<Control*>(parent())) return pc->size_;
    if (auto* vp = viewport()) return vp->size();
    return {1920, 1080};
}

namespace {
// A control was resized after its minimum size was measured in the running
// layout pass: what was placed by that minimum may be out of date.
bool g_minimum_outdated = false;
}  // namespace

// Stores the size without touching offsets or position; callers keep those in step.
void Control::set_size_raw(Vector2 s) {
    // An unchanged size must return here. Otherwise each pass would raise the flag and emit
    // `resized` again, and settle_layout would not settle before its pass limit.
    if (s == size_) return;
    size_ = s;
    // The test against 0 matters outside a pass: a control never measured has min_pass_ 0, which
    // would equal the idle pass number. Within a pass, fit_to_anchors measures before it sizes, so
    // any size change it makes leads to one more pass.
    if (min_pass_ != 0 && min_pass_ == layout_pass()) g_minimum_outdated = true;
    note_shape_change();
    resized.emit();
}

// Moving a control does not mark minimum sizes as outdated, and no signal is emitted from here.
void Control::set_position_raw(Vector2 p) {
    if (p == pos_) return;
    pos_ = p;
    note_shape_change();
}

// Rewrites the offsets so that the next fit lands on the same spot, keeping the current size. With
// a parent 800 wide, both horizontal anchors at 1 and a width of 100, moving to x = 650 gives
// offsets -150 and -50.
void Control::set_position(Vector2 p) {
    Vector2 ps = parent_anchor_size();
    offset_[SIDE_LEFT] = p.x - anchor_[SIDE_LEFT] * ps.x;
    offset_[SIDE_RIGHT] = p.x + size_.x - anchor_[SIDE_RIGHT] * ps.x;
    offset_[SIDE_TOP] = p.y - anchor_[SIDE_TOP] * ps.y;
    offset_[SIDE_BOTTOM] = p.y + size_.y - anchor_[SIDE_BOTTOM] * ps.y;
    set_position_raw(p);
}

// Resizes and rewrites the offsets to match. The minimum size is not applied here, but
// fit_to_anchors enlarges a smaller rectangle when it next runs.
void Control::set_size(Vector2 s) {
    Vector2 ps = parent_anchor_size();
    Vector2 p = pos_;
    // Moves the start edge by the grow direction. Growing from 100 to 140 shifts it by -40 for
    // Begin, by -20 for Both, and not at all for End.
    auto axis = [&](GrowDirection g, float& pos, float old, float now) {
        if (g == GrowDirection::Begin)
            pos -= now - old;
        else if (g == GrowDirection::Both)
            pos -= (now - old) / 2;
    };
    axis(grow_horizontal, p.x, size_.x, s.x);
    axis(grow_vertical, p.y, size_.y, s.y);
    offset_[SIDE_LEFT] = p.x - anchor_[SIDE_LEFT] * ps.x;
    offset_[SIDE_RIGHT] = p.x + s.x - anchor_[SIDE_RIGHT] * ps.x;
    offset_[SIDE_TOP] = p.y - anchor_[SIDE_TOP] * ps.y;
    offset_[SIDE_BOTTOM] = p.y + s.y - anchor_[SIDE_BOTTOM] * ps.y;
    set_position_raw(p);
    set_size_raw(s);
}

Vector2 Control::global_position() const {
    return global_transform().origin();
}

// Maps the point back through the parent's global transform, then corrects for rotation and scale
// around the pivot, which shift the control's origin away from its position. A top-level control
// ignores its parent, so the identity transform is used.
void Control::set_global_position(Vector2 p) {
    Transform2D parent_xf;
    if (!is_top_level())
        if (auto* ci = dynamic_cast<CanvasItem*>(parent())) parent_xf = ci->global_transform();
    Vector2 local = parent_xf.inverse().xform(p);
    // local is where the transformed origin lands; undo the pivot part.
    Transform2D own = Transform2D::make({}, rotation_, scale_, pivot_);
    set_position(local - own.origin());
}

Rect2 Control::get_global_rect() const {
    return screen_transform().xform_rect({{0, 0}, size_});
}

Vector2 Control::get_screen_center() const {
    return screen_transform().xform(size_ * 0.5f);
}

// With keep_rect, the offset absorbs the anchor change so the edge stays put. In an 800 wide
// parent, moving an anchor from 0 to 1 turns offset 20 into -780, and 800 - 780 is still 20.
// Position and size are not recomputed here in either case.
void Control::set_anchor(Side s, float a, bool keep_rect) {
    Vector2 ps = parent_anchor_size();
    float extent = (s == SIDE_LEFT || s == SIDE_RIGHT) ? ps.x : ps.y;
    if (keep_rect) offset_[s] += (anchor_[s] - a) * extent;
    anchor_[s] = a;
}

// Refits at once, unlike set_anchor, so the new rectangle and any `resized` signal come before
// this returns.
void Control::set_offset(Side s, float o) {
    offset_[s] = o;
    fit_to_anchors(parent_anchor_size());
}

// Goes through set_anchor with its default keep_rect, which compensates each offset. An unlisted
// preset changes nothing.
void Control::set_anchors_preset(LayoutPreset p) {
    for (auto& e : kPresets)
        if (e.p == p) {
            set_anchor(SIDE_LEFT, e.l);
            set_anchor(SIDE_TOP, e.t);
            set_anchor(SIDE_RIGHT, e.r);
            set_anchor(SIDE_BOTTOM, e.b);
        }
}

// Replaces the anchors, all four offsets and both grow directions, then refits at once. Any grow
// direction set earlier is lost, so a custom one has to be set after this call.
void Control::set_anchors_and_offsets_preset(LayoutPreset p, int margin) {
    const PresetAnchors* e = nullptr;
    for (auto& x : kPresets)
        if (x.p == p) e = &x;
    if (!e) return;
    anchor_ = {e->l, e->t, e->r, e->b};
    Vector2 sz = size_;
    // The minimum size stands in only when neither axis has a positive size yet. A control with
    // just one positive axis keeps its current size on both.
    if (sz.x <= 0 && sz.y <= 0) sz = get_combined_minimum_size();
    // Each axis is handled by its anchor pair. With margin 10 and width 200, a stretched axis gets
    // offsets 10 and -10, a start dock 10 and 210, and an end dock -210 and -10. The grow
    // direction is chosen so that a later minimum size extends away from the docked edge.
    auto axis = [&](float a0, float a1, float w, float& o0, float& o1, GrowDirection& g) {
        float m = static_cast<float>(margin);
        if (a0 == 0 && a1 == 1) {
            o0 = m;
            o1 = -m;
            g = GrowDirection::End;
        } else if (a0 == 0) {
            o0 = m;
            o1 = m + w;
            g = GrowDirection::End;
        } else if (a0 == 1) {
            o0 = -m - w;
            o1 = -m;
            g = GrowDirection::Begin;
        } else {
            // Rounding keeps the start offset a whole number: width 75 gives -38 and 37. The
            // margin plays no part on a centred axis.
            o0 = std::round(-w / 2);
            o1 = o0 + w;
            g = GrowDirection::Both;
        }
    };
    axis(e->l, e->r, sz.x, offset_[SIDE_LEFT], offset_[SIDE_RIGHT], grow_horizontal);
    axis(e->t, e->b, sz.y, offset_[SIDE_TOP], offset_[SIDE_BOTTOM], grow_vertical);
    fit_to_anchors(parent_anchor_size());
}

Transform2D Control::local_transform() const {
    // Without rotation or scaling the pivot has no effect, so a plain translation is enough.
    if (rotation_ == 0.0f && scale_.x == 1.0f && scale_.y == 1.0f) return Transform2D::translation(pos_);
    return Transform2D::make(pos_, rotation_, scale_, pivot_);
}

// While a pass runs, the first result is kept and returned for the rest of that pass, even if the
// content or custom minimum changes meanwhile. A new pass number makes it stale without any
// clearing. Outside a pass the number is 0 and the value is computed afresh on each call.
Vector2 Control::get_combined_minimum_size() const {
    std::uint64_t pass = layout_pass();
    if (pass && min_pass_ == pass) return min_cache_;
    Vector2 m = _get_minimum_size();
    m.x = std::max(m.x, custom_min_.x);
    m.y = std::max(m.y, custom_min_.y);
    if (pass) {
        min_cache_ = m;
        min_pass_ = pass;
    }
    return m;
}

// Derives the rectangle from anchors and offsets without changing either. A minimum size therefore
// enlarges the result only while it applies; once it shrinks, the next fit returns to the size the
// offsets ask for.
void Control::fit_to_anchors(Vector2 ps) {
    Vector2 mn = get_combined_minimum_size();
    auto axis = [](float a0, float a1, float o0, float o1, float extent, float mn, GrowDirection g,
                   float& pos, float& len) {
        float b = a0 * extent + o0, e = a1 * extent + o1;
        float w = e - b;
        // Also catches a negative width from crossed edges. With extent 800, both anchors 0.5,
        // offsets -50 and 50 and a minimum of 160, the edges are 350 and 450. Begin then starts at
        // 290, Both at 320 and End stays at 350, each 160 wide.
        if (w < mn) {
            if (g == GrowDirection::Begin)
                b = e - mn;
            else if (g == GrowDirection::Both)
                b -= (mn - w) / 2;
            w = mn;
        }
        pos = b;
        len = w;
    };
    Vector2 p, s;
    // Indexes 0 to 3 are left, top, right and bottom, so each axis pairs i with i + 2.
    axis(anchor_[0], anchor_[2], offset_[0], offset_[2], ps.x, mn.x, grow_horizontal, p.x, s.x);
    axis(anchor_[1], anchor_[3], offset_[1], offset_[3], ps.y, mn.y, grow_vertical, p.y, s.y);
    // Position goes first because set_size_raw emits `resized`, and its handlers should see the
    // new position.
    set_position_raw(p);
    set_size_raw(s);
}

// Takes the rectangle as given and does not enforce the minimum size; that is up to the container.
// The offsets are updated before the size, so a `resized` handler finds them already matching the
// new rectangle.
void Control::set_rect_from_container(const Rect2& r) {
    Vector2 ps = parent_anchor_size();
    set_position_raw(r.position);
    offset_[SIDE_LEFT] = r.position.x - anchor_[SIDE_LEFT] * ps.x;
    offset_[SIDE_TOP] = r.position.y - anchor_[SIDE_TOP] * ps.y;
    offset_[SIDE_RIGHT] = r.end().x - anchor_[SIDE_RIGHT] * ps.x;
    offset_[SIDE_BOTTOM] = r.end().y - anchor_[SIDE_BOTTOM] * ps.y;
    set_size_raw(r.size);
}

namespace {
// `ps` is the size of the parent control, used only when the direct parent is a Control and this
// one is not top-level; otherwise anchors refer to the viewport.
void layout_rec(Node* n, Vector2 ps, Vector2 vp_size) {
    if (auto* c = dynamic_cast<Control*>(n)) {
        // Hidden controls are skipped with their whole subtree, so their rectangles keep the
        // values of the last layout that reached them.
        if (!c->is_visible()) return;
        auto* pc = c->is_top_level() ? nullptr : dynamic_cast<Control*>(c->parent());
        // A container owns the rectangles of its children, so fitting them by anchors here would
        // undo its placement. A top-level child has `pc` null and is still fitted by its own
        // anchors.
        if (!(pc && pc->is_container())) c->fit_to_anchors(pc ? ps : vp_size);
        // The order runs from parent to child: this control's size must be known before it sorts
        // its children, and their sizes must be set before the recursion uses them.
        if (c->is_container()) c->_sort_children();
        for (auto& ch : c->children()) layout_rec(ch.get(), c->size(), vp_size);
        return;
    }
    // A node that is not a Control has no size to offer, so controls below it start again from the
    // viewport size.
    for (auto& ch : n->children()) layout_rec(ch.get(), vp_size, vp_size);
}
}  // namespace

namespace {
// Incremented before use and never restarted between layouts, so a pass never gets number 0, which
// means idle, and a cache stamp from an earlier layout does not match.
std::uint64_t g_next_pass = 1;

// One pass places each container's children by minimum sizes measured
// before those children had their own size: a wrapped text's height
// follows its width, a flow's lines and a scroll area's range follow theirs,
// a box follows its children. Passes run until none resizes a control whose
// minimum it had already measured (nothing placed by an outdated minimum),
// so the frame is drawn with the finished layout; false when the bound ran
// out first.
constexpr int MAX_LAYOUT_PASSES = 8;

// A tree that is already laid out returns after one pass, since no size changes. A control resized
// in the first pass after being measured needs at least a second one to confirm the result.
bool settle_layout(Node* n, Vector2 parent_size, Vector2 vp_size) {
    for (int pass = 0; pass < MAX_LAYOUT_PASSES; ++pass) {
        g_minimum_outdated = false;
        Control::layout_pass() = ++g_next_pass;
        layout_rec(n, parent_size, vp_size);
        // Back to idle before the flag is checked, so sizes queried after the pass are measured
        // afresh instead of coming from the cache.
        Control::layout_pass() = 0;
        if (!g_minimum_outdated) return true;
    }
    g_minimum_outdated = false;
    return false;
}
}  // namespace

bool layout_subtree(Node* n, Vector2 vp_size) {
    return settle_layout(n, vp_size, vp_size);
}

// Uses this control's real anchor parent for the root and the viewport size for what lies below
// non-control nodes. Ancestors are not laid out, so a changed minimum here does not reach a
// container above until that one is laid out too.
void Control::update_layout() {
    Vector2 vp = viewport() ? viewport()->size() : Vector2{1920, 1080};
    settle_layout(this, parent_anchor_size(), vp);
}

// The far edges are excluded, so two controls that share an edge do not both claim a point on it,
// and a control of zero width or height contains no point.
bool Control::has_point(Vector2 l) const {
    return l.x >= 0 && l.y >= 0 && l.x < size_.x && l.y < size_.y;
}

bool Control::has_focus() const {
    auto* vp = viewport();
    return vp && vp->focus_owner().get() == this;
}
void Control::grab_focus() {
    if (auto* vp = viewport()) vp->set_focus(this);
}
// Clears the focus only if this control holds it, so a late call cannot take it from another
// control.
void Control::release_focus() {
    if (auto* vp = viewport(); vp && vp->focus_owner().get() == this) vp->set_focus(nullptr);
}
bool Control::is_hovered() const {
    auto* vp = viewport();
    return vp && vp->hovered().get() == this;
}

// An unset callback returns an empty Variant, which means no drag. The two drop methods likewise
// refuse the drop or do nothing without their callback.
Variant Control::_get_drag_data(Vector2 local) {
    return drag_data_fn ? drag_data_fn(local) : Variant{};
}
bool Control::_can_drop_data(Vector2 local, const Variant& data) {
    return can_drop_fn ? can_drop_fn(local, data) : false;
}
void Control::_drop_data(Vector2 local, const Variant& data) {
    if (drop_fn) drop_fn(local, data);
}

// --- theme
void Control::set_theme(std::shared_ptr<Theme> t) {
    theme_ = std::move(t);
    Theme::bump_generation();
}

// Allocates the override maps on first write. Readers test ov_ first, so a control without
// overrides carries only a null pointer.
Control::Overrides& Control::ov() {
    if (!ov_) ov_ = std::make_unique<Overrides>();
    return *ov_;
}

// Calls `f(theme, type)` until a result tests true, so `f` must return something that is empty
// when nothing is found. Within one theme the order is variation, own type, fallback type. The
// nearest theme is tried in full before the next ancestor, so its fallback entry beats an
// ancestor's exact entry.
template <class F>
auto Control::lookup(const std::string& type, F&& f) const {
    std::string own = type.empty() ? std::string(theme_type()) : type;
    // An explicitly requested type gets no fallback type, though the control's variation is still
    // tried ahead of it.
    const char* fb_type = type.empty() ? theme_fallback_type() : nullptr;
    std::string fallback = fb_type ? fb_type : "";
    auto try_theme = [&](const Theme& th) -> decltype(f(th, own)) {
        if (!theme_type_variation.empty())
            if (auto r = f(th, theme_type_variation)) return r;
        if (auto r = f(th, own)) return r;
        if (!fallback.empty())
            if (auto r = f(th, fallback)) return r;
        return {};
    };
    for (const Node* n = this; n; n = n->parent()) {
        if (auto* c = dynamic_cast<const Control*>(n); c && c->theme_)
            if (auto r = try_theme(*c->theme_)) return r;
    }
    return try_theme(*Theme::default_theme());
}

// An override wins whatever `type` asks for. One stored as null is returned as null and hides the
// theme's box; only removing it brings the theme value back.
std::shared_ptr<StyleBox> Control::get_theme_stylebox(const std::string& name,
                                                      const std::string& type) const {
    if (ov_)
        if (auto it = ov_->styles.find(name); it != ov_->styles.end()) return it->second;
    return lookup(type, [&](const Theme& th, const std::string& t) { return th.get_stylebox(t, name); });
}

Color Control::get_theme_color(const std::string& name, const std::string& type) const {
    if (ov_)
        if (auto it = ov_->colors.find(name); it != ov_->colors.end()) return it->second;
    auto r = lookup(type, [&](const Theme& th, const std::string& t) { return th.get_color(t, name); });
    // White is the result when no theme defines the colour.
    return r ? *r : Color{1, 1, 1, 1};
}

int Control::get_theme_font_size(const std::string& name, const std::string& type) const {
    if (ov_)
        if (auto it = ov_->font_sizes.find(name); it != ov_->font_sizes.end()) return it->second;
    auto r = lookup(type, [&](const Theme& th, const std::string& t) { return th.get_font_size(t, name); });
    if (r) return *r;
    // With no entry for this name, the nearest theme's general default size applies, and only
    // without such a theme the default theme's.
    for (const Node* n = this; n; n = n->parent())
        if (auto* c = dynamic_cast<const Control*>(n); c && c->theme_) return c->theme_->default_font_size;
    return Theme::default_theme()->default_font_size;
}

int Control::get_theme_constant(const std::string& name, const std::string& type) const {
    if (ov_)
        if (auto it = ov_->constants.find(name); it != ov_->constants.end()) return it->second;
    auto r = lookup(type, [&](const Theme& th, const std::string& t) { return th.get_constant(t, name); });
    // A theme entry of 0 counts as found and stops the search; a missing entry also ends up as 0.
    return r ? *r : 0;
}

// Returns false for foreign keys so that a caller can go on to other handlers. Note that
// "outline_color" is stored under the theme name "font_outline_color".
bool Control::set_text_style_prop(const std::string& key, const Variant& v) {
    if (key == "font_size")
        add_theme_font_size_override("font_size", static_cast<int>(v.to_int()));
    else if (key == "font_color")
        add_theme_color_override("font_color", var_color(v));
    else if (key == "outline_size")
        add_theme_constant_override("outline_size", static_cast<int>(v.to_int()));
    else if (key == "outline_color")
        add_theme_color_override("font_outline_color", var_color(v));
    else
        return false;
    return true;
}

void Control::add_theme_stylebox_override(const std::string& name, std::shared_ptr<StyleBox> sb) {
    ov().styles[name] = std::move(sb);
    Theme::bump_generation();
}
// Colour overrides leave the theme generation unchanged, both when added and when removed; the
// other three kinds bump it.
void Control::add_theme_color_override(const std::string& name, Color c) {
    ov().colors[name] = c;
}
void Control::add_theme_font_size_override(const std::string& name, int size) {
    ov().font_sizes[name] = size;
    Theme::bump_generation();
}
void Control::add_theme_constant_override(const std::string& name, int v) {
    ov().constants[name] = v;
    Theme::bump_generation();
}
void Control::remove_theme_stylebox_override(const std::string& name) {
    if (ov_) ov_->styles.erase(name);
    Theme::bump_generation();
}
void Control::remove_theme_color_override(const std::string& name) {
    if (ov_) ov_->colors.erase(name);
}
void Control::remove_theme_font_size_override(const std::string& name) {
    if (ov_) ov_->font_sizes.erase(name);
    Theme::bump_generation();
}
void Control::remove_theme_constant_override(const std::string& name) {
    if (ov_) ov_->constants.erase(name);
    Theme::bump_generation();
}
bool Control::has_theme_stylebox_override(const std::string& name) const {
    return ov_ && ov_->styles.contains(name);
}
bool Control::has_theme_color_override(const std::string& name) const {
    return ov_ && ov_->colors.contains(name);
}
std::shared_ptr<StyleBox> Control::get_theme_stylebox_override(const std::string& name) const {
    if (!ov_) return nullptr;
    auto it = ov_->styles.find(name);
    return it == ov_->styles.end() ? nullptr : it->second;
}

// The table comes first, then keys with a slash, then the base class. A key with a slash and an
// unknown kind fails here without reaching CanvasItem.
bool Control::set_prop(const std::string& key, const Variant& value) {
    if (props().set(*this, key, value)) return true;
    auto slash = key.find('/');
    if (slash != std::string::npos) {
        std::string kind = key.substr(0, slash), name = key.substr(slash + 1);
        // Strips the 15 characters of the prefix, so "theme_override_colors/font_color" and
        // "colors/font_color" mean the same. Only the first slash splits the key, so the name may
        // contain more.
        if (kind.starts_with("theme_override_")) kind = kind.substr(15);
        if (kind == "styles") {
            auto sb = value.as<StyleBox>();
            // A value that is neither a StyleBox nor nil is refused before anything changes. Nil
            // removes the override, which only this kind supports.
            if (!sb && !value.is_nil()) return false;
            if (sb)
                add_theme_stylebox_override(name, sb);
            else
                remove_theme_stylebox_override(name);
            return true;
        }
        if (kind == "colors") {
            add_theme_color_override(name, var_color(value));
            return true;
        }
        if (kind == "font_sizes") {
            add_theme_font_size_override(name, static_cast<int>(value.to_int()));
            return true;
        }
        if (kind == "constants") {
            add_theme_constant_override(name, static_cast<int>(value.to_int()));
            return true;
        }
        return false;
    }
    return CanvasItem::set_prop(key, value);
}

// Override keys read the resolved value, not just the override, so "constants/separation" succeeds
// with the theme's value, or 0, even when this control overrides nothing.
bool Control::get_prop(const std::string& key, Variant& out) const {
    if (props().get(*this, key, out)) return true;
    auto slash = key.find('/');
    if (slash != std::string::npos) {
        std::string kind = key.substr(0, slash), name = key.substr(slash + 1);
        if (kind.starts_with("theme_override_")) kind = kind.substr(15);
        if (kind == "styles")
            out = get_theme_stylebox(name);
        else if (kind == "colors")
            out = get_theme_color(name);
        else if (kind == "font_sizes")
            out = get_theme_font_size(name);
        else if (kind == "constants")
            out = get_theme_constant(name);
        else
            return false;
        return true;
    }
    return CanvasItem::get_prop(key, out);
}

// Lists only overrides that exist, in the long form that set_prop accepts. Their order within a
// kind is unspecified, as the maps are unordered.
void Control::list_properties(std::vector<std::string>& out) const {
    CanvasItem::list_properties(out);
    props().names(out);
    if (ov_) {
        for (auto& [k, v] : ov_->styles) out.push_back("theme_override_styles/" + k);
        for (auto& [k, v] : ov_->colors) out.push_back("theme_override_colors/" + k);
        for (auto& [k, v] : ov_->font_sizes) out.push_back("theme_override_font_sizes/" + k);
        for (auto& [k, v] : ov_->constants) out.push_back("theme_override_constants/" + k);
    }
}

// An empty `who` falls back to the name of the node the search started from. bind_node sets
// wrong_type when the path led to a node whose cast failed, which picks the type message over the
// not-found one.
void report_bind_failure(const Node& from, std::string_view path, std::string_view who, bool wrong_type) {
    std::string owner = who.empty() ? from.name() : std::string(who);
    log::error(fmt(wrong_type ? "%s: 节点类型不符: %s" : "%s: 找不到节点: %s", owner, std::string(path)));
}

}  // namespace fb
