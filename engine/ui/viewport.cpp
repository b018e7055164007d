/*
 * Keeps one flat list of canvas items, sorted back to front, as the basis of both drawing and hit
 * testing: draw walks it forwards, picking and event delivery walk it backwards, so what is seen
 * on top is asked first. Queued events are dispatched at frame start after a layout pass, going
 * first to the _input hooks, then to the captured, picked or focused control, and last to the
 * world and unhandled hooks. The frame end lays out again and corrects hover and tooltip. Capture,
 * hover, focus and drag source are weak references, so a control can vanish between events and
 * each use has to lock first.
 */
#include "engine/ui/viewport.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/layout/layout.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/control.h"
#include "engine/ui/label.h"
#include "engine/ui/node_2d.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_container.h"

namespace fb {

namespace {
// Neither pointer owns anything. attach adds the entry and the viewport's destructor removes it,
// so an entry must not outlive its viewport.
struct Registered {
    SceneTree* tree;
    Viewport* vp;
};
// A function-local static is built on first call, so the list exists whenever a viewport is first
// asked for, whatever the order of static initialisation.
std::vector<Registered>& registry() {
    static std::vector<Registered> r;
    return r;
}
// 1048576. Layer is the first sort key, so overlay items come after those of every lower layer,
// whatever their stack or z.
constexpr int kOverlayLayer = 1 << 20;
}  // namespace

Viewport::Viewport(Vector2 size) : Node("@Viewport"), size_(size) {
    overlay_ = std::make_shared<CanvasLayer>("@Overlay");
    overlay_->layer = kOverlayLayer;
    add_child(overlay_);
}

// Matches on the viewport, not the tree; one that was never attached finds no entry and nothing is
// erased.
Viewport::~Viewport() {
    auto& r = registry();
    r.erase(std::remove_if(r.begin(), r.end(), [&](auto& e) { return e.vp == this; }), r.end());
}

// The local shared_ptr ends with this call, so the returned reference is good only for as long as
// the tree keeps the node as its persistent root.
Viewport& Viewport::of(SceneTree& tree) {
    for (auto& e : registry())
        if (e.tree == &tree) return *e.vp;
    auto vp = std::make_shared<Viewport>();
    tree.add_persistent_root(vp);
    vp->attach(tree);
    return *vp;
}

Viewport* Viewport::current() {
    auto* t = SceneTree::instance();
    return t ? &of(*t) : nullptr;
}

void Viewport::attach(SceneTree& tree) {
    registry().push_back({&tree, this});
    tree_attached_ = &tree;
    // These callbacks capture a raw this, so the connections are kept in hooks_, as members of the
    // viewport they call into.
    hooks_.emplace_back(tree.frame_started.connect([this](double dt) { frame_start(dt); }));
    hooks_.emplace_back(tree.frame_finished.connect([this] { frame_end(); }));
    // Time passed between frames counts as stillness too; update_tooltip adds only the frame's own
    // dt.
    hooks_.emplace_back(tree.idle_time_passed.connect([this](double s) { still_time_ += s; }));
}

// The first enabled, live camera in group order wins. One with a CanvasLayer anywhere above it is
// passed over, since visit gives a layer its own transform and no camera.
std::shared_ptr<Camera2D> Viewport::current_camera() const {
    if (!tree_attached_) return nullptr;
    for (auto& n : tree_attached_->get_nodes_in_group("@cameras")) {
        auto cam = std::dynamic_pointer_cast<Camera2D>(n);
        if (!cam || !cam->enabled || !cam->is_alive()) continue;
        bool in_layer = false;
        for (Node* p = cam->parent(); p; p = p->parent())
            if (dynamic_cast<CanvasLayer*>(p)) in_layer = true;
        if (!in_layer) return cam;
    }
    return nullptr;
}

void Viewport::update_layout() {
    // A layout still moving when the passes ran out goes on in the next frame.
    if (tree_attached_ && !layout_subtree(tree_attached_->root().get(), size_))
        tree_attached_->request_frame();
}

// --- collecting the canvas items in drawing order
namespace {
// What an item inherits from above. Each visit works on its own copy, so nothing set for one
// branch leaks into a sibling. base is kept beside xf so that a top-level item can drop its
// ancestors' transforms and still follow the camera or layer.
struct Ctx {
    Transform2D base;  // the layer's transform (camera or layer offset)
    Transform2D xf;
    Color mod{1, 1, 1, 1};
    std::optional<Rect2> clip;
    int layer = 0;
    int z = 0;
    // Each child of the root (a screen, a page or dialog opened over it) is
    // a stack of its own: a z raised inside one page never lifts its items
    // above a page opened later.
    int stack = 0;
};

// Appends n and its subtree in tree order; collect sorts afterwards. A canvas layer starts a fresh
// context, a plain node passes on only base, layer and stack, and a canvas item passes on
// everything.
void visit(Node* n, const Ctx& ctx, std::vector<Viewport::Item>& out) {
    if (auto* cl = dynamic_cast<CanvasLayer*>(n)) {
        if (!cl->visible) return;
        Ctx c;
        c.base = c.xf = Transform2D::translation(cl->offset);
        c.layer = cl->layer;
        c.stack = ctx.stack;
        for (auto& ch : n->children()) visit(ch.get(), c, out);
        return;
    }
    auto* ci = dynamic_cast<CanvasItem*>(n);
    if (!ci) {
        // A node that is no canvas item breaks the chain: its children start again with no tint,
        // no clip, z 0 and the layer's base transform.
        Ctx c;
        c.base = c.xf = ctx.base;
        c.layer = ctx.layer;
        c.stack = ctx.stack;
        for (auto& ch : n->children()) visit(ch.get(), c, out);
        return;
    }
    // Returning here drops the whole subtree, including any CanvasLayer nested in it, from drawing
    // and from input alike.
    if (!ci->is_visible()) return;
    bool top = ci->is_top_level();
    Ctx c = ctx;
    c.xf = (top ? ctx.base : ctx.xf) * ci->local_transform();
    c.mod = (top ? Color{1, 1, 1, 1} : ctx.mod) * ci->modulate();
    if (top) c.clip.reset();
    // With a parent at z 3, a child with z_index 2 ends at 5 when relative, and at 2 when absolute
    // or top-level.
    c.z = (ci->z_as_relative() && !top ? ctx.z : 0) + ci->z_index();
    // Built before the clip is narrowed below, so a clipping control is not cut by its own
    // rectangle, only by its ancestors'. An item with alpha of 0.002 or less is still listed: draw
    // skips it, but pick can return it.
    Viewport::Item item{std::static_pointer_cast<CanvasItem>(ci->shared_from_this()),
                        c.xf,
                        c.mod,
                        c.clip,
                        c.layer,
                        c.z,
                        c.mod.a > 0.002f,
                        c.stack};
    if (auto* ctl = dynamic_cast<Control*>(ci); ctl && ctl->clip_contents()) {
        // The rectangle is in screen units, as pick compares it with the untransformed pointer.
        // Nested clips are intersected, so a descendant can never widen what an ancestor allows,
        // unless it is top-level and drops the clip.
        Rect2 r = c.xf.xform_rect({{0, 0}, ctl->size()});
        c.clip = c.clip ? rect_intersection(*c.clip, r) : r;
    }
    // These children go into the list ahead of their parent. At equal z the stable sort keeps that
    // order, which puts them beneath it.
    for (auto& ch : n->children())
        if (auto* cc = dynamic_cast<CanvasItem*>(ch.get()); cc && cc->show_behind_parent())
            visit(ch.get(), c, out);
    out.push_back(std::move(item));
    for (auto& ch : n->children()) {
        auto* cc = dynamic_cast<CanvasItem*>(ch.get());
        if (cc && cc->show_behind_parent()) continue;
        visit(ch.get(), c, out);
    }
}
}  // namespace

void Viewport::collect(std::vector<Item>& out) {
    out.clear();
    if (!tree_attached_) return;
    Ctx c;
    // The camera enters only through the starting context, so items under a CanvasLayer are not
    // moved by it.
    if (auto cam = current_camera()) c.base = c.xf = cam->canvas_transform_for(size_);
    Node* root = tree_attached_->root().get();
    if (dynamic_cast<CanvasItem*>(root)) {
        visit(root, c, out);  // a drawn root is one stack with everything under it
    } else {
        for (auto& ch : root->children()) {
            visit(ch.get(), c, out);
            ++c.stack;
        }
    }
    // Stability matters: ties keep tree order, so later siblings draw over earlier ones. Within
    // one layer, an item of stack 1 with z 0 still comes after one of stack 0 with z 50.
    std::stable_sort(out.begin(), out.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.stack != b.stack) return a.stack < b.stack;
        return a.z < b.z;
    });
}

