// A frame gathered to its end (as the viewport draws one) against the same
// drawing done call by call: what a later opaque drawing covers is left out
// and the picture is the same, pixel for pixel, on a window's renderer (a
// GPU one where the video driver has it) and on a software canvas that
// takes drawing straight into its pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

using namespace fb;

namespace {

// A 1280x720 window showing a 1920x1080 canvas, as the game's window does,
// or a software canvas of the canvas's own size.
// The video subsystem for one test: the driver SDL_VIDEODRIVER names (a
// real display shows the GPU renderer's pixels), else the headless one.
struct Video {
    bool ok = false;
    Video() {
        if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    ~Video() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;
};

struct Target {
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<Renderer> own;
    std::unique_ptr<SoftwareCanvas> canvas;

    explicit Target(bool windowed) {
        if (!windowed) {
            canvas = std::make_unique<SoftwareCanvas>(1920, 1080);
            return;
        }
        window = SDL_CreateWindow("covered", 0, 0, 1280, 720, SDL_WINDOW_HIDDEN);
        if (!window) return;
        // A driver with no display of its own draws in software (trying for
        // a GPU there only loads libraries that are never let go).
        const char* driver = SDL_GetCurrentVideoDriver();
        if (driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0)
            sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (!sdl) sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (!sdl) return;
        SDL_RenderSetLogicalSize(sdl, 1920, 1080);
        own = std::make_unique<Renderer>(sdl);
    }
    ~Target() {
        own.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (window) SDL_DestroyWindow(window);
    }
    Renderer* r() { return canvas ? &canvas->renderer() : own.get(); }
    std::vector<std::uint32_t> pixels() {
        r()->flush();
        if (canvas) {
            SDL_Surface* s = canvas->surface();
            std::vector<std::uint32_t> out(static_cast<std::size_t>(s->w * s->h));
            for (int y = 0; y < s->h; ++y)
                std::memcpy(out.data() + y * s->w, static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch,
                            static_cast<std::size_t>(s->w) * 4u);
            return out;
        }
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(sdl, &w, &h);
        std::vector<std::uint32_t> out(static_cast<std::size_t>(w * h));
        SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), w * 4);
        return out;
    }
};

std::shared_ptr<Texture> image(int w, int h, bool opaque, int seed) {
    auto t = Texture::create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t->set_pixel(
                x, y,
                Color::rgba8(static_cast<std::uint8_t>(x * 7 + seed), static_cast<std::uint8_t>(y * 5),
                             static_cast<std::uint8_t>((x ^ y) * 3 + seed * 11),
                             opaque ? 255 : static_cast<std::uint8_t>((x * 9 + y * 4) % 256)));
    return t;
}

struct Scene {
    std::shared_ptr<Texture> background = image(64, 36, true, 1);
    std::shared_ptr<Texture> sprite = image(40, 48, false, 2);
    std::shared_ptr<Texture> label = image(30, 12, false, 3);
};

// A board of cells with units under a translucent dim, then a dialog's
// panel: `panel` tints it (opaque or not), `clip` cuts it.
void draw(Renderer& r, const Scene& s, Color panel, std::optional<Rect2> clip) {
    r.clear({0.2f, 0.1f, 0.3f, 1});
    r.draw_texture(*s.background, {{0, 0}, {1920, 1080}});
    // Cells across the board: two wholly under the panel, one half under it.
    for (float x : {100.0f, 650.0f, 1000.0f, 1230.0f, 1500.0f}) {
        const Rect2 cell{{x, 300}, {180, 180}};
        r.fill_rounded_rect(cell, {12, 12, 12, 12}, {0.8f, 0.7f, 0.5f, 1});
        r.draw_border(cell, {3, 3, 3, 3}, {12, 12, 12, 12}, {0.3f, 0.2f, 0.1f, 1});
        r.draw_texture(*s.sprite, {{x + 20.5f, 310.25f}, {133.3f, 160}});
    }
    r.fill_rect({{0, 877}, {1920, 203}}, {0.1f, 0.1f, 0.1f, 0.88f});
    r.fill_rect({{0, 0}, {1920, 1080}}, {0, 0, 0, 0.667f});
    r.set_clip(clip);
    r.fill_rounded_rect({{600, 40}, {720, 1000}}, {16, 16, 16, 16}, panel);
    r.draw_border({{600, 40}, {720, 1000}}, {3, 3, 3, 3}, {16, 16, 16, 16}, {0.54f, 0.45f, 0.33f, 1});
    r.set_clip(std::nullopt);
    for (int i = 0; i < 5; ++i) r.draw_texture(*s.label, {{660.0f, 200.0f + 56.0f * i}, {104, 31}});
}

}  // namespace

TEST(CoveredDrawing, WhatAnOpaqueDrawingCoversIsLeftOutAndThePictureStaysTheSame) {
    const Video video;
    ASSERT_TRUE(video.ok) << SDL_GetError();
    struct Case {
        const char* what;
        Color panel;
        std::optional<Rect2> clip;
        std::uint64_t skipped;  // the cells under the panel: fill, border and unit each
    };
    const Case cases[] = {
        {"an opaque panel", {0.96f, 0.94f, 0.89f, 1}, std::nullopt, 6},
        {"a see-through panel", {0.96f, 0.94f, 0.89f, 0.9f}, std::nullopt, 0},
        {"a clipped panel", {0.96f, 0.94f, 0.89f, 1}, Rect2{{600, 40}, {720, 500}}, 0},
    };
    for (bool windowed : {true, false}) {
        Target each(windowed), gathered(windowed);
        ASSERT_TRUE(each.r() && gathered.r()) << SDL_GetError();
        // The same pictures, one set for each renderer.
        const Scene mine, theirs;
        for (const auto& k : cases) {
            const std::string what = std::string(k.what) + (windowed ? " in a window" : " on a canvas");
            draw(*each.r(), theirs, k.panel, k.clip);
            const auto before = gathered.r()->covered_skipped();
            gathered.r()->gather();
            draw(*gathered.r(), mine, k.panel, k.clip);
            const auto want = each.pixels(), got = gathered.pixels();
            EXPECT_EQ(gathered.r()->covered_skipped() - before, k.skipped) << what;
            EXPECT_EQ(each.r()->covered_skipped(), 0u) << what;
            ASSERT_EQ(want.size(), got.size()) << what;
            std::size_t differ = 0;
            for (std::size_t i = 0; i < want.size(); ++i) differ += want[i] != got[i];
            EXPECT_EQ(differ, 0u) << what;
        }
    }
}

TEST(CoveredDrawing, AnImageChangedAfterItIsDrawnShowsAsItWasDrawn) {
    const Video video;
    ASSERT_TRUE(video.ok) << SDL_GetError();
    for (bool windowed : {true, false}) {
        Target each(windowed), gathered(windowed);
        ASSERT_TRUE(each.r() && gathered.r()) << SDL_GetError();
        auto drawing = [](Renderer& r, Texture& t) {
            r.clear({0, 0, 0, 1});
            r.draw_texture(t, {{100, 100}, {40, 48}});
            for (int x = 0; x < t.width(); ++x) t.set_pixel(x, 0, {1, 0, 0, 1});
            r.draw_texture(t, {{300, 100}, {40, 48}});
        };
        auto a = image(40, 48, false, 5), b = image(40, 48, false, 5);
        drawing(*each.r(), *a);
        gathered.r()->gather();
        drawing(*gathered.r(), *b);
        EXPECT_EQ(each.pixels(), gathered.pixels()) << (windowed ? "in a window" : "on a canvas");
    }
}
