/*
 * Draws shapes and whole images into premultiplied float pixels and saves the result as PNG or
 * JPEG. A shape pairs a distance function with a box: the builders wrap one function in another,
 * the box tells the painters which pixels to visit, and the distance at a pixel centre becomes its
 * coverage. Shadows and glows first turn the shape into a mask, blur it and then lay it on the
 * image. Noise comes from integer hashes of position and seed, with no stored state, so calls can
 * be made in whatever order the picture needs. Later calls paint over earlier ones, and clamping
 * to 8 bits happens only on saving.
 */
#include "paint.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace art {

namespace {

float clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

Rect unite_rect(const Rect& a, const Rect& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

struct PixelSpan {
    int x0, y0, x1, y1;
};

// Turns a float box into pixel loops with exclusive ends, cut to the image. From 2.3 to 7.2 it
// gives 2 up to 9, so pixels 2 to 8. A box outside the image yields an end at or below the start,
// and the callers' loops then do nothing.
PixelSpan clip(const Image& img, const Rect& r) {
    PixelSpan s;
    s.x0 = std::max(0, int(std::floor(r.x0)));
    s.y0 = std::max(0, int(std::floor(r.y0)));
    s.x1 = std::min(img.width(), int(std::ceil(r.x1)) + 1);
    s.y1 = std::min(img.height(), int(std::ceil(r.y1)) + 1);
    return s;
}

// Spreads each input bit over the whole word, so neighbouring lattice points get unrelated values.
// Changing a constant or shift changes all noise in the pictures.
uint32_t mix32(uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

// Hashes y with the seed before x joins in, so swapping x and y gives another value. Negative
// coordinates wrap in the unsigned cast, which is well defined. The low 24 bits fit a float
// exactly, giving 0 to 1 with both ends included.
float lattice(int x, int y, uint32_t seed) {
    uint32_t h = mix32(uint32_t(x) * 0x9E3779B1U ^ mix32(uint32_t(y) * 0x85EBCA77U ^ seed));
    return float(h & 0xFFFFFF) / float(0xFFFFFF);
}

// Rasterises the coverage of a shape into a mask covering `area`.
Mask rasterise(const Shape& s, const Rect& area) {
    Mask m;
    m.x0 = int(std::floor(area.x0));
    m.y0 = int(std::floor(area.y0));
    // The size is at least one pixel even when the area is inverted, as intersect can make it for
    // shapes that do not touch.
    m.w = std::max(1, int(std::ceil(area.x1)) - m.x0 + 1);
    m.h = std::max(1, int(std::ceil(area.y1)) - m.y0 + 1);
    m.v.assign(size_t(m.w) * m.h, 0.0f);
    for (int y = 0; y < m.h; ++y) {
        for (int x = 0; x < m.w; ++x) {
            Vec p{float(m.x0 + x) + 0.5f, float(m.y0 + y) + 0.5f};
            // Coverage reaches zero half a pixel outside the edge, so centres more than a pixel
            // beyond the bounds can skip the costly distance call and keep the initial 0.
            if (p.x < s.bounds.x0 - 1 || p.x > s.bounds.x1 + 1 || p.y < s.bounds.y0 - 1 ||
                p.y > s.bounds.y1 + 1)
                continue;
            m.v[size_t(y) * m.w + x] = clamp01(0.5f - s.sdf(p));
        }
    }
    return m;
}

void box_pass(std::vector<float>& v, int w, int h, int r, bool horizontal) {
    if (r <= 0) return;
    std::vector<float> line(size_t(horizontal ? w : h));
    int n = horizontal ? w : h;
    int lines = horizontal ? h : w;
    float inv = 1.0f / float(2 * r + 1);
    for (int l = 0; l < lines; ++l) {
        auto idx = [&](int i) { return horizontal ? size_t(l) * w + i : size_t(i) * w + l; };
        float acc = 0.0f;
        for (int i = -r; i <= r; ++i) acc += (i >= 0 && i < n) ? v[idx(i)] : 0.0f;
        for (int i = 0; i < n; ++i) {
            // Results go to a separate line because the sum still has to subtract the unblurred
            // samples behind i.
            line[i] = acc * inv;
            int add = i + r + 1, sub = i - r;
            acc += (add < n ? v[idx(add)] : 0.0f) - (sub >= 0 ? v[idx(sub)] : 0.0f);
        }
        for (int i = 0; i < n; ++i) v[idx(i)] = line[i];
    }
}

}  // namespace

// Reads at most six digits after an optional '#', so "#ff8000" gives 1, 0.502, 0. Further digits
// are ignored and alpha comes only from the argument. Another character counts as digit 0, and
// shorter strings fill the low bits: "fff" reads as 0x000fff.
Color hex(const std::string& s, float alpha) {
    unsigned v = 0;
    size_t start = (!s.empty() && s[0] == '#') ? 1 : 0;
    for (size_t i = start; i < s.size() && i < start + 6; ++i) {
        char c = s[i];
        v <<= 4;
        if (c >= '0' && c <= '9')
            v |= unsigned(c - '0');
        else if (c >= 'a' && c <= 'f')
            v |= unsigned(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            v |= unsigned(c - 'A' + 10);
    }
    return {float((v >> 16) & 255) / 255.0f, float((v >> 8) & 255) / 255.0f, float(v & 255) / 255.0f, alpha};
}

Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// From 1 upward the colour moves toward white by k - 1, so 1.3 goes 30 percent of the way and 2 or
// more is white. Below 1 it scales toward black. Alpha stays as it was.
Color shade(Color c, float k) {
    if (k >= 1.0f) {
        float t = std::min(1.0f, k - 1.0f);
        return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
    }
    return {c.r * k, c.g * k, c.b * k, c.a};
}

Color with_alpha(Color c, float a) {
    return {c.r, c.g, c.b, a};
}

// Overwrites instead of blending, and multiplies by alpha because pixels are stored premultiplied.
void Image::clear(Color c) {
    for (size_t i = 0; i < px_.size(); i += 4) {
        px_[i] = c.r * c.a;
        px_[i + 1] = c.g * c.a;
        px_[i + 2] = c.b * c.a;
        px_[i + 3] = c.a;
    }
}

void Image::sample(float x, float y, float out[4]) const {
    // Pixel centres lie at half coordinates, so x = 0.5 returns column 0 exactly, while x = 0
    // mixes half of column 0 with half of the transparent outside.
    x -= 0.5f;
    y -= 0.5f;
    int ix = int(std::floor(x)), iy = int(std::floor(y));
    float fx = x - float(ix), fy = y - float(iy);
    out[0] = out[1] = out[2] = out[3] = 0.0f;
    for (int j = 0; j < 2; ++j) {
        int yy = iy + j;
        if (yy < 0 || yy >= h_) continue;
        float wy = j ? fy : 1 - fy;
        for (int i = 0; i < 2; ++i) {
            int xx = ix + i;
            if (xx < 0 || xx >= w_) continue;
            float wgt = wy * (i ? fx : 1 - fx);
            const float* p = at(xx, yy);
            for (int k = 0; k < 4; ++k) out[k] += p[k] * wgt;
        }
    }
}

double Image::coverage(float min_alpha) const {
    // An empty image would otherwise divide zero by zero below.
    if (px_.empty()) return 0.0;
    size_t n = 0;
    for (size_t i = 3; i < px_.size(); i += 4) n += px_[i] > min_alpha ? 1 : 0;
    return double(n) / double(px_.size() / 4);
}

// --- shapes -----------------------------------------------------------------

Shape circle(Vec c, float r) {
    return {[c, r](Vec p) { return length(p - c) - r; }, {c.x - r, c.y - r, c.x + r, c.y + r}};
}

Shape ellipse(Vec c, float rx, float ry, float angle) {
    // A box around the circle of the longer radius holds the ellipse at any angle.
    float m = std::max(rx, ry);
    return {[c, rx, ry, angle](Vec p) {
                Vec q = rotate(p - c, -angle);
                // Scaled-circle distance, corrected by the gradient length: good
                // enough near the edge, which is all the shading needs.
                float k0 = length({q.x / rx, q.y / ry});
                // With rx = 10, ry = 5 and a point 12 along the long axis, k0 is 1.2 and k1 is
                // 0.12, so the result is 1.2 * 0.2 / 0.12 = 2, the true distance.
                float k1 = length({q.x / (rx * rx), q.y / (ry * ry)});
                // At the centre both lengths are zero and the division would fail; the shorter
                // radius is the depth there.
                if (k1 < 1e-6f) return -std::min(rx, ry);
                return k0 * (k0 - 1.0f) / k1;
            },
            {c.x - m, c.y - m, c.x + m, c.y + m}};
}

// The half size includes the rounded corners. For half 10 by 5 and radius 2, a point 12 to the
// right gives d = (4, -3), so the distance is 4 + 0 - 2 = 2. The bounds use the half diagonal,
// which covers each rotation.
Shape rounded_box(Vec c, Vec half, float radius, float angle) {
    float m = length(half);
    return {[c, half, radius, angle](Vec p) {
                Vec q = rotate(p - c, -angle);
                Vec d{std::fabs(q.x) - half.x + radius, std::fabs(q.y) - half.y + radius};
                Vec o{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
                return length(o) + std::min(std::max(d.x, d.y), 0.0f) - radius;
            },
            {c.x - m, c.y - m, c.x + m, c.y + m}};
}

Shape capsule(Vec a, Vec b, float ra, float rb) {
    float m = std::max(ra, rb);
    return {[a, b, ra, rb](Vec p) {
                Vec pa = p - a, ba = b - a;
                float bb = dot(ba, ba);
                // Position of the nearest axis point, 0 at a and 1 at b. It also interpolates the
                // radius, so radii 2 and 4 give 3 halfway. When a and b coincide the division is
                // avoided and a circle of radius ra remains.
                float h = bb > 0 ? std::clamp(dot(pa, ba) / bb, 0.0f, 1.0f) : 0.0f;
                return length(pa - ba * h) - (ra + (rb - ra) * h);
            },
            {std::min(a.x, b.x) - m, std::min(a.y, b.y) - m, std::max(a.x, b.x) + m, std::max(a.y, b.y) + m}};
}

// The points must hold at least one entry, since the distance function starts from pts[0]. They
// are copied into the closure, so the shape does not depend on the caller's vector.
Shape polygon(std::vector<Vec> pts) {
    Rect r{1e9f, 1e9f, -1e9f, -1e9f};
    for (auto& p : pts) r = unite_rect(r, {p.x, p.y, p.x, p.y});
    return {[pts](Vec p) {
                float d = dot(p - pts[0], p - pts[0]);
                float s = 1.0f;
                size_t n = pts.size();
                // Works with squared distances and takes one root at the end. Each edge that
                // crosses the horizontal ray from p flips the sign, so an odd number of crossings
                // means inside, whichever way the points wind.
                for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
                    Vec e = pts[j] - pts[i], w = p - pts[i];
                    float ee = dot(e, e);
                    Vec b = w - e * std::clamp(ee > 0 ? dot(w, e) / ee : 0.0f, 0.0f, 1.0f);
                    d = std::min(d, dot(b, b));
                    bool c1 = p.y >= pts[i].y, c2 = p.y<pts[j].y, c3 = e.x * w.y> e.y * w.x;
                    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
                }
                return s * std::sqrt(d);
            },
            r};
}

// The band is centred on r: radius 20 and thickness 4 cover 18 to 22, and a point at 23 is 1
// outside.
Shape ring(Vec c, float r, float thickness) {
    float m = r + thickness;
    return {[c, r, thickness](Vec p) { return std::fabs(length(p - c) - r) - thickness * 0.5f; },
            {c.x - m, c.y - m, c.x + m, c.y + m}};
}

Shape unite(const Shape& a, const Shape& b, float k) {
    // The functions are copied, so the result stays valid when a and b were temporaries; the other
    // builders do the same.
    auto fa = a.sdf, fb = b.sdf;
    return {[fa, fb, k](Vec p) {
                float da = fa(p), db = fb(p);
                if (k <= 0.0f) return std::min(da, db);
                // Where both distances are equal h is 0.5 and the seam is pulled in by k / 4: da =
                // db = 1 with k = 8 gives -1, so the gap fills. The bounds grow by k to leave room
                // for that bulge.
                float h = std::clamp(0.5f + 0.5f * (db - da) / k, 0.0f, 1.0f);
                return db + (da - db) * h - k * h * (1.0f - h);
            },
            unite_rect(a.bounds, b.bounds).grow(k)};
}

Shape subtract(const Shape& a, const Shape& b) {
    auto fa = a.sdf, fb = b.sdf;
    // Cutting can only remove area, so the bounds of a still hold.
    return {[fa, fb](Vec p) { return std::max(fa(p), -fb(p)); }, a.bounds};
}

Shape intersect(const Shape& a, const Shape& b) {
    auto fa = a.sdf, fb = b.sdf;
    Rect r{std::max(a.bounds.x0, b.bounds.x0), std::max(a.bounds.y0, b.bounds.y0),
           std::min(a.bounds.x1, b.bounds.x1), std::min(a.bounds.y1, b.bounds.y1)};
    return {[fa, fb](Vec p) { return std::max(fa(p), fb(p)); }, r};
}

Shape offset(const Shape& a, float d) {
    auto fa = a.sdf;
    // Only growth widens the box. After shrinking it is larger than needed, which costs time but
    // loses no pixels.
    return {[fa, d](Vec p) { return fa(p) - d; }, a.bounds.grow(std::max(0.0f, d))};
}

Shape transform(const Shape& a, Vec pivot, float scale, float angle, Vec move) {
    auto fa = a.sdf;
    Vec np = pivot + move;
    // Bounds: transform the four corners.
    Rect r{1e9f, 1e9f, -1e9f, -1e9f};
    Vec corners[4] = {{a.bounds.x0, a.bounds.y0},
                      {a.bounds.x1, a.bounds.y0},
                      {a.bounds.x0, a.bounds.y1},
                      {a.bounds.x1, a.bounds.y1}};
    for (auto c : corners) {
        Vec q = np + rotate(c - pivot, angle) * scale;
        r = unite_rect(r, {q.x, q.y, q.x, q.y});
    }
    return {[fa, pivot, np, scale, angle](Vec p) {
                // A point is mapped back into the original shape and the distance is scaled up
                // again, which keeps it in destination pixels for antialiasing. A circle of radius
                // 10 at scale 2, seen from 26 away, gives (13 - 10) * 2 = 6. The scale must be
                // above zero.
                Vec q = pivot + rotate(p - np, -angle) * (1.0f / scale);
                return fa(q) * scale;
            },
            r};
}

Shape wobble(const Shape& a, float amount, float freq, uint32_t seed) {
    auto fa = a.sdf;
    return {[fa, amount, freq, seed](Vec p) {
                // Noise of 0.5 leaves the edge alone, and 0 or 1 shifts it by the full amount,
                // hence the grown bounds. The noise depends on p, so a later transform carries the
                // wobble along with the shape.
                return fa(p) + (fbm(p.x * freq, p.y * freq, seed, 3) - 0.5f) * 2.0f * amount;
            },
            a.bounds.grow(amount)};
}

// --- noise ------------------------------------------------------------------

float vnoise(float x, float y, uint32_t seed) {
    int ix = int(std::floor(x)), iy = int(std::floor(y));
    float fx = x - float(ix), fy = y - float(iy);
    // These weights have zero slope at lattice points, which hides the grid that plain linear
    // weights would show.
    float ux = fx * fx * (3 - 2 * fx), uy = fy * fy * (3 - 2 * fy);
    float a = lattice(ix, iy, seed), b = lattice(ix + 1, iy, seed);
    float c = lattice(ix, iy + 1, seed), d = lattice(ix + 1, iy + 1, seed);
    return a + (b - a) * ux + (c - a) * uy + (a - b - c + d) * ux * uy;
}

// Each octave has half the strength and about twice the frequency, with its own seed and offset so
// lattice points do not line up. Dividing by the summed strengths, 0.875 for three octaves, keeps
// the result in 0..1. At least one octave is needed.
float fbm(float x, float y, uint32_t seed, int octaves) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += vnoise(x, y, seed + uint32_t(i) * 1013U) * amp;
        norm += amp;
        x = x * 2.03f + 17.1f;
        y = y * 2.03f + 5.3f;
        amp *= 0.5f;
    }
    return sum / norm;
}

uint32_t hash_str(const std::string& s) {
    uint32_t h = 2166136261U;
    // Going through unsigned char keeps bytes above 127 from sign extension, so the hash does not
    // depend on the platform's plain char.
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619U;
    }
    return mix32(h);
}