void Viewport::draw(Renderer& r) {
    // Kept between calls to reuse its memory. The clear at the end of draw is needed with it,
    // since the items hold shared pointers that would keep freed nodes alive until the next draw.
    static thread_local std::vector<Item> items;
    collect(items);
    r.clear(clear_color);
    // A page under an opaque dialog costs only what still shows of it.
    r.gather();
    std::optional<Rect2> clip_now;
    bool first = true;
    for (auto& it : items) {
        if (!it.drawn) continue;
        // The clip is set only when it changes. The first flag forces one call at the start,
        // because an unclipped first item equals the empty clip_now and would otherwise inherit
        // whatever clip the renderer had.
        if (first || it.clip != clip_now) {
            r.set_clip(it.clip);
            clip_now = it.clip;
            first = false;
        }
        r.set_transform(it.xf);
        // The inherited modulate and the item's own self-modulate tint
        // everything the item draws (not its children).
        r.set_modulate(it.modulate * it.item->self_modulate());
        it.item->_draw(r);
        if (it.item->draw_hook) it.item->draw_hook(r);
    }
    r.set_modulate({1, 1, 1, 1});
    r.set_clip(std::nullopt);
    r.set_transform({});
    r.flush();
    items.clear();
}

// Finds the topmost control at p, given in screen units, by walking the sorted list from its end.
// The clip is tested on screen, the shape in the control's own units. skip leaves out a control
// with all its descendants, which is how a drop looks through the drag preview.
std::shared_ptr<Control> Viewport::pick(Vector2 p, const std::vector<Item>& items, const Control* skip) {
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        auto* c = dynamic_cast<Control*>(it->item.get());
        if (!c || c->mouse_filter() == MouseFilter::Ignore || !c->is_alive()) continue;
        if (skip && (c == skip || skip->is_ancestor_of(c))) continue;
        if (it->clip && !it->clip->has_point(p)) continue;
        if (c->has_point(it->xf.inverse().xform(p))) return std::static_pointer_cast<Control>(it->item);
    }
    return nullptr;
}

