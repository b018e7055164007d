#include "engine/app/app.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "engine/audio/audio.h"
#include "engine/core/files.h"
#include "engine/core/ini.h"
#include "engine/core/log.h"
#include "engine/render/font.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/control.h"
#include "engine/ui/viewport.h"

namespace fb {

AppOptions parse_app_args(int argc, char** argv) {
    AppOptions o;
    if (const char* env = std::getenv("FOGBOUND_VERBOSE"); env && *env && std::strcmp(env, "0") != 0)
        o.verbose = true;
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
        else if (a == "--verbose")
            o.verbose = true;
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
    draw(vp);
}

void SoftwareCanvas::draw(Viewport& vp) {
    if (!ok()) return;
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
namespace {
// An event watch: every event pushed releases the resting loop.
int release_waiter(void* sem, SDL_Event*) {
    SDL_SemPost(static_cast<SDL_sem*>(sem));
    return 0;
}

// SDL turns SIGTERM and SIGINT into a quit only at the next event pump, and
// the semaphore wait pumps nothing: the signal also releases the wait, so a
// resting loop hears the close at once. Posting a semaphore is safe in a
// signal handler.
SDL_sem* signal_wake = nullptr;
struct sigaction sdl_term_action {};
struct sigaction sdl_int_action {};
bool term_chained = false, int_chained = false;

void release_on_signal(int sig) {
    const struct sigaction& sdl = sig == SIGTERM ? sdl_term_action : sdl_int_action;
    sdl.sa_handler(sig);
    if (signal_wake) SDL_SemPost(signal_wake);
}

// Only a signal SDL itself handles is chained; one left to its default (or
// ignored) stays as it was.
bool chain_signal(int sig, struct sigaction& sdl) {
    if (sigaction(sig, nullptr, &sdl) != 0) return false;
    if ((sdl.sa_flags & SA_SIGINFO) || sdl.sa_handler == SIG_DFL || sdl.sa_handler == SIG_IGN) return false;
    struct sigaction ours = sdl;
    ours.sa_handler = release_on_signal;
    return sigaction(sig, &ours, nullptr) == 0;
}

void wake_on_signals(SDL_sem* sem) {
    signal_wake = sem;
    term_chained = chain_signal(SIGTERM, sdl_term_action);
    int_chained = chain_signal(SIGINT, sdl_int_action);
}

void unchain_signals() {
    if (term_chained) sigaction(SIGTERM, &sdl_term_action, nullptr);
    if (int_chained) sigaction(SIGINT, &sdl_int_action, nullptr);
    term_chained = int_chained = false;
    signal_wake = nullptr;
}
}  // namespace

App::App(AppOptions o) : opts_(std::move(o)), tree_(std::make_unique<SceneTree>()) {
    if (opts_.verbose) log::set_level(log::Level::Info);
    // A font from the settings wins over the one fontconfig finds.
    IniFile ini;
    if (ini.load(files::user_path("config.ini"))) {
        std::string font = ini.get_value("display", "font", std::string()).to_string();
        if (!font.empty()) fonts::set_font_path(font);
        // The decoded pictures kept for reuse, in MiB.
        long long budget = ini.get_value("display", "texture_budget_mb", Variant(-1LL)).to_int();
        if (budget >= 0) textures::set_budget(static_cast<std::size_t>(budget) << 20);
    }
    Viewport::of(*tree_);
}

App::~App() {
    notices_.reset();
    if (wake_) {
        unchain_signals();
        SDL_DelEventWatch(release_waiter, wake_);
        SDL_DestroySemaphore(wake_);
    }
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

void App::wait_for_event(double seconds) {
    const bool forever = std::isinf(seconds);
    const int ms = forever ? -1 : static_cast<int>(std::ceil(std::min(seconds, 3600.0) * 1000.0));
    if (!wake_) {
        SDL_WaitEventTimeout(nullptr, ms);
        return;
    }
    // Posts left over from events already handled are dropped first; an
    // event pushed after that posts again and ends the wait.
    while (SDL_SemTryWait(wake_) == 0) {
    }
    SDL_PumpEvents();
    if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return;
    const int woke = forever ? SDL_SemWait(wake_) : SDL_SemWaitTimeout(wake_, static_cast<Uint32>(ms));
    if (woke != 0) return;
    // SDL calls its event watches before it queues the event, so the post can
    // come a moment ahead of its event: give the event that moment to land,
    // or the loop would wake to an empty queue and draw a frame for nothing.
    SDL_PumpEvents();
    if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return;
    SDL_WaitEventTimeout(nullptr, 20);
}

bool hand_over_close_request(SceneTree& tree, std::uint32_t sdl_event_type) {
    switch (sdl_event_type) {
        case SDL_QUIT:
            tree.close_requested.emit();
            return true;
        case SDL_APP_TERMINATING:
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            // A phone may end a process in the background without a word.
            tree.close_requested.emit();
            return false;
        default:
            return false;
    }
}

AppNoticeWatch::AppNoticeWatch(SceneTree& tree) : tree_(tree) {
    SDL_AddEventWatch(&AppNoticeWatch::watch, this);
}

AppNoticeWatch::~AppNoticeWatch() {
    SDL_DelEventWatch(&AppNoticeWatch::watch, this);
}

int AppNoticeWatch::watch(void* self, SDL_Event* e) {
    auto& w = *static_cast<AppNoticeWatch*>(self);
    switch (e->type) {
        case SDL_APP_TERMINATING:
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            break;
        default:
            return 0;
    }
    // The loop's own thread holds the lock already (the mutex is recursive);
    // another thread gets it unless a frame is being worked on. Waiting for
    // that frame here could stall SDL's event lock, which the frame's own
    // event pump needs: the loop hands the notice over after the frame.
    if (w.frame_lock_.try_lock()) {
        std::lock_guard<std::recursive_mutex> held(w.frame_lock_, std::adopt_lock);
        hand_over_close_request(w.tree_, e->type);
    } else {
        w.waiting_ = true;
    }
    return 0;
}

void AppNoticeWatch::hand_over_waiting() {
    if (waiting_.exchange(false)) hand_over_close_request(tree_, SDL_APP_WILLENTERBACKGROUND);
}

bool push_sdl_input(Viewport& vp, const SDL_Event& e, SDL_Renderer* canvas) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            MouseButton b = map_button(e.button.button);
            if (b == MouseButton::None) return false;
            auto ev =
                InputEvent::mouse_button({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}, b,
                                         e.type == SDL_MOUSEBUTTONDOWN);
            ev.double_click = e.button.clicks >= 2;
            ev.from_touch = e.button.which == SDL_TOUCH_MOUSEID;
            vp.push_event(ev);
            return true;
        }
        case SDL_MOUSEMOTION: {
            auto ev = InputEvent::mouse_motion(
                {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)},
                {static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)});
            ev.from_touch = e.motion.which == SDL_TOUCH_MOUSEID;
            vp.push_event(ev);
            return true;
        }
        case SDL_MOUSEWHEEL: {
            float y = e.wheel.preciseY, x = e.wheel.preciseX;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                y = -y;
                x = -x;
            }
            // The wheel turns where the pointer was when it turned. SDL maps
            // the positions of motions and presses onto the canvas, not the
            // wheel's: that one goes through the window's transform here.
            Vector2 p{static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY)};
            if (canvas) SDL_RenderWindowToLogical(canvas, e.wheel.mouseX, e.wheel.mouseY, &p.x, &p.y);
            if (y != 0) {
                auto ev =
                    InputEvent::mouse_button(p, y > 0 ? MouseButton::WheelUp : MouseButton::WheelDown, true);
                ev.factor = std::abs(y);
                vp.push_event(ev);
            }
            if (x != 0) {
                auto ev = InputEvent::mouse_button(
                    p, x > 0 ? MouseButton::WheelRight : MouseButton::WheelLeft, true);
                ev.factor = std::abs(x);
                vp.push_event(ev);
            }
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            auto ev = InputEvent::key_event(e.key.keysym.sym, e.type == SDL_KEYDOWN);
            ev.echo = e.key.repeat != 0;
            ev.shift = e.key.keysym.mod & KMOD_SHIFT;
            ev.ctrl = e.key.keysym.mod & KMOD_CTRL;
            vp.push_event(ev);
            return true;
        }
        case SDL_TEXTINPUT:
            vp.push_event(InputEvent::text_event(e.text.text));
            return true;
        default:
            return false;
    }
}

