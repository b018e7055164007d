#include "engine/render/renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include "engine/app/app.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/viewport.h"

using namespace fb;

namespace {

// A small software canvas drawn through the renderer directly.
struct Canvas {
    SoftwareCanvas canvas{160, 120};
    Renderer& r() { return canvas.renderer(); }
    std::vector<std::uint32_t> pixels() {
        r().flush();
        auto* s = canvas.surface();
        std::vector<std::uint32_t> out(static_cast<std::size_t>(s->w * s->h));
        for (int y = 0; y < s->h; ++y)
            std::memcpy(out.data() + y * s->w, static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch,
                        static_cast<std::size_t>(s->w) * 4u);
        return out;
    }
};

// Stripes of colour under a ramp of alpha (fully clear and fully solid
// parts included).
std::shared_ptr<Texture> sprite(int w, int h) {
    auto t = Texture::create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t->set_pixel(
                x, y,
                Color(x % 3 == 0 ? 1.0f : 0.2f, y % 4 == 0 ? 0.9f : 0.1f,
                      static_cast<float>(x) / static_cast<float>(w),
                      x < 4 ? 0.0f : (y < 6 ? 1.0f : static_cast<float>(y) / static_cast<float>(h))));
    return t;
}

// The largest difference of one channel between two frames (0..255).
int largest_step(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    if (a.size() != b.size()) return 256;
    int most = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8)
            most = std::max(most, std::abs(static_cast<int>((a[i] >> shift) & 255u) -
                                           static_cast<int>((b[i] >> shift) & 255u)));
    return most;
}

float diff(Color a, Color b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

}  // namespace

TEST(ScaledDrawing, KeptCopiesGiveTheSamePixelsAsScalingEveryTime) {
    SDL_Init(0);
    auto sheet = sprite(90, 60);
    struct Case {
        Rect2 dst, src;
        Color modulate;
        bool flip;
    };
    const Case cases[] = {
        {{10.4f, 7.7f, 41.8f, 33.3f}, {30, 0, 30, 30}, {1, 1, 1, 1}, false},  // shrunk, fractional place
        {{60, 5, 75, 75}, {0, 30, 30, 30}, {1, 1, 1, 1}, false},              // grown
        {{-12.5f, 70, 50, 40}, {}, {1, 0.5f, 0.8f, 0.6f}, false},             // off the edge, tinted
        {{120, 90, 57, 44}, {0, 0, 60, 60}, {1, 1, 1, 1}, true},              // mirrored, off the corner
    };
    Canvas c;
    auto frame = [&] {
        c.r().clear(Color(0.1f, 0.3f, 0.2f, 1));
        for (auto& k : cases) c.r().draw_texture(*sheet, k.dst, k.src, k.modulate, k.flip);
        return c.pixels();
    };
    auto direct = frame();
    EXPECT_EQ(c.r().scaled_copies(), 0u);  // a size seen once is scaled on the spot
    auto second = frame();
    EXPECT_EQ(c.r().scaled_copies(), std::size(cases));
    auto third = frame();
    // The same samples; blending 1:1 may round a channel differently by a
    // step or two, while a sample off by one pixel of these stripes is far off.
    EXPECT_LE(largest_step(direct, second), 2);
    EXPECT_LE(largest_step(direct, third), 2);

    // A clip cuts the kept copy where it cut the scaled drawing.
    c.r().set_clip(Rect2{20, 15, 50, 40});
    auto clipped = frame();
    auto clipped_again = frame();
    c.r().set_clip(std::nullopt);
    EXPECT_LE(largest_step(clipped, clipped_again), 2);

    // New pixels are never drawn from an old copy.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 90; ++x) sheet->set_pixel(x, y, Color(1, 1, 0, 1));
    frame();
    EXPECT_LT(diff(c.canvas.pixel(30, 24), Color(1, 1, 0)), 0.02f);
}

