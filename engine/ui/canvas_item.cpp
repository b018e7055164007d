/*
 * Works out visibility, transforms and pointer positions for drawn nodes by walking up their
 * parents, and gives access to their properties by name. The walks keep no cache, so a reparented
 * node needs no update here. set_property and get_property first try set_prop and get_prop, which
 * subclasses can override, and only then resolve aliases or split component keys. CanvasLayer
 * offers the same access but handles its own keys directly.
 */
#include "engine/ui/canvas_item.h"

#include "engine/scene/scene_tree.h"
#include "engine/ui/node_2d.h"
#include "engine/ui/property.h"
#include "engine/ui/viewport.h"

namespace fb {

namespace {
const PropertyTable<CanvasItem>& props() {
    using C = CanvasItem;
    // Built once, on first use, and shared by all items. The entries go through the setters, so
    // writing "visible" by name also emits the signals.
    static const PropertyTable<C> t{
        {"visible", [](const C& c) { return Variant(c.is_visible()); },
         [](C& c, const Variant& v) { c.set_visible(v.to_bool()); }},
        {"modulate", [](const C& c) { return Variant(c.modulate()); },
         [](C& c, const Variant& v) { c.set_modulate(var_color(v)); }},
        {"self_modulate", [](const C& c) { return Variant(c.self_modulate()); },
         [](C& c, const Variant& v) { c.set_self_modulate(var_color(v)); }},
        {"z_index", [](const C& c) { return Variant(c.z_index()); },
         [](C& c, const Variant& v) { c.set_z_index(static_cast<int>(v.to_int())); }},
        {"z_as_relative", [](const C& c) { return Variant(c.z_as_relative()); },
         [](C& c, const Variant& v) { c.set_z_as_relative(v.to_bool()); }},
        {"show_behind_parent", [](const C& c) { return Variant(c.show_behind_parent()); },
         [](C& c, const Variant& v) { c.set_show_behind_parent(v.to_bool()); }},
        {"top_level", [](const C& c) { return Variant(c.is_top_level()); },
         [](C& c, const Variant& v) { c.set_top_level(v.to_bool()); }},
    };
    return t;
}
}  // namespace

void CanvasItem::set_visible(bool v) {
    // Setting the same value again must stay silent, or listeners would get visibility_changed
    // without a change.
    if (v == visible_) return;
    visible_ = v;
    note_shape_change();
    visibility_changed.emit();
    if (!v) hidden.emit();
}

// Climbs all the way to the root: a plain Node in between is passed over, not a stop as in
// global_transform, and top_level gives no escape from a hidden parent.
bool CanvasItem::is_visible_in_tree() const {
    if (!visible_) return false;
    for (Node* p = parent(); p; p = p->parent()) {
        if (auto* ci = dynamic_cast<CanvasItem*>(p)) {
            if (!ci->visible_) return false;
        } else if (auto* cl = dynamic_cast<CanvasLayer*>(p)) {
            if (!cl->visible) return false;
        }
    }
    return true;
}

Transform2D CanvasItem::global_transform() const {
    Transform2D t = local_transform();
    if (top_level_) return t;
    for (Node* p = parent(); p; p = p->parent()) {
        auto* ci = dynamic_cast<CanvasItem*>(p);
        if (!ci) break;
        // Parents multiply from the left, so a point goes through the item's own transform first.
        // A top-level ancestor still adds its own transform before the walk ends.
        t = ci->local_transform() * t;
        if (ci->top_level_) break;
    }
    return t;
}

// The nearest layer decides, and its offset replaces the camera altogether. Without a layer or a
// current camera the result is the identity.
Transform2D CanvasItem::canvas_transform() const {
    for (Node* p = parent(); p; p = p->parent())
        if (auto* cl = dynamic_cast<CanvasLayer*>(p)) return Transform2D::translation(cl->offset);
    if (auto* vp = viewport())
        if (auto cam = vp->current_camera()) return cam->canvas_transform_for(vp->size());
    return {};
}

Vector2 CanvasItem::get_global_mouse_position() const {
    auto* vp = viewport();
    Vector2 p = vp ? vp->pointer_position() : Vector2{};
    return canvas_transform().inverse().xform(p);
}

Vector2 CanvasItem::get_local_mouse_position() const {
    auto* vp = viewport();
    Vector2 p = vp ? vp->pointer_position() : Vector2{};
    return to_local(p);
}

Viewport* CanvasItem::viewport() const {
    if (tree()) return &Viewport::of(*tree());
    return Viewport::current();
}

void CanvasItem::set_input_as_handled() const {
    if (auto* vp = viewport()) vp->set_input_as_handled();
}

bool CanvasItem::set_prop(const std::string& key, const Variant& value) {
    return props().set(*this, key, value) || Node::set_property(key, value);
}

bool CanvasItem::get_prop(const std::string& key, Variant& out) const {
    if (props().get(*this, key, out)) return true;
    // Node::get_property has no separate success flag, so a nil value counts as not found.
    out = Node::get_property(key);
    return !out.is_nil();
}

bool CanvasItem::set_property(const std::string& key, const Variant& value) {
    if (set_prop(key, value)) return true;
    if (key == "alpha" || key == "opacity") return set_property("modulate:a", value);
    auto colon = key.find(':');
    if (colon == std::string::npos) return false;
    std::string base = key.substr(0, colon), comp = key.substr(colon + 1);
    Variant whole;
    // Components change by read, modify and write: "modulate:a" with 0.5 on {1, 1, 1, 1} reads the
    // whole colour, sets a, and writes back {1, 1, 1, 0.5}. The base must therefore be readable as
    // well as writable.
    if (!get_prop(base, whole) || !set_component(whole, comp, value)) return false;
    return set_prop(base, whole);
}

Variant CanvasItem::get_property(const std::string& key) const {
    Variant out;
    if (get_prop(key, out)) return out;
    if (key == "alpha" || key == "opacity") return get_property("modulate:a");
    auto colon = key.find(':');
    if (colon == std::string::npos) return {};
    Variant whole, part;
    if (get_prop(key.substr(0, colon), whole) && get_component(whole, key.substr(colon + 1), part))
        return part;
    return {};
}

// Aliases and component keys, such as "alpha" and "modulate:a", are accepted but not listed.
void CanvasItem::list_properties(std::vector<std::string>& out) const {
    out.emplace_back("name");
    props().names(out);
}

bool CanvasLayer::set_property(const std::string& key, const Variant& value) {
    if (key == "layer")
        layer = static_cast<int>(value.to_int());
    else if (key == "visible")
        visible = value.to_bool();
    else if (key == "offset")
        offset = var_vec2(value);
    else
        return Node::set_property(key, value);
    return true;
}

Variant CanvasLayer::get_property(const std::string& key) const {
    if (key == "layer") return layer;
    if (key == "visible") return visible;
    if (key == "offset") return offset;
    return Node::get_property(key);
}

}  // namespace fb
