#include "engine/render/pixel_ops.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace fb::pixel_ops {

namespace {
using u32 = std::uint32_t;

// Pixels are worked on as two halves: red and blue (RB) and alpha and green
// (AG, shifted down a byte), each channel alone in 16 bits, so one multiply
// does two channels.
constexpr u32 RB = 0x00ff00ffu;

// x / 255 rounded down, for 0 <= x <= 255 * 255.
inline u32 div255(u32 x) {
    return ((x + 1) * 257) >> 16;
}
// The same on both 16-bit halves of x.
inline u32 div255_pair(u32 x) {
    return ((x + 0x00010001u + ((x >> 8) & RB)) >> 8) & RB;
}

// Four pixels at a time in the compiler's vector types (SSE2 or NEON alike):
// a u32x4 seen as u16x8 holds the halves' channels in its 16-bit lanes.
typedef std::uint16_t u16x8 __attribute__((vector_size(16)));
typedef std::uint32_t u32x4 __attribute__((vector_size(16)));

inline u32x4 load4(const u32* p) {
    u32x4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void store4(u32* p, u32x4 v) {
    std::memcpy(p, &v, sizeof v);
}
inline u16x8 lanes(u32x4 v) {
    return reinterpret_cast<u16x8>(v);
}
inline u32x4 words(u16x8 v) {
    return reinterpret_cast<u32x4>(v);
}
// x / 255 rounded down on every lane, for 0 <= x <= 255 * 255.
inline u16x8 div255v(u16x8 x) {
    return (x + 1 + (x >> 8)) >> 8;
}
// Each pixel's byte in both of its halves' lanes.
inline u16x8 spread(u32x4 byte) {
    return lanes(byte | (byte << 16));
}
inline bool all(u32x4 mask) {
    std::uint64_t w[2];
    std::memcpy(w, &mask, sizeof w);
    return (w[0] & w[1]) == ~std::uint64_t{0};
}

// Colour over the pixels: c * a / 255 + d * (255 - a) / 255 on every channel,
// the alpha as if the colour's were 255. `pre_*` hold c * a / 255.
void blend_fill_row(u32* __restrict d, int n, u32 pre_rb, u32 pre_ag, u32 inva) {
    int i = 0;
    const u16x8 prb = lanes(u32x4{} + pre_rb), pag = lanes(u32x4{} + pre_ag);
    const u16x8 ia = u16x8{} + static_cast<std::uint16_t>(inva);
    for (; i + 4 <= n; i += 4) {
        const u32x4 v = load4(d + i);
        const u16x8 rb = prb + div255v(lanes(v & RB) * ia);
        const u16x8 ag = pag + div255v(lanes((v >> 8) & RB) * ia);
        store4(d + i, words(rb) | (words(ag) << 8));
    }
    for (; i < n; ++i) {
        const u32 v = d[i];
        const u32 rb = pre_rb + div255_pair((v & RB) * inva);
        const u32 ag = pre_ag + div255_pair(((v >> 8) & RB) * inva);
        d[i] = rb | (ag << 8);
    }
}

// Source alpha over the pixels, untinted: (s * a >> 8) + (d * (255 - a) >> 8)
// on every channel (the alpha as if the source's were 255); clear pixels
// leave the target alone and solid ones replace it.
inline u32 blend_plain(u32 s, u32 v) {
    const u32 a = s >> 24, ia = 255 - a;
    const u32 s_rb = s & RB, s_ag = ((s >> 8) & 0xffu) | 0x00ff0000u;
    const u32 rb = ((s_rb * a >> 8) & RB) + (((v & RB) * ia >> 8) & RB);
    const u32 ag = ((s_ag * a >> 8) & RB) + ((((v >> 8) & RB) * ia >> 8) & RB);
    const u32 out = rb | (ag << 8);
    return a == 0 ? v : a == 255 ? s : out;
}

template <bool Mirror>
inline u32x4 source4(const u32* s, int x) {
    if constexpr (Mirror) {
        const u32x4 p = load4(s - x - 3);
        return __builtin_shufflevector(p, p, 3, 2, 1, 0);
    } else {
        return load4(s + x);
    }
}

// A row of blend_plain: wholly clear groups of four are passed over and
// wholly solid ones copied.
template <bool Mirror>
void blend_plain_row(const u32* __restrict s, u32* __restrict d, int n) {
    int x = 0;
    for (; x + 4 <= n; x += 4) {
        const u32x4 p = source4<Mirror>(s, x);
        const u32x4 a = p >> 24;
        const u32x4 clear = reinterpret_cast<u32x4>(a == 0), solid = reinterpret_cast<u32x4>(a == 255);
        if (all(clear)) continue;
        if (all(solid)) {
            store4(d + x, p);
            continue;
        }
        const u32x4 v = load4(d + x);
        const u16x8 sa = spread(a), ia = 255 - sa;
        const u16x8 rb = ((lanes(p & RB) * sa) >> 8) + ((lanes(v & RB) * ia) >> 8);
        const u16x8 ag =
            ((lanes(((p >> 8) & 0xffu) | 0x00ff0000u) * sa) >> 8) + ((lanes((v >> 8) & RB) * ia) >> 8);
        const u32x4 out = words(rb) | (words(ag) << 8);
        store4(d + x, (out & ~(clear | solid)) | (v & clear) | (p & solid));
    }
    for (; x < n; ++x) d[x] = blend_plain(Mirror ? s[-x] : s[x], d[x]);
}

// Tinted source alpha over the pixels: the source multiplied by the tint
// and by its own alpha, plus d * (255 - alpha) / 255; the alpha is the
// tinted source alpha plus d's times (255 - alpha) / 255.
inline u32 blend_tinted(u32 s, u32 v, u32 mr, u32 mg, u32 mb, u32 ma) {
    const u32 sa = div255((s >> 24) * ma), ia = 255 - sa;
    const u32 sr = div255(div255(((s >> 16) & 0xffu) * mr) * sa);
    const u32 sg = div255(div255(((s >> 8) & 0xffu) * mg) * sa);
    const u32 sb = div255(div255((s & 0xffu) * mb) * sa);
    const u32 dr = sr + div255(((v >> 16) & 0xffu) * ia);
    const u32 dg = sg + div255(((v >> 8) & 0xffu) * ia);
    const u32 db = sb + div255((v & 0xffu) * ia);
    const u32 da = sa + div255((v >> 24) * ia);
    return (da << 24) | (dr << 16) | (dg << 8) | db;
}

template <bool Mirror>
void blend_tinted_row(const u32* __restrict s, u32* __restrict d, int n, Tint t) {
    int x = 0;
    const u32 m_rb = (u32{t.r} << 16) | t.b, m_ag = (u32{t.a} << 16) | t.g;
    const u16x8 mrb = lanes(u32x4{} + m_rb), mag = lanes(u32x4{} + m_ag);
    for (; x + 4 <= n; x += 4) {
        const u32x4 p = source4<Mirror>(s, x);
        const u32x4 v = load4(d + x);
        const u16x8 rb = div255v(lanes(p & RB) * mrb);
        const u16x8 ag = div255v(lanes((p >> 8) & RB) * mag);
        const u32x4 a = words(ag) >> 16;
        // The colour (not the alpha) takes the alpha on.
        const u16x8 sa = spread(a), ia = 255 - sa, keep = lanes(a | 0x00ff0000u);
        const u16x8 out_rb = div255v(rb * sa) + div255v(lanes(v & RB) * ia);
        const u16x8 out_ag = div255v(ag * keep) + div255v(lanes((v >> 8) & RB) * ia);
        store4(d + x, words(out_rb) | (words(out_ag) << 8));
    }
    for (; x < n; ++x) d[x] = blend_tinted(Mirror ? s[-x] : s[x], d[x], t.r, t.g, t.b, t.a);
}

// A tinted copy without blending.
inline u32 tint_only(u32 s, u32 mr, u32 mg, u32 mb, u32 ma) {
    const u32 a = div255((s >> 24) * ma);
    const u32 r = div255(((s >> 16) & 0xffu) * mr);
    const u32 g = div255(((s >> 8) & 0xffu) * mg);
    const u32 b = div255((s & 0xffu) * mb);
    return (a << 24) | (r << 16) | (g << 8) | b;
}

enum class Mode { Copy, Tint, Blend, BlendTint };

template <Mode M, bool Mirror>
void copy_rows(const ConstBlock& src, const Block& dst, Tint t) {
    const u32 mr = t.r, mg = t.g, mb = t.b, ma = t.a;
    // Locals: the stores could otherwise change the sizes as far as the
    // compiler knows, and the loops would not be vectorised.
    const int w = dst.w, h = dst.h;
    for (int y = 0; y < h; ++y) {
        const u32* __restrict s = src.pixels + static_cast<std::ptrdiff_t>(y) * src.pitch;
        u32* __restrict d = dst.pixels + static_cast<std::ptrdiff_t>(y) * dst.pitch;
        if constexpr (M == Mode::Copy && !Mirror) {
            std::memcpy(d, s, static_cast<std::size_t>(w) * sizeof(u32));
        } else if constexpr (M == Mode::Blend) {
            blend_plain_row<Mirror>(s, d, w);
        } else if constexpr (M == Mode::BlendTint) {
            blend_tinted_row<Mirror>(s, d, w, t);
        } else {
            for (int x = 0; x < w; ++x) {
                const u32 p = Mirror ? s[-x] : s[x];
                if constexpr (M == Mode::Copy)
                    d[x] = p;
                else
                    d[x] = tint_only(p, mr, mg, mb, ma);
            }
        }
    }
}

template <Mode M>
void copy_mode(const ConstBlock& src, const Block& dst, Tint t, bool mirror) {
    if (mirror)
        copy_rows<M, true>(src, dst, t);
    else
        copy_rows<M, false>(src, dst, t);
}
}  // namespace

void fill(const Block& dst, Tint c) {
    if (dst.w <= 0 || dst.h <= 0 || c.a == 0) return;
    const int w = dst.w, h = dst.h;
    if (c.a == 255) {
        const u32 v = 0xff000000u | (u32{c.r} << 16) | (u32{c.g} << 8) | c.b;
        for (int y = 0; y < h; ++y)
            std::fill_n(dst.pixels + static_cast<std::ptrdiff_t>(y) * dst.pitch, w, v);
        return;
    }
    const u32 a = c.a, inva = 255 - a;
    const u32 pre_rb = (div255(c.r * a) << 16) | div255(c.b * a);
    const u32 pre_ag = (a << 16) | div255(c.g * a);
    for (int y = 0; y < h; ++y)
        blend_fill_row(dst.pixels + static_cast<std::ptrdiff_t>(y) * dst.pitch, w, pre_rb, pre_ag, inva);
}

void copy(const ConstBlock& src, const Block& dst, Tint t, bool blend, bool mirror) {
    if (dst.w <= 0 || dst.h <= 0) return;
    const bool colour = (t.r & t.g & t.b) != 255, alpha = t.a != 255;
    if (blend && alpha && t.a == 0) return;
    if (!blend) {
        if (colour || alpha)
            copy_mode<Mode::Tint>(src, dst, t, mirror);
        else
            copy_mode<Mode::Copy>(src, dst, t, mirror);
    } else if (colour || alpha) {
        copy_mode<Mode::BlendTint>(src, dst, t, mirror);
    } else {
        copy_mode<Mode::Blend>(src, dst, t, mirror);
    }
}

void blend_exact(const ConstBlock& src, const Block& dst, Tint t) {
    if (dst.w <= 0 || dst.h <= 0 || t.a == 0) return;
    copy_mode<Mode::BlendTint>(src, dst, t, false);
}

void halve(const ConstBlock& src, int sw, int sh, const Block& dst) {
    for (int y = 0; y < dst.h; ++y) {
        const std::uint32_t* r0 =
            src.pixels + static_cast<std::ptrdiff_t>(std::min(2 * y, sh - 1)) * src.pitch;
        const std::uint32_t* r1 =
            src.pixels + static_cast<std::ptrdiff_t>(std::min(2 * y + 1, sh - 1)) * src.pitch;
        std::uint32_t* out = dst.pixels + static_cast<std::ptrdiff_t>(y) * dst.pitch;
        for (int x = 0; x < dst.w; ++x) {
            const int x0 = 2 * x, x1 = std::min(2 * x + 1, sw - 1);
            const std::uint32_t q[4] = {r0[x0], r0[x1], r1[x0], r1[x1]};
            std::uint32_t a = 0, r = 0, g = 0, b = 0;
            for (std::uint32_t v : q) {
                const std::uint32_t va = v >> 24;
                a += va;
                r += ((v >> 16) & 0xFFu) * va;
                g += ((v >> 8) & 0xFFu) * va;
                b += (v & 0xFFu) * va;
            }
            if (a == 0) {
                out[x] = 0;
                continue;
            }
            const std::uint32_t half = a / 2;
            out[x] =
                (((a + 2) / 4) << 24) | (((r + half) / a) << 16) | (((g + half) / a) << 8) | ((b + half) / a);
        }
    }
}

}  // namespace fb::pixel_ops
