#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/input/input_event.h"
#include "engine/render/transform.h"
#include "engine/scene/node.h"

namespace fb {

class SceneTree;
class Renderer;
class CanvasItem;
class CanvasLayer;
class Control;
class Camera2D;
class HitArea2D;
class ScrollContainer;

// The canvas of a scene tree: a persistent root node ("@Viewport") that
// lays out the controls, routes input and draws. Input pushed here is routed
// at the start of the next SceneTree::step; layout runs at the end of each
// step (and before routing).
//
// Routing of a pointer event: the topmost visible control under the pointer
// whose mouse filter is not Ignore gets it; unless it accepts the event, a
// Pass filter hands it on to the parent control, a Stop filter ends it there.
// A press captures the pointer: the same control gets the motion and the
// release, and a release whose control is gone goes nowhere. Events no control took go to the topmost
// HitArea2D under the pointer, then to every item's _unhandled_input.
class Viewport : public Node {
  public:
    explicit Viewport(Vector2 size = {1920, 1080});
    ~Viewport() override;
    std::string class_name() const override { return "Viewport"; }

    // The viewport of that tree, made on first use.
    static Viewport& of(SceneTree& tree);
    // The viewport of the running tree (made on first use), or null without one.
    static Viewport* current();

    Vector2 size() const { return size_; }
    void set_size(Vector2 s) { size_ = s; }

    // --- input
    void push_event(InputEvent e);
    // Routes one event at once (the queue is for events from outside a frame).
    void dispatch(InputEvent e);
    Vector2 pointer_position() const { return pointer_; }
    int button_mask() const { return mask_; }
    bool has_pending_input() const { return !queue_.empty(); }
    void set_input_as_handled() { handled_ = true; }
    bool is_input_handled() const { return handled_; }
    // The control a press at `p` would reach first (null: none).
    std::shared_ptr<Control> control_at(Vector2 p);
    std::shared_ptr<Control> hovered() const { return hovered_.lock(); }
    std::shared_ptr<Control> focus_owner() const { return focus_.lock(); }
    void set_focus(Control* c);

    // --- drag and drop
    // Starts a drag from `source` carrying `data`; `preview` (may be null)
    // follows the pointer, drawn above everything and let through by input.
    void start_drag(const std::shared_ptr<Control>& source, const Variant& data,
                    const std::shared_ptr<Control>& preview, Vector2 grab_offset = {});
    bool is_dragging() const { return dragging_; }
    const Variant& drag_data() const { return drag_data_; }
    std::shared_ptr<Control> drag_preview() const { return drag_preview_.lock(); }
    // A semi-transparent copy of `c` for a drag preview.
    static std::shared_ptr<Control> make_drag_preview(const Control& c, float alpha = 0.7f);
    // Pixels the pointer moves, button held, before a drag (or a scroll pan) starts.
    float drag_threshold = 10.0f;
    Signal<bool> drag_finished;

    // Nodes put here are drawn above every page (drag previews, tooltips).
    std::shared_ptr<CanvasLayer> overlay() const { return overlay_; }

    // --- layout and drawing
    void update_layout();
    void draw(Renderer& r);
    Color clear_color{0.09f, 0.1f, 0.14f, 1.0f};
    std::shared_ptr<Camera2D> current_camera() const;

    // Seconds of stillness before a hovered control's tooltip shows.
    double tooltip_delay = 0.5;

    Signal<InputEvent&> unhandled_input;

    // Used by the tree hooks.
    void frame_start(double dt);
    void frame_end();

    struct Item;

  private:
    void attach(SceneTree& tree);
    void collect(std::vector<Item>& out);
    void route_pointer(InputEvent& e);
    void route_key(InputEvent& e);
    bool deliver(const std::shared_ptr<Control>& target, InputEvent& e, bool& accepted);
    bool deliver_world(InputEvent& e);
    void deliver_unhandled(InputEvent& e);
    void deliver_input_all(InputEvent& e);
    // Gives `e` to one hook of every item, topmost first, until one takes it.
    void deliver_top_down(InputEvent& e, void (CanvasItem::*hook)(InputEvent&));
    void update_hover(const std::shared_ptr<Control>& c);
    // Hovers what is under the pointer now; true when the hover changed.
    bool repick_hover();
    void end_drag(Vector2 pos);
    void cancel_capture();
    // Lets go of everything a press held (its control, its scroll areas, its
    // drag candidate), once every button is up.
    void release_pointer();
    std::shared_ptr<Control> pick(Vector2 p, const std::vector<Item>& items, const Control* skip = nullptr);
    void layout_node(Node* n, Vector2 parent_size);
    void update_tooltip(double dt);
    void drop_stale_tooltip();

    Vector2 size_;
    std::deque<InputEvent> queue_;
    Vector2 pointer_;
    bool pointer_seen_ = false;      // a pointer event came: pointer_ is where it is
    std::uint64_t hover_shape_ = 0;  // Node::shape_changes() when the hover was last picked again
    int mask_ = 0;
    bool handled_ = false;
    bool accepted_ = false;
    std::weak_ptr<Control> capture_;
    // The press now held went to a control (the release is that control's).
    bool press_reached_control_ = false;
    Vector2 press_pos_;
    std::vector<std::weak_ptr<ScrollContainer>> scroll_chain_;
    std::weak_ptr<Control> hovered_;
    std::weak_ptr<Control> focus_;
    std::weak_ptr<Control> drag_candidate_;
    bool dragging_ = false;
    Variant drag_data_;
    std::weak_ptr<Control> drag_source_;
    std::weak_ptr<Control> drag_preview_;
    Vector2 drag_grab_;
    std::shared_ptr<CanvasLayer> overlay_;
    std::shared_ptr<Control> tooltip_;
    std::weak_ptr<Control> tooltip_shown_for_;
    std::string tooltip_shown_text_;
    double still_time_ = 0.0;
    std::vector<ScopedConnection> hooks_;
    SceneTree* tree_attached_ = nullptr;
};

struct Viewport::Item {
    std::shared_ptr<CanvasItem> item;
    Transform2D xf;             // own units to screen
    Color modulate;             // inherited (self_modulate not included)
    std::optional<Rect2> clip;  // screen clip from clipping ancestors
    int layer = 0;
    int z = 0;
    bool drawn = true;  // false when fully transparent
    int stack = 0;      // the child of the root it belongs to, in tree order
};

}  // namespace fb
