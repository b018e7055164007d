/*
 * Runs the caller's close action when the left button is pressed on a page's backdrop, and leaves
 * a page without one unchanged.
 */
#include "global/backdrop_close.h"

#include <utility>

#include "engine/input/input_event.h"
#include "engine/ui/control.h"

void close_on_backdrop_press(fb::Node& page, std::string_view who, std::function<void()> close) {
    auto backdrop = fb::bind_node<fb::Control>(page, "Backdrop", who);
    if (!backdrop) return;
    backdrop->gui_input.connect(&page, [close = std::move(close)](fb::InputEvent& e) {
        if (e.is_press(fb::MouseButton::Left)) close();
    });
}
