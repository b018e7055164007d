#pragma once

#include <memory>

#include "engine/ui/control.h"
#include "engine/ui/text_block.h"

namespace fb {

class Texture;

// A value between min and max (optionally snapped to step).
class Range : public Control {
  public:
    using Control::Control;
    std::string class_name() const override { return "Range"; }
    double min_value() const { return min_; }
    double max_value() const { return max_; }
    double value() const { return value_; }
    double step() const { return step_; }
    void set_min(double v);
    void set_max(double v);
    void set_step(double s) { step_ = s; }
    // Clamped (and snapped); emits value_changed when it changes.
    void set_value(double v);
    void set_value_no_signal(double v);
    // 0..1 of the way from min to max.
    double ratio() const;
    Signal<double> value_changed;

    bool set_prop(const std::string& key, const Variant& value) override;
    bool get_prop(const std::string& key, Variant& out) const override;
    void list_properties(std::vector<std::string>& out) const override;

  private:
    double fit(double v) const;
    double min_ = 0;
    double max_ = 100;
    double step_ = 1;
    double value_ = 0;
};

enum class FillMode { LeftToRight, RightToLeft, TopToBottom, BottomToTop };

// A bar: "background" and "fill" style boxes, an optional text on top
// (`text`, or the percentage when `show_percentage`), theme "font_size",
// "font_color", "outline_size", "font_outline_color".
class ProgressBar : public Range {
  public:
    ProgressBar();
    explicit ProgressBar(std::string name);
    std::string class_name() const override { return "ProgressBar"; }
    const char* theme_type() const override { return "ProgressBar"; }
    FillMode fill_mode = FillMode::LeftToRight;
    bool show_percentage = false;
    std::string text;
    // Tints the fill box (the colour of the bar).
    void set_fill_color(Color c);

    Vector2 _get_minimum_size() const override;
    void _draw(Renderer& r) override;
    bool set_prop(const std::string& key, const Variant& value) override;
    bool get_prop(const std::string& key, Variant& out) const override;
    void list_properties(std::vector<std::string>& out) const override;

  private:
    mutable TextBlock block_;
};

// A bar drawn by images: under, progress (cut by the value) and over.
class TextureProgressBar : public Range {
  public:
    TextureProgressBar();
    explicit TextureProgressBar(std::string name);
    std::string class_name() const override { return "TextureProgressBar"; }
    const char* theme_type() const override { return "ProgressBar"; }
    std::shared_ptr<Texture> texture_under;
    std::shared_ptr<Texture> texture_progress;
    std::shared_ptr<Texture> texture_over;
    Color tint_under{1, 1, 1, 1};
    Color tint_progress{1, 1, 1, 1};
    Color tint_over{1, 1, 1, 1};
    FillMode fill_mode = FillMode::LeftToRight;
    bool nine_patch_stretch = true;
    std::string text;

    Vector2 _get_minimum_size() const override;
    void _draw(Renderer& r) override;
    bool set_prop(const std::string& key, const Variant& value) override;
    bool get_prop(const std::string& key, Variant& out) const override;
    void list_properties(std::vector<std::string>& out) const override;

  private:
    mutable TextBlock block_;
};

// A horizontal slider: press or drag on it to set the value; the value
// changes on every step of a drag. Styles "slider" (track) and
// "grabber_area" (the filled part).
class HSlider : public Range {
  public:
    HSlider();
    explicit HSlider(std::string name);
    std::string class_name() const override { return "HSlider"; }
    const char* theme_type() const override { return "HSlider"; }
    bool editable = true;
    bool is_dragging() const { return dragging_; }
    Signal<bool> drag_ended;  // true: the value changed during the drag

    Vector2 _get_minimum_size() const override { return {40, 32}; }
    void _draw(Renderer& r) override;
    void _gui_input(InputEvent& e) override;
    bool set_prop(const std::string& key, const Variant& value) override;

  private:
    void set_from_x(float x);
    bool dragging_ = false;
    double drag_start_value_ = 0;
};

}  // namespace fb