// --- painting ---------------------------------------------------------------

void paint(Image& img, const Shape& s, const Fill& f) {
    PixelSpan sp = clip(img, s.bounds.grow(1));
    Vec c{(s.bounds.x0 + s.bounds.x1) * 0.5f, (s.bounds.y0 + s.bounds.y1) * 0.5f};
    float dl = length(f.dir);
    Vec dir = dl > 0 ? f.dir * (1.0f / dl) : Vec{0, 1};
    // Half the length of the box as seen along dir. With dir pointing down and a height of 40 it
    // is 20, so a pixel 10 above the centre gets t = 0.5 - 10 / 40 = 0.25.
    float extent = std::fabs(dir.x) * s.bounds.w() * 0.5f + std::fabs(dir.y) * s.bounds.h() * 0.5f;
    if (extent < 1) extent = 1;
    float ll = length(f.light);
    Vec light = ll > 0 ? f.light * (1.0f / ll) : Vec{0, -1};
    float edge_zone = std::max(f.bevel, f.rim_width) + 1.0f;
    for (int y = sp.y0; y < sp.y1; ++y) {
        for (int x = sp.x0; x < sp.x1; ++x) {
            Vec p{float(x) + 0.5f, float(y) + 0.5f};
            float d = s.sdf(p);
            // The edge is a ramp one pixel wide: a centre on the outline is half covered, and one
            // half a pixel inside is fully covered.
            float cov = clamp01(0.5f - d);
            if (cov <= 0.0f) continue;
            float t = clamp01(0.5f + dot(p - c, dir) / (2.0f * extent));
            Color col = mix(f.top, f.bottom, t);
            float k = 1.0f;
            // Deeper than this zone both bevel and rim come out as zero, so the four extra
            // distance calls for the normal are spared without changing the picture.
            if (d > -edge_zone) {
                const float e = 1.0f;
                Vec g{s.sdf({p.x + e, p.y}) - s.sdf({p.x - e, p.y}),
                      s.sdf({p.x, p.y + e}) - s.sdf({p.x, p.y - e})};
                float gl = length(g);
                // The distance grows outward, so its normalised gradient is the outward normal.
                // Where it vanishes the normal is zero and the light has no effect.
                Vec n = gl > 1e-5f ? g * (1.0f / gl) : Vec{0, 0};
                float facing = dot(n, light);
                if (f.bevel > 0) {
                    float depth = clamp01(-d / f.bevel);
                    // Quarter-circle profile: 1 at the outline, 0.134 at half the bevel depth, 0
                    // at full depth. At the outline, facing the light gives k = 1.3, and facing
                    // away gives 0.7 * 0.65 = 0.455 with the default edge_dark.
                    float edge = 1.0f - std::sqrt(1.0f - (1.0f - depth) * (1.0f - depth));
                    k += facing * edge * 0.30f;
                    if (facing < 0) k *= 1.0f - f.edge_dark * edge * (-facing);
                }
                if (f.rim_width > 0) {
                    float rw = clamp01(1.0f + d / f.rim_width);
                    float amount = rw * rw * std::max(0.0f, facing) * f.rim_strength;
                    // Mixed in before shade runs, so the rim is brightened and varied by noise
                    // along with the base colour.
                    col = mix(col, f.rim, clamp01(amount));
                }
            }
            if (f.noise > 0)
                k *= 1.0f + f.noise * (fbm(p.x * f.noise_scale, p.y * f.noise_scale, f.seed) - 0.5f) * 2.0f;
            col = shade(col, k);
            img.blend(x, y, col, cov * f.opacity);
        }
    }
}

