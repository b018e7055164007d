/*
 * Declares a text control whose look comes from public mode fields and theme overrides. Assigning
 * a field or calling set_text() only stores the value; the text is laid out when text_block() is
 * next called, by measuring, drawing or get_line_count().
 */
#pragma once

#include "engine/ui/control.h"
#include "engine/ui/text_block.h"

namespace fb {

// Order matters: properties expose these as integers, and parse_wrap() clamps numbers to 0..3.
enum class AutowrapMode { Off, Arbitrary, Word, WordSmart };
enum class OverrunBehavior { None, TrimChar, TrimWord, TrimEllipsis, TrimWordEllipsis };

// One or more lines of text. Theme: font_size, font_color,
// font_outline_color, outline_size, line_spacing ("Label").
class Label : public Control {
  public:
    Label();
    explicit Label(std::string name, std::string text = {});
    std::string class_name() const override { return "Label"; }
    const char* theme_type() const override { return "Label"; }

    const std::string& text() const { return text_; }
    void set_text(std::string t) { text_ = std::move(t); }
    HAlign horizontal_alignment = HAlign::Left;
    VAlign vertical_alignment = VAlign::Top;
    AutowrapMode autowrap_mode = AutowrapMode::Off;
    OverrunBehavior text_overrun_behavior = OverrunBehavior::None;
    bool clip_text = false;
    int max_lines_visible = -1;
    bool bold = false;

    // Convenience for the common overrides.
    void set_font_size(int s) { add_theme_font_size_override("font_size", s); }
    void set_font_color(Color c) { add_theme_color_override("font_color", c); }
    // The size is a theme constant and the colour a theme colour, so two overrides are written.
    void set_outline(int size, Color c) {
        add_theme_constant_override("outline_size", size);
        add_theme_color_override("font_outline_color", c);
    }
    int font_size() const { return get_theme_font_size("font_size"); }

    Vector2 _get_minimum_size() const override;
    void _draw(Renderer& r) override;
    // The laid-out text (lines as drawn).
    const TextBlock& text_block() const;
    // Lays the text out at the current width first, so with wrapping the count depends on size().
    int get_line_count() const { return text_block().line_count(); }

    bool set_prop(const std::string& key, const Variant& value) override;
    bool get_prop(const std::string& key, Variant& out) const override;
    void list_properties(std::vector<std::string>& out) const override;

  private:
    TextBlock::Params params(float width) const;
    std::string text_;
    // Mutable because const calls such as _get_minimum_size() refresh the layout.
    mutable TextBlock block_;
};

}  // namespace fb