TEST(ScaledDrawing, OpaqueImagesCoverAndStillBlendWhenFaded) {
    SDL_Init(0);
    auto blue = Texture::create(20, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) blue->set_pixel(x, y, Color(0, 0, 1, 1));
    EXPECT_TRUE(blue->opaque());
    Canvas c;
    auto draw = [&](Color modulate) {
        c.r().clear(Color(1, 0, 0, 1));
        c.r().draw_texture(*blue, {10, 10, 40, 40}, {}, modulate);
        c.r().draw_texture(*blue, {60, 10, 20, 20}, {}, modulate);
        c.pixels();
    };
    draw({1, 1, 1, 1});
    EXPECT_LT(diff(c.canvas.pixel(30, 30), Color(0, 0, 1)), 0.02f);
    EXPECT_LT(diff(c.canvas.pixel(70, 20), Color(0, 0, 1)), 0.02f);
    EXPECT_LT(diff(c.canvas.pixel(5, 5), Color(1, 0, 0)), 0.02f);
    draw({1, 1, 1, 0.5f});
    EXPECT_LT(diff(c.canvas.pixel(30, 30), Color(0.5f, 0, 0.5f)), 0.05f);
    EXPECT_LT(diff(c.canvas.pixel(70, 20), Color(0.5f, 0, 0.5f)), 0.05f);
    // One clear pixel makes it an image with transparency again.
    blue->set_pixel(5, 5, Color(0, 0, 1, 0));
    EXPECT_FALSE(blue->opaque());
    draw({1, 1, 1, 1});
    EXPECT_LT(diff(c.canvas.pixel(65, 15), Color(1, 0, 0)), 0.02f);
    EXPECT_LT(diff(c.canvas.pixel(66, 16), Color(0, 0, 1)), 0.02f);
}

TEST(RoundedBorders, StraightSidesAreWholeAndTheInsideIsLeftAlone) {
    SDL_Init(0);
    Canvas c;
    const Color bg(0, 0, 0, 1), ink(1, 1, 0, 1);
    c.r().clear(bg);
    const auto before = c.r().draw_calls();
    c.r().draw_border({20, 10, 100, 90}, {3, 3, 5, 4}, {12, 12, 12, 12}, ink);
    EXPECT_EQ(c.r().draw_calls(), before + 1);
    c.pixels();
    // Below the top corners and above the bottom ones every row has both
    // sides at their widths (the widest width sets the inner corners).
    for (int y = 23; y < 87; ++y) {
        for (int x = 20; x < 23; ++x) EXPECT_LT(diff(c.canvas.pixel(x, y), ink), 0.02f) << x << "," << y;
        for (int x = 115; x < 120; ++x) EXPECT_LT(diff(c.canvas.pixel(x, y), ink), 0.02f) << x << "," << y;
        EXPECT_LT(diff(c.canvas.pixel(19, y), bg), 0.02f);
        EXPECT_LT(diff(c.canvas.pixel(23, y), bg), 0.02f) << y;
        EXPECT_LT(diff(c.canvas.pixel(114, y), bg), 0.02f) << y;
        EXPECT_LT(diff(c.canvas.pixel(120, y), bg), 0.02f);
    }
    EXPECT_LT(diff(c.canvas.pixel(70, 11), ink), 0.02f);  // top edge
    EXPECT_LT(diff(c.canvas.pixel(70, 97), ink), 0.02f);  // bottom edge
    EXPECT_LT(diff(c.canvas.pixel(70, 50), bg), 0.02f);   // inside
    EXPECT_LT(diff(c.canvas.pixel(20, 10), bg), 0.02f);   // the rounded corner
}