void paint_flat(Image& img, const Shape& s, Color c) {
    PixelSpan sp = clip(img, s.bounds.grow(1));
    for (int y = sp.y0; y < sp.y1; ++y)
        for (int x = sp.x0; x < sp.x1; ++x) {
            float cov = clamp01(0.5f - s.sdf({float(x) + 0.5f, float(y) + 0.5f}));
            if (cov > 0) img.blend(x, y, c, cov);
        }
}

// Three box blurs in each direction come close to a Gaussian. Radius 10 gives r = 6, a reach of 18
// pixels, which stays inside the blur * 2 + 2 = 22 that the callers add around a mask. Change the
// factor and that padding together. A radius that rounds r to 0 leaves the mask sharp.
void blur_mask(Mask& m, float radius) {
    int r = std::max(0, int(std::lround(radius * 0.58f)));
    for (int i = 0; i < 3; ++i) {
        box_pass(m.v, m.w, m.h, r, true);
        box_pass(m.v, m.w, m.h, r, false);
    }
}

void shadow(Image& img, const Shape& s, Vec off, float blur, float opacity, Color c) {
    Rect area = s.bounds.grow(blur * 2 + 2);
    Mask m = rasterise(s, area);
    blur_mask(m, blur);
    // The offset is rounded to whole pixels and applied while drawing, so the mask needs no
    // resampling.
    int ox = int(std::lround(off.x)), oy = int(std::lround(off.y));
    for (int y = 0; y < m.h; ++y) {
        int ty = m.y0 + y + oy;
        // Image::blend does not check coordinates, and a padded or shifted mask often sticks out
        // of the image.
        if (ty < 0 || ty >= img.height()) continue;
        for (int x = 0; x < m.w; ++x) {
            int tx = m.x0 + x + ox;
            if (tx < 0 || tx >= img.width()) continue;
            float v = m.v[size_t(y) * m.w + x];
            if (v > 0.001f) img.blend(tx, ty, c, v * opacity);
        }
    }
}