// Lays out first, so the answer fits the tree as it is now rather than as the last frame left it.
std::shared_ptr<Control> Viewport::control_at(Vector2 p) {
    update_layout();
    std::vector<Item> items;
    collect(items);
    return pick(p, items, drag_preview().get());
}

// focus_ already holds the new owner when the signals go out, so a handler that asks focus_owner
// sees the new state. Null clears the focus; setting the present owner again emits nothing.
void Viewport::set_focus(Control* c) {
    auto old = focus_.lock();
    if (old.get() == c) return;
    focus_.reset();
    if (c) focus_ = std::static_pointer_cast<Control>(c->shared_from_this());
    if (old) old->focus_exited.emit();
    if (c) c->focus_entered.emit();
}

// --- input
void Viewport::push_event(InputEvent e) {
    queue_.push_back(std::move(e));
    if (tree_attached_) tree_attached_->request_frame();
}

void Viewport::frame_start(double dt) {
    if (!queue_.empty()) {
        update_layout();
        // The queue is taken over whole before dispatching, so an event pushed by a handler waits
        // for the next frame instead of growing the list being walked. The clear puts the
        // moved-from queue into a known state.
        auto events = std::move(queue_);
        queue_.clear();
        for (auto& e : events) dispatch(e);
    }
    update_tooltip(dt);
}

void Viewport::frame_end() {
    // Comes before the layout pass, so a tooltip hidden here is already gone when positions are
    // worked out. The second layout further down is for what hover handlers changed.
    drop_stale_tooltip();
    update_layout();
    // What the frame changed under a still pointer (a click that opened a
    // page, a page that closed) takes the hover from what was there.
    if (repick_hover()) update_layout();
    // The frame's freed nodes have let go of their images.
    textures::frame_end();
}