TEST(ScaledDrawing, CopiesDrawnLatelyAreKeptAndTheRestIsDrawnDirectly) {
    SDL_Init(0);
    auto big = sprite(400, 300);
    Canvas c;
    // Twenty sizes of 1 MB each a frame, more than the copies may take.
    auto frame = [&](int first) {
        c.r().clear(Color(0, 0, 0, 1));
        for (int i = first; i < first + 20; ++i)
            c.r().draw_texture(*big, {0, 0, 512, 512}, Rect2(static_cast<float>(i), 0, 300, 300));
        return c.pixels();
    };
    auto direct = frame(0);
    for (int k = 0; k < 3; ++k) EXPECT_LE(largest_step(frame(0), direct), 2);
    const auto kept = c.r().scaled_copies();
    EXPECT_GT(kept, 0u);
    EXPECT_LE(kept, 16u);
    // Other images later on: the old copies give way.
    for (int k = 0; k < 4; ++k) frame(100);
    EXPECT_LE(c.r().scaled_copies(), 16u);
    frame(0);
    frame(0);
    EXPECT_LE(largest_step(frame(0), direct), 2);
}

TEST(Clearing, AnOpaqueImageOverEverythingMakesTheClearNeedless) {
    SDL_Init(0);
    auto wall = Texture::create(160, 120);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x) wall->set_pixel(x, y, Color(0, 0.5f, 1, 1));
    auto small = Texture::create(10, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) small->set_pixel(x, y, Color(1, 1, 1, 1));
    Canvas c;
    const Color red(1, 0, 0, 1), wall_blue(0, 0.5f, 1, 1);
    struct Case {
        const char* what;
        Rect2 dst;
        Color modulate;
        std::optional<Rect2> clip;
        bool saved;
    };
    const Case cases[] = {
        {"covers", {0, 0, 160, 120}, {1, 1, 1, 1}, std::nullopt, true},
        {"covers, stretched past the edges", {-5.5f, -3, 180, 130}, {1, 1, 1, 1}, std::nullopt, true},
        {"one column short", {1, 0, 160, 120}, {1, 1, 1, 1}, std::nullopt, false},
        {"faded", {0, 0, 160, 120}, {1, 1, 1, 0.5f}, std::nullopt, false},
        {"clipped", {0, 0, 160, 120}, {1, 1, 1, 1}, Rect2{0, 0, 80, 120}, false},
    };
    for (const auto& k : cases) {
        c.r().clear(Color(0, 1, 0, 1));  // the frame before: green everywhere
        c.r().flush();
        const auto saved_before = c.r().clears_saved();
        c.r().clear(red);
        c.r().set_clip(k.clip);
        c.r().draw_texture(*wall, k.dst, {}, k.modulate);
        c.r().set_clip(std::nullopt);
        c.pixels();
        EXPECT_EQ(c.r().clears_saved() - saved_before, k.saved ? 1u : 0u) << k.what;
        // Whatever the image leaves shows the clear, never the frame before.
        const Color corner = c.canvas.pixel(0, 0), right = c.canvas.pixel(159, 60);
        if (k.saved) {
            EXPECT_LT(diff(corner, wall_blue), 0.02f) << k.what;
        } else {
            EXPECT_GT(diff(corner, Color(0, 1, 0)), 0.5f) << k.what;
            EXPECT_GT(diff(right, Color(0, 1, 0)), 0.5f) << k.what;
        }
    }
    // A frame that only clears is cleared once it is handed over, also
    // when the page draws nothing.
    c.r().clear(red);
    c.r().flush();
    EXPECT_LT(diff(c.canvas.pixel(80, 60), red), 0.02f);
    SceneTree tree;
    auto& vp = Viewport::of(tree);
    vp.clear_color = Color(0, 0, 1, 1);
    tree.step(1.0 / 60);
    c.canvas.render(vp);
    EXPECT_LT(diff(c.canvas.pixel(80, 60), Color(0, 0, 1)), 0.02f);
    // A small image first: the clear is done before it.
    c.r().clear(Color(0, 0, 0, 1));
    c.r().draw_texture(*small, {10, 10, 10, 10});
    c.pixels();
    EXPECT_LT(diff(c.canvas.pixel(5, 5), Color(0, 0, 0)), 0.02f);
    EXPECT_LT(diff(c.canvas.pixel(15, 15), Color(1, 1, 1)), 0.02f);
}