void glow(Image& img, const Shape& s, Color c, float blur, float strength) {
    Rect area = s.bounds.grow(blur * 2 + 2);
    Mask m = rasterise(s, area);
    blur_mask(m, blur);
    for (int y = 0; y < m.h; ++y) {
        int ty = m.y0 + y;
        if (ty < 0 || ty >= img.height()) continue;
        for (int x = 0; x < m.w; ++x) {
            int tx = m.x0 + x;
            if (tx < 0 || tx >= img.width()) continue;
            float v = m.v[size_t(y) * m.w + x];
            // Adding may push colour above 1; the excess is kept until saving clamps it.
            if (v > 0.001f) img.add(tx, ty, c, v * strength);
        }
    }
}

void outline(Image& img, const Shape& s, Color c, float width) {
    PixelSpan sp = clip(img, s.bounds.grow(width + 1));
    for (int y = sp.y0; y < sp.y1; ++y)
        for (int x = sp.x0; x < sp.x1; ++x) {
            float d = s.sdf({float(x) + 0.5f, float(y) + 0.5f});
            // The stroke is centred on the edge. Width 3 gives full cover up to 1 pixel from the
            // edge and fades to nothing at 2.
            float cov = clamp01(width * 0.5f + 0.5f - std::fabs(d));
            if (cov > 0) img.blend(x, y, c, cov);
        }
}

