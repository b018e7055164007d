#pragma once

#include <memory>
#include <vector>

#include "engine/ui/control.h"
#include "engine/ui/text_block.h"

namespace fb {

class Texture;

// Text with markup: [color=#rrggbb]…[/color], [font_size=N]…[/font_size]
// (also [size=N]), [b]…[/b], [outline_size=N], [outline_color=#…],
// [center]…[/center], [right]…[/right], [lb]/[rb] for brackets. Lines wrap
// (Chinese anywhere, Latin at spaces). Taller content scrolls inside the
// label (wheel, drag) unless `fit_content` makes the label as tall as it.
class RichTextLabel : public Control {
  public:
    RichTextLabel();
    explicit RichTextLabel(std::string name);
    std::string class_name() const override { return "RichTextLabel"; }
    const char* theme_type() const override { return "RichTextLabel"; }

    const std::string& text() const { return text_; }
    void set_text(std::string t);
    void append_text(const std::string& markup);
    void clear() { set_text({}); }
    bool bbcode_enabled = true;
    bool fit_content = false;
    bool scroll_active = true;
    // The text without markup.
    std::string get_parsed_text() const;
    float content_height() const;
    float scroll() const { return scroll_; }
    void set_scroll(float y);
    void scroll_to_line(int line);
    int get_line_count() const;

    Vector2 _get_minimum_size() const override;
    void _draw(Renderer& r) override;
    void _gui_input(InputEvent& e) override;
    bool set_prop(const std::string& key, const Variant& value) override;
    bool get_prop(const std::string& key, Variant& out) const override;
    void list_properties(std::vector<std::string>& out) const override;

    struct Run {
        std::string text;
        int size = 24;
        Color color;
        bool bold = false;
        int outline = 0;
        Color outline_color;
        HAlign align = HAlign::Left;
    };
    // The parsed runs (for tests and tools).
    std::vector<Run> parse() const;

  private:
    struct Piece {
        Piece(std::size_t r, std::string t, float x_, float w_) : run(r), text(std::move(t)), x(x_), w(w_) {}
        std::size_t run;
        std::string text;
        float x = 0, w = 0;
        mutable std::shared_ptr<Texture> fill, outline;
        mutable bool rendered = false;
    };
    struct Line {
        std::vector<Piece> pieces;
        float width = 0, height = 0, y = 0, ascent = 0;
        HAlign align = HAlign::Left;
    };
    void relayout() const;
    std::string text_;
    mutable std::vector<Run> runs_;
    mutable std::vector<Line> lines_;
    mutable float laid_width_ = -1;
    mutable std::uint64_t laid_gen_ = 0;
    mutable bool dirty_ = true;
    mutable float content_h_ = 0;
    float scroll_ = 0;
    bool dragging_ = false;
    Vector2 drag_from_;
    float drag_scroll_ = 0;
};

}  // namespace fb
