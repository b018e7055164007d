#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/input_event.h"
#include "engine/render/transform.h"
#include "engine/scene/node.h"

namespace fb {

class Renderer;
class Viewport;

// Anything drawn: visibility, colour modulation, drawing order. The
// transform chain runs through canvas-item parents; a plain Node parent (or
// a CanvasLayer) starts a fresh chain.
class CanvasItem : public Node {
  public:
    using Node::Node;
    std::string class_name() const override { return "CanvasItem"; }

    bool is_visible() const { return visible_; }
    void set_visible(bool v);
    void show() { set_visible(true); }
    void hide() { set_visible(false); }
    // Visible, and so are all canvas-item ancestors (and the canvas layer).
    bool is_visible_in_tree() const;

    Color modulate() const { return modulate_; }
    void set_modulate(Color c) { modulate_ = c; }
    Color self_modulate() const { return self_modulate_; }
    void set_self_modulate(Color c) { self_modulate_ = c; }
    int z_index() const { return z_index_; }
    void set_z_index(int z) { z_index_ = z; }
    bool z_as_relative() const { return z_as_relative_; }
    void set_z_as_relative(bool on) { z_as_relative_ = on; }
    bool show_behind_parent() const { return show_behind_parent_; }
    void set_show_behind_parent(bool on) { show_behind_parent_ = on; }
    // Drawn and placed as if it had no canvas-item parent.
    bool is_top_level() const { return top_level_; }
    void set_top_level(bool on) { top_level_ = on; }

    // Own transform within the parent.
    virtual Transform2D local_transform() const { return {}; }
    // Up the chain of canvas-item parents (world units: no camera).
    Transform2D global_transform() const;
    // World to screen for this item's canvas (the camera of layer 0, the
    // offset of a canvas layer).
    Transform2D canvas_transform() const;
    Transform2D screen_transform() const { return canvas_transform() * global_transform(); }

    // The pointer in canvas units, and in this item's own units.
    Vector2 get_global_mouse_position() const;
    Vector2 get_local_mouse_position() const;
    Vector2 to_local(Vector2 screen_point) const { return screen_transform().inverse().xform(screen_point); }

    // Drawing in own units. `draw_hook` lets code draw without a subclass.
    virtual void _draw(Renderer& /*r*/) {}
    std::function<void(Renderer&)> draw_hook;

    // Every event, topmost item first, before the controls get it.
    virtual void _input(InputEvent& /*e*/) {}
    // Events that no control or hit area took.
    virtual void _unhandled_input(InputEvent& /*e*/) {}

    Viewport* viewport() const;
    // Marks the event being routed as handled.
    void set_input_as_handled() const;

    bool set_property(const std::string& key, const Variant& value) override;
    Variant get_property(const std::string& key) const override;
    // Names of the properties set_property accepts (and get_property returns).
    virtual void list_properties(std::vector<std::string>& out) const;

    Signal<> visibility_changed;
    Signal<> hidden;

    // The layout file this item was instanced from (root of an instance).
    const std::string& layout_source() const { return layout_source_; }
    void set_layout_source(std::string s) { layout_source_ = std::move(s); }

  protected:
    // The table-driven part, overridden per class; set_property adds the
    // "modulate:a" style component access on top.
    virtual bool set_prop(const std::string& key, const Variant& value);
    virtual bool get_prop(const std::string& key, Variant& out) const;

  private:
    bool visible_ = true;
    Color modulate_{1, 1, 1, 1};
    Color self_modulate_{1, 1, 1, 1};
    int z_index_ = 0;
    bool z_as_relative_ = true;
    bool show_behind_parent_ = false;
    bool top_level_ = false;
    std::string layout_source_;
};

// A drawing layer of its own: not moved by the camera, drawn (and given
// input) by `layer` order. Layer 0 is the world; UI pages usually sit on 1+.
class CanvasLayer : public Node {
  public:
    using Node::Node;
    std::string class_name() const override { return "CanvasLayer"; }
    int layer = 1;
    bool visible = true;
    Vector2 offset;
    bool set_property(const std::string& key, const Variant& value) override;
    Variant get_property(const std::string& key) const override;
};

}  // namespace fb
