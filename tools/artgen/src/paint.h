#pragma once

// A small software painter: premultiplied float images, shapes given by
// signed distance functions, gradients, soft shadows, rim light, glow and
// noise. Everything is deterministic: the same calls give the same pixels.

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace art {

struct Vec {
    float x = 0, y = 0;
};
inline Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec operator*(Vec a, float s) {
    return {a.x * s, a.y * s};
}
inline float dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y;
}
inline float length(Vec a) {
    return std::sqrt(a.x * a.x + a.y * a.y);
}
inline Vec rotate(Vec a, float ang) {
    float c = std::cos(ang), s = std::sin(ang);
    return {a.x * c - a.y * s, a.x * s + a.y * c};
}

// Straight (not premultiplied) colour, components 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
};
Color hex(const std::string& s, float alpha = 1.0f);
Color mix(Color a, Color b, float t);
Color shade(Color c, float k);  // k > 1 lighter, < 1 darker
Color with_alpha(Color c, float a);

struct Rect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Rect grow(float m) const { return {x0 - m, y0 - m, x1 + m, y1 + m}; }
    float w() const { return x1 - x0; }
    float h() const { return y1 - y0; }
};

class Image {
  public:
    Image() = default;
    Image(int w, int h) : w_(w), h_(h), px_(size_t(w) * h * 4, 0.0f) {}
    int width() const { return w_; }
    int height() const { return h_; }
    float* at(int x, int y) { return &px_[(size_t(y) * w_ + x) * 4]; }
    const float* at(int x, int y) const { return &px_[(size_t(y) * w_ + x) * 4]; }
    // Source-over with straight colour and coverage.
    void blend(int x, int y, Color c, float cov) {
        float a = c.a * cov;
        if (a <= 0.0f) return;
        float* p = at(x, y);
        float k = 1.0f - a;
        p[0] = c.r * a + p[0] * k;
        p[1] = c.g * a + p[1] * k;
        p[2] = c.b * a + p[2] * k;
        p[3] = a + p[3] * k;
    }
    void add(int x, int y, Color c, float amount) {
        float* p = at(x, y);
        float a = amount * c.a;
        p[0] += c.r * a;
        p[1] += c.g * a;
        p[2] += c.b * a;
        p[3] = std::min(1.0f, p[3] + a * 0.5f);
    }
    void clear(Color c);
    // Bilinear sample of premultiplied rgba; outside is transparent.
    void sample(float x, float y, float out[4]) const;
    // Share of pixels with alpha above `min_alpha` (for checks).
    double coverage(float min_alpha = 0.05f) const;

  private:
    int w_ = 0, h_ = 0;
    std::vector<float> px_;
};

// One channel image, used for masks and blurs.
struct Mask {
    int x0 = 0, y0 = 0, w = 0, h = 0;
    std::vector<float> v;
    float get(int x, int y) const {
        x -= x0;
        y -= y0;
        if (x < 0 || y < 0 || x >= w || y >= h) return 0.0f;
        return v[size_t(y) * w + x];
    }
};

// A shape: signed distance (negative inside, in pixels) and a bounding box.
struct Shape {
    std::function<float(Vec)> sdf;
    Rect bounds;
};

// Primitive shapes.
Shape circle(Vec c, float r);
Shape ellipse(Vec c, float rx, float ry, float angle = 0.0f);
Shape rounded_box(Vec c, Vec half, float radius, float angle = 0.0f);
Shape capsule(Vec a, Vec b, float ra, float rb);
Shape polygon(std::vector<Vec> pts);
Shape ring(Vec c, float r, float thickness);
// Boolean operations; smooth union blends with radius k.
Shape unite(const Shape& a, const Shape& b, float k = 0.0f);
Shape subtract(const Shape& a, const Shape& b);
Shape intersect(const Shape& a, const Shape& b);
Shape offset(const Shape& a, float d);  // grow (d > 0) or shrink
Shape transform(const Shape& a, Vec pivot, float scale, float angle, Vec move);
// Edge wobble: displaces the distance by smooth noise, for a hand-made look.
Shape wobble(const Shape& a, float amount, float freq, uint32_t seed);

// Noise: value noise and fractal sums, in 0..1.
float vnoise(float x, float y, uint32_t seed);
float fbm(float x, float y, uint32_t seed, int octaves = 4);
uint32_t hash_str(const std::string& s);

struct Fill {
    Color top{1, 1, 1, 1};  // gradient along `dir` over the bounds
    Color bottom{0.5f, 0.5f, 0.5f, 1};
    Vec dir{0, 1};                 // from top colour toward bottom colour
    Vec light{-0.6f, -0.8f};       // where the light comes from
    Color rim{1, 0.95f, 0.8f, 1};  // rim light colour
    float rim_width = 6.0f;
    float rim_strength = 0.7f;
    float edge_dark = 0.35f;  // darkening on the side away from the light
    float bevel = 14.0f;      // depth of the rounded shading
    float noise = 0.10f;      // painterly variation of value
    float noise_scale = 0.035f;
    uint32_t seed = 1;
    float opacity = 1.0f;
};

// Paints a shape with gradient, rounded shading, rim light and noise.
void paint(Image& img, const Shape& s, const Fill& f);
// Flat fill (with antialiasing), no shading.
void paint_flat(Image& img, const Shape& s, Color c);
// Soft shadow: the shape's mask, moved and blurred, drawn under what follows.
void shadow(Image& img, const Shape& s, Vec off, float blur, float opacity, Color c = {0, 0, 0, 1});
// Additive glow around (and inside) a shape.
void glow(Image& img, const Shape& s, Color c, float blur, float strength);
// Strokes the outline of a shape.
void outline(Image& img, const Shape& s, Color c, float width);

// Whole-image fills.
void fill_linear(Image& img, Color a, Color b, Vec dir = {0, 1});
void fill_radial(Image& img, Vec c, float r, Color inner, Color outer);
void add_clouds(Image& img, Color c, float scale, float amount, uint32_t seed, float y_falloff = 0.0f);
void vignette(Image& img, float strength);
void grain(Image& img, float amount, uint32_t seed);

// Draws `src` onto `dst` through an affine map: dst = pivot_dst + R*S*(src - pivot_src).
void draw_image(Image& dst, const Image& src, Vec pivot_src, Vec pivot_dst, float sx, float sy, float angle,
                float opacity = 1.0f);
// Blurs the alpha of `src` and draws it as a coloured shadow.
void image_shadow(Image& dst, const Image& src, Vec off, float blur, float opacity);
void blur_mask(Mask& m, float radius);

// Files. PNG keeps alpha; JPEG flattens on `bg`.
bool save_png(const Image& img, const std::string& path);
bool save_jpg(const Image& img, const std::string& path, int quality, Color bg);
bool make_parent_dirs(const std::string& path);

}  // namespace art
