#include "engine/app/app.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/core/files.h"
#include "engine/core/ini.h"
#include "engine/core/log.h"
#include "engine/render/font.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/control.h"
#include "engine/ui/viewport.h"

namespace fb {

AppOptions parse_app_args(int argc, char** argv) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--headless")
            o.headless = true;
        else if (a == "--frames" && i + 1 < argc)
            o.frames = std::strtol(argv[++i], nullptr, 10);
        else if (a == "--screenshot" && i + 1 < argc)
            o.screenshot = argv[++i];
        else if (a == "--gallery")
            o.gallery = true;
        else if (a == "--layout" && i + 1 < argc)
            o.layout = argv[++i];
        else if (a == "--fullscreen")
            o.fullscreen = true;
        else if (a == "--no-vsync")
            o.vsync = false;
    }
    return o;
}

// --- SoftwareCanvas
SoftwareCanvas::SoftwareCanvas(int w, int h) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) return;
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdl_) {
        log::error(std::string("SDL_CreateSoftwareRenderer: ") + SDL_GetError());
        return;
    }
    renderer_ = std::make_unique<Renderer>(sdl_, surface_);
}

SoftwareCanvas::~SoftwareCanvas() {
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
}

void SoftwareCanvas::render(Viewport& vp) {
    if (!ok()) return;
    vp.update_layout();
    vp.draw(*renderer_);
    SDL_RenderPresent(sdl_);
}

Color SoftwareCanvas::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
    auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
    std::uint32_t v;
    std::memcpy(&v, row + x * 4, 4);
    Uint8 r, g, b, a;
    SDL_GetRGBA(v, surface_->format, &r, &g, &b, &a);
    return Color::rgba8(r, g, b, a);
}

bool SoftwareCanvas::save_png(const std::string& path) const {
    if (!surface_) return false;
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        log::error(fmt("截图保存失败: %s (%s)", path, std::string(IMG_GetError())));
        return false;
    }
    return true;
}

// --- App
App::App(AppOptions o) : opts_(std::move(o)), tree_(std::make_unique<SceneTree>()) {
    // A font from the settings wins over the one fontconfig finds.
    IniFile ini;
    if (ini.load(files::user_path("config.ini"))) {
        std::string font = ini.get_value("display", "font", std::string()).to_string();
        if (!font.empty()) fonts::set_font_path(font);
    }
    Viewport::of(*tree_);
}

App::~App() {
    tree_.reset();
    renderer_.reset();
    if (sdl_renderer_) SDL_DestroyRenderer(sdl_renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (window_ || !opts_.screenshot.empty()) SDL_Quit();
}

Viewport& App::viewport() {
    return Viewport::of(*tree_);
}

int App::run() {
    if (!opts_.screenshot.empty()) return run_screenshot();
    if (opts_.headless) return run_headless();
    return run_window();
}

int App::run_headless() {
    long frames = opts_.frames < 0 ? 1 : opts_.frames;
    for (long i = 0; i < frames && !tree_->quit_requested(); ++i) tree_->step(1.0 / 60.0);
    return 0;
}

int App::run_screenshot() {
    if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_Init(0);
    long frames = opts_.frames < 1 ? 1 : opts_.frames;
    for (long i = 0; i < frames && !tree_->quit_requested(); ++i) tree_->step(1.0 / 60.0);
    SoftwareCanvas canvas(static_cast<int>(viewport().size().x), static_cast<int>(viewport().size().y));
    if (!canvas.ok()) return 1;
    canvas.render(viewport());
    return canvas.save_png(opts_.screenshot) ? 0 : 1;
}

void App::toggle_fullscreen() {
    if (!window_) return;
    bool fs = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, fs ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

namespace {
bool any_processing(const Node& n) {
    for (auto& c : n.children())
        if ((c->is_processing() && c->is_alive()) || any_processing(*c)) return true;
    return false;
}

MouseButton map_button(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return MouseButton::Left;
        case SDL_BUTTON_RIGHT:
            return MouseButton::Right;
        case SDL_BUTTON_MIDDLE:
            return MouseButton::Middle;
        default:
            return MouseButton::None;
    }
}
}  // namespace

void App::pump_events(bool& running) {
    auto& vp = viewport();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                running = false;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                MouseButton b = map_button(e.button.button);
                if (b == MouseButton::None) break;
                auto ev =
                    InputEvent::mouse_button({static_cast<float>(e.button.x), static_cast<float>(e.button.y)},
                                             b, e.type == SDL_MOUSEBUTTONDOWN);
                ev.double_click = e.button.clicks >= 2;
                ev.from_touch = e.button.which == SDL_TOUCH_MOUSEID;
                vp.push_event(ev);
                break;
            }
            case SDL_MOUSEMOTION: {
                auto ev = InputEvent::mouse_motion(
                    {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)},
                    {static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)});
                ev.from_touch = e.motion.which == SDL_TOUCH_MOUSEID;
                vp.push_event(ev);
                break;
            }
            case SDL_MOUSEWHEEL: {
                float y = e.wheel.preciseY, x = e.wheel.preciseX;
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                    y = -y;
                    x = -x;
                }
                Vector2 p = vp.pointer_position();
                if (y != 0) {
                    auto ev = InputEvent::mouse_button(
                        p, y > 0 ? MouseButton::WheelUp : MouseButton::WheelDown, true);
                    ev.factor = std::abs(y);
                    vp.push_event(ev);
                }
                if (x != 0) {
                    auto ev = InputEvent::mouse_button(
                        p, x > 0 ? MouseButton::WheelRight : MouseButton::WheelLeft, true);
                    ev.factor = std::abs(x);
                    vp.push_event(ev);
                }
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                int sym = e.key.keysym.sym;
                bool down = e.type == SDL_KEYDOWN;
                if (down && (sym == SDLK_F11 || (sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))) {
                    toggle_fullscreen();
                    break;
                }
                auto ev = InputEvent::key_event(sym, down);
                ev.echo = e.key.repeat != 0;
                ev.shift = e.key.keysym.mod & KMOD_SHIFT;
                ev.ctrl = e.key.keysym.mod & KMOD_CTRL;
                vp.push_event(ev);
                break;
            }
            case SDL_TEXTINPUT:
                vp.push_event(InputEvent::text_event(e.text.text));
                break;
            default:
                break;
        }
    }
}

