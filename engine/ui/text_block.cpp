/*
 * Turns a text and its limits into measured lines and draws them from cached images. set() breaks
 * the text, caps the number of lines, trims them and measures what is left, and the order matters
 * because each step works on the result of the one before. It also drops the old line images;
 * draw() renders new ones when a line first needs them. draw() indexes three vectors side by side,
 * so lines, widths and images must keep the same length.
 */
#include "engine/ui/text_block.h"

#include <algorithm>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace fb {

// Names are matched exactly, so "Left" or an empty string gives the fallback.
HAlign parse_halign(const std::string& s, HAlign fallback) {
    if (s == "left" || s == "0") return HAlign::Left;
    if (s == "center" || s == "centre" || s == "1") return HAlign::Center;
    if (s == "right" || s == "2") return HAlign::Right;
    return fallback;
}

VAlign parse_valign(const std::string& s, VAlign fallback) {
    if (s == "top" || s == "0") return VAlign::Top;
    if (s == "center" || s == "centre" || s == "1") return VAlign::Center;
    if (s == "bottom" || s == "2") return VAlign::Bottom;
    return fallback;
}

bool TextBlock::set(const Params& p) {
    // Without valid_, a first call with default parameters would equal the default p_ and never be
    // laid out.
    if (valid_ && p == p_) return false;
    p_ = p;
    valid_ = true;
    ++layouts_;
    lines_ = p.wrap_width > 0 ? wrap_text(p.text, p.style, p.wrap_width) : wrap_text(p.text, p.style, 0);
    if (p.max_lines >= 0 && static_cast<int>(lines_.size()) > p.max_lines) {
        lines_.resize(p.max_lines);
        // The mark is added before the trim below, so the width check counts it. With max_lines 0
        // there is no last line to mark.
        if (p.ellipsis && !lines_.empty()) lines_.back() += "…";
    }
    if (p.trim_width > 0)
        for (auto& l : lines_) {
            if (measure_text(l, p.style) <= p.trim_width) continue;
            if (p.ellipsis) {
                l = ellipsize(l, p.style, p.trim_width);
            } else {
                // cut moves only past whole characters, so the resize never splits a UTF-8
                // sequence. Characters 5 wide with a limit of 12 leave two: 10 fits, 15 does not.
                std::size_t i = 0, cut = 0;
                float w = 0;
                while (i < l.size()) {
                    std::size_t at = i;
                    char32_t cp = utf8::next(l, i);
                    float cw = measure_text(l.substr(at, i - at), p.style);
                    (void)cp;
                    if (w + cw > p.trim_width) break;
                    w += cw;
                    cut = i;
                }
                l.resize(cut);
            }
        }
    widths_.clear();
    float wmax = 0;
    for (auto& l : lines_) {
        widths_.push_back(measure_text(l, p.style));
        wmax = std::max(wmax, widths_.back());
    }
    lh_ = fb::line_height(p.style);
    int n = static_cast<int>(lines_.size());
    bool empty = p.text.empty();
    // Spacing goes between lines only: 3 lines of 20 with spacing 3 are 3 * 20 + 2 * 3 = 66 high.
    size_ = {wmax, empty ? 0.0f : static_cast<float>(n * lh_ + std::max(0, n - 1) * p.line_spacing)};
    rendered_.assign(lines_.size(), {});
    return true;
}

void TextBlock::draw(Renderer& r, const Rect2& box, HAlign h, VAlign v, Color color,
                     Color outline_color) const {
    if (lines_.empty()) return;
    float total = size_.y;
    float y = box.position.y;
    // Text taller than the box gets a negative offset: centred, it spills equally above and below.
    if (v == VAlign::Center)
        y += (box.size.y - total) / 2;
    else if (v == VAlign::Bottom)
        y += box.size.y - total;
    int outline = p_.style.outline;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        auto& rd = rendered_[i];
        // Alpha is kept out of the cached colours and applied while drawing, so fading a text does
        // not render it again.
        Color fc{color.r, color.g, color.b, 1};
        Color oc{outline_color.r, outline_color.g, outline_color.b, 1};
        if (!(rd.fill_color == fc)) {
            rd.fill_color = fc;
            rd.fill = render_text_line(lines_[i], p_.style, false, fc);
        }
        if (outline > 0 && outline_color.a > 0 && !(rd.outline_color == oc)) {
            rd.outline_color = oc;
            rd.outline = render_text_line(lines_[i], p_.style, true, oc);
        }
        float x = box.position.x;
        if (h == HAlign::Center)
            x += (box.size.x - widths_[i]) / 2;
        else if (h == HAlign::Right)
            x += box.size.x - widths_[i];
        x = std::round(x);
        float yy = std::round(y);
        // The outline goes first so that the fill covers it, and starts further up and left by its
        // own thickness.
        if (rd.outline && outline_color.a > 0)
            r.draw_texture(*rd.outline,
                           {x - outline, yy - outline, static_cast<float>(rd.outline->width()),
                            static_cast<float>(rd.outline->height())},
                           {}, {1, 1, 1, outline_color.a});
        if (rd.fill)
            r.draw_texture(
                *rd.fill,
                {x, yy, static_cast<float>(rd.fill->width()), static_cast<float>(rd.fill->height())}, {},
                {1, 1, 1, color.a});
        y += lh_ + p_.line_spacing;
    }
}

}  // namespace fb
