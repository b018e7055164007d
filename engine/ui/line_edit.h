#pragma once

#include "engine/ui/control.h"
#include "engine/ui/text_block.h"

namespace fb {

// One line of typed text (SDL text input while focused): placeholder,
// maximum length in characters, caret keys, Enter submits.
class LineEdit : public Control {
  public:
    LineEdit();
    explicit LineEdit(std::string name);
    std::string class_name() const override { return "LineEdit"; }
    const char* theme_type() const override { return "LineEdit"; }

    const std::string& text() const { return text_; }
    // Cut to max_length; the caret goes to the end. No signal.
    void set_text(std::string t);
    std::string placeholder_text;
    int max_length = 0;  // characters; 0: no limit
    bool editable = true;
    int caret_column() const { return caret_; }
    void set_caret_column(int c);

    Signal<const std::string&> text_changed;
    Signal<const std::string&> text_submitted;

    bool wants_text_input() const override { return editable && has_focus(); }
    Vector2 _get_minimum_size() const override;
    void _draw(Renderer& r) override;
    void _gui_input(InputEvent& e) override;
    bool set_prop(const std::string& key, const Variant& value) override;
    bool get_prop(const std::string& key, Variant& out) const override;
    void list_properties(std::vector<std::string>& out) const override;

  private:
    void insert(const std::string& s);
    std::string text_;
    int caret_ = 0;  // in characters
    mutable TextBlock block_;
    mutable TextBlock caret_block_;
};

}  // namespace fb
