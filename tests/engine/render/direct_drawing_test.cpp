// Drawing straight into a software target against SDL's own drawing of the
// same calls: the same pixels, within a step of rounding per channel.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"

using namespace fb;

namespace {

// A software renderer on a surface of its own, drawn through a Renderer that
// writes into the surface itself (`direct`) or leaves everything to SDL.
struct Target {
    // Owned here, and the memory that sdl draws into, so it has to outlive sdl.
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<Renderer> r;
    Target(int w, int h, bool direct) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(surface);
        r = std::make_unique<Renderer>(sdl, direct ? surface : nullptr);
    }
    // Tears down in the reverse of construction: the Renderer that uses sdl goes first, then sdl,
    // then the surface beneath it.
    ~Target() {
        r.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    // Flushes first, so that drawing still held back by the Renderer is in the surface before it
    // is read. Rows are copied one at a time because the surface's pitch may be wider than w * 4
    // bytes, while the result is packed.
    std::vector<std::uint32_t> pixels() {
        r->flush();
        std::vector<std::uint32_t> out(static_cast<std::size_t>(surface->w * surface->h));
        for (int y = 0; y < surface->h; ++y)
            std::memcpy(out.data() + y * surface->w,
                        static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch,
                        static_cast<std::size_t>(surface->w) * 4u);
        return out;
    }
};

// Every channel of every value, alpha included, against a background that
// is itself partly see-through.
std::shared_ptr<Texture> ramp(int w, int h) {
    // The casts wrap at 256, which gives sharp jumps between neighbouring pixels: red at x = 7, y
    // = 0 is 259, stored as 3. Alpha is 0 in the first three columns and 255 in the last three, so
    // both extremes are present; between them it wraps too, as at x = 10, y = 0, where 290 becomes
    // 34.
    auto t = Texture::create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t->set_pixel(
                x, y,
                Color::rgba8(static_cast<std::uint8_t>(x * 37 + y), static_cast<std::uint8_t>(255 - x * 5),
                             static_cast<std::uint8_t>(y * 11 + x * 3),
                             static_cast<std::uint8_t>(x < 3       ? 0
                                                       : x > w - 4 ? 255
                                                                   : (x * 29 + y * 7))));
    return t;
}
// Keeps the colours of ramp but forces alpha to 1 in each pixel, so that the texture counts as
// opaque and can take the opaque drawing paths.
std::shared_ptr<Texture> solid(int w, int h) {
    auto t = ramp(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color c = t->get_pixel(x, y);
            c.a = 1;
            t->set_pixel(x, y, c);
        }
    return t;
}

// Sized for a 160x120 canvas: stripes 4 wide every 8 units, with the clear colour showing between
// them. As x moves in steps of 8, x % 24 is 0, 8 or 16, so the stripe alpha cycles through 0.25,
// about 0.48 and about 0.72.
void background(Renderer& r) {
    r.clear(Color(0.2f, 0.5f, 0.7f, 1));
    // Stripes of colour and alpha for the blending to work on.
    for (int x = 0; x < 160; x += 8)
        r.fill_rect(
            {static_cast<float>(x), 0, 4, 120},
            Color(x / 160.0f, 1 - x / 160.0f, 0.3f, 0.25f + 0.7f * static_cast<float>(x % 24) / 24.0f));
}

// Result of compare: step is the largest channel difference and worst describes the pixel where it
// was first met. Equal pictures leave step at 0 and worst empty.
struct Pair {
    std::string worst;
    int step = 0;
};
// The largest difference of a channel, and where.
Pair compare(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int w) {
    Pair p;
    // Takes both pictures to be the same size, since b is indexed by a's length. Channels are
    // compared separately, so 0xff102030 against 0xff112030 is a step of 1 and not a large
    // difference of whole values. With w = 160, index 325 is reported as (5,2).
    for (std::size_t i = 0; i < a.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8) {
            int d =
                std::abs(static_cast<int>((a[i] >> shift) & 255u) - static_cast<int>((b[i] >> shift) & 255u));
            if (d > p.step) {
                p.step = d;
                char buf[96];
                std::snprintf(buf, sizeof buf, "(%d,%d) %08x vs %08x", static_cast<int>(i) % w,
                              static_cast<int>(i) / w, a[i], b[i]);
                p.worst = buf;
            }
        }
    return p;
}

}  // namespace