void Viewport::dispatch(InputEvent e) {
    handled_ = false;
    if (e.is_mouse()) {
        if (e.type == InputEvent::Type::MouseMotion) {
            // Has to run before pointer_ is overwritten. With the pointer last at (100, 50) and an
            // event at (110, 50), relative becomes (10, 0); a motion that brings its own relative
            // keeps it.
            if (e.relative == Vector2{}) e.relative = e.global_position - pointer_;
            still_time_ = 0.0;
            if (tooltip_) tooltip_->hide();
        }
        pointer_ = e.global_position;
        pointer_seen_ = true;
        if (e.type == InputEvent::Type::MouseButton && !e.is_wheel()) {
            // Button value n owns bit n - 1: value 1 gives 1, value 3 gives 4. Wheel events are
            // kept out, so they never count as a held button.
            int bit = 1 << (static_cast<int>(e.button) - 1);
            mask_ = e.pressed ? (mask_ | bit) : (mask_ & ~bit);
        }
        e.button_mask = mask_;
    }
    deliver_input_all(e);
    if (!handled_) {
        if (e.is_mouse())
            route_pointer(e);
        else
            route_key(e);
    } else if (e.is_mouse() && mask_ == 0) {
        // An _input hook took the event, so route_pointer and its clean-up did not run. Without
        // this, a swallowed release would leave the capture and drag candidate behind with no
        // button down.
        release_pointer();
    }
}

void Viewport::deliver_top_down(InputEvent& e, void (CanvasItem::*hook)(InputEvent&)) {
    std::vector<Item> items;
    collect(items);
    for (auto it = items.rbegin(); it != items.rend() && !handled_; ++it) {
        // An earlier hook may have freed this item. The list's shared pointer keeps the object in
        // memory, but it should get no more events.
        if (!it->item->is_alive()) continue;
        e.position = it->xf.inverse().xform(e.global_position);
        ((*it->item).*hook)(e);
    }
}

void Viewport::deliver_input_all(InputEvent& e) {
    deliver_top_down(e, &CanvasItem::_input);
}

void Viewport::deliver_unhandled(InputEvent& e) {
    deliver_top_down(e, &CanvasItem::_unhandled_input);
    if (!handled_) unhandled_input.emit(e);
}

// Offers e to target and then up through its parent controls. The result says whether the event
// ended here; accepted says whether it was marked handled. A Stop control that ignores a wheel
// event gives true with accepted false, and route_pointer then still looks for a scroll area.
bool Viewport::deliver(const std::shared_ptr<Control>& target, InputEvent& e, bool& accepted) {
    accepted = false;
    std::shared_ptr<Control> c = target;
    while (c) {
        if (c->is_alive() && c->mouse_filter() != MouseFilter::Ignore) {
            e.position = c->to_local(e.global_position);
            c->gui_input.emit(e);
            // Signal listeners come before the control's own handler, and may mark the event
            // handled or free the control; either one skips _gui_input.
            if (!handled_ && c->is_alive()) c->_gui_input(e);
            if (handled_) {
                accepted = true;
                return true;
            }
            if (c->mouse_filter() == MouseFilter::Stop) return true;
        }
        // A top-level control ends the climb, as does a parent that is not a Control.
        if (c->is_top_level()) break;
        c = std::dynamic_pointer_cast<Control>(c->parent_ptr());
    }
    return false;
}

// The topmost pickable area under the pointer takes the event even if its listeners do not mark it
// handled, so a true result keeps it from the unhandled hooks.
bool Viewport::deliver_world(InputEvent& e) {
    std::vector<Item> items;
    collect(items);
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        auto* h = dynamic_cast<HitArea2D*>(it->item.get());
        if (!h || !h->input_pickable || !h->is_alive()) continue;
        Vector2 local = it->xf.inverse().xform(e.global_position);
        if (!h->has_point(local)) continue;
        e.position = local;
        h->input_event.emit(e);
        return true;
    }
    return false;
}

bool Viewport::repick_hover() {
    // While a button is held or a drag runs, hover is left alone; route_pointer picks it again
    // when the last button goes up.
    if (!pointer_seen_ || mask_ != 0 || dragging_ || capture_.lock()) return false;
    if (Node::shape_changes() == hover_shape_) return false;  // nothing moved since the last look
    hover_shape_ = Node::shape_changes();
    std::vector<Item> items;
    collect(items);
    auto now = pick(pointer_, items);
    if (now == hovered_.lock()) return false;
    update_hover(now);
    // The new hover's tooltip delay starts with the next frame.
    if (tree_attached_) tree_attached_->request_frame();
    return true;
}

void Viewport::update_hover(const std::shared_ptr<Control>& c) {
    auto old = hovered_.lock();
    if (old == c) return;
    // Stored before the signals, so a handler asking hovered() gets the new control.
    hovered_ = c;
    if (old) old->mouse_exited.emit();
    if (c) c->mouse_entered.emit();
}

