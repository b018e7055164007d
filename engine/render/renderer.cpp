#include "engine/render/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <numbers>
#include <unordered_map>

#include "engine/render/pixel_ops.h"
#include "engine/render/texture.h"

namespace fb {

namespace {
Uint8 to8(float f) {
    return static_cast<Uint8>(f <= 0 ? 0 : f >= 1 ? 255 : f * 255.0f + 0.5f);
}
SDL_Color sdl_color(Color c) {
    return {to8(c.r), to8(c.g), to8(c.b), to8(c.a)};
}
int corner_segments(float radius) {
    return radius <= 0.5f ? 0 : std::clamp(static_cast<int>(radius / 2.0f), 2, 12);
}
// Outline of a rounded rectangle, clockwise from the top-left corner, with
// `counts[k]` segments on corner k (0: a sharp corner).
std::vector<Vector2> rounded_outline(const Rect2& r, std::array<float, 4> rad,
                                     const std::array<int, 4>& counts) {
    float lim = std::min(r.size.x, r.size.y) / 2.0f;
    for (auto& v : rad) v = std::clamp(v, 0.0f, lim);
    std::vector<Vector2> pts;
    constexpr float pi = std::numbers::pi_v<float>;
    Vector2 p = r.position, e = r.end();
    Vector2 corners[4] = {p, {e.x, p.y}, e, {p.x, e.y}};
    Vector2 centers[4] = {{p.x + rad[0], p.y + rad[0]},
                          {e.x - rad[1], p.y + rad[1]},
                          {e.x - rad[2], e.y - rad[2]},
                          {p.x + rad[3], e.y - rad[3]}};
    float starts[4] = {pi, pi * 1.5f, 0.0f, pi * 0.5f};
    for (int k = 0; k < 4; ++k) {
        if (counts[k] == 0) {
            pts.push_back(corners[k]);
            continue;
        }
        for (int i = 0; i <= counts[k]; ++i) {
            float a = starts[k] + (pi / 2.0f) * i / counts[k];
            pts.push_back({centers[k].x + std::cos(a) * rad[k], centers[k].y + std::sin(a) * rad[k]});
        }
    }
    return pts;
}
std::vector<Vector2> rounded_outline(const Rect2& r, const std::array<float, 4>& rad) {
    float lim = std::min(r.size.x, r.size.y) / 2.0f;
    std::array<int, 4> counts{};
    for (int k = 0; k < 4; ++k) counts[k] = corner_segments(std::min(rad[k], lim));
    return rounded_outline(r, rad, counts);
}
// The horizontal extent of a rounded rectangle at height y (canvas pixels).
// False when y is outside it.
bool rounded_span(const Rect2& r, const std::array<float, 4>& rad, float y, float& x0, float& x1) {
    if (y < r.position.y || y >= r.end().y) return false;
    x0 = r.position.x;
    x1 = r.end().x;
    auto inset = [](float radius, float dy) {
        // dy: distance from the corner circle's centre line (0 at the flat part).
        if (dy <= 0 || radius <= 0) return 0.0f;
        float d = std::min(dy, radius);
        return radius - std::sqrt(std::max(0.0f, radius * radius - d * d));
    };
    float top = r.position.y, bottom = r.end().y;
    if (y < top + rad[0]) x0 += inset(rad[0], top + rad[0] - y);
    if (y < top + rad[1]) x1 -= inset(rad[1], top + rad[1] - y);
    if (y > bottom - rad[3]) x0 += inset(rad[3], y - (bottom - rad[3]));
    if (y > bottom - rad[2]) x1 -= inset(rad[2], y - (bottom - rad[2]));
    return x1 > x0;
}

std::array<float, 4> clamp_radii(const Rect2& r, std::array<float, 4> rad) {
    float lim = std::min(r.size.x, r.size.y) / 2.0f;
    for (auto& v : rad) v = std::clamp(v, 0.0f, lim);
    return rad;
}
}  // namespace

namespace {
// A part of a copy: its source pixels and where they go (target units).
struct CopyPiece {
    SDL_Rect s;
    SDL_FRect d;
};
}  // namespace

// A drawing done at once, or kept while the renderer gathers. It knows the
// output pixels it may touch and those it leaves opaque whatever was under
// them, with a margin on each, so that what a later drawing covers can be
// told from the rectangles alone.
struct Renderer::Op {
    SDL_Rect area{};      // every output pixel it may touch lies inside
    SDL_Rect cover{};     // every output pixel inside it ends opaque (w 0: none)
    bool clears = false;  // every pixel of the target, whatever the clip
    Color clear_color;
    bool clipped = false;
    std::array<int, 4> clip{};
    // A plain fill: rectangles in target units, in one colour.
    bool fill = false;
    bool batch = false;
    bool cuttable = false;  // may be filled in pieces cut at whole output pixels
    std::vector<SDL_FRect> rects;
    Color color;
    Place at;
    // A copy of an image: its parts (source pixels, target units), more than
    // one once cut around what covers it.
    std::vector<CopyPiece> pieces;
    bool cut = false;
    std::function<void(const Op&)> draw;  // any drawing but a plain fill
    bool skipped = false;
};

namespace {
// Pixels of the output a drawing may reach and those it surely fills, in
// whole pixels, with room for how a renderer rounds its edges.
constexpr int EDGE_MARGIN = 2;
int clamp_px(double v) {
    return static_cast<int>(std::clamp(v, -1.0e8, 1.0e8));
}
SDL_Rect outer_px(double x0, double y0, double x1, double y1) {
    const int a = clamp_px(std::floor(x0)) - EDGE_MARGIN, b = clamp_px(std::floor(y0)) - EDGE_MARGIN;
    return {a, b, clamp_px(std::ceil(x1)) + EDGE_MARGIN - a, clamp_px(std::ceil(y1)) + EDGE_MARGIN - b};
}
SDL_Rect inner_px(double x0, double y0, double x1, double y1) {
    const int a = clamp_px(std::ceil(x0)) + EDGE_MARGIN, b = clamp_px(std::ceil(y0)) + EDGE_MARGIN;
    const int w = clamp_px(std::floor(x1)) - EDGE_MARGIN - a, h = clamp_px(std::floor(y1)) - EDGE_MARGIN - b;
    if (w <= 0 || h <= 0) return {};
    return {a, b, w, h};
}
bool inside(const SDL_Rect& in, const SDL_Rect& out) {
    return in.x >= out.x && in.y >= out.y && in.x + in.w <= out.x + out.w && in.y + in.h <= out.y + out.h;
}
bool whole(float v) {
    return v == std::floor(v);
}
}  // namespace

Renderer::Place Renderer::place() const {
    Place p;
    SDL_RenderGetScale(r_, &p.sx, &p.sy);
    SDL_Rect vp{};
    SDL_RenderGetViewport(r_, &vp);
    p.ox = static_cast<float>(vp.x);
    p.oy = static_cast<float>(vp.y);
    return p;
}

namespace {
// `f` (target units) in output pixels, from `p`.
template <class P>
SDL_Rect outer_of(const SDL_FRect& f, const P& p) {
    return outer_px((f.x + p.ox) * static_cast<double>(p.sx), (f.y + p.oy) * static_cast<double>(p.sy),
                    (f.x + f.w + p.ox) * static_cast<double>(p.sx),
                    (f.y + f.h + p.oy) * static_cast<double>(p.sy));
}
template <class P>
SDL_Rect inner_of(const SDL_FRect& f, const P& p) {
    return inner_px((f.x + p.ox) * static_cast<double>(p.sx), (f.y + p.oy) * static_cast<double>(p.sy),
                    (f.x + f.w + p.ox) * static_cast<double>(p.sx),
                    (f.y + f.h + p.oy) * static_cast<double>(p.sy));
}
// The image held while a drawing of it waits.
std::shared_ptr<const Texture> held(const Texture& t) {
    return std::static_pointer_cast<const Texture>(t.weak_from_this().lock());
}
// The bounding rectangle of vertices (target units).
SDL_FRect bounds_of(const SDL_Vertex* v, int n) {
    if (n <= 0) return {};
    float x0 = v[0].position.x, y0 = v[0].position.y, x1 = x0, y1 = y0;
    for (int i = 1; i < n; ++i) {
        x0 = std::min(x0, v[i].position.x);
        y0 = std::min(y0, v[i].position.y);
        x1 = std::max(x1, v[i].position.x);
        y1 = std::max(y1, v[i].position.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

void Renderer::gather() {
    gathering_ = true;
}

void Renderer::submit(Op&& op) {
    op.clipped = clipped_;
    op.clip = clip_;
    if (!gathering_ || running_) {
        run(op);
        return;
    }
    ops_.push_back(std::move(op));
}

void Renderer::submit_held(Op&& op, bool held) {
    if (!held) {
        // An image nothing holds could go before the flush: drawn now.
        run_gathered();
        op.clipped = clipped_;
        op.clip = clip_;
        run(op);
        return;
    }
    submit(std::move(op));
}

void Renderer::submit_fill(const SDL_FRect* rects, int count, Color c) {
    if (count <= 0) return;
    Op op;
    op.fill = true;
    op.batch = count > 1;
    op.color = c;
    op.at = place();
    op.rects.assign(rects, rects + count);
    // Cut at whole output pixels, the pieces fill the same pixels as the
    // whole: a GPU renderer fills the pixels whose centres lie inside, a
    // software one at its own pixels takes whole ones.
    op.cuttable = gpu_ || (op.at.sx == 1.0f && op.at.sy == 1.0f);
    SDL_Rect area = outer_of(rects[0], op.at);
    std::size_t widest = 0;
    for (int i = 0; i < count; ++i) {
        const SDL_FRect& f = rects[i];
        const SDL_Rect a = outer_of(f, op.at);
        SDL_UnionRect(&area, &a, &area);
        if (!gpu_ && !(whole(f.x) && whole(f.y) && whole(f.w) && whole(f.h))) op.cuttable = false;
        if (f.w * f.h > rects[widest].w * rects[widest].h) widest = static_cast<std::size_t>(i);
    }
    op.area = area;
    if (sdl_color(c).a == 255 && !clipped_) op.cover = inner_of(rects[widest], op.at);
    submit(std::move(op));
}

void Renderer::apply_clip(bool clipped, const std::array<int, 4>& clip) {
    if (clipped == sdl_clipped_ && (!clipped || clip == sdl_clip_)) return;
    sdl_clipped_ = clipped;
    sdl_clip_ = clip;
    if (!clipped) {
        SDL_RenderSetClipRect(r_, nullptr);
        return;
    }
    const SDL_Rect q{clip[0], clip[1], clip[2], clip[3]};
    SDL_RenderSetClipRect(r_, &q);
}

void Renderer::run(Op& op) {
    if (op.clears) {
        // A clear takes the whole target whatever the clip.
        apply_clip(false, {});
        const auto k = sdl_color(op.clear_color);
        SDL_SetRenderDrawColor(r_, k.r, k.g, k.b, k.a);
        SDL_RenderClear(r_);
        return;
    }
    apply_clip(op.clipped, op.clip);
    if (op.fill)
        fill_now(op.rects.data(), static_cast<int>(op.rects.size()), op.color, op.batch);
    else if (op.draw)
        op.draw(op);
}

namespace {
// `rects` less the output pixels of `cover` (the pieces cut where its edges
// fall), for a fill whose target units go to output pixels by `p`.
template <class P>
void cut_out(std::vector<SDL_FRect>& rects, const SDL_Rect& cover, const P& p) {
    const float cx0 = static_cast<float>(cover.x / static_cast<double>(p.sx) - p.ox);
    const float cy0 = static_cast<float>(cover.y / static_cast<double>(p.sy) - p.oy);
    const float cx1 = static_cast<float>((cover.x + cover.w) / static_cast<double>(p.sx) - p.ox);
    const float cy1 = static_cast<float>((cover.y + cover.h) / static_cast<double>(p.sy) - p.oy);
    static thread_local std::vector<SDL_FRect> out;
    out.clear();
    for (const SDL_FRect& f : rects) {
        const float x1 = f.x + f.w, y1 = f.y + f.h;
        if (!(cx0 < x1 && f.x < cx1 && cy0 < y1 && f.y < cy1)) {
            out.push_back(f);
            continue;
        }
        const float top = std::max(f.y, cy0), bottom = std::min(y1, cy1);
        if (f.y < cy0) out.push_back({f.x, f.y, f.w, cy0 - f.y});
        if (f.x < cx0) out.push_back({f.x, top, cx0 - f.x, bottom - top});
        if (cx1 < x1) out.push_back({cx1, top, x1 - cx1, bottom - top});
        if (cy1 < y1) out.push_back({f.x, cy1, f.w, y1 - cy1});
    }
    rects.swap(out);
}

// The output pixels of `d` (target units) by `p`; false unless they are
// whole pixels the size of `s`, one pixel of the image each.
template <class P>
bool one_to_one(const SDL_Rect& s, const SDL_FRect& d, const P& p, SDL_Rect& out) {
    const double v[4] = {(d.x + p.ox) * static_cast<double>(p.sx), (d.y + p.oy) * static_cast<double>(p.sy),
                         (d.x + d.w + p.ox) * static_cast<double>(p.sx),
                         (d.y + d.h + p.oy) * static_cast<double>(p.sy)};
    int r[4];
    for (int i = 0; i < 4; ++i) {
        r[i] = clamp_px(std::round(v[i]));
        if (std::fabs(v[i] - r[i]) > 1e-3) return false;
    }
    out = {r[0], r[1], r[2] - r[0], r[3] - r[1]};
    return out.w == s.w && out.h == s.h;
}

// A copy of whole pixels, one pixel of the image each, less the output
// pixels of `cover`: the parts around it take the same image pixels to the
// same places. True when anything was cut.
template <class P>
bool cut_copy(std::vector<CopyPiece>& pieces, const SDL_Rect& cover, const P& p) {
    static thread_local std::vector<CopyPiece> out;
    out.clear();
    bool cut = false;
    for (const auto& pc : pieces) {
        SDL_Rect o{}, in{};
        if (!one_to_one(pc.s, pc.d, p, o) || !SDL_IntersectRect(&o, &cover, &in)) {
            out.push_back(pc);
            continue;
        }
        cut = true;
        auto part = [&](int x, int y, int w, int h) {
            if (w <= 0 || h <= 0) return;
            out.push_back({{pc.s.x + x - o.x, pc.s.y + y - o.y, w, h},
                           {static_cast<float>(x / static_cast<double>(p.sx) - p.ox),
                            static_cast<float>(y / static_cast<double>(p.sy) - p.oy),
                            static_cast<float>(w / static_cast<double>(p.sx)),
                            static_cast<float>(h / static_cast<double>(p.sy))}});
        };
        part(o.x, o.y, o.w, in.y - o.y);
        part(o.x, in.y, in.x - o.x, in.h);
        part(in.x + in.w, in.y, o.x + o.w - in.x - in.w, in.h);
        part(o.x, in.y + in.h, o.w, o.y + o.h - in.y - in.h);
    }
    pieces.swap(out);
    return cut;
}
}  // namespace

void Renderer::run_gathered() {
    if (ops_.empty() || running_) return;
    std::vector<Op> ops;
    ops.swap(ops_);
    running_ = true;
    // From the last drawing back: what the opaque drawings after one cover
    // (the few largest) tells whether it shows at all.
    constexpr std::size_t MAX_COVERS = 8;
    constexpr long long WORTH_CUTTING = 256 * 256;  // output pixels
    SDL_Rect covers[MAX_COVERS];
    std::size_t n = 0;
    bool cleared = false;
    for (std::size_t i = ops.size(); i-- > 0;) {
        Op& op = ops[i];
        op.skipped =
            cleared || std::any_of(covers, covers + n, [&](const SDL_Rect& c) { return inside(op.area, c); });
        if (op.skipped) {
            ++covered_skipped_;
            continue;
        }
        // Cut only around what covers much: each piece is a drawing call of
        // its own.
        for (std::size_t c = 0; op.cuttable && c < n; ++c) {
            if (static_cast<long long>(covers[c].w) * covers[c].h < WORTH_CUTTING) continue;
            if (op.fill)
                cut_out(op.rects, covers[c], op.at);
            else
                op.cut = cut_copy(op.pieces, covers[c], op.at) || op.cut;
        }
        if (op.clears) {
            cleared = true;
        } else if (op.cover.w > 0 && op.cover.h > 0) {
            if (std::any_of(covers, covers + n, [&](const SDL_Rect& c) { return inside(op.cover, c); }))
                continue;
            const auto size = [](const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; };
            if (n < MAX_COVERS) {
                covers[n++] = op.cover;
            } else {
                auto* smallest =
                    std::min_element(covers, covers + n,
                                     [&](const SDL_Rect& a, const SDL_Rect& b) { return size(a) < size(b); });
                if (size(*smallest) < size(op.cover)) *smallest = op.cover;
            }
        }
    }
    for (auto& op : ops)
        if (!op.skipped) run(op);
    running_ = false;
    // The pictures and copies the drawings held may go now; the room stays
    // for the next frame's.
    ops.clear();
    if (ops_.empty()) ops_.swap(ops);
    apply_clip(clipped_, clip_);
}

void Renderer::fill_span_rows(const Rect2& q, const std::array<float, 4>& rad_in, const Rect2* hole,
                              const std::array<float, 4>& hole_rad_in, Color c) {
    auto k = sdl_color(c * mod_);
    if (k.a == 0) return;
    auto rad = clamp_radii(q, rad_in);
    std::array<float, 4> hrad{};
    if (hole) hrad = clamp_radii(*hole, hole_rad_in);
    float corner_top = std::max(rad[0], rad[1]), corner_bottom = std::max(rad[2], rad[3]);
    int y0 = static_cast<int>(std::floor(q.position.y)), y1 = static_cast<int>(std::ceil(q.end().y));
    static thread_local std::vector<SDL_FRect> rects;
    rects.clear();
    // A row that repeats the row above on whole pixels (the straight sides
    // of a border) grows the rectangles above instead of adding its own:
    // the same pixels in far fewer fills.
    std::size_t prev_begin = 0, prev_end = 0;
    auto whole = [](float v) { return v == std::floor(v); };
    auto emit_row = [&](std::initializer_list<SDL_FRect> row) {
        bool merge = row.size() == prev_end - prev_begin && row.size() > 0;
        std::size_t i = prev_begin;
        for (auto& q : row) {
            if (!merge) break;
            const auto& p = rects[i++];
            merge = p.x == q.x && p.w == q.w && p.y + p.h == q.y && whole(p.y) && whole(p.h) && whole(q.y) &&
                    whole(q.h);
        }
        if (merge) {
            i = prev_begin;
            for (auto& q : row) rects[i++].h += q.h;
            return;
        }
        prev_begin = rects.size();
        rects.insert(rects.end(), row);
        prev_end = rects.size();
    };
    for (int y = y0; y < y1; ++y) {
        float cy = y + 0.5f;
        float top = std::max(q.position.y, static_cast<float>(y)),
              bot = std::min(q.end().y, static_cast<float>(y + 1));
        if (bot <= top) continue;
        // The flat middle of a plain fill goes as one rectangle.
        if (!hole && cy >= q.position.y + corner_top && cy < q.end().y - corner_bottom) {
            float stop = q.end().y - corner_bottom;
            int ys = static_cast<int>(std::floor(stop - 0.5f));
            float b2 = std::min(q.end().y, static_cast<float>(std::max(ys, y) + 1));
            if (b2 > top) emit_row({{q.position.x, top, q.size.x, b2 - top}});
            y = std::max(ys, y);
            continue;
        }
        float x0, x1;
        if (!rounded_span(q, rad, cy, x0, x1)) continue;
        float h0, h1;
        if (hole && rounded_span(*hole, hrad, cy, h0, h1)) {
            if (h0 > x0 && x1 > h1)
                emit_row({{x0, top, h0 - x0, bot - top}, {h1, top, x1 - h1, bot - top}});
            else if (h0 > x0)
                emit_row({{x0, top, h0 - x0, bot - top}});
            else if (x1 > h1)
                emit_row({{h1, top, x1 - h1, bot - top}});
        } else {
            emit_row({{x0, top, x1 - x0, bot - top}});
        }
    }
    ++draw_calls_;
    if (rects.empty()) return;
    for (auto& f : rects) f = to_target(f);
    submit_fill(rects.data(), static_cast<int>(rects.size()), c * mod_);
}

void Renderer::fill_now(const SDL_FRect* rects, int count, Color c, bool batch) {
    if (count <= 0 || direct_fill(rects, count, c)) return;
    const auto k = sdl_color(c);
    // Opaque fills need no blending (much faster in software).
    SDL_SetRenderDrawBlendMode(r_, k.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (batch && gpu_) {
        // A GPU renderer takes rectangles one drawing call each; the rows of
        // a rounded shape go as one batch of triangles over the same pixels.
        static thread_local std::vector<SDL_Vertex> verts;
        static thread_local std::vector<int> idx;
        verts.clear();
        idx.clear();
        for (int i = 0; i < count; ++i) {
            const SDL_FRect& f = rects[i];
            const int base = static_cast<int>(verts.size());
            for (SDL_FPoint p : {SDL_FPoint{f.x, f.y}, SDL_FPoint{f.x + f.w, f.y},
                                 SDL_FPoint{f.x + f.w, f.y + f.h}, SDL_FPoint{f.x, f.y + f.h}})
                verts.push_back({p, k, {0, 0}});
            idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
        SDL_RenderGeometry(r_, nullptr, verts.data(), static_cast<int>(verts.size()), idx.data(),
                           static_cast<int>(idx.size()));
        return;
    }
    SDL_SetRenderDrawColor(r_, k.r, k.g, k.b, k.a);
    SDL_RenderFillRectsF(r_, rects, count);
}

// Where drawing goes in the software target: the viewport's offset and the
// pixels it may touch (the clip within the viewport within the surface).
struct Renderer::Direct {
    std::uint32_t* pixels = nullptr;
    int pitch = 0;  // in pixels
    int ox = 0, oy = 0;
    SDL_Rect area{};
};

bool Renderer::direct(Direct& out, bool drawing_clip) {
    if (!target_ || SDL_GetRenderTarget(r_) != nullptr) return false;
    const bool clipped = drawing_clip ? clipped_ : sdl_clipped_;
    const auto& clip = drawing_clip ? clip_ : sdl_clip_;
    float scale_x = 1, scale_y = 1;
    SDL_RenderGetScale(r_, &scale_x, &scale_y);
    if (scale_x != 1.0f || scale_y != 1.0f) return false;
    SDL_Rect vp{};
    SDL_RenderGetViewport(r_, &vp);
    SDL_Rect area = vp;
    if (clipped) {
        SDL_Rect q{clip[0] + vp.x, clip[1] + vp.y, clip[2], clip[3]};
        if (!SDL_IntersectRect(&vp, &q, &area)) area = {};
    }
    SDL_Rect whole{0, 0, target_->w, target_->h};
    if (!SDL_IntersectRect(&area, &whole, &area)) area = {};
    // Whatever went through the SDL renderer lands first, so the order holds.
    SDL_RenderFlush(r_);
    out.pixels = static_cast<std::uint32_t*>(target_->pixels);
    out.pitch = target_->pitch / 4;
    out.ox = vp.x;
    out.oy = vp.y;
    out.area = area;
    return true;
}

namespace {
// Whole pixels of a coordinate as the software target takes them: the
// fraction dropped towards zero.
int whole_px(float v) {
    return static_cast<int>(std::clamp(v, -1.0e9f, 1.0e9f));
}
pixel_ops::Block block_of(std::uint32_t* pixels, int pitch, const SDL_Rect& r) {
    return {pixels + static_cast<std::ptrdiff_t>(r.y) * pitch + r.x, pitch, r.w, r.h};
}
}  // namespace

bool Renderer::uncut(const SDL_FRect& d) {
    Direct t;
    if (!direct(t, true)) return false;
    const SDL_Rect q{whole_px(d.x) + t.ox, whole_px(d.y) + t.oy, whole_px(d.w), whole_px(d.h)};
    return q.x >= t.area.x && q.y >= t.area.y && q.x + q.w <= t.area.x + t.area.w &&
           q.y + q.h <= t.area.y + t.area.h;
}

bool Renderer::direct_fill(const SDL_FRect* rects, int count, Color c) {
    Direct t;
    if (!direct(t)) return false;
    const auto k = sdl_color(c);
    const pixel_ops::Tint tint{k.r, k.g, k.b, k.a};
    ++direct_draws_;
    for (int i = 0; i < count; ++i) {
        const SDL_FRect& f = rects[i];
        // Every rectangle is at least one pixel wide and high.
        SDL_Rect q{whole_px(f.x) + t.ox, whole_px(f.y) + t.oy, std::max(whole_px(f.w), 1),
                   std::max(whole_px(f.h), 1)};
        SDL_Rect in;
        if (SDL_IntersectRect(&q, &t.area, &in)) pixel_ops::fill(block_of(t.pixels, t.pitch, in), tint);
    }
    return true;
}

bool Renderer::direct_copy(const Texture& tex, const SDL_Rect& s, const SDL_FRect& d, const SDL_Color& k,
                           bool blend, bool flip_h, bool flip_v) {
    if (!target_) return false;
    SDL_Surface* from = tex.surface();
    if (!from || from->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(from) ||
        SDL_HasColorKey(from))
        return false;
    if (s.x < 0 || s.y < 0 || s.w <= 0 || s.h <= 0 || s.x + s.w > from->w || s.y + s.h > from->h)
        return false;
    Direct t;
    if (!direct(t)) return false;
    SDL_Rect q{whole_px(d.x) + t.ox, whole_px(d.y) + t.oy, whole_px(d.w), whole_px(d.h)};
    if (q.w != s.w || q.h != s.h) return false;
    ++direct_draws_;
    SDL_Rect in;
    if (!SDL_IntersectRect(&q, &t.area, &in)) return true;
    // The source pixel under the first target pixel, walking the other way
    // on a mirrored axis.
    const int dx = in.x - q.x, dy = in.y - q.y;
    const int sx = flip_h ? s.x + s.w - 1 - dx : s.x + dx;
    const int sy = flip_v ? s.y + s.h - 1 - dy : s.y + dy;
    const int src_pitch = from->pitch / 4;
    const auto* src =
        static_cast<const std::uint32_t*>(from->pixels) + static_cast<std::ptrdiff_t>(sy) * src_pitch + sx;
    pixel_ops::copy({src, flip_v ? -src_pitch : src_pitch}, block_of(t.pixels, t.pitch, in),
                    {k.r, k.g, k.b, k.a}, blend, flip_h);
    return true;
}

// A software target scales a blended image pixel by pixel on every draw,
// several times slower than copying it 1:1. An image drawn at one size
// frame after frame (an animation frame, an icon) is scaled once into a kept
// copy, and the copy is drawn. Sizes seen only once (a tween in flight) are
// drawn directly, so a changing size costs nothing extra. Copies not drawn
// lately make room for new ones; when the copies drawn in the last two
// frames fill the budget, further images are drawn directly instead of
// pushing each other out every frame.
struct Renderer::ScaledCache {
    struct Key {
        std::uint64_t serial = 0, version = 0;
        int sx = 0, sy = 0, sw = 0, sh = 0, w = 0, h = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            std::uint64_t v = k.serial * 0x9E3779B97F4A7C15ull ^ k.version;
            for (int x : {k.sx, k.sy, k.sw, k.sh, k.w, k.h})
                v = (v ^ static_cast<std::uint32_t>(x)) * 0x100000001B3ull;
            return static_cast<std::size_t>(v ^ (v >> 29));
        }
    };
    struct Entry {
        std::shared_ptr<Texture> image;
        std::uint64_t used = 0;
        std::size_t bytes = 0;
    };
    static constexpr std::size_t BUDGET_BYTES = 16u << 20;
    static constexpr int MAX_SIDE = 2048;  // a whole window's background, drawn scaled
    static constexpr std::size_t MAX_SEEN = 4096;
    static constexpr std::size_t BIG_IMAGE = 1u << 20;  // bytes of pixels

    bool enabled = false;
    std::unordered_map<Key, Entry, KeyHash> entries;
    std::unordered_map<Key, std::uint64_t, KeyHash> seen;  // drawn once at that size
    std::size_t bytes = 0;
    std::uint64_t frame = 0;        // counted by clears of the target
    std::shared_ptr<Texture> once;  // the last copy made for one draw

    bool make_room(std::size_t need) {
        while (bytes + need > BUDGET_BYTES) {
            if (entries.empty()) return false;
            auto oldest = entries.begin();
            for (auto it = entries.begin(); it != entries.end(); ++it)
                if (it->second.used < oldest->second.used) oldest = it;
            if (oldest->second.used + 1 >= frame) return false;
            bytes -= oldest->second.bytes;
            entries.erase(oldest);
        }
        return true;
    }
};

// A software target fills the fan of triangles of a rounded image one
// triangle at a time, each over its whole bounding box: many times the work
// of copying the image. An image drawn the same way again (the same triangles
// at the same place within a pixel) is filled once, untinted and unblended,
// into a kept copy of clear pixels around it, and the copy is blended in with
// the rounding the triangles get. Ways seen only once are drawn as triangles.
struct Renderer::RoundedCache {
    struct Entry {
        std::uint64_t serial = 0, version = 0;
        int scale_mode = 0;
        int w = 0, h = 0;
        std::vector<SDL_Vertex> verts;   // white, relative to the copy's corner
        std::shared_ptr<Texture> image;  // null: seen once
        std::uint64_t used = 0;
    };
    static constexpr std::size_t BUDGET_BYTES = 16u << 20;
    static constexpr int MAX_SIDE = 1024;
    static constexpr std::size_t MAX_ENTRIES = 64;

    std::vector<Entry> entries;
    std::size_t bytes = 0;

    static bool same(const std::vector<SDL_Vertex>& a, const std::vector<SDL_Vertex>& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i].position.x != b[i].position.x || a[i].position.y != b[i].position.y ||
                a[i].tex_coord.x != b[i].tex_coord.x || a[i].tex_coord.y != b[i].tex_coord.y)
                return false;
        return true;
    }
    // Drops the entry used longest ago (not one of this frame).
    bool drop_oldest(std::uint64_t frame) {
        auto oldest = entries.end();
        for (auto it = entries.begin(); it != entries.end(); ++it)
            if (it->used < frame && (oldest == entries.end() || it->used < oldest->used)) oldest = it;
        if (oldest == entries.end()) return false;
        if (oldest->image)
            bytes -= static_cast<std::size_t>(oldest->w) * static_cast<std::size_t>(oldest->h) * 4u;
        entries.erase(oldest);
        return true;
    }
};

Renderer::Renderer(SDL_Renderer* r, SDL_Surface* software_target)
    : r_(r),
      id_(render_registry::add(r, [this] { run_gathered(); })),
      scaled_(std::make_unique<ScaledCache>()),
      rounded_(std::make_unique<RoundedCache>()) {
    if (r_) {
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(r_, &info) == 0) {
            scaled_->enabled = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
            gpu_ = !scaled_->enabled && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
            coarse_copies_ = !scaled_->enabled;
        }
        set_software_target(software_target);
    }
}

void Renderer::set_software_target(SDL_Surface* s) {
    // Without alpha of its own (a window's surface) the target takes the
    // same colours: blending never reads the alpha it is drawn over.
    const bool fits =
        s && !SDL_MUSTLOCK(s) &&
        (s->format->format == SDL_PIXELFORMAT_ARGB8888 || s->format->format == SDL_PIXELFORMAT_RGB888);
    target_ = scaled_->enabled && fits ? s : nullptr;
}

SDL_FRect Renderer::to_target(const SDL_FRect& f) const {
    if (scale_ == 1.0f) return f;
    return {f.x * scale_, f.y * scale_, f.w * scale_, f.h * scale_};
}

SDL_FPoint Renderer::to_target(Vector2 p) const {
    return {p.x * scale_, p.y * scale_};
}

Renderer::~Renderer() {
    ops_.clear();  // what was gathered and never flushed is not drawn
    if (window_copy_) SDL_DestroyTexture(window_copy_);
    render_registry::remove(id_);
}

SDL_Texture* Renderer::upload(const Texture& tex, int halvings) {
    SDL_Texture* t = tex.gpu(r_, halvings);
    // Without a software target nothing here reads an image's pixels once
    // the renderer holds them: that copy is the only one kept.
    if (t && !target_) tex.release_pixels();
    return t;
}

int Renderer::halvings_for(const SDL_Rect& s, const SDL_FRect& d) const {
    if (!coarse_copies_ || s.w <= 0 || s.h <= 0) return 0;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(r_, &sx, &sy);
    // The most image pixels a pixel of the target stands for, on either side.
    const float need = std::max(std::fabs(d.w) * sx / static_cast<float>(s.w),
                                std::fabs(d.h) * sy / static_cast<float>(s.h));
    int halvings = 0;
    for (float level = 0.5f; halvings < Texture::MAX_HALVINGS && need <= level; level *= 0.5f) ++halvings;
    return halvings;
}

// A GPU renderer that scales the canvas to the window samples an opaque
// image covering the whole canvas (a background) anew on every frame. It is
// drawn once at the window's own pixels, by the same renderer and so to the
// same pixels, and that copy is drawn 1:1 after.
bool Renderer::covers_scaled_window(const SDL_FRect& d, int* w, int* h) const {
    if (!gpu_ || clipped_) return false;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(r_, &sx, &sy);
    // The whole canvas filling the whole window, as the renderer scales it.
    int lw = 0, lh = 0, ow = 0, oh = 0;
    SDL_RenderGetLogicalSize(r_, &lw, &lh);
    if (lw <= 0 || lh <= 0 || SDL_GetRendererOutputSize(r_, &ow, &oh) != 0 || ow <= 0 || oh <= 0 ||
        std::fabs(static_cast<float>(ow) - static_cast<float>(lw) * sx) > 0.01f ||
        std::fabs(static_cast<float>(oh) - static_cast<float>(lh) * sy) > 0.01f)
        return false;
    if (w) *w = ow;
    if (h) *h = oh;
    return d.x <= 0.0f && d.y <= 0.0f && d.x + d.w >= static_cast<float>(lw) &&
           d.y + d.h >= static_cast<float>(lh);
}

SDL_Texture* Renderer::window_copy(const Texture& tex, const SDL_Rect& s, const SDL_FRect& d,
                                   const SDL_Color& k) {
    int w = 0, h = 0;
    if (d.x != 0.0f || d.y != 0.0f || !covers_scaled_window(d, &w, &h)) return nullptr;
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(r_, &lw, &lh);
    if (d.w != static_cast<float>(lw) || d.h != static_cast<float>(lh) || (w == lw && h == lh))
        return nullptr;
    const WindowCopyKey key{tex.serial(), tex.version(), s.x, s.y, s.w, s.h, w, h, k.r, k.g, k.b};
    if (window_copy_ && key == window_copy_key_) return window_copy_;
    // Drawings gathered before may still copy what the copy holds now.
    run_gathered();
    SDL_Texture* t = upload(tex);
    if (!t) return nullptr;
    if (!window_copy_ || window_copy_key_.w != w || window_copy_key_.h != h) {
        if (window_copy_) SDL_DestroyTexture(window_copy_);
        window_copy_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!window_copy_) return nullptr;
        SDL_SetTextureScaleMode(window_copy_, SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(window_copy_, SDL_BLENDMODE_NONE);
    }
    window_copy_key_ = {};
    if (SDL_SetRenderTarget(r_, window_copy_) != 0) return nullptr;
    // The tint goes into the copy as it would into the window.
    SDL_SetTextureColorMod(t, k.r, k.g, k.b);
    SDL_SetTextureAlphaMod(t, 255);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    const bool drawn = SDL_RenderCopy(r_, t, &s, nullptr) == 0;
    SDL_SetRenderTarget(r_, nullptr);
    if (!drawn) return nullptr;
    window_copy_key_ = key;
    return window_copy_;
}

std::size_t Renderer::scaled_copies() const {
    return scaled_->entries.size();
}

std::size_t Renderer::rounded_copies() const {
    std::size_t n = 0;
    for (auto& e : rounded_->entries) n += e.image != nullptr;
    return n;
}

bool Renderer::rounded_copy(const Texture& tex, const std::vector<SDL_Vertex>& verts,
                            const std::vector<int>& idx, const SDL_Color& k) {
    if (!target_ || !scaled_->enabled || verts.empty() || !tex.surface()) return false;
    // The triangles take whole pixels of their corners (the fraction dropped
    // towards zero): moved by whole pixels they fill the same pixels moved,
    // as long as no corner is left of or above the viewport's origin.
    float x0 = verts[0].position.x, y0 = verts[0].position.y, x1 = x0, y1 = y0;
    for (auto& v : verts) {
        x0 = std::min(x0, v.position.x);
        y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x);
        y1 = std::max(y1, v.position.y);
    }
    if (!(x0 >= 0.0f && y0 >= 0.0f && x1 < 1.0e6f && y1 < 1.0e6f)) return false;
    const int ox = static_cast<int>(x0), oy = static_cast<int>(y0);
    const int w = static_cast<int>(x1) - ox + 1, h = static_cast<int>(y1) - oy + 1;
    if (w > RoundedCache::MAX_SIDE || h > RoundedCache::MAX_SIDE) return false;
    SDL_Texture* gpu = tex.gpu(r_);
    if (!gpu) return false;
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(gpu, &mode);

    static thread_local std::vector<SDL_Vertex> rel;
    rel.assign(verts.begin(), verts.end());
    for (auto& v : rel) {
        v.position.x -= static_cast<float>(ox);  // exact: whole pixels off a larger float
        v.position.y -= static_cast<float>(oy);
        v.color = {255, 255, 255, 255};
    }
    auto& c = *rounded_;
    const std::uint64_t frame = scaled_->frame;
    RoundedCache::Entry* entry = nullptr;
    for (auto& e : c.entries)
        if (e.serial == tex.serial() && e.version == tex.version() &&
            e.scale_mode == static_cast<int>(mode) && e.w == w && e.h == h &&
            RoundedCache::same(e.verts, rel)) {
            entry = &e;
            break;
        }
    if (!entry) {
        // Seen for the first time: noted, and drawn as triangles.
        if (c.entries.size() >= RoundedCache::MAX_ENTRIES && !c.drop_oldest(frame)) return false;
        c.entries.push_back({tex.serial(), tex.version(), static_cast<int>(mode), w, h, rel, nullptr, frame});
        return false;
    }
    entry->used = frame;
    if (!entry->image) {
        const std::size_t need = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u;
        while (c.bytes + need > RoundedCache::BUDGET_BYTES)
            if (!c.drop_oldest(frame)) return false;
        // drop_oldest may have moved the entry.
        entry = nullptr;
        for (auto& e : c.entries)
            if (e.used == frame && e.serial == tex.serial() && e.w == w && e.h == h && !e.image &&
                RoundedCache::same(e.verts, rel))
                entry = &e;
        if (!entry) return false;
        auto image = Texture::create(w, h);
        if (!image || !image->surface()) return false;
        SDL_Renderer* sr = SDL_CreateSoftwareRenderer(image->surface());
        if (!sr) return false;
        SDL_Texture* st = SDL_CreateTextureFromSurface(sr, tex.surface());
        bool ok = st != nullptr;
        if (ok) {
            SDL_SetTextureScaleMode(st, mode);
            SDL_SetTextureBlendMode(st, SDL_BLENDMODE_NONE);
            ok = SDL_RenderGeometry(sr, st, rel.data(), static_cast<int>(rel.size()), idx.data(),
                                    static_cast<int>(idx.size())) == 0;
            SDL_RenderFlush(sr);
            SDL_DestroyTexture(st);
        }
        SDL_DestroyRenderer(sr);
        if (!ok) return false;
        image->mark_dirty();
        entry->image = std::move(image);
        c.bytes += need;
    }
    Direct t;
    if (!direct(t)) return false;
    ++direct_draws_;
    SDL_Rect q{ox + t.ox, oy + t.oy, w, h}, in;
    if (!SDL_IntersectRect(&q, &t.area, &in)) return true;
    SDL_Surface* from = entry->image->surface();
    const int src_pitch = from->pitch / 4;
    const auto* src = static_cast<const std::uint32_t*>(from->pixels) +
                      static_cast<std::ptrdiff_t>(in.y - q.y) * src_pitch + (in.x - q.x);
    pixel_ops::blend_exact({src, src_pitch}, block_of(t.pixels, t.pitch, in), {k.r, k.g, k.b, k.a});
    return true;
}

const Texture* Renderer::scaled_copy(const Texture& tex, const Rect2& src, int w, int h) {
    auto& c = *scaled_;
    if (!c.enabled || w <= 0 || h <= 0 || w > ScaledCache::MAX_SIDE || h > ScaledCache::MAX_SIDE)
        return nullptr;
    float scale_x = 1, scale_y = 1;
    SDL_RenderGetScale(r_, &scale_x, &scale_y);
    if (scale_x != 1.0f || scale_y != 1.0f) return nullptr;
    // Pixels let go after their upload stay with the renderer's copy.
    if (tex.released() && tex.uploaded_to(r_)) return nullptr;
    SDL_Surface* from = tex.surface();
    if (!from) return nullptr;
    ScaledCache::Key key{tex.serial(),
                         tex.version(),
                         static_cast<int>(src.position.x),
                         static_cast<int>(src.position.y),
                         static_cast<int>(src.size.x),
                         static_cast<int>(src.size.y),
                         w,
                         h};
    if (auto it = c.entries.find(key); it != c.entries.end()) {
        it->second.used = c.frame;
        return it->second.image.get();
    }
    const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u;
    if (auto [it, fresh] = c.seen.try_emplace(key, c.frame); fresh) {
        if (c.seen.size() > ScaledCache::MAX_SEEN) c.seen.clear();
        // A big image the renderer holds no copy of yet (a sheet whose
        // frames each show once in a while) is scaled just for this draw:
        // cheaper than copying the whole image into the renderer, and its
        // pixels are not held twice.
        const std::size_t whole =
            static_cast<std::size_t>(tex.width()) * static_cast<std::size_t>(tex.height()) * 4u;
        if (whole < ScaledCache::BIG_IMAGE || tex.uploaded_to(r_)) return nullptr;
        c.once = scaled_image(tex, key.sx, key.sy, key.sw, key.sh, w, h);
        return c.once.get();
    } else {
        c.seen.erase(it);
    }
    if (!c.make_room(bytes)) return nullptr;
    auto image = scaled_image(tex, key.sx, key.sy, key.sw, key.sh, w, h);
    if (!image) return nullptr;
    c.bytes += bytes;
    auto& e = c.entries[key];
    e = {std::move(image), c.frame, bytes};
    return e.image.get();
}

std::shared_ptr<Texture> Renderer::scaled_image(const Texture& tex, int sx, int sy, int sw, int sh, int w,
                                                int h) {
    SDL_Surface* from = tex.surface();
    auto image = Texture::create(w, h);
    if (!image || !from) return nullptr;
    // The same sampling the target would use for this image: its copy's, or
    // the one a copy would be made with.
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    if (tex.uploaded_to(r_)) {
        SDL_GetTextureScaleMode(tex.gpu(r_), &mode);
    } else if (const char* q = SDL_GetHint(SDL_HINT_RENDER_SCALE_QUALITY);
               q && std::strcmp(q, "0") != 0 && SDL_strcasecmp(q, "nearest") != 0) {
        mode = SDL_ScaleModeLinear;
    }
    SDL_BlendMode old = SDL_BLENDMODE_NONE;
    SDL_GetSurfaceBlendMode(from, &old);
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_Rect sr{sx, sy, sw, sh}, dr{0, 0, w, h};
    int rc = mode == SDL_ScaleModeNearest ? SDL_BlitScaled(from, &sr, image->surface(), &dr)
                                          : SDL_SoftStretchLinear(from, &sr, image->surface(), &dr);
    SDL_SetSurfaceBlendMode(from, old);
    if (rc != 0) return nullptr;
    image->mark_dirty();
    return image;
}

void Renderer::clear(Color c) {
    ++scaled_->frame;
    settle();  // one waiting clear at a time
    pending_clear_ = c;
}

void Renderer::settle() {
    if (!pending_clear_) return;
    Op op;
    op.clears = true;
    op.clear_color = *pending_clear_;
    op.area = {-(1 << 28), -(1 << 28), 1 << 29, 1 << 29};
    pending_clear_.reset();
    submit(std::move(op));
}

void Renderer::flush() {
    settle();
    run_gathered();
    gathering_ = false;
    if (r_) SDL_RenderFlush(r_);
}

bool Renderer::covers_target(const Texture& tex, int sx, int sy, int sw, int sh, float dx, float dy, float dw,
                             float dh) const {
    if (clipped_ || sx < 0 || sy < 0 || sx + sw > tex.width() || sy + sh > tex.height()) return false;
    if (gpu_) return covers_scaled_window({dx, dy, dw, dh});
    float scale_x = 1, scale_y = 1;
    SDL_RenderGetScale(r_, &scale_x, &scale_y);
    if (scale_x != 1.0f || scale_y != 1.0f) return false;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(r_, &w, &h) != 0) return false;
    SDL_Rect vp{};
    SDL_RenderGetViewport(r_, &vp);
    if (vp.x != 0 || vp.y != 0 || vp.w != w || vp.h != h) return false;
    // Whole pixels, as the target takes them.
    const int x0 = static_cast<int>(dx), y0 = static_cast<int>(dy);
    return x0 <= 0 && y0 <= 0 && x0 + static_cast<int>(dw) >= w && y0 + static_cast<int>(dh) >= h;
}

void Renderer::set_clip(const std::optional<Rect2>& rc) {
    // A waiting clear stays waiting: it is done on the whole target anyway.
    // Each drawing takes the clip set when it was asked for (see apply_clip).
    clipped_ = rc.has_value();
    if (!rc) return;
    SDL_Rect q{static_cast<int>(std::floor(rc->position.x)), static_cast<int>(std::floor(rc->position.y)),
               static_cast<int>(std::ceil(rc->size.x)), static_cast<int>(std::ceil(rc->size.y))};
    if (q.w <= 0 || q.h <= 0) q = {-10, -10, 1, 1};
    if (scale_ != 1.0f) {
        // Whole canvas pixels scaled and floored, as a scaled renderer takes a clip.
        auto scaled = [this](int v) { return static_cast<int>(std::floor(static_cast<double>(v) * scale_)); };
        q = {scaled(q.x), scaled(q.y), scaled(q.w), scaled(q.h)};
    }
    clip_ = {q.x, q.y, q.w, q.h};
}

void Renderer::geometry(const std::vector<Vector2>& pts, const std::vector<int>& idx, Color c) {
    if (pts.size() < 3) return;
    std::vector<SDL_Vertex> verts;
    verts.reserve(pts.size());
    auto k = sdl_color(c * mod_);
    for (auto& p : pts) verts.push_back({to_target(xf_.xform(p)), k, {0, 0}});
    Op op;
    op.area = outer_of(bounds_of(verts.data(), static_cast<int>(verts.size())), place());
    op.draw = [this, verts = std::move(verts), idx](const Op&) {
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(r_, nullptr, verts.data(), static_cast<int>(verts.size()), idx.data(),
                           static_cast<int>(idx.size()));
    };
    submit(std::move(op));
    ++draw_calls_;
}

void Renderer::fill_rect(const Rect2& r, Color c) {
    if (gpu_ && xf_.axis_aligned() && r.size.x > 0 && r.size.y > 0) {
        // An opaque fill of the whole window is a clear, which waits (in
        // place of one already waiting): an opaque image over everything
        // makes it unneeded.
        const Rect2 q = xf_.xform_rect(r);
        const auto k = sdl_color(c * mod_);
        if (k.a == 255 &&
            covers_scaled_window(to_target(SDL_FRect{q.position.x, q.position.y, q.size.x, q.size.y}))) {
            ++draw_calls_;
            pending_clear_ = Color{k.r / 255.0f, k.g / 255.0f, k.b / 255.0f, 1.0f};
            return;
        }
    }
    settle();
    if (c.a <= 0.0f || r.size.x <= 0 || r.size.y <= 0) return;
    if (xf_.axis_aligned()) {
        Rect2 q = xf_.xform_rect(r);
        auto k = sdl_color(c * mod_);
        if (k.a == 0) return;
        ++draw_calls_;
        const SDL_FRect f = to_target(SDL_FRect{q.position.x, q.position.y, q.size.x, q.size.y});
        submit_fill(&f, 1, c * mod_);
        return;
    }
    fill_polygon({r.position, {r.end().x, r.position.y}, r.end(), {r.position.x, r.end().y}}, c);
}

void Renderer::fill_polygon(const std::vector<Vector2>& pts, Color c) {
    settle();
    if (pts.size() < 3 || c.a <= 0.0f) return;
    static thread_local std::vector<int> idx;
    idx.clear();
    for (int i = 1; i + 1 < static_cast<int>(pts.size()); ++i) {
        idx.push_back(0);
        idx.push_back(i);
        idx.push_back(i + 1);
    }
    geometry(pts, idx, c);
}

void Renderer::fill_rounded_rect(const Rect2& r, const std::array<float, 4>& radii, Color c) {
    settle();
    if (c.a <= 0.0f || r.size.x <= 0 || r.size.y <= 0) return;
    if (radii[0] <= 0.5f && radii[1] <= 0.5f && radii[2] <= 0.5f && radii[3] <= 0.5f) {
        fill_rect(r, c);
        return;
    }
    if (xf_.axis_aligned() && xf_.a > 0 && xf_.d > 0) {
        // Exact rows of pixels: no gaps between triangles.
        Rect2 q = xf_.xform_rect(r);
        std::array<float, 4> rq;
        for (int i = 0; i < 4; ++i) rq[i] = radii[i] * std::min(xf_.a, xf_.d);
        fill_span_rows(q, rq, nullptr, {}, c);
        return;
    }
    fill_polygon(rounded_outline(r, radii), c);
}

void Renderer::draw_border(const Rect2& o, const std::array<float, 4>& w, const std::array<float, 4>& radii,
                           Color c) {
    settle();
    if (c.a <= 0.0f) return;
    bool square = radii[0] <= 0.5f && radii[1] <= 0.5f && radii[2] <= 0.5f && radii[3] <= 0.5f;
    if (square) {
        float l = w[0], t = w[1], rr = w[2], b = w[3];
        fill_rect({o.position.x, o.position.y, o.size.x, t}, c);
        fill_rect({o.position.x, o.end().y - b, o.size.x, b}, c);
        fill_rect({o.position.x, o.position.y + t, l, o.size.y - t - b}, c);
        fill_rect({o.end().x - rr, o.position.y + t, rr, o.size.y - t - b}, c);
        return;
    }
    Rect2 in{o.position.x + w[0], o.position.y + w[1], o.size.x - w[0] - w[2], o.size.y - w[1] - w[3]};
    if (in.size.x <= 0 || in.size.y <= 0) {
        fill_rounded_rect(o, radii, c);
        return;
    }
    if (xf_.axis_aligned() && xf_.a > 0 && xf_.d > 0) {
        float sc = std::min(xf_.a, xf_.d);
        Rect2 q = xf_.xform_rect(o), qi = xf_.xform_rect(in);
        auto ro = clamp_radii(o, radii);
        float mw = std::max({w[0], w[1], w[2], w[3]});
        std::array<float, 4> rq, ri;
        for (int i = 0; i < 4; ++i) {
            rq[i] = ro[i] * sc;
            ri[i] = std::max(0.0f, ro[i] - mw) * sc;
        }
        fill_span_rows(q, rq, &qi, ri, c);
        return;
    }
    float mw = std::max({w[0], w[1], w[2], w[3]});
    float lim = std::min(o.size.x, o.size.y) / 2.0f;
    std::array<int, 4> counts{};
    std::array<float, 4> inner_r{};
    for (int k = 0; k < 4; ++k) {
        counts[k] = corner_segments(std::min(radii[k], lim));
        inner_r[k] = std::max(0.0f, std::min(radii[k], lim) - mw);
    }
    auto outer = rounded_outline(o, radii, counts);
    auto inner = rounded_outline(in, inner_r, counts);
    std::vector<Vector2> pts = outer;
    pts.insert(pts.end(), inner.begin(), inner.end());
    std::vector<int> idx;
    int n = static_cast<int>(outer.size());
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        idx.insert(idx.end(), {i, j, n + i, j, n + j, n + i});
    }
    geometry(pts, idx, c);
}

