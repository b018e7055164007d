/*
 * Turns marked-up text into styled runs, breaks the runs into positioned lines, and draws those
 * lines with a scroll offset. Text passes from text_ through parse() into runs_, then through
 * relayout() into lines_, whose pieces point back to their run by index, so the two lists must be
 * rebuilt together. Layout is lazy: the const queries and _draw() call relayout(), which returns
 * early while text, width and theme are unchanged. Textures for the pieces are made at first draw
 * and live as long as the layout. Wheel and drag input only changes scroll_, which is limited to
 * the content height.
 */
#include "engine/ui/rich_text_label.h"

#include <algorithm>
#include <cmath>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/property.h"

namespace fb {

namespace {
// The match is exact and case-sensitive; a string that is not in the table, such as "#ff8800",
// goes to Color::html as it is.
Color named_color(const std::string& s) {
    static const std::pair<const char*, const char*> names[] = {
        {"red", "#ff4040"},    {"green", "#40e060"},  {"blue", "#4080ff"}, {"yellow", "#f3f100"},
        {"white", "#ffffff"},  {"black", "#000000"},  {"gray", "#9a9a9a"}, {"grey", "#9a9a9a"},
        {"orange", "#ff9a30"}, {"purple", "#b060f0"}, {"cyan", "#40e0e0"},
    };
    for (auto& [n, h] : names)
        if (s == n) return Color::html(h);
    return Color::html(s);
}
}  // namespace

RichTextLabel::RichTextLabel() {
    // _draw() skips only lines that lie wholly outside, so a line cut by the top or bottom edge
    // relies on this clipping.
    set_clip_contents(true);
}
RichTextLabel::RichTextLabel(std::string name) : Control(std::move(name)) {
    set_clip_contents(true);
}

void RichTextLabel::set_text(std::string t) {
    text_ = std::move(t);
    dirty_ = true;
    // New text starts at the top, whereas append_text() keeps the reader's position.
    scroll_ = 0;
}

void RichTextLabel::append_text(const std::string& markup) {
    text_ += markup;
    dirty_ = true;
}

// Walks the text once with a stack of styles. Plain characters gather in cur, and a style tag
// first closes the current run, then pushes or pops a style. Adjacent runs may therefore share a
// style, but a run is never empty.
std::vector<RichTextLabel::Run> RichTextLabel::parse() const {
    std::vector<Run> out;
    Run base;
    base.size = get_theme_font_size("normal_font_size");
    // A theme without a positive "normal_font_size" falls back to the general "font_size".
    if (base.size <= 0 || !get_theme_font_size("normal_font_size"))
        base.size = get_theme_font_size("font_size");
    base.color = get_theme_color("default_color");
    base.outline = get_theme_constant("outline_size");
    base.outline_color = get_theme_color("font_outline_color");
    // The base style stays at the bottom for the whole parse, so stack.back() is valid at any
    // point.
    std::vector<Run> stack{base};
    std::string cur;
    // Emits the gathered text in the style now on top of the stack. It has to run before the stack
    // changes, or the text would take the style of the tag that follows it.
    auto flush = [&] {
        if (cur.empty()) return;
        Run r = stack.back();
        r.text = std::move(cur);
        cur.clear();
        out.push_back(std::move(r));
    };
    // With markup off the whole text is one run, and brackets stay visible.
    if (!bbcode_enabled) {
        Run r = base;
        r.text = text_;
        if (!r.text.empty()) out.push_back(r);
        return out;
    }
    std::size_t i = 0;
    while (i < text_.size()) {
        char ch = text_[i];
        if (ch == '[') {
            auto close = text_.find(']', i);
            // A bracket that is never closed is ordinary text, so the rest of the string is kept
            // as it stands.
            if (close == std::string::npos) {
                cur += text_.substr(i);
                break;
            }
            std::string tag = text_.substr(i + 1, close - i - 1);
            std::string name = tag, arg;
            if (auto eq = tag.find('='); eq != std::string::npos) {
                name = tag.substr(0, eq);
                arg = tag.substr(eq + 1);
                if (arg.size() >= 2 && (arg.front() == '"' || arg.front() == '\''))
                    arg = arg.substr(1, arg.size() - 2);
            }
            bool known = true;
            if (name == "lb") {
                cur += '[';
            } else if (name == "rb") {
                cur += ']';
            } else if (!name.empty() && name[0] == '/') {
                // A recognised closing tag removes the newest style without comparing names: in
                // "[b][color=red]x[/b]" the colour is what ends.
                std::string n = name.substr(1);
                if (n == "color" || n == "font_size" || n == "size" || n == "b" || n == "outline_size" ||
                    n == "outline_color" || n == "center" || n == "right" || n == "left" || n == "i" ||
                    n == "u") {
                    flush();
                    // A stray closing tag must not remove the base style.
                    if (stack.size() > 1) stack.pop_back();
                } else {
                    known = false;
                }
            } else if (name == "color" || name == "font_size" || name == "size" || name == "b" ||
                       name == "outline_size" || name == "outline_color" || name == "center" ||
                       name == "right" || name == "left" || name == "i" || name == "u") {
                flush();
                // Starting from a copy of the top lets nested tags add up: "[b][color=red]" gives
                // bold red. The "i" and "u" tags push an unchanged copy, so that their closing
                // tags have something to pop.
                Run r = stack.back();
                // atoi yields 0 for text that is not a number, so "[size=abc]" becomes 4, and
                // "[size=999]" is cut to 256.
                if (name == "color")
                    r.color = named_color(arg);
                else if (name == "font_size" || name == "size")
                    r.size = std::clamp(std::atoi(arg.c_str()), 4, 256);
                else if (name == "b")
                    r.bold = true;
                else if (name == "outline_size")
                    r.outline = std::clamp(std::atoi(arg.c_str()), 0, 32);
                else if (name == "outline_color")
                    r.outline_color = named_color(arg);
                else if (name == "center")
                    r.align = HAlign::Center;
                else if (name == "right")
                    r.align = HAlign::Right;
                else if (name == "left")
                    r.align = HAlign::Left;
                stack.push_back(r);
            } else {
                known = false;
            }
            // Unknown tags stay in the text with their brackets. For "[foo]" at i = 0, close is 4
            // and five characters are copied.
            if (!known) cur += text_.substr(i, close - i + 1);
            i = close + 1;
            continue;
        }
        cur += ch;
        ++i;
    }
    // Text after the last tag has not been emitted yet.
    flush();
    return out;
}

std::string RichTextLabel::get_parsed_text() const {
    std::string s;
    for (auto& r : parse()) s += r.text;
    return s;
}

// Rebuilds runs_ and lines_ if the text, the width or the theme generation has changed. It is
// const and works on mutable members so that size queries can trigger it. The rebuild drops the
// old pieces and their rendered textures.
void RichTextLabel::relayout() const {
    float width = size().x;
    if (!dirty_ && laid_width_ == width && laid_gen_ == Theme::generation()) return;
    dirty_ = false;
    laid_width_ = width;
    laid_gen_ = Theme::generation();
    runs_ = parse();
    lines_.clear();
    lines_.emplace_back();
    // A width of 200 leaves 190 for text; the lower bound of 1 keeps the limit positive in a label
    // that has no size yet.
    float limit = std::max(1.0f, width - 10.0f);  // room for the scroll bar
    auto style_of = [&](const Run& r) {
        TextStyle st;
        st.size = r.size;
        st.bold = r.bold;
        st.outline = r.outline;
        return st;
    };
    auto new_line = [&](HAlign a) {
        lines_.emplace_back();
        lines_.back().align = a;
    };
    for (std::size_t ri = 0; ri < runs_.size(); ++ri) {
        const Run& run = runs_[ri];
        TextStyle st = style_of(run);
        int lh = line_height(st);
        // The first run to reach an empty line sets its alignment; later runs on the same line do
        // not change it.
        if (lines_.back().pieces.empty()) lines_.back().align = run.align;
        std::size_t pos = 0;
        const std::string& t = run.text;
        // The test includes pos == t.size() so that text ending in a newline gets a last pass with
        // an empty paragraph. For "a\n", pos becomes 2, no newline is found, and the loop ends.
        while (pos <= t.size()) {
            std::size_t nl = t.find('\n', pos);
            std::string para = t.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
            // Fill the current line, breaking where needed.
            while (!para.empty()) {
                Line& ln = lines_.back();
                float room = limit - ln.width;
                float w = measure_text(para, st);
                // The paragraph fits in what is left of the line, so the next run can continue
                // beside it.
                if (w <= room) {
                    ln.pieces.push_back({ri, para, ln.width, w});
                    ln.width += w;
                    ln.height = std::max(ln.height, static_cast<float>(lh));
                    para.clear();
                    break;
                }
                // Only the first part is used, since room describes this line alone; the remainder
                // is measured again against the next one.
                auto parts = wrap_text(para, st, room);
                std::string first = parts.empty() ? std::string() : parts.front();
                // Nothing fits in the rest of this line: start a new one.
                if ((first.empty() || measure_text(first, st) > room) && !ln.pieces.empty()) {
                    new_line(run.align);
                    // The new line has no pieces, so this branch cannot be taken twice in a row.
                    continue;
                }
                // Taking at least one whole character makes para shrink on each pass, even in a
                // label narrower than a glyph; otherwise the loop would not end.
                if (first.empty()) first = utf8::left(para, 1);
                float fw = measure_text(first, st);
                ln.pieces.push_back({ri, first, ln.width, fw});
                ln.width += fw;
                ln.height = std::max(ln.height, static_cast<float>(lh));
                // The cut is by byte count, which relies on first being an exact prefix of para.
                para = para.substr(first.size());
                // Spaces at the break are dropped, so a wrapped line does not start with a gap.
                std::size_t k = 0;
                while (k < para.size() && para[k] == ' ') ++k;
                para = para.substr(k);
                new_line(run.align);
            }
            if (nl == std::string::npos) break;
            // A blank line has no pieces to give it height, so it takes the height of the run's
            // font.
            if (lines_.back().height == 0) lines_.back().height = static_cast<float>(lh);
            new_line(run.align);
            pos = nl + 1;
        }
    }
    // A final newline or wrap leaves an unused line at the end. One is removed, so "a\n" counts as
    // one line and "a\n\n" as two.
    if (lines_.back().pieces.empty() && lines_.size() > 1 && lines_.back().height == 0) lines_.pop_back();
    float y = 0;
    int spacing = get_theme_constant("line_separation");
    for (auto& ln : lines_) {
        // Empty text still has the one starting line, which gets a default height here.
        if (ln.height == 0) {
            TextStyle st;
            st.size = get_theme_font_size("font_size");
            ln.height = static_cast<float>(line_height(st));
        }
        ln.y = y;
        y += ln.height + spacing;
    }
    // The loop adds spacing after the last line too. Two lines of 30 with spacing 4 reach y = 68,
    // and the height is 64.
    content_h_ = runs_.empty() ? 0 : y - spacing;
}

float RichTextLabel::content_height() const {
    relayout();
    return content_h_;
}

int RichTextLabel::get_line_count() const {
    relayout();
    // lines_ holds one line even for empty text, so the count is taken from runs_ first.
    return runs_.empty() ? 0 : static_cast<int>(lines_.size());
}

void RichTextLabel::set_scroll(float y) {
    // content_height() brings the layout up to date, so the limit matches the current text.
    // Content shorter than the label gives a limit of 0.
    float maxs = std::max(0.0f, content_height() - size().y);
    scroll_ = std::clamp(y, 0.0f, maxs);
}

// Counts laid-out lines from 0, including those made by wrapping; an index out of range is
// ignored.
void RichTextLabel::scroll_to_line(int line) {
    relayout();
    if (line < 0 || line >= static_cast<int>(lines_.size())) return;
    set_scroll(lines_[line].y);
}

Vector2 RichTextLabel::_get_minimum_size() const {
    // The width stays 0 because the height is itself worked out from the current width.
    if (!fit_content) return {};
    return {0, content_height()};
}

void RichTextLabel::_draw(Renderer& r) {
    relayout();
    // Text or size may have changed since scroll_ was last set, so it is limited again before use.
    float maxs = std::max(0.0f, content_h_ - size().y);
    if (fit_content || !scroll_active) scroll_ = 0;
    scroll_ = std::clamp(scroll_, 0.0f, maxs);
    // Must equal the limit in relayout(), or centred and right-aligned lines would be shifted.
    float limit = std::max(1.0f, size().x - 10.0f);
    for (auto& ln : lines_) {
        float top = ln.y - scroll_;
        if (top + ln.height < 0) continue;
        // Lines are stored from top to bottom, so nothing after this one can be in view.
        if (top > size().y) break;
        float x0 = ln.align == HAlign::Center  ? (limit - ln.width) / 2
                   : ln.align == HAlign::Right ? limit - ln.width
                                               : 0;
        for (auto& p : ln.pieces) {
            const Run& run = runs_[p.run];
            TextStyle st;
            st.size = run.size;
            st.bold = run.bold;
            st.outline = run.outline;
            if (!p.rendered) {
                // The flag is set whatever the result, so a piece that yields no texture is not
                // tried again each frame.
                p.rendered = true;
                p.fill = render_text_line(p.text, st, false, run.color);
                if (run.outline > 0) p.outline = render_text_line(p.text, st, true, run.outline_color);
            }
            // Pieces of different sizes share a baseline.
            float lh = static_cast<float>(line_height(st));
            float y = std::round(top + (ln.height - lh) * 0.8f);
            float x = std::round(x0 + p.x);
            // The outline goes first so the fill covers its inner part, and it is shifted up and
            // left by its own width to stay centred on the glyphs.
            if (p.outline)
                r.draw_texture(*p.outline,
                               {x - run.outline, y - run.outline, static_cast<float>(p.outline->width()),
                                static_cast<float>(p.outline->height())},
                               {}, {1, 1, 1, run.outline_color.a});
            if (p.fill)
                r.draw_texture(
                    *p.fill,
                    {x, y, static_cast<float>(p.fill->width()), static_cast<float>(p.fill->height())}, {},
                    {1, 1, 1, run.color.a});
        }
    }
    if (scroll_active && !fit_content && maxs > 0) {
        float track = size().y;
        // The grip shows the visible share: a label 200 high with content of 800 gives 50, and the
        // length does not drop below 24.
        float len = std::max(24.0f, track * size().y / content_h_);
        float t = scroll_ / maxs;
        r.fill_rounded_rect({size().x - 6, (track - len) * t, 5, len}, {2, 2, 2, 2}, {1, 1, 1, 0.4f});
    }
}

void RichTextLabel::_gui_input(InputEvent& e) {
    if (!scroll_active || fit_content) return;
    float maxs = std::max(0.0f, content_height() - size().y);
    // When the content fits, events are left unaccepted.
    if (maxs <= 0) return;
    if (e.is_wheel()) {
        // One notch moves 60 units, and more if the event's factor is above 1.
        set_scroll(scroll_ + (e.button == MouseButton::WheelUp ? -60.0f : 60.0f) * std::max(1.0f, e.factor));
        accept_event();
    } else if (e.is_press(MouseButton::Left)) {
        // The start position and scroll are kept, and each motion is computed from them, so
        // limiting at an end does not build up an error. Dragging down by 30 lowers the scroll by
        // 30.
        dragging_ = true;
        drag_from_ = e.global_position;
        drag_scroll_ = scroll_;
        accept_event();
    } else if (e.type == InputEvent::Type::MouseMotion && dragging_) {
        set_scroll(drag_scroll_ - (e.global_position.y - drag_from_.y));
        accept_event();
    } else if (e.is_release(MouseButton::Left) && dragging_) {
        dragging_ = false;
        accept_event();
    }
}

bool RichTextLabel::set_prop(const std::string& key, const Variant& v) {
    // A changed markup switch alters what parse() returns, which relayout() can only learn from
    // dirty_. Keys not matched here are tried as text style, then by Control.
    if (key == "text")
        set_text(v.to_string());
    else if (key == "bbcode_enabled")
        bbcode_enabled = v.to_bool(), dirty_ = true;
    else if (key == "fit_content")
        fit_content = v.to_bool();
    else if (key == "scroll_active")
        scroll_active = v.to_bool();
    else if (key == "default_color" || key == "font_color")
        add_theme_color_override("default_color", var_color(v));
    else if (!set_text_style_prop(key, v))
        return Control::set_prop(key, v);
    return true;
}
bool RichTextLabel::get_prop(const std::string& key, Variant& out) const {
    if (key == "text")
        out = text_;
    else if (key == "bbcode_enabled")
        out = bbcode_enabled;
    else if (key == "fit_content")
        out = fit_content;
    else if (key == "scroll_active")
        out = scroll_active;
    else
        return Control::get_prop(key, out);
    return true;
}
void RichTextLabel::list_properties(std::vector<std::string>& out) const {
    Control::list_properties(out);
    for (auto* k : {"bbcode_enabled", "fit_content", "scroll_active", "text"}) out.emplace_back(k);
}

}  // namespace fb