int App::run_window() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log::error(std::string("SDL_Init: ") + SDL_GetError());
        return 1;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (opts_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(opts_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               opts_.width, opts_.height, flags);
    if (!window_) {
        log::error(std::string("SDL_CreateWindow: ") + SDL_GetError());
        return 1;
    }
    Uint32 rflags = SDL_RENDERER_ACCELERATED | (opts_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    sdl_renderer_ = SDL_CreateRenderer(window_, -1, rflags);
    if (!sdl_renderer_) sdl_renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl_renderer_) {
        log::error(std::string("SDL_CreateRenderer: ") + SDL_GetError());
        return 1;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    Vector2 canvas = viewport().size();
    SDL_RenderSetLogicalSize(sdl_renderer_, static_cast<int>(canvas.x), static_cast<int>(canvas.y));
    renderer_ = std::make_unique<Renderer>(sdl_renderer_);
    SDL_StopTextInput();

    const Uint64 freq = SDL_GetPerformanceFrequency();
    const double frame_min = 1.0 / 60.0;
    Uint64 last = SDL_GetPerformanceCounter();
    long frame = 0;
    bool running = true;
    while (running && !tree_->quit_requested()) {
        // Nothing moves and no input waits: sleep until an event arrives.
        // (A node may have started processing after this frame's count.)
        if (!tree_->is_animating() && !viewport().has_pending_input() && !any_processing(*tree_->root())) {
            auto hov = viewport().hovered();
            SDL_WaitEventTimeout(nullptr, hov && !hov->tooltip_text.empty() ? 100 : 500);
        }
        pump_events(running);
        if (!running) break;
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = std::clamp(static_cast<double>(now - last) / freq, 0.0, 0.1);
        last = now;
        tree_->step(dt);

        auto focus = viewport().focus_owner();
        bool want_text = focus && focus->wants_text_input();
        if (want_text != text_input_on_) {
            text_input_on_ = want_text;
            if (want_text)
                SDL_StartTextInput();
            else
                SDL_StopTextInput();
        }

        renderer_->set_transform({});
        viewport().draw(*renderer_);
        SDL_RenderPresent(sdl_renderer_);

        // The cap, when vsync does not pace us.
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
        if (spent < frame_min) SDL_Delay(static_cast<Uint32>((frame_min - spent) * 1000.0));
        if (opts_.frames >= 0 && ++frame >= opts_.frames) running = false;
    }
    return 0;
}

}  // namespace fb