TEST(DirectDrawing, GivesSdlsPixels) {
    // Starts no SDL subsystem; a software renderer over a plain surface needs no window.
    SDL_Init(0);
    auto img = ramp(40, 30), opaque = solid(40, 30);
    ASSERT_TRUE(opaque->opaque());
    struct Case {
        const char* what;
        std::function<void(Renderer&)> draw;
        bool direct;  // drawn straight into the target
    };
    const Case cases[] = {
        {"opaque fill",
         [](Renderer& r) {
             r.fill_rect({10.6f, 5.2f, 50.7f, 30.9f}, Color(0.9f, 0.2f, 0.4f, 1));
         },
         true},
        {"half fill",
         [](Renderer& r) {
             r.fill_rect({10, 5, 120, 90}, Color(0.9f, 0.2f, 0.4f, 0.5f));
         },
         true},
        {"faint fill under a modulate",
         [](Renderer& r) {
             // The same two renderers serve the whole table, so a case that sets a modulate, clip
             // or transform has to put it back or it would colour the cases after it.
             r.set_modulate(Color(0.5f, 1, 0.8f, 0.3f));
             r.fill_rect({-20, -10, 90, 70}, Color(1, 1, 1, 0.9f));
             r.set_modulate(Color(1, 1, 1, 1));
         },
         true},
        {"thin fills",
         [](Renderer& r) {
             // Less than a pixel across in one direction, so what gets drawn hangs on how the
             // edges are rounded, and both renderers have to agree on it.
             r.fill_rect({5.5f, 5, 0.3f, 50}, Color(1, 1, 0, 0.7f));
             r.fill_rect({20, 60.9f, 70, 0.2f}, Color(1, 0, 1, 1));
         },
         true},
        {"rounded fill and border",
         [](Renderer& r) {
             r.fill_rounded_rect({12.5f, 8.25f, 90, 70}, {14, 6, 0, 20}, Color(0.1f, 0.8f, 0.3f, 0.6f));
             r.draw_border({30, 20, 100, 80}, {3, 2, 5, 4}, {12, 12, 12, 12}, Color(1, 0.9f, 0.1f, 0.8f));
         },
         true},
        {"fills off the target",
         [](Renderer& r) {
             // Leaves 30x20 pixels showing at the top left, the next fill leaves 20x20 at the
             // bottom right, and the one at x = 400 misses the target entirely.
             r.fill_rect({-30, -30, 60, 50}, Color(0, 0, 1, 0.4f));
             r.fill_rect({140, 100, 60, 50}, Color(1, 0, 0, 1));
             r.fill_rect({400, 10, 60, 50}, Color(1, 0, 0, 1));
         },
         true},
        {"clipped fills",
         [](Renderer& r) {
             r.set_clip(Rect2{20.5f, 10, 60, 50});
             r.fill_rect({0, 0, 160, 120}, Color(1, 0.5f, 0, 0.5f));
             r.fill_rounded_rect({10, 5, 100, 80}, {20, 20, 20, 20}, Color(0, 0.5f, 1, 1));
             r.set_clip(Rect2{30, 30, 0, 10});  // empty: nothing
             r.fill_rect({0, 0, 160, 120}, Color(1, 1, 1, 1));
             r.set_clip(std::nullopt);
         },
         true},
        {"image",
         [&](Renderer& r) {
             r.draw_texture(*img, {10.7f, 20.2f, 40, 30});
         },
         true},
        {"image at half alpha",
         [&](Renderer& r) {
             r.draw_texture(*img, {50, 20, 40, 30}, {}, Color(1, 1, 1, 0.5f));
         },
         true},
        {"tinted image",
         [&](Renderer& r) {
             r.draw_texture(*img, {50, 60, 40, 30}, {}, Color(0.9f, 0.4f, 0.1f, 0.8f));
         },
         true},
        {"opaque image, copied",
         [&](Renderer& r) {
             r.draw_texture(*opaque, {5, 5, 40, 30});
             r.draw_texture(*opaque, {60, 70, 40, 30}, {}, Color(0.5f, 0.8f, 1, 1));  // tinted
             r.draw_texture(*opaque, {100, 10, 40, 30}, {}, Color(1, 1, 1, 0.6f));    // faded
         },
         true},
        {"part of an image",
         [&](Renderer& r) {
             // Source and destination are both 20x12, so this is a cut without scaling.
             r.draw_texture(*img, {30, 30, 20, 12}, {15, 10, 20, 12});
         },
         true},
        {"images partly off the target",
         [&](Renderer& r) {
             r.draw_texture(*img, {-17.5f, -9, 40, 30});
             // Only 25 columns and 20 rows fit, since 135 + 40 and 100 + 30 run past 160 and 120.
             r.draw_texture(*img, {135, 100, 40, 30}, {}, Color(1, 0.5f, 0.5f, 0.7f));
             r.draw_texture(*img, {-100, 40, 40, 30});  // wholly off
         },
         true},
        {"mirrored images",
         [&](Renderer& r) {
             r.draw_texture(*img, {10, 10, 40, 30}, {}, {1, 1, 1, 1}, true, false);
             r.draw_texture(*img, {60, 10, 40, 30}, {}, {1, 1, 1, 1}, false, true);
             // Joins several conditions in one call: both mirrorings, a 30x20 part grown to 40x30,
             // fading, and a left edge off the target, so the columns cut away are those at the
             // source's right.
             r.draw_texture(*img, {-15, 70, 40, 30}, {5, 5, 30, 20}, Color(1, 1, 1, 0.5f), true, true);
             r.draw_texture(*opaque, {130, 80, 40, 30}, {}, {1, 1, 1, 1}, true, false);
             r.draw_texture(*img, {100.6f, 40.4f, 40, 30}, {}, {1, 1, 1, 1}, true, false);
         },
         true},
        {"clipped images",
         [&](Renderer& r) {
             r.set_clip(Rect2{25, 25, 30.5f, 20});
             r.draw_texture(*img, {10, 20, 40, 30}, {}, {1, 1, 1, 1}, true, false);
             r.draw_texture(*img, {30, 15, 40, 30}, {}, Color(0.3f, 1, 1, 0.9f));
             r.set_clip(std::nullopt);
         },
         true},
        {"mirrored by the transform",
         [&](Renderer& r) {
             // Maps x to 120 - x, so the image's 0 to 40 lands on 120 down to 80: a mirroring that
             // comes from the matrix and not from the flip arguments.
             r.set_transform(Transform2D{-1, 0, 0, 1, 120, 10});
             r.draw_texture(*img, {0, 0, 40, 30});
             r.set_transform(Transform2D{});
         },
         true},
        {"scaled image (a kept copy)",
         [&](Renderer& r) {
             // Drawn twice so that the second drawing can come from the copy kept by the first;
             // both blend onto the target, so an error in either shows.
             for (int i = 0; i < 2; ++i)
                 r.draw_texture(*img, {20, 20, 70.4f, 50.8f}, {}, Color(1, 1, 1, 0.8f));
         },
         true},
        {"drawn by SDL in between",
         [&](Renderer& r) {
             r.fill_rect({10, 10, 80, 60}, Color(1, 0, 0, 1));
             // The polygon is left to SDL between two fills written straight into the surface. The
             // order of calls must survive that switch: the last fill lies over the polygon, and
             // drawing it too early would change the blended pixels.
             r.fill_polygon({{20, 20}, {100, 30}, {40, 90}}, Color(0, 1, 0, 0.7f));
             r.fill_rect({30, 30, 20, 20}, Color(0, 0, 1, 0.5f));
         },
         true},
    };
    Target mine(160, 120, true), sdl(160, 120, false);
    for (const auto& k : cases) {
        for (Target* t : {&mine, &sdl}) {
            background(*t->r);
            // Called for its flush; the pixels returned are not used. It finishes the background
            // before the case begins.
            t->pixels();
        }
        // Read after the background, whose own fills can raise the count, so that a rise can only
        // come from the case itself.
        const auto before = mine.r->direct_draws();
        for (Target* t : {&mine, &sdl}) k.draw(*t->r);
        // Matching pixels alone would not show which path drew them, as a Renderer that left
        // everything to SDL would match too. The counter proves that the direct path was taken.
        EXPECT_EQ(mine.r->direct_draws() > before, k.direct) << k.what;
        EXPECT_EQ(sdl.r->direct_draws(), 0u);
        auto p = compare(mine.pixels(), sdl.pixels(), 160);
        EXPECT_LE(p.step, 1) << k.what << ": " << p.worst;
    }
}