void fill_linear(Image& img, Color a, Color b, Vec dir) {
    float dl = length(dir);
    dir = dir * (1.0f / (dl > 0 ? dl : 1));
    float extent = std::fabs(dir.x) * img.width() * 0.5f + std::fabs(dir.y) * img.height() * 0.5f;
    Vec c{img.width() * 0.5f, img.height() * 0.5f};
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            float t = clamp01(0.5f + dot(Vec{float(x), float(y)} - c, dir) / (2 * extent));
            // Coverage is 1, but colours with alpha below 1 still let the earlier pixels show
            // through.
            img.blend(x, y, mix(a, b, t), 1.0f);
        }
}

void fill_radial(Image& img, Vec c, float r, Color inner, Color outer) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            float t = clamp01(length(Vec{float(x), float(y)} - c) / r);
            img.blend(x, y, mix(inner, outer, t * t * (3 - 2 * t)), 1.0f);
        }
}

void add_clouds(Image& img, Color c, float scale, float amount, uint32_t seed, float y_falloff) {
    for (int y = 0; y < img.height(); ++y) {
        // The falloff is a share of the height: 0.5 on a 200 pixel image halves the clouds at row
        // 50 and ends them at row 100. Zero or less means no fading.
        float fall = y_falloff > 0 ? clamp01(1.0f - float(y) / (img.height() * y_falloff)) : 1.0f;
        for (int x = 0; x < img.width(); ++x) {
            // The larger vertical factor makes the noise change faster downward, so clouds come
            // out wider than tall.
            float n = fbm(float(x) * scale, float(y) * scale * 1.6f, seed, 5);
            float v = clamp01((n - 0.45f) * 2.2f) * amount * fall;
            if (v > 0) img.blend(x, y, c, v);
        }
    }
}

