#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/signal.h"
#include "engine/ui/canvas_item.h"
#include "engine/ui/style_box.h"
#include "engine/ui/theme.h"

namespace fb {

enum class MouseFilter { Stop, Pass, Ignore };
enum class GrowDirection { Begin, End, Both };
enum class FocusMode { None, Click, All };

// Size flags as in containers: fill the given room, take a share of extra
// room (expand), or sit at the start/centre/end of it.
enum SizeFlags : int {
    SIZE_SHRINK_BEGIN = 0,
    SIZE_FILL = 1,
    SIZE_EXPAND = 2,
    SIZE_EXPAND_FILL = 3,
    SIZE_SHRINK_CENTER = 4,
    SIZE_SHRINK_END = 8,
};

enum class LayoutPreset {
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
    CenterLeft,
    CenterTop,
    CenterRight,
    CenterBottom,
    Center,
    LeftWide,
    TopWide,
    RightWide,
    BottomWide,
    VCenterWide,
    HCenterWide,
    FullRect,
};
// "full_rect", "center", "top_left", ... (false when unknown).
bool parse_layout_preset(const std::string& name, LayoutPreset& out);

// The base of every UI element: a rectangle placed by anchors and offsets
// within its parent (or by its container), a minimum size, size flags,
// mouse handling, tooltip, clipping and theme lookups.
class Control : public CanvasItem {
  public:
    Control();
    explicit Control(std::string name);
    std::string class_name() const override { return "Control"; }
    // The theme type looked up for this control; game subclasses keep their
    // built-in base's type.
    virtual const char* theme_type() const { return "Control"; }
    virtual const char* theme_fallback_type() const { return nullptr; }

    // --- rectangle (in the parent's units)
    Vector2 position() const { return pos_; }
    Vector2 size() const { return size_; }
    Rect2 rect() const { return {pos_, size_}; }
    void set_position(Vector2 p);
    void set_size(Vector2 s);
    void set_rect(const Rect2& r) {
        set_position(r.position);
        set_size(r.size);
    }
    Vector2 global_position() const;
    void set_global_position(Vector2 p);
    // On the screen (canvas units), including every scale on the way.
    Rect2 get_global_rect() const;
    Vector2 get_screen_center() const;

    float anchor(Side s) const { return anchor_[s]; }
    float offset(Side s) const { return offset_[s]; }
    void set_anchor(Side s, float a, bool keep_rect = true);
    void set_offset(Side s, float o);
    // Anchors only; the rectangle stays where it is.
    void set_anchors_preset(LayoutPreset p);
    // Anchors and offsets: fills, centres or docks the control at its size.
    void set_anchors_and_offsets_preset(LayoutPreset p, int margin = 0);
    GrowDirection grow_horizontal = GrowDirection::End;
    GrowDirection grow_vertical = GrowDirection::End;

    Vector2 scale() const { return scale_; }
    void set_scale(Vector2 s) { scale_ = s; }
    float rotation() const { return rotation_; }
    void set_rotation(float r) { rotation_ = r; }
    Vector2 pivot_offset() const { return pivot_; }
    void set_pivot_offset(Vector2 p) { pivot_ = p; }
    Transform2D local_transform() const override;

    // --- minimum size and container hints
    Vector2 custom_minimum_size() const { return custom_min_; }
    void set_custom_minimum_size(Vector2 s) { custom_min_ = s; }
    // The larger of the custom minimum and what the content needs.
    Vector2 get_combined_minimum_size() const;
    virtual Vector2 _get_minimum_size() const { return {}; }
    int size_flags_horizontal = SIZE_FILL;
    int size_flags_vertical = SIZE_FILL;
    float size_flags_stretch_ratio = 1.0f;

    // --- input
    MouseFilter mouse_filter() const { return mouse_filter_; }
    void set_mouse_filter(MouseFilter f) { mouse_filter_ = f; }
    std::string tooltip_text;
    FocusMode focus_mode = FocusMode::None;
    bool has_focus() const;
    void grab_focus();
    void release_focus();
    bool is_hovered() const;
    // In own units; the rectangle by default.
    virtual bool has_point(Vector2 local) const;
    // Routed pointer events (positions in own units) and key events while
    // focused. Call accept_event() to stop the event here.
    virtual void _gui_input(InputEvent& /*e*/) {}
    void accept_event() const { set_input_as_handled(); }
    // Text fields ask for the on-screen keyboard / text input while focused.
    virtual bool wants_text_input() const { return false; }
    Signal<InputEvent&> gui_input;
    Signal<> mouse_entered;
    Signal<> mouse_exited;
    Signal<> focus_entered;
    Signal<> focus_exited;
    Signal<> resized;