TEST(DirectDrawing, ViewportAndScaleOfTheTarget) {
    SDL_Init(0);
    auto img = ramp(40, 30);
    Target mine(160, 120, true), sdl(160, 120, false);
    auto frame = [&](Target& t) {
        background(*t.r);
        t.r->set_clip(Rect2{5, 5, 60, 40});
        t.r->fill_rect({0, 0, 50, 50}, Color(1, 0.5f, 0, 0.5f));
        t.r->draw_texture(*img, {30, 20, 40, 30});
        t.r->set_clip(std::nullopt);
        // With the viewport below, 100 units wide, this starts just at its right edge and must
        // draw nothing. At a scale of 1.5 it starts at pixel (150,90), so a 10x30 corner of it
        // shows.
        t.r->fill_rect({100, 60, 80, 80}, Color(0, 0.5f, 1, 0.7f));
        return t.pixels();
    };
    // Inside a viewport the drawing moves with it and stays within it.
    for (Target* t : {&mine, &sdl}) {
        // Set on SDL's renderer and not through the Renderer, after the latter was built, so
        // direct drawing has to follow state that it was not told about.
        SDL_Rect vp{20, 15, 100, 80};
        SDL_RenderSetViewport(t->sdl, &vp);
    }
    auto p = compare(frame(mine), frame(sdl), 160);
    EXPECT_LE(p.step, 1) << p.worst;
    EXPECT_GT(mine.r->direct_draws(), 0u);
    // A scaled target is left to SDL.
    for (Target* t : {&mine, &sdl}) {
        // Null gives the whole target back, so that only the scale differs from an ordinary target
        // in the second half.
        SDL_RenderSetViewport(t->sdl, nullptr);
        SDL_RenderSetScale(t->sdl, 1.5f, 1.5f);
    }
    // The count must stay exactly here through the whole frame, background included.
    const auto before = mine.r->direct_draws();
    p = compare(frame(mine), frame(sdl), 160);
    EXPECT_LE(p.step, 1) << p.worst;
    EXPECT_EQ(mine.r->direct_draws(), before);
}

