/*
 * Maps 2D points and rectangles between coordinate spaces with a six-float affine matrix held by
 * value. Static factories build simple transforms and operator* chains them, the right operand
 * acting first, so a parent's transform goes to the left of its child's.
 */
#pragma once

#include <cmath>

#include "engine/core/math.h"

namespace fb {

// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Transform2D {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static Transform2D translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Transform2D scaling(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Transform2D rotation(float radians) {
        float cs = std::cos(radians), sn = std::sin(radians);
        return {cs, sn, -sn, cs, 0, 0};
    }
    // translate(origin) * rotate * scale, about `pivot` (in local units).
    static Transform2D make(Vector2 origin, float radians, Vector2 scale, Vector2 pivot = {}) {
        // Read right to left: the pivot moves to zero, is scaled and rotated there, then moves
        // back. The pivot thus lands on origin + pivot whatever the angle: with origin (10,0),
        // pivot (5,5) and scale 2, (5,5) gives (15,5) and (0,0) gives (5,-5).
        Transform2D t =
            translation(origin + pivot) * rotation(radians) * scaling(scale) * translation(-pivot);
        return t;
    }

    Transform2D operator*(const Transform2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vector2 xform(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 basis_xform(Vector2 p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
    float determinant() const { return a * d - b * c; }
    Transform2D inverse() const {
        float det = determinant();
        // A collapsed transform (a zero scale, say) can't be undone; callers get the identity, not
        // an error.
        if (std::fabs(det) < 1e-12f) return {};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // No rotation or shear: rectangles stay rectangles.
    bool axis_aligned() const { return std::fabs(b) < 1e-6f && std::fabs(c) < 1e-6f; }
    // Lengths of the two basis columns, so a mirrored axis still reads as positive.
    Vector2 scale() const { return {std::sqrt(a * a + b * b), std::sqrt(c * c + d * d)}; }
    Vector2 origin() const { return {tx, ty}; }

    // The axis-aligned bounds of a transformed rectangle.
    Rect2 xform_rect(const Rect2& r) const {
        Vector2 p[4] = {xform(r.position), xform({r.position.x + r.size.x, r.position.y}),
                        xform({r.position.x, r.position.y + r.size.y}), xform(r.end())};
        float x0 = p[0].x, y0 = p[0].y, x1 = p[0].x, y1 = p[0].y;
        for (auto& q : p) {
            x0 = std::fmin(x0, q.x);
            y0 = std::fmin(y0, q.y);
            x1 = std::fmax(x1, q.x);
            y1 = std::fmax(y1, q.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

inline Rect2 rect_intersection(const Rect2& a, const Rect2& b) {
    float x0 = std::fmax(a.position.x, b.position.x), y0 = std::fmax(a.position.y, b.position.y);
    float x1 = std::fmin(a.end().x, b.end().x), y1 = std::fmin(a.end().y, b.end().y);
    // Disjoint rectangles give zero size, not negative: spans 0..10 and 20..30 yield x0 = 20 and
    // width 0.
    if (x1 < x0) x1 = x0;
    if (y1 < y0) y1 = y0;
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace fb
