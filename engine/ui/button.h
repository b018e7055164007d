#pragma once

#include "engine/ui/control.h"
#include "engine/ui/text_block.h"
#include "engine/ui/texture_rect.h"

namespace fb {

class Texture;

// What buttons share: pressing, toggling, disabling. Signals: pressed,
// button_down, button_up (also when a drag or scroll takes the press over),
// toggled(bool).
class BaseButton : public Control {
  public:
    BaseButton();
    explicit BaseButton(std::string name);
    std::string class_name() const override { return "BaseButton"; }
    const char* theme_type() const override { return "Button"; }

    enum class ActionMode { Press, Release };
    enum class DrawMode { Normal, Hover, Pressed, Disabled, HoverPressed };

    bool is_disabled() const { return disabled_; }
    void set_disabled(bool d);
    bool toggle_mode = false;
    bool is_pressed() const { return toggle_mode ? button_pressed_ : pressing_; }
    // Toggle state (emits toggled when it changes).
    void set_pressed(bool p);
    void set_pressed_no_signal(bool p) { button_pressed_ = p; }
    // Press acts at the press (true) or the release inside (false, default).
    ActionMode action_mode = ActionMode::Release;
    DrawMode draw_mode() const;
    bool is_held() const { return pressing_; }

    void _gui_input(InputEvent& e) override;

    Signal<> pressed;
    Signal<> button_down;
    Signal<> button_up;
    Signal<bool> toggled;

    // Buttons click: the sound player hooks this.
    Signal<>* press_signal() override { return &pressed; }

    bool set_prop(const std::string& key, const Variant& value) override;
    bool get_prop(const std::string& key, Variant& out) const override;
    void list_properties(std::vector<std::string>& out) const override;

  protected:
    virtual void _pressed() {}
    void act();

  private:
    bool disabled_ = false;
    bool button_pressed_ = false;
    bool pressing_ = false;
    bool inside_ = false;
};

// A button with text and an optional icon on a style box per state
// ("normal", "hover", "pressed", "disabled") and a font colour per state
// ("font_color", "font_hover_color", "font_pressed_color",
// "font_disabled_color"); "font_size", "outline_size", "font_outline_color".
class Button : public BaseButton {
  public:
    Button();
    explicit Button(std::string name, std::string text = {});
    std::string class_name() const override { return "Button"; }

    const std::string& text() const { return text_; }
    void set_text(std::string t) { text_ = std::move(t); }
    std::shared_ptr<Texture> icon;
    HAlign alignment = HAlign::Center;
    bool expand_icon = false;
    bool flat = false;
    bool clip_text = false;
    bool autowrap = false;

    // Private copies of the state boxes, set as overrides, to restyle this
    // button alone.
    std::shared_ptr<StyleBox> own_style(const std::string& state);

    Vector2 _get_minimum_size() const override;
    void _draw(Renderer& r) override;
    bool set_prop(const std::string& key, const Variant& value) override;
    bool get_prop(const std::string& key, Variant& out) const override;
    void list_properties(std::vector<std::string>& out) const override;

  protected:
    std::shared_ptr<StyleBox> state_box() const;
    Color state_font_color() const;
    const TextBlock& block(float width) const;
    // Room on the left for a check box or switch.
    virtual float indicator_width() const { return 0; }
    virtual void draw_indicator(Renderer&, const Rect2&) {}

  private:
    std::string text_;
    mutable TextBlock block_;
};

// A button drawn by images per state.
class TextureButton : public BaseButton {
  public:
    using BaseButton::BaseButton;
    std::string class_name() const override { return "TextureButton"; }
    std::shared_ptr<Texture> texture_normal;
    std::shared_ptr<Texture> texture_pressed;
    std::shared_ptr<Texture> texture_hover;
    std::shared_ptr<Texture> texture_disabled;
    bool ignore_texture_size = false;
    StretchMode stretch_mode = StretchMode::Scale;
    bool flip_h = false;
    bool flip_v = false;

    Vector2 _get_minimum_size() const override;
    void _draw(Renderer& r) override;
    bool set_prop(const std::string& key, const Variant& value) override;
    bool get_prop(const std::string& key, Variant& out) const override;
    void list_properties(std::vector<std::string>& out) const override;
};

// A toggle with a box before its text.
class CheckBox : public Button {
  public:
    CheckBox();
    explicit CheckBox(std::string name, std::string text = {});
    std::string class_name() const override { return "CheckBox"; }
    const char* theme_type() const override { return "CheckBox"; }
    const char* theme_fallback_type() const override { return "Button"; }

  protected:
    float indicator_width() const override { return 40; }
    void draw_indicator(Renderer& r, const Rect2& area) override;
};

// A toggle drawn as a switch.
class CheckButton : public Button {
  public:
    CheckButton();
    explicit CheckButton(std::string name, std::string text = {});
    std::string class_name() const override { return "CheckButton"; }
    const char* theme_type() const override { return "CheckButton"; }
    const char* theme_fallback_type() const override { return "Button"; }

  protected:
    float indicator_width() const override { return 64; }
    void draw_indicator(Renderer& r, const Rect2& area) override;
};

}  // namespace fb