// Rounded images drawn again and again come from a kept copy after their
// first drawing: every drawing gives exactly the pixels of SDL's triangles,
// tinted, faded, clipped, within a viewport or partly off the target.
TEST(DirectDrawing, RoundedImagesFromKeptCopiesGiveSdlsPixels) {
    SDL_Init(0);
    auto img = ramp(40, 30), opaque = solid(40, 30);
    struct Case {
        const char* what;
        std::function<void(Renderer&)> draw;
        bool kept;  // a copy is kept for it
    };
    const Case cases[] = {
        {"plain",
         [&](Renderer& r) {
             r.draw_texture_rounded(*opaque, {10, 10, 60, 45}, {}, 12);
         },
         true},
        {"see-through at a fraction of a pixel",
         [&](Renderer& r) {
             r.draw_texture_rounded(*img, {20.6f, 15.3f, 80.5f, 70.2f}, {5, 5, 30, 20}, 9);
         },
         true},
        {"tinted and faded",
         [&](Renderer& r) {
             r.set_modulate(Color(0.9f, 0.6f, 1, 0.7f));
             r.draw_texture_rounded(*img, {30, 20, 90, 60}, {}, 16, Color(1, 0.8f, 0.5f, 0.9f));
             r.set_modulate(Color(1, 1, 1, 1));
         },
         true},
        {"clipped",
         [&](Renderer& r) {
             r.set_clip(Rect2{25.5f, 25, 50, 40});
             r.draw_texture_rounded(*img, {10, 20, 80, 60}, {}, 14);
             r.set_clip(std::nullopt);
         },
         true},
        {"partly off the target",
         [&](Renderer& r) {
             // Its left edge is at -12.5, so the drawing is cut by the target and no copy is kept,
             // yet its pixels must still match.
             r.draw_texture_rounded(*opaque, {-12.5f, 60, 70, 50}, {}, 10);
         },
         false},
    };
    for (bool in_viewport : {false, true}) {
        // New targets for each pass, so that the count of copies starts from zero both times.
        Target mine(160, 120, true), sdl(160, 120, false);
        if (in_viewport)
            for (Target* t : {&mine, &sdl}) {
                // Large enough to hold the four kept cases whole: the furthest right ends at x =
                // 120 and the lowest at y = 85.5, within 140x100. The expected count is therefore
                // the same as without a viewport.
                SDL_Rect vp{7, 5, 140, 100};
                SDL_RenderSetViewport(t->sdl, &vp);
            }
        for (const auto& k : cases)
            for (int frame = 0; frame < 3; ++frame) {
                for (Target* t : {&mine, &sdl}) {
                    background(*t->r);
                    k.draw(*t->r);
                }
                auto p = compare(mine.pixels(), sdl.pixels(), 160);
                // Exact equality, not a step of rounding: a copy that differed at all from the
                // first drawing would make an image flicker between frames.
                EXPECT_EQ(p.step, 0) << k.what << " frame " << frame << (in_viewport ? " in a viewport" : "")
                                     << ": " << p.worst;
            }
        std::size_t expected = 0;
        // Each true adds 1, which gives 4. Three frames were drawn, so this also shows that a
        // repeated drawing reuses its copy and does not add another.
        for (const auto& k : cases) expected += k.kept;
        EXPECT_EQ(mine.r->rounded_copies(), expected);
        EXPECT_EQ(sdl.r->rounded_copies(), 0u);
    }
}