void App::pump_events(bool& running) {
    auto& vp = viewport();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:  // also the window's close, SIGTERM and SIGINT
                if (hand_over_close_request(*tree_, e.type)) running = false;
                break;
            case SDL_APP_TERMINATING:
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND:
                break;  // handed over by the notice watch as SDL raised them
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION:
            case SDL_MOUSEWHEEL:
                push_pointer(e);
                break;
            case SDL_KEYDOWN:
                if (int sym = e.key.keysym.sym;
                    sym == SDLK_F11 || (sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))) {
                    toggle_fullscreen();
                    break;
                }
                push_sdl_input(vp, e, sdl_renderer_);
                break;
            default:
                push_sdl_input(vp, e, sdl_renderer_);
                break;
        }
    }
}

// A pointer event of SDL on the viewport: where the renderer scales the
// canvas itself, SDL has put its positions on the canvas already (the wheel's
// through push_sdl_input); where the loop fits the canvas, they are brought
// to canvas units here.
void App::push_pointer(const SDL_Event& e) {
    auto& vp = viewport();
    if (!own_scaling_) {
        push_sdl_input(vp, e, sdl_renderer_);
        return;
    }
    SDL_Event c = e;
    auto whole = [](float v) { return static_cast<Sint32>(v); };
    if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
        const Vector2 p = to_canvas(e.button.x, e.button.y);
        c.button.x = whole(p.x);
        c.button.y = whole(p.y);
    } else if (e.type == SDL_MOUSEMOTION) {
        const Vector2 p = to_canvas(e.motion.x, e.motion.y);
        const Vector2 r = relative_to_canvas(e.motion.xrel, e.motion.yrel);
        c.motion.x = whole(p.x);
        c.motion.y = whole(p.y);
        c.motion.xrel = whole(r.x);
        c.motion.yrel = whole(r.y);
    } else if (e.type == SDL_MOUSEWHEEL) {
        const Vector2 p = to_canvas(e.wheel.mouseX, e.wheel.mouseY);
        c.wheel.mouseX = whole(p.x);
        c.wheel.mouseY = whole(p.y);
    }
    push_sdl_input(vp, c, nullptr);
}