void Renderer::draw_line(Vector2 a, Vector2 b, Color c, float width) {
    settle();
    Vector2 d = b - a;
    float len = d.length();
    if (len <= 0.0f) return;
    Vector2 n = Vector2{-d.y, d.x} * (width * 0.5f / len);
    fill_polygon({a + n, b + n, b - n, a - n}, c);
}

void Renderer::draw_texture_rounded(const Texture& tex, const Rect2& dst, const Rect2& src_in, float radius,
                                    Color m) {
    settle();
    if (radius <= 0.5f) {
        draw_texture(tex, dst, src_in, m);
        return;
    }
    m = m * mod_;
    if (m.a <= 0.0f || dst.size.x <= 0 || dst.size.y <= 0) return;
    SDL_Texture* t = upload(tex);
    if (!t) return;
    Rect2 src = src_in.size.x > 0 && src_in.size.y > 0 ? src_in : Rect2({0, 0}, tex.size());
    auto outline = rounded_outline(dst, {radius, radius, radius, radius});
    auto k = sdl_color(m);
    std::vector<SDL_Vertex> verts;
    std::vector<int> idx;
    auto vert = [&](Vector2 p) {
        float u = (src.position.x + (p.x - dst.position.x) / dst.size.x * src.size.x) / tex.width();
        float v = (src.position.y + (p.y - dst.position.y) / dst.size.y * src.size.y) / tex.height();
        verts.push_back({to_target(xf_.xform(p)), {k.r, k.g, k.b, k.a}, {u, v}});
    };
    vert(dst.center());
    for (auto& p : outline) vert(p);
    int n = static_cast<int>(outline.size());
    for (int i = 0; i < n; ++i) idx.insert(idx.end(), {0, 1 + i, 1 + (i + 1) % n});
    ++draw_calls_;
    Op op;
    op.area = outer_of(bounds_of(verts.data(), static_cast<int>(verts.size())), place());
    auto image = held(tex);
    op.draw = [this, image, t, verts = std::move(verts), idx = std::move(idx), k](const Op&) {
        if (image && rounded_copy(*image, verts, idx, k)) return;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(r_, t, verts.data(), static_cast<int>(verts.size()), idx.data(),
                           static_cast<int>(idx.size()));
    };
    submit_held(std::move(op), image != nullptr);
}