void Viewport::release_pointer() {
    capture_.reset();
    press_reached_control_ = false;
    scroll_chain_.clear();
    drag_candidate_.reset();
}

// Takes the press away from the captured control by sending it a left release marked canceled, so
// it can tell this from the end of a click. capture_ is cleared first. handled_ is put back
// afterwards, so accepting this made-up release does not mark the real event as handled.
void Viewport::cancel_capture() {
    auto cap = capture_.lock();
    capture_.reset();
    if (!cap) return;
    InputEvent rel = InputEvent::mouse_button(pointer_, MouseButton::Left, false);
    rel.canceled = true;
    rel.button_mask = mask_;
    bool acc = false;
    bool saved = handled_;
    handled_ = false;
    deliver(cap, rel, acc);
    handled_ = saved;
}

void Viewport::route_pointer(InputEvent& e) {
    std::vector<Item> items;
    collect(items);
    Vector2 pos = e.global_position;
    auto preview = drag_preview_.lock();

    // During a drag the pointer belongs to the drag: motion moves the preview, a left release
    // drops, and everything else is swallowed.
    if (dragging_) {
        if (e.type == InputEvent::Type::MouseMotion) {
            if (preview) preview->set_position(pos - drag_grab_);
        } else if (e.is_release(MouseButton::Left)) {
            end_drag(pos);
        }
        return;
    }

    auto cap = capture_.lock();
    if (cap && (!cap->is_alive() || !cap->is_inside_tree())) {
        capture_.reset();
        cap = nullptr;
    }
    std::shared_ptr<Control> target;
    bool is_button = e.type == InputEvent::Type::MouseButton;
    if (is_button && e.is_wheel()) {
        target = pick(pos, items);
    } else if (is_button && e.pressed) {
        // A second button pressed while one is held goes to the control that has the capture, and
        // leaves the press position and scroll chain of the first press untouched.
        target = cap ? cap : pick(pos, items);
        if (!cap) press_reached_control_ = target != nullptr;
        if (!cap && target) {
            capture_ = target;
            press_pos_ = pos;
            drag_candidate_ = target;
            scroll_chain_.clear();
            // Gathered from the inside out, so when the pointer moves far enough the nearest
            // scroll area that wants the pan gets it.
            for (Node* p = target->parent(); p; p = p->parent())
                if (auto* sc = dynamic_cast<ScrollContainer*>(p))
                    scroll_chain_.push_back(
                        std::static_pointer_cast<ScrollContainer>(sc->shared_from_this()));
        }
        update_hover(target);
        // A press elsewhere takes the focus from a text field.
        if (auto f = focus_.lock();
            f && e.button == MouseButton::Left && f != target &&
            !(target && target->focus_mode != FocusMode::None && f->is_ancestor_of(target.get())))
            set_focus(nullptr);
    } else if (is_button) {
        // A release belongs to the control that got its press. When that
        // control is gone (its press closed the page, say), the release goes
        // nowhere: no other control, nor the world under it, takes it as
        // the end of a click. A press that reached no control leaves its
        // release to the world as well.
        if (!cap && press_reached_control_) {
            if (mask_ == 0) {
                release_pointer();
                update_hover(pick(pos, items));
            }
            return;
        }
        target = cap;
    } else {
        if (cap && (mask_ & 1)) {
            target = cap;
            // Strictly greater: at the default threshold of 10, a move of (6, 8) is exactly 10
            // pixels and starts nothing, while (6, 9) is about 10.8 and does.
            if (pos.distance_to(press_pos_) > drag_threshold) {
                // A scroll area above the pressed control takes the pointer over.
                for (auto& w : scroll_chain_) {
                    auto sc = w.lock();
                    if (!sc || !sc->is_alive() || sc == cap) continue;
                    if (sc->wants_pan(pos - press_pos_)) {
                        // The order matters: the old control must get its canceled release while
                        // it still holds the capture, and cancel_capture would clear the new one
                        // if it ran later.
                        cancel_capture();
                        capture_ = sc;
                        sc->begin_pan(press_pos_);
                        target = sc;
                        scroll_chain_.clear();
                        break;
                    }
                }
                // target differs from cap once a scroll area has taken over, so panning wins over
                // dragging. The candidate is dropped before asking, so each press asks for drag
                // data only once.
                if (auto cand = drag_candidate_.lock(); cand && target == cap) {
                    drag_candidate_.reset();
                    for (auto c = cand; c; c = std::dynamic_pointer_cast<Control>(c->parent_ptr())) {
                        Variant data = c->_get_drag_data(c->to_local(press_pos_));
                        if (!data.is_nil()) {
                            // _get_drag_data may have called start_drag itself. That drag is kept,
                            // whether or not data was returned, and only its preview is moved.
                            if (!dragging_) {
                                auto pv = make_drag_preview(*c);
                                // The last argument is where the control was grabbed: a press at
                                // (130, 220) on a control at (100, 200) gives (30, 20), which
                                // keeps the same spot of the preview under the pointer.
                                start_drag(c, data, pv, press_pos_ - c->get_global_rect().position);
                            }
                            if (auto p = drag_preview_.lock()) p->set_position(pos - drag_grab_);
                            return;
                        }
                        if (dragging_) {
                            if (auto p = drag_preview_.lock()) p->set_position(pos - drag_grab_);
                            return;
                        }
                        if (c->mouse_filter() == MouseFilter::Stop || c->is_top_level()) break;
                    }
                }
            }
        } else {
            target = cap ? cap : pick(pos, items);
            if (!cap) update_hover(target);
        }
    }

    bool accepted = false;
    bool stopped = target && deliver(target, e, accepted);
    if (e.is_wheel() && !accepted) {
        // Starts at the target itself and goes up through every ancestor regardless of mouse
        // filters, so a Stop control inside a scroll area does not block the wheel. The first area
        // that reports having scrolled ends the search.
        for (Node* p = target ? target.get() : nullptr; p; p = p->parent())
            if (auto* sc = dynamic_cast<ScrollContainer*>(p); sc && sc->scroll_by_wheel(e)) {
                stopped = true;
                break;
            }
    }
    // Done after delivery, since the control must get its release before the capture goes. Hover
    // was held still during the press, so it is picked again here.
    if (is_button && !e.pressed && !e.is_wheel() && mask_ == 0) {
        release_pointer();
        update_hover(pick(pos, items));
    }
    // cap is the capture as it was before this event. Motion during a press that no control
    // stopped skips the world areas and goes straight to the unhandled hooks; button events may
    // still reach the world.
    if (!stopped && !handled_ && !(cap && !is_button)) {
        if (!deliver_world(e)) deliver_unhandled(e);
    } else if (!stopped && !handled_) {
        deliver_unhandled(e);
    }
}

