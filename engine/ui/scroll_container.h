#pragma once

#include "engine/ui/container.h"

namespace fb {

enum class ScrollMode { Disabled, Auto, AlwaysShow, NeverShow };

// Shows its (first) child through a window: wheel, drag to pan (mouse or
// touch, also when the press began on a button inside), scroll bars.
// Scroll values set in code are kept and fitted to the content once the
// layout has run, so a page can scroll right after building its list.
class ScrollContainer : public Container {
  public:
    ScrollContainer();
    explicit ScrollContainer(std::string name);
    std::string class_name() const override { return "ScrollContainer"; }
    const char* theme_type() const override { return "ScrollContainer"; }

    ScrollMode horizontal_scroll_mode = ScrollMode::Auto;
    ScrollMode vertical_scroll_mode = ScrollMode::Auto;
    float wheel_step = 80.0f;
    bool drag_to_pan = true;

    float scroll_horizontal() const { return scroll_.x; }
    float scroll_vertical() const { return scroll_.y; }
    void set_scroll_horizontal(float v);
    void set_scroll_vertical(float v);
    Vector2 max_scroll() const;
    // Scrolls so that `c` (a descendant) is inside the window.
    void ensure_control_visible(const Control& c);
    Control* content() const;

    Vector2 _get_minimum_size() const override;
    void _sort_children() override;
    void _gui_input(InputEvent& e) override;
    void _enter_tree() override;
    void draw_bars(Renderer& r) const;

    // Used by the viewport.
    bool wants_pan(Vector2 delta) const;
    void begin_pan(Vector2 press_pos);
    bool scroll_by_wheel(const InputEvent& e);
    bool is_panning() const { return panning_; }

    Signal<> scroll_started;
    Signal<> scroll_ended;

    bool set_prop(const std::string& key, const Variant& value) override;
    bool get_prop(const std::string& key, Variant& out) const override;
    void list_properties(std::vector<std::string>& out) const override;

  private:
    void init();
    std::shared_ptr<Control> bars_;
    bool can_scroll_h() const;
    bool can_scroll_v() const;
    void clamp_scroll();
    Vector2 scroll_;
    Vector2 content_size_;
    bool laid_out_ = false;
    bool panning_ = false;
    bool pressed_ = false;
    Vector2 pan_from_;
    Vector2 pan_scroll_;
};

}  // namespace fb
