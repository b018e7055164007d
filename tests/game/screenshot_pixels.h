#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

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

// Writes the frame to the user folder, and to FOGBOUND_SCREENSHOT_DIR when set.
inline bool save(const fb::SoftwareCanvas& canvas, const std::string& name) {
    const bool ok = canvas.save_png(fb::files::user_path(name));
    if (const char* keep = std::getenv("FOGBOUND_SCREENSHOT_DIR"))
        canvas.save_png(std::string(keep) + "/" + name);
    return ok;
}

}  // namespace screenshot