// An opaque image drawn scaled again and again comes from a kept copy where
// no clip cuts it, with exactly the pixels SDL's scaling gives; cut by a clip
// it is left to SDL.
TEST(DirectDrawing, OpaqueScaledImagesFromKeptCopiesGiveSdlsPixels) {
    SDL_Init(0);
    auto opaque = solid(40, 30);
    Target mine(160, 120, true), sdl(160, 120, false);
    auto frame = [&](Renderer& r) {
        background(r);
        r.draw_texture(*opaque, {10.6f, 5.3f, 27, 21});                // shrunk
        r.draw_texture(*opaque, {50, 40, 70.5f, 52}, {5, 5, 30, 20});  // grown, a part
        r.set_clip(Rect2{100, 10, 40, 30});
        r.draw_texture(*opaque, {110, 20, 60, 45});  // cut by the clip
        r.set_clip(std::nullopt);
    };
    for (int i = 0; i < 3; ++i) {
        frame(*mine.r);
        frame(*sdl.r);
        auto p = compare(mine.pixels(), sdl.pixels(), 160);
        EXPECT_EQ(p.step, 0) << "frame " << i << ": " << p.worst;
    }
    // One copy each for the shrunk and the grown drawing, however many frames are drawn; the
    // clipped one adds none.
    EXPECT_EQ(mine.r->scaled_copies(), 2u);
}

