#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/files.h"
#include "engine/core/math.h"

// Pixel checks on a software-rendered frame.
namespace screenshot {

inline bool near(const fb::Color& a, const fb::Color& b, float tolerance) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance;
}

// Pixels of the rectangle (canvas units) within `tolerance` of `color`.
inline int count_near(const fb::SoftwareCanvas& canvas, const fb::Rect2& rect, const fb::Color& color,
                      float tolerance = 0.06f) {
    const int x0 = std::max(0, static_cast<int>(rect.position.x));
    const int y0 = std::max(0, static_cast<int>(rect.position.y));
    const int x1 = std::min(1920, static_cast<int>(rect.end().x));
    const int y1 = std::min(1080, static_cast<int>(rect.end().y));
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (near(canvas.pixel(x, y), color, tolerance)) ++n;
    return n;
}

// A copy of a frame's pixels, to compare with a later frame.
struct Frame {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
};

inline Frame grab(const fb::SoftwareCanvas& canvas) {
    Frame f;
    const SDL_Surface* s = canvas.surface();
    if (!s) return f;
    f.width = s->w;
    f.height = s->h;
    f.pixels.resize(static_cast<std::size_t>(s->w) * s->h);
    for (int y = 0; y < s->h; ++y)
        std::memcpy(f.pixels.data() + static_cast<std::size_t>(y) * s->w,
                    static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch, s->w * 4u);
    return f;
}

// How many pixels differ between two frames (every pixel when their sizes
// differ), and the rectangle around them.
struct Difference {
    int count = 0;
    fb::Rect2 box;
};

inline Difference compare(const Frame& a, const Frame& b) {
    Difference d;
    if (a.width != b.width || a.height != b.height) {
        d.count = std::max(a.width * a.height, b.width * b.height);
        return d;
    }
    int x0 = a.width, y0 = a.height, x1 = -1, y1 = -1;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * a.width + x;
            if (a.pixels[i] == b.pixels[i]) continue;
            ++d.count;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    if (d.count)
        d.box = {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
                 static_cast<float>(y1 - y0 + 1)};
    return d;
}

// Writes the frame to the user folder, and to FOGBOUND_SCREENSHOT_DIR when set.
inline bool save(const fb::SoftwareCanvas& canvas, const std::string& name) {
    const bool ok = canvas.save_png(fb::files::user_path(name));
    if (const char* keep = std::getenv("FOGBOUND_SCREENSHOT_DIR"))
        canvas.save_png(std::string(keep) + "/" + name);
    return ok;
}

// Writes a kept frame to FOGBOUND_SCREENSHOT_DIR, when set (to look at a failure).
inline void keep(const Frame& f, const std::string& name) {
    const char* dir = std::getenv("FOGBOUND_SCREENSHOT_DIR");
    if (!dir || f.pixels.empty()) return;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(f.pixels.data()), f.width,
                                                        f.height, 32, f.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return;
    IMG_SavePNG(s, (std::string(dir) + "/" + name).c_str());
    SDL_FreeSurface(s);
}

}  // namespace screenshot