void Viewport::route_key(InputEvent& e) {
    // Keys go to the focus owner alone and do not climb to its parents. A hidden owner is passed
    // over but keeps the focus.
    if (auto f = focus_.lock(); f && f->is_alive() && f->is_visible_in_tree()) {
        f->gui_input.emit(e);
        if (!handled_) f->_gui_input(e);
        if (handled_) return;
    }
    deliver_unhandled(e);
}

// --- drag and drop
std::shared_ptr<Control> Viewport::make_drag_preview(const Control& c, float alpha) {
    auto copy = std::dynamic_pointer_cast<Control>(layout::duplicate(c));
    if (!copy) return nullptr;
    Color m = copy->modulate();
    // Multiplies the copy's own alpha, so a control at 0.5 with the default 0.7 gives a preview at
    // 0.35.
    m.a *= alpha;
    copy->set_modulate(m);
    // The preview hangs in the overlay, outside the source's ancestors, so the scale they
    // contributed has to be set on the copy itself.
    copy->set_scale(c.global_transform().scale());
    copy->set_rotation(0);
    copy->set_mouse_filter(MouseFilter::Ignore);
    return copy;
}

void Viewport::start_drag(const std::shared_ptr<Control>& source, const Variant& data,
                          const std::shared_ptr<Control>& preview, Vector2 grab_offset) {
    // A drag already running is finished as a drop at the present pointer position, so its source
    // hears drag_ended before the new state is written.
    if (dragging_) end_drag(pointer_);
    cancel_capture();
    dragging_ = true;
    drag_data_ = data;
    drag_source_ = source;
    drag_grab_ = grab_offset;
    drag_preview_.reset();
    if (preview) {
        if (preview->parent()) preview->parent()->remove_child(preview.get());
        preview->set_mouse_filter(MouseFilter::Ignore);
        overlay_->add_child(preview);
        preview->set_position(pointer_ - grab_offset);
        drag_preview_ = preview;
    }
}

