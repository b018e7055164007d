#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/math.h"

struct SDL_Surface;
struct SDL_Renderer;
union SDL_Event;
struct SDL_Window;
struct SDL_semaphore;
typedef struct SDL_semaphore SDL_sem;

namespace fb {

class SceneTree;
class Viewport;
class Renderer;

struct AppOptions {
    bool headless = false;   // no window, no drawing
    long frames = -1;        // stop after this many frames (-1: run on)
    std::string screenshot;  // render the last frame to this PNG (software, no window)
    bool gallery = false;    // show the control gallery
    std::string layout;      // show one layout file (a page preview)
    bool vsync = true;
    bool fullscreen = false;
    int width = 1280;
    int height = 720;
    std::string title = "雾境";
    bool verbose = false;  // info lines on stdout too
};

// A system notice of the window loop (an SDL event type): a request to quit
// or to go to the background is handed to the tree's close_requested. True
// when the loop must stop.
bool hand_over_close_request(SceneTree& tree, std::uint32_t sdl_event_type);

// Hands the system's notices that the app goes to the background or is being
// ended (SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND,
// SDL_APP_TERMINATING) to the tree's close_requested the moment SDL raises
// them, from an event watch, as SDL asks for these: a phone may suspend the
// process before the loop's next event pump, so the loop does not hand them
// over again. SDL calls the watch on the thread that raised the event: on the
// loop's own (inside an event pump, between frames) the notice is handed over
// at once; on another thread at once too while the loop rests, and after the
// frame when the loop is working on one (it holds frame_lock() meanwhile).
class AppNoticeWatch {
  public:
    explicit AppNoticeWatch(SceneTree& tree);
    ~AppNoticeWatch();
    AppNoticeWatch(const AppNoticeWatch&) = delete;
    AppNoticeWatch& operator=(const AppNoticeWatch&) = delete;

    // Held by the window loop whenever it touches the tree.
    std::recursive_mutex& frame_lock() { return frame_lock_; }
    // A notice raised on another thread during the frame: handed over now
    // (the loop calls this with frame_lock() held).
    void hand_over_waiting();

  private:
    static int watch(void* self, SDL_Event* e);

    SceneTree& tree_;
    std::recursive_mutex frame_lock_;
    std::atomic<bool> waiting_{false};
};

// Turns one input event of SDL (pointer, wheel, key, text) into the
// viewport's, queued on `vp`; positions are on the canvas of `canvas` (the
// window's renderer, or null for window positions as they are). False for an
// event that is not input.
bool push_sdl_input(Viewport& vp, const SDL_Event& e, SDL_Renderer* canvas);

// --headless, --frames N, --screenshot FILE, --gallery, --layout PATH, --fullscreen, --no-vsync,
// --verbose (also FOGBOUND_VERBOSE=1 in the environment).
AppOptions parse_app_args(int argc, char** argv);

// Draws a viewport with SDL's software renderer into a surface of its own
// (no display needed): screenshots and pixel tests.
class SoftwareCanvas {
  public:
    explicit SoftwareCanvas(int w = 1920, int h = 1080);
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    bool ok() const { return surface_ && renderer_; }
    // Lays the viewport out and draws it.
    void render(Viewport& vp);
    // Draws the viewport as it stands, as the window does after a frame:
    // no layout of its own first.
    void draw(Viewport& vp);
    Color pixel(int x, int y) const;
    bool save_png(const std::string& path) const;
    SDL_Surface* surface() const { return surface_; }
    Renderer& renderer() { return *renderer_; }

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
};

// The process's main loop: a window with a 1920x1080 logical canvas
// (letterboxed), or headless frames, or a screenshot.
class App {
  public:
    explicit App(AppOptions o);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    SceneTree& tree() { return *tree_; }
    Viewport& viewport();
    const AppOptions& options() const { return opts_; }

    // Returns the process exit code.
    int run();

  private:
    int run_headless();
    int run_screenshot();
    int run_window();
    void pump_events(bool& running);
    // Sleeps until an event arrives or `seconds` pass (infinity: no limit).
    void wait_for_event(double seconds);
    void toggle_fullscreen();
    void fit_canvas();
    void push_pointer(const SDL_Event& e);
    Vector2 to_canvas(int x, int y) const;
    Vector2 relative_to_canvas(int dx, int dy);

    AppOptions opts_;
    std::unique_ptr<SceneTree> tree_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_renderer_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    bool text_input_on_ = false;
    // The canvas drawn at the window's own pixels by a software renderer:
    // where it lands (pixels), at what scale, and pixels per window point.
    bool own_scaling_ = false;
    struct Fit {
        int x = 0, y = 0;
        float scale = 1.0f, dpi_x = 1.0f, dpi_y = 1.0f;
    } fit_;
    Vector2 rel_carry_;
    SDL_sem* wake_ = nullptr;  // see run_window
    std::unique_ptr<AppNoticeWatch> notices_;
};

}  // namespace fb
