/*
 * Edits one line of UTF-8 text from mouse, text and key events and draws it with a caret. The
 * caret counts characters while std::string counts bytes, so edits split the text with utf8::left
 * and use the byte size of the left part. Typing, Backspace and Delete emit text_changed;
 * set_text() replaces the text silently.
 */
#include "engine/ui/line_edit.h"

#include <algorithm>

#include "engine/render/font.h"
#include "engine/render/renderer.h"
#include "engine/ui/property.h"

namespace fb {

LineEdit::LineEdit() {
    focus_mode = FocusMode::All;
}
LineEdit::LineEdit(std::string name) : Control(std::move(name)) {
    focus_mode = FocusMode::All;
}

void LineEdit::set_text(std::string t) {
    // The limit counts characters, not bytes: with max_length 3, "héllo" keeps "hél", which is 4
    // bytes.
    if (max_length > 0 && static_cast<int>(utf8::length(t)) > max_length) t = utf8::left(t, max_length);
    text_ = std::move(t);
    caret_ = static_cast<int>(utf8::length(text_));
}

void LineEdit::set_caret_column(int c) {
    caret_ = std::clamp(c, 0, static_cast<int>(utf8::length(text_)));
}

void LineEdit::insert(const std::string& s) {
    if (s.empty()) return;
    std::string add = s;
    // Newlines go before the room is counted, so they do not use up max_length.
    add.erase(std::remove(add.begin(), add.end(), '\n'), add.end());
    if (max_length > 0) {
        int room = max_length - static_cast<int>(utf8::length(text_));
        if (room <= 0) return;
        add = utf8::left(add, room);
    }
    // With "héy" and the caret at 2, the left part is 3 bytes long, so the rest starts at byte 3
    // and is "y".
    std::string before = utf8::left(text_, caret_);
    std::string after = text_.substr(before.size());
    text_ = before + add + after;
    caret_ += static_cast<int>(utf8::length(add));
    text_changed.emit(text_);
}

void LineEdit::_gui_input(InputEvent& e) {
    // A click takes focus even when the field is not editable; typing needs both.
    if (e.is_press(MouseButton::Left)) {
        grab_focus();
        accept_event();
        return;
    }
    if (!has_focus() || !editable) return;
    if (e.type == InputEvent::Type::Text) {
        insert(e.text);
        accept_event();
        return;
    }
    if (e.type != InputEvent::Type::Key || !e.pressed) return;
    int len = static_cast<int>(utf8::length(text_));
    // Backspace at the start and Delete at the end match no branch, so they reach the final return
    // and are not accepted.
    if (e.key == keys::Backspace && caret_ > 0) {
        std::string a = utf8::left(text_, caret_ - 1), b = text_.substr(utf8::left(text_, caret_).size());
        text_ = a + b;
        // The caret moves before the signal, so handlers read a column that fits the new text.
        --caret_;
        text_changed.emit(text_);
    } else if (e.key == keys::Delete && caret_ < len) {
        std::string a = utf8::left(text_, caret_), b = text_.substr(utf8::left(text_, caret_ + 1).size());
        text_ = a + b;
        text_changed.emit(text_);
    } else if (e.key == keys::Left) {
        set_caret_column(caret_ - 1);
    } else if (e.key == keys::Right) {
        set_caret_column(caret_ + 1);
    } else if (e.key == keys::Home) {
        caret_ = 0;
    } else if (e.key == keys::End) {
        caret_ = len;
    } else if (e.key == keys::Return) {
        text_submitted.emit(text_);
    } else {
        return;
    }
    accept_event();
}

// Depends on the margins and font size, not on the text, so typing does not change the minimum
// size.
Vector2 LineEdit::_get_minimum_size() const {
    auto sb = get_theme_stylebox("normal");
    Vector2 m = sb ? sb->minimum_size() : Vector2{};
    TextStyle st;
    st.size = get_theme_font_size("font_size");
    m.y += line_height(st);
    m.x += 40;
    return m;
}

void LineEdit::_draw(Renderer& r) {
    Rect2 box{{0, 0}, size()};
    auto sb = get_theme_stylebox(has_focus() ? "focus" : "normal");
    if (!sb) sb = get_theme_stylebox("normal");
    if (sb) sb->draw(r, box);
    auto normal = get_theme_stylebox("normal");
    Rect2 in = box;
    // Margins come from the normal box even when the focus box is drawn, so the text stays put
    // when focus changes.
    if (normal) {
        in.position = {normal->get_margin(SIDE_LEFT), normal->get_margin(SIDE_TOP)};
        in.size = box.size - normal->minimum_size();
    }
    bool placeholder = text_.empty();
    TextBlock::Params p;
    p.text = placeholder ? placeholder_text : text_;
    p.style.size = get_theme_font_size("font_size");
    p.trim_width = in.size.x;
    block_.set(p);
    block_.draw(r, in, HAlign::Left, VAlign::Center,
                get_theme_color(placeholder ? "font_placeholder_color" : "font_color"), {0, 0, 0, 0});
    if (has_focus() && editable) {
        float x = in.position.x + measure_text(utf8::left(text_, caret_), p.style);
        float lh = static_cast<float>(line_height(p.style));
        // The caret is 2 wide and held inside the right edge: with that edge at 100, text reaching
        // past 98 leaves it at 98.
        r.fill_rect({std::min(x, in.end().x - 2), in.position.y + (in.size.y - lh) / 2, 2, lh},
                    get_theme_color("caret_color"));
    }
}

// A negative max_length is stored as 0, no limit. A new limit applies to later edits and does not
// cut the text already held.
bool LineEdit::set_prop(const std::string& key, const Variant& v) {
    if (key == "text")
        set_text(v.to_string());
    else if (key == "placeholder_text")
        placeholder_text = v.to_string();
    else if (key == "max_length")
        max_length = std::max<int>(0, static_cast<int>(v.to_int()));
    else if (key == "editable")
        editable = v.to_bool();
    else if (key == "font_size")
        add_theme_font_size_override("font_size", static_cast<int>(v.to_int()));
    else if (key == "font_color")
        add_theme_color_override("font_color", var_color(v));
    else
        return Control::set_prop(key, v);
    return true;
}
bool LineEdit::get_prop(const std::string& key, Variant& out) const {
    if (key == "text")
        out = text_;
    else if (key == "placeholder_text")
        out = placeholder_text;
    else if (key == "max_length")
        out = max_length;
    else if (key == "editable")
        out = editable;
    else
        return Control::get_prop(key, out);
    return true;
}
void LineEdit::list_properties(std::vector<std::string>& out) const {
    Control::list_properties(out);
    for (auto* k : {"max_length", "text", "placeholder_text", "editable"}) out.emplace_back(k);
}

}  // namespace fb
