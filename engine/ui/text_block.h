#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/font.h"

namespace fb {

class Renderer;
class Texture;

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };
HAlign parse_halign(const std::string& s, HAlign fallback = HAlign::Left);
VAlign parse_valign(const std::string& s, VAlign fallback = VAlign::Top);

// A laid-out piece of text: lines broken for a width, cut with an ellipsis
// where asked, and the rendered lines kept until something changes. An
// unchanged block costs a few comparisons per frame.
class TextBlock {
  public:
    struct Params {
        std::string text;
        TextStyle style;
        float wrap_width = 0;   // > 0: break lines to fit
        float trim_width = 0;   // > 0: cut lines to fit
        bool ellipsis = false;  // cut lines end in "…"
        int line_spacing = 0;
        int max_lines = -1;  // -1: all
        bool operator==(const Params& o) const {
            return text == o.text && style.size == o.style.size && style.outline == o.style.outline &&
                   style.bold == o.style.bold && wrap_width == o.wrap_width && trim_width == o.trim_width &&
                   ellipsis == o.ellipsis && line_spacing == o.line_spacing && max_lines == o.max_lines;
        }
    };

    // True when the layout changed.
    bool set(const Params& p);
    const Params& params() const { return p_; }
    const std::vector<std::string>& lines() const { return lines_; }
    const std::vector<float>& widths() const { return widths_; }
    int line_height() const { return lh_; }
    int line_count() const { return static_cast<int>(lines_.size()); }
    // Width of the widest line and the height of all lines.
    Vector2 size() const { return size_; }
    // How many times the lines were laid out (tests check the cache).
    int layout_count() const { return layouts_; }

    void draw(Renderer& r, const Rect2& box, HAlign h, VAlign v, Color color, Color outline_color) const;

  private:
    Params p_;
    bool valid_ = false;
    std::vector<std::string> lines_;
    std::vector<float> widths_;
    int lh_ = 0;
    Vector2 size_;
    int layouts_ = 0;
    // Lines are rendered in their colours (drawing an image unmodulated is
    // the fast path), again only when a colour changes.
    struct Rendered {
        std::shared_ptr<Texture> fill;
        std::shared_ptr<Texture> outline;
        Color fill_color{-1, -1, -1, -1};
        Color outline_color{-1, -1, -1, -1};
    };
    mutable std::vector<Rendered> rendered_;
};

}  // namespace fb