// A big sheet drawn scaled, a part at a time, is scaled from its own pixels
// for each first drawing at a size: the renderer never holds a second copy
// of the whole sheet, and the pixels are those SDL draws from such a copy.
TEST(DirectDrawing, BigSheetsDrawnScaledAreNotCopiedIntoTheRenderer) {
    SDL_Init(0);
    // 640 * 420 pixels of 4 bytes are 1,075,200 bytes.
    auto sheet = ramp(640, 420);  // over a megabyte of pixels
    Target mine(160, 120, true), sdl(160, 120, false);
    // The reference picture does use a full copy of the sheet, made here by hand and drawn with
    // plain SDL calls, to give the pixels that the Renderer must reach without one.
    SDL_Texture* copy = SDL_CreateTextureFromSurface(sdl.sdl, sheet->surface());
    ASSERT_TRUE(copy);
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    struct Part {
        SDL_FRect dst;
        SDL_Rect src;
        Uint8 green, alpha;
    };
    for (int frame = 0; frame < 3; ++frame) {
        // The first part moves along the sheet with the frame, from x = 0 to 128 to 256, so it is
        // new each time at one size. The second stays put, so from the second frame on it is a
        // repeated drawing.
        const Part parts[] = {{{10.5f, 8, 90.3f, 70.6f}, {128 * frame, 0, 128, 100}, 255, 255},
                              {{60, 40, 80, 66}, {0, 100, 128, 105}, 204, 178}};
        background(*mine.r);
        background(*sdl.r);
        // The parts below go to SDL directly, past the Renderer, so its background has to be
        // flushed first or it could land on top of them.
        sdl.pixels();
        for (const auto& p : parts) {
            mine.r->draw_texture(*sheet, {p.dst.x, p.dst.y, p.dst.w, p.dst.h},
                                 Rect2(static_cast<float>(p.src.x), static_cast<float>(p.src.y),
                                       static_cast<float>(p.src.w), static_cast<float>(p.src.h)),
                                 Color::rgba8(255, p.green, 255, p.alpha));
            // The same tint and fade as the colour given to draw_texture above, passed as bytes so
            // that neither side rounds it differently.
            SDL_SetTextureColorMod(copy, 255, p.green, 255);
            SDL_SetTextureAlphaMod(copy, p.alpha);
            SDL_RenderCopyF(sdl.sdl, copy, &p.src, &p.dst);
        }
        auto p = compare(mine.pixels(), sdl.pixels(), 160);
        EXPECT_LE(p.step, 2) << frame << ": " << p.worst;
    }
    EXPECT_FALSE(sheet->uploaded_to(mine.r->sdl()));
    // Must happen before sdl goes out of scope, because destroying an SDL renderer also destroys
    // its textures.
    SDL_DestroyTexture(copy);
}

