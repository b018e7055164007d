/*
 * Implements 2D scene nodes: placement, still and animated sprites, cameras and rectangular hit
 * areas. Sprites pick a source rectangle in a texture and draw it around their local origin.
 * AnimatedSprite2D advances its frame in _process(), which play() and stop() switch on and off.
 * Cameras find one another through a tree group. Each node type has a static property table and
 * hands unknown keys to its base class.
 */
#include "engine/ui/node_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/property.h"
#include "engine/ui/viewport.h"

namespace fb {

namespace {
float fl(const Variant& v) {
    return static_cast<float>(v.to_real());
}

// Rotation is kept in radians; rotation_degrees converts both ways, so setting 90 stores about
// 1.5708.
const PropertyTable<Node2D>& n2d_props() {
    using C = Node2D;
    static const PropertyTable<C> t{
        {"position", [](const C& c) { return Variant(c.position()); },
         [](C& c, const Variant& v) { c.set_position(var_vec2(v)); }},
        {"global_position", [](const C& c) { return Variant(c.global_position()); },
         [](C& c, const Variant& v) { c.set_global_position(var_vec2(v)); }},
        {"rotation", [](const C& c) { return Variant(c.rotation()); },
         [](C& c, const Variant& v) { c.set_rotation(fl(v)); }},
        {"rotation_degrees", [](const C& c) { return Variant(c.rotation() * 180.0 / 3.14159265358979); },
         [](C& c, const Variant& v) { c.set_rotation(fl(v) * 3.14159265f / 180.0f); }},
        {"scale", [](const C& c) { return Variant(c.scale()); },
         [](C& c, const Variant& v) { c.set_scale(var_vec2(v)); }},
    };
    return t;
}
}  // namespace

// Stores the local position that lands on p under the current parent: with the parent moved by
// (100, 0) and not turned or scaled, p (130, 20) stores (30, 20).
void Node2D::set_global_position(Vector2 p) {
    Transform2D parent_xf;
    if (!is_top_level())
        if (auto* ci = dynamic_cast<CanvasItem*>(parent())) parent_xf = ci->global_transform();
    position_ = parent_xf.inverse().xform(p);
}

bool Node2D::set_prop(const std::string& key, const Variant& value) {
    return n2d_props().set(*this, key, value) || CanvasItem::set_prop(key, value);
}
bool Node2D::get_prop(const std::string& key, Variant& out) const {
    return n2d_props().get(*this, key, out) || CanvasItem::get_prop(key, out);
}
void Node2D::list_properties(std::vector<std::string>& out) const {
    CanvasItem::list_properties(out);
    n2d_props().names(out);
}

// --- Sprite2D
Rect2 Sprite2D::source_rect() const {
    if (!texture) return {};
    // A region without width counts as unset, so the whole texture is used.
    Rect2 base = region_enabled && region_rect.size.x > 0 ? region_rect : Rect2({0, 0}, texture->size());
    int hf = std::max(1, hframes), vf = std::max(1, vframes);
    if (hf == 1 && vf == 1) return base;
    // Cells are numbered row by row. A 64x32 base with hframes 4 and vframes 2 has 16x16 cells;
    // frame 5 is column 1, row 1, at (16, 16). Frames past the end clamp to the last cell, here 7.
    int f = std::clamp(frame, 0, hf * vf - 1);
    Vector2 fs{base.size.x / hf, base.size.y / vf};
    return {base.position.x + fs.x * (f % hf), base.position.y + fs.y * (f / hf), fs.x, fs.y};
}

// One source pixel covers one local unit; a centred 16x16 cell with no offset starts at (-8, -8).
Rect2 Sprite2D::get_rect() const {
    Rect2 src = source_rect();
    Vector2 p = offset;
    if (centered) p -= src.size * 0.5f;
    return {p, src.size};
}

void Sprite2D::_draw(Renderer& r) {
    if (!texture) return;
    r.draw_texture(*texture, get_rect(), source_rect(), {1, 1, 1, 1}, flip_h, flip_v);
}

namespace {
const PropertyTable<Sprite2D>& sprite_props() {
    using C = Sprite2D;
    // The hframes and vframes setters store at least 1; source_rect() repeats the floor because
    // the fields can also be assigned directly.
    static const PropertyTable<C> t{
        prop_field("texture", &C::texture),
        prop_field("centered", &C::centered),
        prop_field("offset", &C::offset),
        prop_field("flip_h", &C::flip_h),
        prop_field("flip_v", &C::flip_v),
        prop_field("region_enabled", &C::region_enabled),
        prop_field("region_rect", &C::region_rect),
        {"hframes", [](const C& c) { return Variant(c.hframes); },
         [](C& c, const Variant& v) { c.hframes = std::max<int>(1, static_cast<int>(v.to_int())); }},
        {"vframes", [](const C& c) { return Variant(c.vframes); },
         [](C& c, const Variant& v) { c.vframes = std::max<int>(1, static_cast<int>(v.to_int())); }},
        prop_field("frame", &C::frame),
    };
    return t;
}
}  // namespace

bool Sprite2D::set_prop(const std::string& key, const Variant& value) {
    return sprite_props().set(*this, key, value) || Node2D::set_prop(key, value);
}
bool Sprite2D::get_prop(const std::string& key, Variant& out) const {
    return sprite_props().get(*this, key, out) || Node2D::get_prop(key, out);
}
void Sprite2D::list_properties(std::vector<std::string>& out) const {
    Node2D::list_properties(out);
    sprite_props().names(out);
}

// --- SpriteFrames
void SpriteFrames::add_animation(const std::string& name, double fps, bool loop) {
    // An existing name keeps its frames; only fps and loop are replaced.
    auto& a = anims_[name];
    a.fps = fps;
    a.loop = loop;
}
void SpriteFrames::add_frame(const std::string& name, std::shared_ptr<Texture> tex, Rect2 region,
                             double duration) {
    if (!anims_.contains(name)) add_animation(name);
    anims_[name].frames.push_back({std::move(tex), region, duration});
}
void SpriteFrames::add_sheet(const std::string& name, std::shared_ptr<Texture> tex, int columns, int rows,
                             int count) {
    if (!anims_.contains(name)) add_animation(name);
    if (columns <= 0 || rows <= 0) return;
    Vector2 fs = tex ? Vector2{tex->size().x / columns, tex->size().y / rows} : Vector2{};
    // A count of 0 or less means the full grid, and a larger one is cut to it. With 4 columns, 2
    // rows and count 6, the last frame is column 1, row 1.
    int n = count > 0 ? std::min(count, columns * rows) : columns * rows;
    for (int i = 0; i < n; ++i)
        anims_[name].frames.push_back({tex, {fs.x * (i % columns), fs.y * (i / columns), fs.x, fs.y}, 1.0});
}
SpriteFrames::Animation* SpriteFrames::get(const std::string& name) {
    return anims_.get_ptr(name);
}
const SpriteFrames::Animation* SpriteFrames::get(const std::string& name) const {
    return anims_.get_ptr(name);
}

// --- AnimatedSprite2D
int AnimatedSprite2D::frame_count() const {
    // A missing resource or unknown animation name counts as 0 frames, which keeps play() from
    // starting.
    auto* a = sprite_frames ? sprite_frames->get(animation) : nullptr;
    return a ? static_cast<int>(a->frames.size()) : 0;
}

void AnimatedSprite2D::set_frame(int f) {
    int n = frame_count();
    frame_ = n ? std::clamp(f, 0, n - 1) : 0;
    elapsed_ = 0.0;
    frame_changed.emit();
}

void AnimatedSprite2D::play(const std::string& name, bool once) {
    // A different name starts at frame 0. The same name while playing carries on without a jump
    // and changes only the one-shot flag. The same name while stopped keeps frame_, unless it
    // rests on the last frame of a run that does not loop.
    if (!name.empty() && name != animation) {
        animation = name;
        frame_ = 0;
        elapsed_ = 0.0;
    } else if (!playing_) {
        auto* a = sprite_frames ? sprite_frames->get(animation) : nullptr;
        // A one-shot that ended starts over.
        if (a && frame_ >= static_cast<int>(a->frames.size()) - 1 && (!a->loop || once_)) frame_ = 0;
        elapsed_ = 0.0;
    }
    // Set after the restart test, which needs the flag of the previous run.
    once_ = once;
    playing_ = frame_count() > 0;
    set_process(playing_);
}

void AnimatedSprite2D::stop() {
    playing_ = false;
    frame_ = 0;
    elapsed_ = 0.0;
    set_process(false);
}

void AnimatedSprite2D::_ready() {
    if (autoplay) play();
}

void AnimatedSprite2D::_process(double dt) {
    if (!playing_) return;
    auto* a = sprite_frames ? sprite_frames->get(animation) : nullptr;
    if (!a || a->frames.empty() || a->fps <= 0 || speed_scale == 0) return;
    // Only the size of speed_scale counts: -2 runs forward at double speed.
    elapsed_ += dt * std::fabs(speed_scale);
    int n = static_cast<int>(a->frames.size());
    // A long dt can pass several frames: at fps 10 and duration 1, 0.25 s moves two frames on and
    // leaves 0.05 s. The bound ends the loop when a looping animation has only zero durations.
    for (int guard = 0; guard < 1000; ++guard) {
        double dur = a->frames[std::clamp(frame_, 0, n - 1)].duration / a->fps;
        if (elapsed_ < dur) break;
        elapsed_ -= dur;
        if (frame_ + 1 < n) {
            ++frame_;
            frame_changed.emit();
        } else if (a->loop && !once_) {
            frame_ = 0;
            frame_changed.emit();
            animation_looped.emit();
        } else {
            // State is cleared before the signal, so a handler may call play() to start over; the
            // break then leaves the new state alone.
            playing_ = false;
            set_process(false);
            animation_finished.emit();
            break;
        }
    }
}

void AnimatedSprite2D::_draw(Renderer& r) {
    auto* a = sprite_frames ? sprite_frames->get(animation) : nullptr;
    if (!a || a->frames.empty()) return;
    // The animation property can change without play(), leaving frame_ past the end of a shorter
    // animation, hence the clamp.
    auto& f = a->frames[std::clamp(frame_, 0, static_cast<int>(a->frames.size()) - 1)];
    if (!f.texture) return;
    Rect2 src = f.region.size.x > 0 ? f.region : Rect2({0, 0}, f.texture->size());
    Vector2 p = offset;
    if (centered) p -= src.size * 0.5f;
    r.draw_texture(*f.texture, {p, src.size}, src, {1, 1, 1, 1}, flip_h, flip_v);
}

namespace {
const PropertyTable<AnimatedSprite2D>& anim_props() {
    using C = AnimatedSprite2D;
    static const PropertyTable<C> t{
        {"sprite_frames", [](const C& c) { return Variant(c.sprite_frames); },
         [](C& c, const Variant& v) { c.sprite_frames = v.as<SpriteFrames>(); }},
        prop_field("animation", &C::animation),
        prop_field("autoplay", &C::autoplay),
        prop_field("centered", &C::centered),
        prop_field("offset", &C::offset),
        prop_field("flip_h", &C::flip_h),
        prop_field("flip_v", &C::flip_v),
        prop_field("speed_scale", &C::speed_scale),
        {"frame", [](const C& c) { return Variant(c.frame()); },
         [](C& c, const Variant& v) { c.set_frame(static_cast<int>(v.to_int())); }},
    };
    return t;
}
}  // namespace

bool AnimatedSprite2D::set_prop(const std::string& key, const Variant& value) {
    return anim_props().set(*this, key, value) || Node2D::set_prop(key, value);
}
bool AnimatedSprite2D::get_prop(const std::string& key, Variant& out) const {
    return anim_props().get(*this, key, out) || Node2D::get_prop(key, out);
}
void AnimatedSprite2D::list_properties(std::vector<std::string>& out) const {
    Node2D::list_properties(out);
    anim_props().names(out);
}

// --- Camera2D
namespace {
// Joined in _enter_tree() and left in _exit_tree(), so make_current() reaches the cameras now in
// the tree.
const char* kCameraGroup = "@cameras";
}

void Camera2D::_enter_tree() {
    add_to_group(kCameraGroup);
}
void Camera2D::_exit_tree() {
    remove_from_group(kCameraGroup);
}

// Outside a tree, only this camera's own flag is set. Setting the enabled property alone leaves
// other cameras as they are.
void Camera2D::make_current() {
    enabled = true;
    if (auto* t = tree())
        for (auto& n : t->get_nodes_in_group(kCameraGroup))
            if (auto* c = dynamic_cast<Camera2D*>(n.get()); c && c != this) c->enabled = false;
}

bool Camera2D::is_current() const {
    auto* vp = viewport();
    return vp && vp->current_camera().get() == this;
}

Transform2D Camera2D::canvas_transform_for(Vector2 canvas) const {
    // A zero zoom would flatten the axis and leave the transform without an inverse, so 1 stands
    // in.
    Vector2 z{zoom.x == 0 ? 1.0f : zoom.x, zoom.y == 0 ? 1.0f : zoom.y};
    // Applied right to left: move the camera point to the origin, scale, then shift to the canvas
    // centre. On an 800x600 canvas with zoom 2 and the camera at (100, 50) without offset, the
    // point (110, 50) becomes (10, 0), (20, 0), then (420, 300).
    return Transform2D::translation(canvas * 0.5f) * Transform2D::scaling(z) *
           Transform2D::translation(-(global_position() + offset));
}

namespace {
const PropertyTable<Camera2D>& cam_props() {
    using C = Camera2D;
    static const PropertyTable<C> t{
        prop_field("zoom", &C::zoom),
        prop_field("offset", &C::offset),
        prop_field("enabled", &C::enabled),
    };
    return t;
}
}  // namespace

bool Camera2D::set_prop(const std::string& key, const Variant& value) {
    return cam_props().set(*this, key, value) || Node2D::set_prop(key, value);
}
bool Camera2D::get_prop(const std::string& key, Variant& out) const {
    return cam_props().get(*this, key, out) || Node2D::get_prop(key, out);
}
void Camera2D::list_properties(std::vector<std::string>& out) const {
    Node2D::list_properties(out);
    cam_props().names(out);
}

// --- HitArea2D
bool HitArea2D::has_point(Vector2 l) const {
    // With centered, the area spans -size/2 to size/2. Left and top edges are inside, right and
    // bottom are not, so adjoining areas do not both match: for size 10, -5 is in and 5 is out.
    Vector2 p = centered ? l + size * 0.5f : l;
    return p.x >= 0 && p.y >= 0 && p.x < size.x && p.y < size.y;
}

namespace {
const PropertyTable<HitArea2D>& hit_props() {
    using C = HitArea2D;
    static const PropertyTable<C> t{
        prop_field("size", &C::size),
        prop_field("centered", &C::centered),
        prop_field("input_pickable", &C::input_pickable),
    };
    return t;
}
}  // namespace

bool HitArea2D::set_prop(const std::string& key, const Variant& value) {
    return hit_props().set(*this, key, value) || Node2D::set_prop(key, value);
}
bool HitArea2D::get_prop(const std::string& key, Variant& out) const {
    return hit_props().get(*this, key, out) || Node2D::get_prop(key, out);
}
void HitArea2D::list_properties(std::vector<std::string>& out) const {
    Node2D::list_properties(out);
    hit_props().names(out);
}

}  // namespace fb