void Renderer::draw_texture(const Texture& tex, const Rect2& dst, const Rect2& src_in, Color m, bool flip_h,
                            bool flip_v) {
    m = m * mod_;
    if (m.a <= 0.0f || dst.size.x == 0 || dst.size.y == 0 || !r_ || (!tex.uploaded_to(r_) && !tex.surface()))
        return;
    tex.touch();  // drawn now, however it is drawn: its pixels are kept
    Rect2 src = src_in.size.x > 0 && src_in.size.y > 0 ? src_in : Rect2({0, 0}, tex.size());
    auto k = sdl_color(m);
    if (xf_.axis_aligned()) {
        Rect2 q = xf_.xform_rect(dst);
        // A negative scale mirrors.
        bool fh = flip_h != ((xf_.a < 0) != (dst.size.x < 0));
        bool fv = flip_v != ((xf_.d < 0) != (dst.size.y < 0));
        SDL_Rect s{static_cast<int>(src.position.x), static_cast<int>(src.position.y),
                   static_cast<int>(src.size.x), static_cast<int>(src.size.y)};
        SDL_FRect d = to_target(SDL_FRect{q.position.x, q.position.y, q.size.x, q.size.y});
        // An opaque image drawn at full alpha covers what is beneath: a plain
        // copy gives the same pixels as blending, many times faster in software.
        const bool blend = !(k.a == 255 && tex.opaque());
        // The target keeps whole pixels of the size (it drops the fraction).
        const int w = static_cast<int>(d.w), h = static_cast<int>(d.h);
        if (blend && k.a == 0) {
            ++draw_calls_;  // fully clear: nothing changes
            return;
        }
        const Texture* image = &tex;
        // Opaque images are scaled into kept copies as well (a board's tiles,
        // one image at one size many times over), where no clip cuts them: a
        // cut scaled copy samples the image from where the cut starts.
        if ((w != s.w || h != s.h) && (blend || uncut(d))) {
            if (const Texture* copy = scaled_copy(tex, src, w, h)) {
                image = copy;
                s = {0, 0, w, h};
                d.w = static_cast<float>(w);
                d.h = static_cast<float>(h);
            }
        }
        if (pending_clear_ && !blend && covers_target(tex, s.x, s.y, s.w, s.h, d.x, d.y, d.w, d.h)) {
            pending_clear_.reset();  // every pixel is about to be replaced
            ++clears_saved_;
        }
        settle();
        ++draw_calls_;
        Op op;
        op.at = place();
        op.area = outer_of(d, op.at);
        if (!blend && !clipped_) op.cover = inner_of(d, op.at);
        // Copied 1:1 into a software target, the image is read when drawn;
        // any other way, the renderer's copy is made now.
        const bool direct = w == s.w && h == s.h && target_;
        SDL_Texture* copy = nullptr;
        SDL_Texture* t = nullptr;
        if (!direct) {
            if (!blend && !fh && !fv) copy = window_copy(*image, s, d, k);
            if (!copy && !(t = upload(*image, image == &tex ? halvings_for(s, d) : 0))) return;
        }
        auto kept = held(*image);
        // What covers part of an unmirrored copy of whole pixels is left out
        // of it: the window's copy of a background (sampled at its nearest
        // pixel), or a copy straight into a software target.
        int copy_w = 0, copy_h = 0;
        if (copy) SDL_QueryTexture(copy, nullptr, nullptr, &copy_w, &copy_h);
        op.pieces.push_back({copy ? SDL_Rect{0, 0, copy_w, copy_h} : s, d});
        SDL_Rect whole_px_of{};
        op.cuttable = !fh && !fv && (copy || direct) && one_to_one(op.pieces[0].s, d, op.at, whole_px_of);
        // A coarser copy is sampled where the same part of the image lies in
        // it, which whole pixels of it cannot always name: the fractions of
        // the image's size it covers, as the copy is now (a waiting drawing
        // is done before the copy changes).
        std::array<float, 4> coarse{};  // u0, v0, u1, v1; all 0: the copy is whole
        if (t && image->gpu_halvings() > 0) {
            const Vector2 f = image->gpu_uv_scale();
            const float iw = static_cast<float>(image->width()), ih = static_cast<float>(image->height());
            coarse = {static_cast<float>(s.x) / iw * f.x, static_cast<float>(s.y) / ih * f.y,
                      static_cast<float>(s.x + s.w) / iw * f.x, static_cast<float>(s.y + s.h) / ih * f.y};
            if (fh) std::swap(coarse[0], coarse[2]);
            if (fv) std::swap(coarse[1], coarse[3]);
        }
        op.draw = [this, kept, k, blend, fh, fv, direct, copy, t, coarse](const Op& o) mutable {
            for (const auto& [s, d] : o.pieces) {
                if (direct && kept && direct_copy(*kept, s, d, k, blend, fh, fv)) continue;
                if (copy) {
                    SDL_RenderCopyF(r_, copy, o.cut ? &s : nullptr, &d);
                    continue;
                }
                if (!t && !(kept && (t = upload(*kept)))) return;
                SDL_SetTextureBlendMode(t, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
                if (coarse[2] != coarse[0]) {
                    const SDL_Color c{k.r, k.g, k.b, k.a};
                    const auto [u0, v0, u1, v1] = coarse;
                    const SDL_Vertex v[4] = {{{d.x, d.y}, c, {u0, v0}},
                                             {{d.x + d.w, d.y}, c, {u1, v0}},
                                             {{d.x + d.w, d.y + d.h}, c, {u1, v1}},
                                             {{d.x, d.y + d.h}, c, {u0, v1}}};
                    const int idx[6] = {0, 1, 2, 0, 2, 3};
                    SDL_RenderGeometry(r_, t, v, 4, idx, 6);
                    continue;
                }
                SDL_SetTextureColorMod(t, k.r, k.g, k.b);
                SDL_SetTextureAlphaMod(t, k.a);
                int flags = (fh ? SDL_FLIP_HORIZONTAL : 0) | (fv ? SDL_FLIP_VERTICAL : 0);
                if (flags)
                    SDL_RenderCopyExF(r_, t, &s, &d, 0.0, nullptr, static_cast<SDL_RendererFlip>(flags));
                else
                    SDL_RenderCopyF(r_, t, &s, &d);
            }
        };
        submit_held(std::move(op), kept != nullptr);
        return;
    }
    SDL_Texture* t = upload(tex);
    if (!t) return;
    ++draw_calls_;
    float u0 = src.position.x / tex.width(), v0 = src.position.y / tex.height();
    float u1 = src.end().x / tex.width(), v1 = src.end().y / tex.height();
    if (flip_h) std::swap(u0, u1);
    if (flip_v) std::swap(v0, v1);
    Vector2 p[4] = {dst.position, {dst.end().x, dst.position.y}, dst.end(), {dst.position.x, dst.end().y}};
    Vector2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i] = {to_target(xf_.xform(p[i])), {255, 255, 255, 255}, {uv[i].x, uv[i].y}};
        v[i].color = {k.r, k.g, k.b, k.a};
    }
    settle();
    Op op;
    op.area = outer_of(bounds_of(v, 4), place());
    auto kept = held(tex);
    op.draw = [this, kept, t, k, v0 = v[0], v1 = v[1], v2 = v[2], v3 = v[3]](const Op&) {
        const SDL_Vertex quad[4] = {v0, v1, v2, v3};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_SetTextureColorMod(t, k.r, k.g, k.b);
        SDL_SetTextureAlphaMod(t, k.a);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(r_, t, quad, 4, idx, 6);
    };
    submit_held(std::move(op), kept != nullptr);
}

}  // namespace fb