// A canvas drawn at a smaller target's own pixels (a window's surface,
// without alpha of its own) gives the pixels SDL's renderer gives the same
// calls at that scale, within two steps of rounding: fills, rounded panels
// and borders, clips, images blended, tinted, cut and drawn again at one size
// (from a kept scaled copy), a background covering the target, shapes left
// to SDL. (A mirrored image is its scaled copy mirrored, as at 1:1; SDL's own
// mirroring at a scale samples the image another way.)
TEST(DirectDrawing, ACanvasAtTheTargetsOwnPixelsGivesTheScaledRenderersPixels) {
    SDL_Init(0);
    auto img = ramp(40, 30), opaque = solid(240, 180);
    // Takes a 240x180 canvas to the 160x120 target.
    constexpr float S = 2.0f / 3.0f;
    auto window_target = [](bool direct) {
        auto t = std::make_unique<Target>(160, 120, false);
        SDL_DestroyRenderer(t->sdl);
        SDL_FreeSurface(t->surface);
        // This format has no alpha channel; the top byte of each pixel carries no meaning.
        t->surface = SDL_CreateRGBSurfaceWithFormat(0, 160, 120, 32, SDL_PIXELFORMAT_RGB888);
        t->sdl = SDL_CreateSoftwareRenderer(t->surface);
        t->r = std::make_unique<Renderer>(t->sdl, direct ? t->surface : nullptr);
        // Both sides draw in canvas units but scale in different places: the Renderer under test
        // computes target pixels itself, while the reference lets SDL scale what it is given.
        // Setting SDL's scale on both would send the drawing to SDL.
        if (direct)
            t->r->set_target_scale(S);
        else
            SDL_RenderSetScale(t->sdl, S, S);
        return t;
    };
    auto mine = window_target(true), sdl = window_target(false);
    const std::function<void(Renderer&)> cases[] = {
        [&](Renderer& r) {
            r.draw_texture(*opaque, {0, 0, 240, 180});
        },
        [](Renderer& r) {
            r.fill_rect({10.6f, 5.2f, 50.7f, 30.9f}, Color(0.9f, 0.2f, 0.4f, 1));
            r.fill_rect({30, 15, 120, 90}, Color(0.1f, 0.7f, 0.4f, 0.5f));
            r.fill_rect({5.5f, 5, 0.3f, 50}, Color(1, 1, 0, 0.7f));
        },
        [](Renderer& r) {
            r.fill_rounded_rect({12.5f, 8.25f, 90, 70}, {14, 6, 0, 20}, Color(0.1f, 0.8f, 0.3f, 0.6f));
            r.draw_border({30, 20, 150, 120}, {3, 2, 5, 4}, {12, 12, 12, 12}, Color(1, 0.9f, 0.1f, 0.8f));
            r.draw_border({100, 60, 120, 100}, {2, 2, 2, 2}, {0, 0, 0, 0}, Color(0.2f, 0.2f, 1, 1));
        },
        [](Renderer& r) {
            // Three of its edges fall between target pixels: left at 13.67, top at 6.67 and right
            // at 74.33, with the bottom at 58. Fill and rounded panel have to be cut at the same
            // rounded edges.
            r.set_clip(Rect2{20.5f, 10, 91, 77});
            r.fill_rect({0, 0, 240, 180}, Color(1, 0.5f, 0, 0.5f));
            r.fill_rounded_rect({10, 5, 150, 120}, {20, 20, 20, 20}, Color(0, 0.5f, 1, 1));
            r.set_clip(std::nullopt);
        },
        [&](Renderer& r) {
            for (int i = 0; i < 2; ++i) {
                r.draw_texture(*img, {10.7f, 20.2f, 40, 30});
                r.draw_texture(*img, {60, 30, 70.4f, 50.8f}, {}, Color(0.9f, 0.4f, 0.1f, 0.8f));
                r.draw_texture(*img, {150, 90, 40, 30}, {5, 5, 30, 20}, Color(1, 1, 1, 0.5f));
            }
        },
        [&](Renderer& r) {
            r.set_transform(Transform2D{1, 0, 0, 1, 33.3f, 41.9f});
            // Drawn at 60x45 units, which is 40x30 target pixels, the image's own size, but placed
            // at a fraction of a pixel by the translation.
            r.draw_texture(*img, {0, 0, 60, 45});
            r.set_transform(Transform2D::rotation(0.3f));
            r.fill_rect({80, 10, 50, 40}, Color(0, 1, 0, 0.7f));
            r.set_transform(Transform2D{});
            r.fill_polygon({{20, 20}, {150, 45}, {60, 135}}, Color(0.3f, 0.1f, 0.9f, 0.6f));
        },
    };
    int k = 0;
    for (const auto& draw : cases) {
        for (Target* t : {mine.get(), sdl.get()}) {
            // Redrawn for each case, so a difference belongs to that case alone. The stripes reach
            // only 160x120 units, about 107x80 pixels, and the clear colour fills the rest.
            background(*t->r);
            draw(*t->r);
        }
        auto a = mine->pixels(), b = sdl->pixels();
        // Clears the unused top byte on both sides, which could otherwise count as a difference
        // that no one can see.
        for (auto* v : {&a, &b})
            for (auto& px : *v) px &= 0x00ffffffu;  // no alpha of its own
        auto p = compare(a, b, 160);
        EXPECT_LE(p.step, 2) << "case " << k << ": " << p.worst;
        ++k;
    }
    // Without these counts the comparison could pass with both sides drawn by SDL. They show that
    // the first target did draw directly and kept scaled copies, and that the reference did not
    // draw directly.
    EXPECT_GT(mine->r->direct_draws(), 0u);
    EXPECT_GT(mine->r->scaled_copies(), 0u);
    EXPECT_EQ(sdl->r->direct_draws(), 0u);
}