// The canvas's fit in the window: the largest scale at which it shows whole,
// centred, as a renderer's logical size would place it.
void App::fit_canvas() {
    int w = 0, h = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(sdl_renderer_, &w, &h);
    SDL_GetWindowSize(window_, &ww, &wh);
    const Vector2 canvas = viewport().size();
    if (w <= 0 || h <= 0 || canvas.x <= 0 || canvas.y <= 0) return;
    const float want = canvas.x / canvas.y, real = static_cast<float>(w) / static_cast<float>(h);
    SDL_Rect vp{0, 0, w, h};
    float scale = static_cast<float>(w) / canvas.x;
    if (std::fabs(want - real) >= 0.0001f) {
        if (want > real) {
            vp.h = static_cast<int>(std::floor(canvas.y * scale));
            vp.y = (h - vp.h) / 2;
        } else {
            scale = static_cast<float>(h) / canvas.y;
            vp.w = static_cast<int>(std::floor(canvas.x * scale));
            vp.x = (w - vp.w) / 2;
        }
    }
    fit_ = {vp.x, vp.y, scale, ww > 0 ? static_cast<float>(w) / ww : 1.0f,
            wh > 0 ? static_cast<float>(h) / wh : 1.0f};
    SDL_RenderSetViewport(sdl_renderer_, &vp);
    renderer_->set_target_scale(scale);
    renderer_->set_software_target(SDL_GetWindowSurface(window_));
}

// Window points to canvas units, whole ones as a renderer's logical size
// gives them.
Vector2 App::to_canvas(int x, int y) const {
    if (!own_scaling_) return {static_cast<float>(x), static_cast<float>(y)};
    const int px = x - static_cast<int>(static_cast<float>(fit_.x) * fit_.dpi_x);
    const int py = y - static_cast<int>(static_cast<float>(fit_.y) * fit_.dpi_y);
    return {static_cast<float>(static_cast<int>(static_cast<float>(px) / (fit_.scale * fit_.dpi_x))),
            static_cast<float>(static_cast<int>(static_cast<float>(py) / (fit_.scale * fit_.dpi_y)))};
}