void Viewport::end_drag(Vector2 pos) {
    if (!dragging_) return;
    // Cleared first, so a drop handler or signal that leads back here returns at once instead of
    // dropping twice.
    dragging_ = false;
    auto preview = drag_preview_.lock();
    if (preview) {
        preview->hide();
        preview->queue_free();
    }
    update_layout();
    std::vector<Item> items;
    collect(items);
    bool accepted = false;
    // Asks the control under the pointer, then its parents, until one can take the data. A Stop
    // filter or a top-level control ends the search, and the drag then finishes as not accepted.
    for (auto c = pick(pos, items, preview.get()); c;
         c = std::dynamic_pointer_cast<Control>(c->parent_ptr())) {
        Vector2 local = c->to_local(pos);
        if (c->_can_drop_data(local, drag_data_)) {
            c->_drop_data(local, drag_data_);
            accepted = true;
            break;
        }
        if (c->mouse_filter() == MouseFilter::Stop || c->is_top_level()) break;
    }
    // The drag state is emptied before the signals go out, so listeners find no drag data or
    // preview left. The source is told first, then drag_finished.
    Variant data = std::move(drag_data_);
    drag_data_ = {};
    drag_preview_.reset();
    release_pointer();
    if (auto src = drag_source_.lock()) src->drag_ended.emit(accepted);
    drag_source_.reset();
    drag_finished.emit(accepted);
}

// --- tooltips
void Viewport::update_tooltip(double dt) {
    still_time_ += dt;
    auto h = hovered_.lock();
    bool hovering =
        h && h->is_alive() && !h->tooltip_text.empty() && mask_ == 0 && !dragging_ && h->is_visible_in_tree();
    // The delay runs on the tree's clock: a resting window wakes when it is over.
    if (hovering && still_time_ < tooltip_delay && tree_attached_)
        tree_attached_->request_frame(tooltip_delay - still_time_);
    // With a delay of 0.5 and 0.2 seconds of stillness so far, the request above asks for a frame
    // in 0.3 seconds, and this turns true once that time is counted.
    bool want = hovering && still_time_ >= tooltip_delay;
    if (!want) {
        if (tooltip_) tooltip_->hide();
        return;
    }
    // Built on first need and reused from then on. Its Ignore filter keeps pick from returning the
    // panel, which would otherwise take the hover from the control it describes.
    if (!tooltip_) {
        auto panel = std::make_shared<PanelContainer>("@Tooltip");
        panel->theme_type_variation = "TooltipPanel";
        panel->set_mouse_filter(MouseFilter::Ignore);
        auto label = std::make_shared<Label>("Text");
        label->add_theme_font_size_override("font_size", 20);
        panel->add_child(label);
        overlay_->add_child(panel);
        tooltip_ = panel;
    }
    auto label = tooltip_->get_node_as<Label>("Text");
    if (label) label->set_text(h->tooltip_text);
    tooltip_shown_for_ = h;
    tooltip_shown_text_ = h->tooltip_text;
    tooltip_->show();
    // Drops the size left by the previous text before laying out again. The size read below is
    // only right after that layout.
    tooltip_->set_size({0, 0});
    tooltip_->update_layout();
    Vector2 p = pointer_ + Vector2{16, 20};
    Vector2 s = tooltip_->size();
    // Keeps the tooltip within the right and bottom edges: on a 1920 wide canvas, a 200 wide
    // tooltip with the pointer at x 1800 would start at 1816 and is moved to 1720.
    p.x = std::min(p.x, size_.x - s.x);
    p.y = std::min(p.y, size_.y - s.y);
    tooltip_->set_position(p);
}

// A tooltip shows its control's text as it was when it came up. When the
// frame changed that text (a card taken back from its slot, say), hid the
// control or took the hover away, the tooltip goes at once, before the loop
// rests, and the next frame shows the new text, if any, in its place.
void Viewport::drop_stale_tooltip() {
    if (!tooltip_ || !tooltip_->is_visible()) return;
    auto h = hovered_.lock();
    auto shown = tooltip_shown_for_.lock();
    if (h && h == shown && h->is_alive() && h->is_visible_in_tree() && h->tooltip_text == tooltip_shown_text_)
        return;
    tooltip_->hide();
    // still_time_ is not reset here, so if the delay has already passed, update_tooltip can show
    // the new text in that very frame.
    if (tree_attached_) tree_attached_->request_frame();
}

}  // namespace fb