    // --- drag and drop (see Viewport): the data a drag from here carries
    // (nil: no drag), whether a drop is welcome here, and the drop itself.
    // Subclass, or set the callbacks.
    virtual Variant _get_drag_data(Vector2 local);
    virtual bool _can_drop_data(Vector2 local, const Variant& data);
    virtual void _drop_data(Vector2 local, const Variant& data);
    std::function<Variant(Vector2)> drag_data_fn;
    std::function<bool(Vector2, const Variant&)> can_drop_fn;
    std::function<void(Vector2, const Variant&)> drop_fn;
    // Called on the drag's source when its drag ends (true: a target took it).
    Signal<bool> drag_ended;

    // --- drawing
    bool clip_contents() const { return clip_; }
    void set_clip_contents(bool on) { clip_ = on; }

    // --- theme
    void set_theme(std::shared_ptr<Theme> t);
    const std::shared_ptr<Theme>& theme() const { return theme_; }
    std::string theme_type_variation;
    std::shared_ptr<StyleBox> get_theme_stylebox(const std::string& name, const std::string& type = {}) const;
    Color get_theme_color(const std::string& name, const std::string& type = {}) const;
    int get_theme_font_size(const std::string& name, const std::string& type = {}) const;
    int get_theme_constant(const std::string& name, const std::string& type = {}) const;
    void add_theme_stylebox_override(const std::string& name, std::shared_ptr<StyleBox> sb);
    void add_theme_color_override(const std::string& name, Color c);
    void add_theme_font_size_override(const std::string& name, int size);
    void add_theme_constant_override(const std::string& name, int v);
    void remove_theme_stylebox_override(const std::string& name);
    void remove_theme_color_override(const std::string& name);
    void remove_theme_font_size_override(const std::string& name);
    void remove_theme_constant_override(const std::string& name);
    bool has_theme_stylebox_override(const std::string& name) const;
    bool has_theme_color_override(const std::string& name) const;
    // The override itself (null when none): change it in place to restyle
    // this control alone.
    std::shared_ptr<StyleBox> get_theme_stylebox_override(const std::string& name) const;

    // --- layout (run by the viewport each frame)
    // Places this control by its anchors within a parent of `parent_size`.
    void fit_to_anchors(Vector2 parent_size);
    // Sets the rectangle from a container, keeping the offsets in step.
    void set_rect_from_container(const Rect2& r);
    // Containers place their children here.
    virtual void _sort_children() {}
    // Lays out this control's subtree now (normally done every frame).
    void update_layout();
    bool is_container() const { return is_container_; }
    Vector2 parent_anchor_size() const;

    bool set_prop(const std::string& key, const Variant& value) override;
    bool get_prop(const std::string& key, Variant& out) const override;
    void list_properties(std::vector<std::string>& out) const override;

  protected:
    // The text style keys of layout files as theme overrides: "font_size",
    // "font_color", "outline_size" and "outline_color" (the outline's
    // colour). False for any other key.
    bool set_text_style_prop(const std::string& key, const Variant& v);
    bool is_container_ = false;
    void set_size_raw(Vector2 s);
    void set_position_raw(Vector2 p);

  private:
    struct Overrides {
        std::unordered_map<std::string, std::shared_ptr<StyleBox>> styles;
        std::unordered_map<std::string, Color> colors;
        std::unordered_map<std::string, int> font_sizes;
        std::unordered_map<std::string, int> constants;
    };
    Overrides& ov();
    template <class F>
    auto lookup(const std::string& type, F&& f) const;

    Vector2 pos_;
    Vector2 size_;
    std::array<float, 4> anchor_{0, 0, 0, 0};
    std::array<float, 4> offset_{0, 0, 0, 0};
    Vector2 scale_{1, 1};
    float rotation_ = 0.0f;
    Vector2 pivot_;
    Vector2 custom_min_;
    MouseFilter mouse_filter_ = MouseFilter::Stop;
    bool clip_ = false;
    std::shared_ptr<Theme> theme_;
    std::unique_ptr<Overrides> ov_;
    mutable Vector2 min_cache_;
    mutable std::uint64_t min_pass_ = 0;

  public:
    // Layout pass number while a pass runs (0 otherwise): minimum sizes are
    // remembered within one pass.
    static std::uint64_t& layout_pass();
};

// Lays out every control under `n` (controls without a control parent fill
// against a canvas of `canvas_size`), pass after pass until the layout has
// settled. False when it had not settled within the passes allowed: the
// next frame lays it out further.
bool layout_subtree(Node* n, Vector2 canvas_size);

// Looks a control up by path from `from`, reporting a missing or mistyped
// node on the error log (with `who` naming the page).
template <class T>
std::shared_ptr<T> bind_node(const Node& from, std::string_view path, std::string_view who = {});
void report_bind_failure(const Node& from, std::string_view path, std::string_view who, bool wrong_type);

template <class T>
std::shared_ptr<T> bind_node(const Node& from, std::string_view path, std::string_view who) {
    auto n = from.get_node(path);
    auto t = std::dynamic_pointer_cast<T>(n);
    if (!t) report_bind_failure(from, path, who, n != nullptr);
    return t;
}

}  // namespace fb
