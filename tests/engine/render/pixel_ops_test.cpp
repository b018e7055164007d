// The blending loops against the rounding of SDL's own blend with a tint:
// the source channels times the tint over 255, times their alpha over 255,
// plus the target's times (255 - alpha) over 255 (all rounded down).
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/render/pixel_ops.h"

using namespace fb;

namespace {

std::uint32_t reference(std::uint32_t s, std::uint32_t d, pixel_ops::Tint t) {
    auto ch = [](std::uint32_t v, int shift) { return (v >> shift) & 255u; };
    const std::uint32_t sa = ch(s, 24) * t.a / 255, ia = 255 - sa;
    const std::uint32_t m[3] = {t.r, t.g, t.b};
    std::uint32_t out = (sa + ch(d, 24) * ia / 255) << 24;
    for (int i = 0; i < 3; ++i) {
        const int shift = 16 - 8 * i;
        const std::uint32_t c = ch(s, shift) * m[i] / 255 * sa / 255;
        out |= (c + ch(d, shift) * ia / 255) << shift;
    }
    return out;
}

}  // namespace

// Tints of alpha alone (faded images) and of colour, plain or mirrored rows,
// rows of a width that leaves a tail after groups of four, and the exact
// blend the kept rounded images are drawn with.
TEST(PixelOps, TintedBlendsRoundLikeSdl) {
    std::mt19937 rng(5);
    constexpr int W = 37, H = 3;
    std::vector<std::uint32_t> src(W * H), dst(W * H);
    for (auto& v : src) v = rng();
    src[0] = 0x00ffffffu;  // clear
    src[1] = 0xff102030u;  // solid
    for (auto& v : dst) v = rng();
    const pixel_ops::Tint tints[] = {{255, 255, 255, 140},
                                     {255, 255, 255, 1},
                                     {255, 255, 255, 254},
                                     {200, 255, 90, 255},
                                     {30, 160, 255, 77}};
    for (const auto& t : tints)
        for (bool mirror : {false, true})
            for (bool exact : {false, true}) {
                auto out = dst;
                const std::uint32_t* from = mirror ? src.data() + W - 1 : src.data();
                pixel_ops::Block block{out.data(), W, W, H};
                if (exact)
                    pixel_ops::blend_exact({src.data(), W}, block, t);
                else
                    pixel_ops::copy({from, W}, block, t, true, mirror);
                for (int y = 0; y < H; ++y)
                    for (int x = 0; x < W; ++x) {
                        const int sx = mirror && !exact ? W - 1 - x : x;
                        const auto want = reference(src[y * W + sx], dst[y * W + x], t);
                        ASSERT_EQ(out[y * W + x], want)
                            << "tint a " << int{t.a} << " r " << int{t.r} << (mirror ? " mirrored" : "")
                            << " at " << x << "," << y;
                    }
            }
}

// Halving weighs colour by alpha (a clear pixel lends none), rounds the
// mean alpha, and counts an odd last row or column twice.
TEST(PixelOps, HalvingWeighsColourByAlpha) {
    constexpr int W = 3, H = 3;
    const std::uint32_t src[W * H] = {
        0xff0000ffu, 0x00ff0000u, 0x80ff0000u,  //
        0x00ff0000u, 0x00ff0000u, 0x80ff0000u,  //
        0xff00ff00u, 0xff00ff00u, 0x00000000u,  //
    };
    std::uint32_t out[4] = {};
    pixel_ops::halve({src, W}, W, H, {out, 2, 2, 2});
    EXPECT_EQ(out[0], 0x400000ffu);  // one solid blue among three clear reds: blue, a quarter seen
    EXPECT_EQ(out[1], 0x80ff0000u);  // the last column alone, twice over
    EXPECT_EQ(out[2], 0xff00ff00u);  // the last row alone
    EXPECT_EQ(out[3], 0x00000000u);
}
