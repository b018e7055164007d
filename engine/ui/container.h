#pragma once

#include <vector>

#include "engine/ui/control.h"

namespace fb {

// Places its children itself; hidden children take no room. Default mouse
// filter: Pass.
class Container : public Control {
  public:
    Container();
    explicit Container(std::string name);
    std::string class_name() const override { return "Container"; }
    const char* theme_type() const override { return "Container"; }

    // Places `c` in `r` by its size flags (fill, or shrink to its minimum at
    // the start, centre or end).
    static void fit_child_in_rect(Control& c, const Rect2& r);
    // The visible control children that the container places.
    std::vector<Control*> sorted_children() const;
    // The smallest size that holds the largest minimum of those children on
    // each axis.
    Vector2 largest_child_minimum() const;
};

class BoxContainer : public Container {
  public:
    explicit BoxContainer(bool vertical = false);
    BoxContainer(std::string name, bool vertical);
    std::string class_name() const override { return vertical_ ? "VBoxContainer" : "HBoxContainer"; }
    const char* theme_type() const override { return "BoxContainer"; }
    bool is_vertical() const { return vertical_; }
    enum class Alignment { Begin, Center, End };
    Alignment alignment = Alignment::Begin;
    // Theme constant "separation".
    void set_separation(int px) { add_theme_constant_override("separation", px); }

    Vector2 _get_minimum_size() const override;
    void _sort_children() override;
    bool set_prop(const std::string& key, const Variant& value) override;
    bool get_prop(const std::string& key, Variant& out) const override;
    void list_properties(std::vector<std::string>& out) const override;

  private:
    bool vertical_;
};

class HBoxContainer : public BoxContainer {
  public:
    HBoxContainer() : BoxContainer(false) {}
    explicit HBoxContainer(std::string name) : BoxContainer(std::move(name), false) {}
};

class VBoxContainer : public BoxContainer {
  public:
    VBoxContainer() : BoxContainer(true) {}
    explicit VBoxContainer(std::string name) : BoxContainer(std::move(name), true) {}
};

// Children in rows of `columns`; constants "h_separation", "v_separation".
class GridContainer : public Container {
  public:
    using Container::Container;
    std::string class_name() const override { return "GridContainer"; }
    const char* theme_type() const override { return "GridContainer"; }
    int columns = 1;
    Vector2 _get_minimum_size() const override;
    void _sort_children() override;
    bool set_prop(const std::string& key, const Variant& value) override;
    bool get_prop(const std::string& key, Variant& out) const override;
    void list_properties(std::vector<std::string>& out) const override;
};

// Children inset by the constants "margin_left/top/right/bottom".
class MarginContainer : public Container {
  public:
    using Container::Container;
    std::string class_name() const override { return "MarginContainer"; }
    const char* theme_type() const override { return "MarginContainer"; }
    void set_margins(int l, int t, int r, int b);
    Vector2 _get_minimum_size() const override;
    void _sort_children() override;
    bool set_prop(const std::string& key, const Variant& value) override;
};

// Children at their minimum size, centred.
class CenterContainer : public Container {
  public:
    using Container::Container;
    std::string class_name() const override { return "CenterContainer"; }
    const char* theme_type() const override { return "CenterContainer"; }
    Vector2 _get_minimum_size() const override;
    void _sort_children() override;
};

// Children in lines that wrap at the container's width (or height when
// vertical); constants "h_separation", "v_separation".
class FlowContainer : public Container {
  public:
    explicit FlowContainer(bool vertical = false);
    FlowContainer(std::string name, bool vertical);
    std::string class_name() const override { return vertical_ ? "VFlowContainer" : "HFlowContainer"; }
    const char* theme_type() const override { return "FlowContainer"; }
    enum class Alignment { Begin, Center, End };
    Alignment alignment = Alignment::Begin;
    Vector2 _get_minimum_size() const override;
    void _sort_children() override;
    int line_count() const { return lines_; }
    bool set_prop(const std::string& key, const Variant& value) override;

  private:
    // Lays out (when `apply`) and returns the extent across the lines.
    float flow(bool apply, float limit);
    bool vertical_;
    int lines_ = 0;
};

class HFlowContainer : public FlowContainer {
  public:
    HFlowContainer() : FlowContainer(false) {}
    explicit HFlowContainer(std::string name) : FlowContainer(std::move(name), false) {}
};

class VFlowContainer : public FlowContainer {
  public:
    VFlowContainer() : FlowContainer(true) {}
    explicit VFlowContainer(std::string name) : FlowContainer(std::move(name), true) {}
};

}  // namespace fb