// A motion's steps in canvas units: whole ones, the fractions carried to the next.
Vector2 App::relative_to_canvas(int dx, int dy) {
    if (!own_scaling_) return {static_cast<float>(dx), static_cast<float>(dy)};
    auto step = [](int d, float per, float& carry) {
        if (d == 0) return 0.0f;
        const float rel = carry + static_cast<float>(d) / per;
        const float whole = std::trunc(rel);
        carry = rel - whole;
        return whole;
    };
    return {step(dx, fit_.scale * fit_.dpi_x, rel_carry_.x), step(dy, fit_.scale * fit_.dpi_y, rel_carry_.y)};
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
    notices_ = std::make_unique<AppNoticeWatch>(*tree_);
    // In a window the process keeps within what a phone lets a game hold.
    textures::set_resident_ceiling(textures::DEFAULT_RESIDENT_CEILING);
    struct CeilingLifted {
        ~CeilingLifted() { textures::set_resident_ceiling(0); }
    } lifted;
    // A driver with no input of its own (dummy, offscreen) has no blocking
    // wait in SDL, which would poll every millisecond: there the loop sleeps
    // on a semaphore that every pushed event releases.
    if (const char* driver = SDL_GetCurrentVideoDriver();
        driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) {
        wake_ = SDL_CreateSemaphore(0);
        if (wake_) {
            SDL_AddEventWatch(release_waiter, wake_);
            wake_on_signals(wake_);
        }
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    Vector2 canvas = viewport().size();
    // A software renderer draws the canvas at the window's own pixels (see
    // fit_canvas); any other scales it itself.
    SDL_RendererInfo info{};
    own_scaling_ =
        SDL_GetRendererInfo(sdl_renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (!own_scaling_)
        SDL_RenderSetLogicalSize(sdl_renderer_, static_cast<int>(canvas.x), static_cast<int>(canvas.y));
    renderer_ = std::make_unique<Renderer>(sdl_renderer_);
    SDL_StopTextInput();

    const Uint64 freq = SDL_GetPerformanceFrequency();
    const double frame_min = 1.0 / 60.0;
    Uint64 last = SDL_GetPerformanceCounter();
    long frame = 0;
    bool shown = false;
    bool running = true;
    // The tree is touched only with the lock held; it is let go while the
    // loop sleeps, so a system notice from another thread is handed over then.
    std::unique_lock<std::recursive_mutex> working(notices_->frame_lock());
    while (running && !tree_->quit_requested()) {
        // At rest the window draws nothing: it sleeps until input arrives or
        // the tree's next timer is due. The frames it skipped would have
        // changed nothing, so the clock covers them and the frame that follows
        // is one frame long.
        if (double rest = tree_->time_until_work(); rest > 0.0) {
            double since = static_cast<double>(SDL_GetPerformanceCounter() - last) / freq;
            if (rest > since) {
                working.unlock();
                wait_for_event(rest - since);
                working.lock();
            }
            double idle = static_cast<double>(SDL_GetPerformanceCounter() - last) / freq - frame_min;
            if (idle > 0.0) {
                tree_->pass_idle_time(idle);
                last += static_cast<Uint64>(idle * static_cast<double>(freq));
            }
        }
        notices_->hand_over_waiting();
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
        if (own_scaling_) fit_canvas();
        viewport().draw(*renderer_);
        SDL_RenderPresent(sdl_renderer_);
        // The last frame asked for ends the loop at once: no cap to wait out.
        if (opts_.frames >= 0 && ++frame >= opts_.frames) break;
        // The sound device opens once the first frame is on screen.
        if (!shown) {
            shown = true;
            audio::open_device();
        }

        // The cap, when vsync does not pace us.
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
        if (spent < frame_min) {
            working.unlock();
            SDL_Delay(static_cast<Uint32>((frame_min - spent) * 1000.0));
            working.lock();
        }
    }
    return 0;
}

}  // namespace fb
