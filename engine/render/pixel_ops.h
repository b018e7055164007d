#pragma once

#include <cstdint>

// Tight loops over 32-bit ARGB pixels (alpha in the top byte) for drawing
// into a software target. Their rounding is the one SDL's own blitters give
// on the same pixels, so a frame looks the same whichever drew it.
namespace fb::pixel_ops {

struct Tint {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool plain() const { return (r & g & b & a) == 255; }
};

// A block of pixels: `pitch` is the step between rows in pixels (negative
// walks the rows upwards).
struct Block {
    std::uint32_t* pixels = nullptr;
    int pitch = 0;
    int w = 0, h = 0;
};
struct ConstBlock {
    const std::uint32_t* pixels = nullptr;
    int pitch = 0;
};

// Fills the block with `c`: stored when opaque, else blended over.
void fill(const Block& dst, Tint c);

// Copies `src` (the block's size) onto `dst`, tinted by `t`, blended by the
// source alpha when `blend`. `mirror` reads each source row right to left
// from the pixel `src` points at.
void copy(const ConstBlock& src, const Block& dst, Tint t, bool blend, bool mirror);

// Blends `src` over `dst` tinted by `t`, always with the rounding of the
// tinted blend above (exact divisions by 255), even when the tint is plain:
// the rounding SDL gives images it draws as triangles.
void blend_exact(const ConstBlock& src, const Block& dst, Tint t);

// Writes `src` (sw x sh) at half its size into `dst`, which is
// ((sw + 1) / 2) x ((sh + 1) / 2): each pixel the mean of a 2x2 block, its
// colour weighted by alpha so that see-through pixels lend no colour (an odd
// last row or column counts twice).
void halve(const ConstBlock& src, int sw, int sh, const Block& dst);

}  // namespace fb::pixel_ops