void vignette(Image& img, float strength) {
    float cx = img.width() * 0.5f, cy = img.height() * 0.5f;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            float dx = (float(x) - cx) / cx, dy = (float(y) - cy) / cy;
            // The sum of squares is 0 in the centre, 1 at the middle of a side and 2 in a corner.
            // Up to 0.35 nothing darkens, a side gets 0.455 of the strength and corners get all of
            // it.
            float v = clamp01((dx * dx + dy * dy - 0.35f) * 0.7f) * strength;
            float* p = img.at(x, y);
            for (int k = 0; k < 3; ++k) p[k] *= 1.0f - v;
        }
}

void grain(Image& img, float amount, uint32_t seed) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            // One value serves all three channels, so grain alters brightness and not hue. Scaling
            // by alpha below leaves fully transparent pixels untouched.
            float n = (lattice(x, y, seed) - 0.5f) * amount;
            float* p = img.at(x, y);
            for (int k = 0; k < 3; ++k) p[k] = std::max(0.0f, p[k] + n * p[3]);
        }
}

void draw_image(Image& dst, const Image& src, Vec pivot_src, Vec pivot_dst, float sx, float sy, float angle,
                float opacity) {
    // Destination box of the source corners.
    Rect r{1e9f, 1e9f, -1e9f, -1e9f};
    Vec corners[4] = {
        {0, 0}, {float(src.width()), 0}, {0, float(src.height())}, {float(src.width()), float(src.height())}};
    for (auto c : corners) {
        Vec q = c - pivot_src;
        q = rotate({q.x * sx, q.y * sy}, angle) + pivot_dst;
        r = unite_rect(r, {q.x, q.y, q.x, q.y});
    }
    PixelSpan sp = clip(dst, r);
    // Each destination pixel is mapped backwards, rotation first and then scale, the reverse of
    // the corner loop, so no holes appear. Both scales must be nonzero; a negative one mirrors.
    float ca = std::cos(-angle), sa = std::sin(-angle);
    for (int y = sp.y0; y < sp.y1; ++y)
        for (int x = sp.x0; x < sp.x1; ++x) {
            Vec q{float(x) + 0.5f - pivot_dst.x, float(y) + 0.5f - pivot_dst.y};
            Vec u{q.x * ca - q.y * sa, q.x * sa + q.y * ca};
            float s[4];
            src.sample(u.x / sx + pivot_src.x, u.y / sy + pivot_src.y, s);
            if (s[3] <= 0.0005f) continue;
            float* p = dst.at(x, y);
            // The source is premultiplied, so opacity has to scale colour and alpha alike.
            float a = s[3] * opacity, k = 1.0f - a;
            p[0] = s[0] * opacity + p[0] * k;
            p[1] = s[1] * opacity + p[1] * k;
            p[2] = s[2] * opacity + p[2] * k;
            p[3] = a + p[3] * k;
        }
}

