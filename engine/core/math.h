/*
 * Provides small value types for two-dimensional points, rectangles and colours. Their operators
 * return new values, except the compound assignments of Vector2, which change it in place. Rect2
 * is built from two Vector2 values, Vector2i becomes a Vector2 through to_float, and the hash at
 * the end lets Vector2i be a key in unordered maps and OrderedMap.
 */
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace fb {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // Component by component; not a dot product.
    constexpr Vector2 operator*(Vector2 o) const { return {x * o.x, y * o.y}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Compares the floats exactly, so results that differ only by rounding are unequal.
    constexpr bool operator==(const Vector2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    float distance_to(Vector2 o) const { return (*this - o).length(); }
    // t is not limited to 0..1: going from 0 to 10 with t = 1.5 gives 15.
    Vector2 lerp(Vector2 to, float t) const { return {x + (to.x - x) * t, y + (to.y - y) * t}; }
};

struct Vector2i {
    int x = 0;
    int y = 0;

    constexpr Vector2i() = default;
    constexpr Vector2i(int x_, int y_) : x(x_), y(y_) {}

    constexpr Vector2i operator+(Vector2i o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2i operator-(Vector2i o) const { return {x - o.x, y - o.y}; }
    constexpr bool operator==(const Vector2i&) const = default;
    // Orders by x, then by y: (1, 9) comes before (2, 0).
    constexpr auto operator<=>(const Vector2i&) const = default;
    Vector2 to_float() const { return {static_cast<float>(x), static_cast<float>(y)}; }
};

struct Rect2 {
    Vector2 position;
    Vector2 size;

    constexpr Rect2() = default;
    constexpr Rect2(Vector2 p, Vector2 s) : position(p), size(s) {}
    constexpr Rect2(float x, float y, float w, float h) : position(x, y), size(w, h) {}

    constexpr Vector2 end() const { return position + size; }
    constexpr Vector2 center() const { return position + size * 0.5f; }
    // The near edges are inside and the far edges outside: with position 0 and width 10, x = 0
    // counts and x = 10 does not. A zero or negative size contains no point.
    constexpr bool has_point(Vector2 p) const {
        return p.x >= position.x && p.y >= position.y && p.x < position.x + size.x &&
               p.y < position.y + size.y;
    }
    // Strict comparisons, so rectangles that merely share an edge do not intersect.
    constexpr bool intersects(const Rect2& o) const {
        return position.x < o.position.x + o.size.x && o.position.x < position.x + size.x &&
               position.y < o.position.y + o.size.y && o.position.y < position.y + size.y;
    }
    constexpr bool operator==(const Rect2&) const = default;
};

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    // "#rrggbb" or "#rrggbbaa" (the leading '#' is optional). Bad input gives opaque white.
    static Color html(std::string_view hex);
    // Expects 0..255 and does not clamp; 255 becomes exactly 1.0.
    static constexpr Color rgba8(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    std::string to_html(bool with_alpha = false) const;

    Color lerp(Color to, float t) const {
        return {r + (to.r - r) * t, g + (to.g - g) * t, b + (to.b - b) * t, a + (to.a - a) * t};
    }
    // Multiplies alpha as well, so opaque white leaves a colour unchanged.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
};

}  // namespace fb

template <>
struct std::hash<fb::Vector2i> {
    std::size_t operator()(const fb::Vector2i& v) const noexcept {
        // Packs x into the upper and y into the lower 32 bits, so different pairs give different
        // values. The cast through uint32_t matters: y = -1 widened directly to 64 bits would fill
        // the upper half and overwrite x.
        return std::hash<std::uint64_t>{}(
            (static_cast<std::uint64_t>(static_cast<std::uint32_t>(v.x)) << 32) |
            static_cast<std::uint32_t>(v.y));
    }
};
