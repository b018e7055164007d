#pragma once

#include <string>

#include "engine/core/math.h"

namespace fb {

enum class MouseButton {
    None = 0,
    Left = 1,
    Right = 2,
    Middle = 3,
    WheelUp = 4,
    WheelDown = 5,
    WheelLeft = 6,
    WheelRight = 7
};

// Keys use SDL key codes; these are the ones the game names.
namespace keys {
constexpr int Escape = 27;         // SDLK_ESCAPE
constexpr int Return = 13;         // SDLK_RETURN
constexpr int Backspace = 8;       // SDLK_BACKSPACE
constexpr int Back = 0x4000010E;   // SDLK_AC_BACK
constexpr int Left = 0x40000050;   // SDLK_LEFT
constexpr int Right = 0x4000004F;  // SDLK_RIGHT
constexpr int Delete = 127;        // SDLK_DELETE
constexpr int Home = 0x4000004A;   // SDLK_HOME
constexpr int End = 0x4000004D;    // SDLK_END
constexpr int F11 = 0x40000044;    // SDLK_F11
}  // namespace keys

// One input event. Pointer positions are in canvas units (1920x1080):
// `global_position` on the canvas, `position` in the receiving control's
// own units (set for each receiver as the event is routed).
struct InputEvent {
    enum class Type { MouseButton, MouseMotion, Key, Text };
    Type type = Type::MouseMotion;

    Vector2 position;
    Vector2 global_position;
    Vector2 relative;  // motion since the last motion event
    MouseButton button = MouseButton::None;
    bool pressed = false;
    bool double_click = false;
    // A release made up for a control whose press was taken over (a scroll
    // or a drag started): buttons do not act on it.
    bool canceled = false;
    int button_mask = 0;  // bit (button - 1) per held button
    float factor = 1.0f;  // wheel steps
    bool from_touch = false;

    int key = 0;
    bool echo = false;
    bool shift = false;
    bool ctrl = false;
    std::string text;  // Type::Text: typed characters (UTF-8)

    bool is_mouse() const { return type == Type::MouseButton || type == Type::MouseMotion; }
    bool is_press(MouseButton b = MouseButton::Left) const {
        return type == Type::MouseButton && button == b && pressed;
    }
    bool is_release(MouseButton b = MouseButton::Left) const {
        return type == Type::MouseButton && button == b && !pressed;
    }
    bool is_wheel() const {
        return type == Type::MouseButton && button >= MouseButton::WheelUp &&
               button <= MouseButton::WheelRight;
    }
    bool is_key_press(int k) const { return type == Type::Key && pressed && key == k; }
    // Escape on a desktop, the back key on a phone.
    bool is_back() const {
        return type == Type::Key && pressed && !echo && (key == keys::Escape || key == keys::Back);
    }
    bool is_held(MouseButton b) const { return (button_mask >> (static_cast<int>(b) - 1)) & 1; }

    static InputEvent mouse_button(Vector2 pos, MouseButton b, bool pressed) {
        InputEvent e;
        e.type = Type::MouseButton;
        e.global_position = e.position = pos;
        e.button = b;
        e.pressed = pressed;
        return e;
    }
    static InputEvent mouse_motion(Vector2 pos, Vector2 rel = {}) {
        InputEvent e;
        e.type = Type::MouseMotion;
        e.global_position = e.position = pos;
        e.relative = rel;
        return e;
    }
    static InputEvent key_event(int key, bool pressed) {
        InputEvent e;
        e.type = Type::Key;
        e.key = key;
        e.pressed = pressed;
        return e;
    }
    static InputEvent text_event(std::string text) {
        InputEvent e;
        e.type = Type::Text;
        e.text = std::move(text);
        return e;
    }
};

}  // namespace fb