void image_shadow(Image& dst, const Image& src, Vec off, float blur, float opacity) {
    int pad = int(blur * 2 + 2);
    Mask m;
    m.x0 = -pad;
    m.y0 = -pad;
    m.w = src.width() + 2 * pad;
    m.h = src.height() + 2 * pad;
    m.v.assign(size_t(m.w) * m.h, 0.0f);
    // Copies the source alpha into the middle of a padded mask, so the blur can spread past the
    // edges of the image.
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) m.v[size_t(y + pad) * m.w + x + pad] = src.at(x, y)[3];
    blur_mask(m, blur);
    for (int y = 0; y < m.h; ++y) {
        int ty = m.y0 + y + int(off.y);
        if (ty < 0 || ty >= dst.height()) continue;
        for (int x = 0; x < m.w; ++x) {
            int tx = m.x0 + x + int(off.x);
            if (tx < 0 || tx >= dst.width()) continue;
            float v = m.v[size_t(y) * m.w + x];
            if (v > 0.001f) dst.blend(tx, ty, {0, 0, 0, 1}, v * opacity);
        }
    }
}

// --- files ------------------------------------------------------------------

namespace {

// SDL surfaces have to be released by SDL itself; plain delete would not do.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

std::unique_ptr<SDL_Surface, SurfaceDeleter> to_surface(const Image& img, bool flatten, Color bg) {
    std::unique_ptr<SDL_Surface, SurfaceDeleter> s(
        SDL_CreateRGBSurfaceWithFormat(0, img.width(), img.height(), 32, SDL_PIXELFORMAT_RGBA32));
    if (!s) return s;
    auto to8 = [](float v) { return uint8_t(std::lround(clamp01(v) * 255.0f)); };
    for (int y = 0; y < img.height(); ++y) {
        // Rows are found through pitch, since SDL may pad them beyond four bytes per pixel.
        uint8_t* row = static_cast<uint8_t*>(s->pixels) + size_t(y) * s->pitch;
        for (int x = 0; x < img.width(); ++x) {
            const float* p = img.at(x, y);
            float a = clamp01(p[3]);
            float r, g, b;
            if (flatten) {
                r = p[0] + bg.r * (1 - a);
                g = p[1] + bg.g * (1 - a);
                b = p[2] + bg.b * (1 - a);
                a = 1.0f;
            } else if (a > 1e-4f) {
                // PNG stores straight colour, so the premultiplication is undone: 0.25 at alpha
                // 0.5 becomes 0.5, written as 128. Nearly transparent pixels skip the division and
                // become black.
                r = p[0] / a;
                g = p[1] / a;
                b = p[2] / a;
            } else {
                r = g = b = 0.0f;
            }
            row[x * 4 + 0] = to8(r);
            row[x * 4 + 1] = to8(g);
            row[x * 4 + 2] = to8(b);
            row[x * 4 + 3] = to8(a);
        }
    }
    return s;
}

}  // namespace

bool make_parent_dirs(const std::string& path) {
    std::error_code ec;
    std::filesystem::path p(path);
    // The error_code form reports failure without throwing. Folders that already exist are no
    // error, and a bare file name succeeds with nothing to create.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    return !ec;
}

bool save_png(const Image& img, const std::string& path) {
    if (!make_parent_dirs(path)) return false;
    auto s = to_surface(img, false, {});
    // The surface is null when SDL could not create it, so it is tested before use.
    return s && IMG_SavePNG(s.get(), path.c_str()) == 0;
}

bool save_jpg(const Image& img, const std::string& path, int quality, Color bg) {
    if (!make_parent_dirs(path)) return false;
    auto s = to_surface(img, true, bg);
    return s && IMG_SaveJPG(s.get(), path.c_str(), quality) == 0;
}

}  // namespace art
