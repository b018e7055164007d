#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/app.h"
#include "engine/input/input_event.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/viewport.h"

// The real window loop on SDL's dummy driver, whose software renderer draws
// the 1920x1080 canvas at the 1280x720 window's own pixels: presses and
// motions in window points arrive in canvas units, as a renderer's logical
// size would hand them over (whole units, a motion's fractions carried on).
TEST(WindowLoop, PointerEventsArriveInCanvasUnits) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    fb::App app(fb::AppOptions{});
    std::vector<fb::InputEvent> seen;
    fb::Viewport::of(app.tree()).unhandled_input.connect([&](fb::InputEvent& e) { seen.push_back(e); });
    int frames = 0;
    app.tree().frame_finished.connect([&] {
        if (++frames == 2) {  // the input has been routed
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
        if (frames != 1) return;
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
        e.button.x = 640;
        e.button.y = 361;
        SDL_PushEvent(&e);
        for (int dx : {1, 1, 1}) {
            SDL_Event m{};
            m.type = SDL_MOUSEMOTION;
            m.motion.x = 640 + dx;
            m.motion.y = 361;
            m.motion.xrel = dx;
            SDL_PushEvent(&m);
        }
        // The wheel's own position, in window points, lands on the canvas too.
        SDL_Event w{};
        w.type = SDL_MOUSEWHEEL;
        w.wheel.y = 1;
        w.wheel.preciseY = 1.0f;
        w.wheel.mouseX = 320;
        w.wheel.mouseY = 180;
        SDL_PushEvent(&w);
    });
    app.tree().request_frame();
    EXPECT_EQ(app.run(), 0);
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(seen[0].global_position, fb::Vector2(960, 541));
    float moved = 0;
    for (std::size_t i = 1; i < 4; ++i) moved += seen[i].relative.x;
    EXPECT_EQ(seen[1].relative.x, 1.0f);
    EXPECT_EQ(moved, 4.0f) << "three points of the window are four and a half units of the canvas";
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[4].button, fb::MouseButton::WheelUp);
    EXPECT_EQ(seen[4].global_position, fb::Vector2(480, 270));
}
