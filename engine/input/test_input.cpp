/*
 * Turns calls such as a click or a drag into input events, pushing each through the tree's
 * viewport and stepping one frame after it. Calls that take a node resolve it to a tree and a
 * screen point, then hand over to those that take a point. Their result is worked out before the
 * press is sent, because handling a press may move, hide or free the node.
 */
#include "engine/input/test_input.h"

#include <cmath>

#include "engine/scene/scene_tree.h"
#include "engine/ui/control.h"
#include "engine/ui/node_2d.h"
#include "engine/ui/viewport.h"

namespace fb::test_input {

namespace {
constexpr double kFrame = 1.0 / 60.0;
SceneTree* tree_of(const Node& n) {
    // A node outside a tree falls back to the global instance, which may be null, so callers check
    // the result.
    return n.tree() ? n.tree() : SceneTree::instance();
}
void send(SceneTree& t, InputEvent e) {
    Viewport::of(t).push_event(std::move(e));
    t.step(kFrame);
}
bool usable(const std::shared_ptr<Node>& n) {
    if (!n || !n->is_alive() || !n->is_inside_tree()) return false;
    // Visibility is asked of canvas items alone; another kind of node passes once it is alive and
    // in the tree.
    if (auto* ci = dynamic_cast<CanvasItem*>(n.get())) return ci->is_visible_in_tree();
    return true;
}
// The tree that input meant for `n` goes to; none when `n` cannot take input.
SceneTree* input_tree(const std::shared_ptr<Node>& n) {
    return usable(n) ? tree_of(*n) : nullptr;
}
// Moves the pointer to `p` first when it is elsewhere.
void point_at(SceneTree& tree, Vector2 p) {
    // The test saves a frame: a press where the pointer already rests costs one step, elsewhere
    // two.
    if (Viewport::of(tree).pointer_position() != p) send(tree, InputEvent::mouse_motion(p));
}
}  // namespace

Vector2 center_of(const Node& n) {
    // Brings layout up to date first, so changes made since the last frame count.
    if (auto* t = tree_of(n)) Viewport::of(*t).update_layout();
    if (auto* c = dynamic_cast<const Control*>(&n)) return c->get_screen_center();
    if (auto* h = dynamic_cast<const HitArea2D*>(&n))
        return h->screen_transform().xform(h->centered ? Vector2{} : h->size * 0.5f);
    if (auto* ci = dynamic_cast<const CanvasItem*>(&n)) return ci->screen_transform().origin();
    return {};
}

bool reaches(const Node& n) {
    auto* t = tree_of(n);
    if (!t) return false;
    Vector2 p = center_of(n);
    auto& vp = Viewport::of(*t);
    auto c = vp.control_at(p);
    // A control found inside `n` counts as `n`, so a label within a button does not hide the
    // button.
    if (c) return c.get() == &n || n.is_ancestor_of(c.get());
    // Not a control: world nodes answer when no control is in the way.
    return dynamic_cast<const HitArea2D*>(&n) != nullptr;
}

bool click(const std::shared_ptr<Node>& n, MouseButton b) {
    auto* t = input_tree(n);
    if (!t) return false;
    Vector2 p = center_of(*n);
    bool hit = reaches(*n);
    click_at(*t, p, b);
    return hit;
}

bool click(SceneTree& tree, std::string_view path, MouseButton b) {
    return click(tree.root()->get_node(path), b);
}

void click_at(SceneTree& tree, Vector2 p, MouseButton b) {
    press_at(tree, p, b);
    release_at(tree, p, b);
}

void press_at(SceneTree& tree, Vector2 p, MouseButton b) {
    point_at(tree, p);
    send(tree, InputEvent::mouse_button(p, b, true));
}

void release_at(SceneTree& tree, Vector2 p, MouseButton b) {
    send(tree, InputEvent::mouse_button(p, b, false));
}

void move_to(SceneTree& tree, Vector2 p, int steps) {
    auto& vp = Viewport::of(tree);
    Vector2 from = vp.pointer_position();
    steps = std::max(1, steps);
    // Starts at 1 because the pointer is already at `from`: going from x 0 to 100 in 4 steps sends
    // 25, 50, 75 and 100.
    for (int i = 1; i <= steps; ++i)
        send(tree, InputEvent::mouse_motion(from.lerp(p, static_cast<float>(i) / steps)));
}

void drag_points(SceneTree& tree, Vector2 from, Vector2 to, int steps) {
    press_at(tree, from);
    move_to(tree, to, steps);
    release_at(tree, to);
}

bool drag(const std::shared_ptr<Node>& from, const std::shared_ptr<Node>& to, int steps) {
    auto* t = input_tree(from);
    if (!t || !usable(to)) return false;
    bool hit = reaches(*from);
    // Both centres are read before the press, so the drop point stays put even if the drag moves
    // `to`.
    drag_points(*t, center_of(*from), center_of(*to), steps);
    return hit;
}

bool long_press(const std::shared_ptr<Node>& n, double seconds) {
    auto* t = input_tree(n);
    if (!t) return false;
    Vector2 p = center_of(*n);
    bool hit = reaches(*n);
    press_at(*t, p);
    // Rounded up, so the hold is not cut short: 0.51 s gives 31 frames, on top of the one the
    // press itself steps.
    frames(*t, static_cast<int>(std::ceil(seconds / kFrame)));
    release_at(*t, p);
    return hit;
}

void wheel(SceneTree& tree, Vector2 p, int steps) {
    point_at(tree, p);
    MouseButton b = steps > 0 ? MouseButton::WheelDown : MouseButton::WheelUp;
    // A notch is a press without a release; with 0 steps nothing is scrolled.
    for (int i = 0; i < std::abs(steps); ++i) send(tree, InputEvent::mouse_button(p, b, true));
}

void key(SceneTree& tree, int keycode) {
    send(tree, InputEvent::key_event(keycode, true));
    send(tree, InputEvent::key_event(keycode, false));
}

void type_text(SceneTree& tree, const std::string& utf8) {
    send(tree, InputEvent::text_event(utf8));
}

void frames(SceneTree& tree, int n) {
    for (int i = 0; i < n; ++i) tree.step(kFrame);
}

}  // namespace fb::test_input
