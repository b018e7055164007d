#pragma once

#include "engine/ui/container.h"

namespace fb {

// A box drawn with the theme's "panel" style box (override it per panel:
// add_theme_stylebox_override("panel", box)).
class Panel : public Control {
  public:
    using Control::Control;
    std::string class_name() const override { return "Panel"; }
    const char* theme_type() const override { return "Panel"; }
    void _draw(Renderer& r) override;
    // A private copy of the current panel box, set as this panel's override.
    std::shared_ptr<StyleBox> own_style(const std::string& name = "panel");
};

// A panel that holds its children inside the style box's content margins.
class PanelContainer : public Container {
  public:
    using Container::Container;
    PanelContainer() { set_mouse_filter(MouseFilter::Stop); }
    explicit PanelContainer(std::string name) : Container(std::move(name)) {
        set_mouse_filter(MouseFilter::Stop);
    }
    std::string class_name() const override { return "PanelContainer"; }
    const char* theme_type() const override { return "PanelContainer"; }
    const char* theme_fallback_type() const override { return "Panel"; }
    Vector2 _get_minimum_size() const override;
    void _sort_children() override;
    void _draw(Renderer& r) override;
};

// A rectangle of one colour.
class ColorRect : public Control {
  public:
    using Control::Control;
    std::string class_name() const override { return "ColorRect"; }
    const char* theme_type() const override { return "ColorRect"; }
    Color color{1, 1, 1, 1};
    void _draw(Renderer& r) override;
    bool set_prop(const std::string& key, const Variant& value) override;
    bool get_prop(const std::string& key, Variant& out) const override;
    void list_properties(std::vector<std::string>& out) const override;
};

}  // namespace fb
