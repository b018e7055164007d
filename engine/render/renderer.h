#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/transform.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;
struct SDL_Color;
struct SDL_Vertex;
struct SDL_FPoint;
struct SDL_Texture;

namespace fb {

class Texture;

// The small drawing layer over an SDL renderer. Everything is drawn in the
// local units of the current transform; axis-aligned work goes through the
// plain rectangle calls, rotated work through triangles.
class Renderer {
  public:
    // Does not own the SDL renderer. With `software_target`, the surface a
    // software renderer draws into, plain fills and 1:1 image copies are
    // written into that surface directly (the same pixels, much faster).
    explicit Renderer(SDL_Renderer* r, SDL_Surface* software_target = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Renderer* sdl() const { return r_; }

    // The surface a software renderer draws into, again when it has changed
    // (a window's, after a resize); null: none.
    void set_software_target(SDL_Surface* s);
    // The canvas drawn at `s` target pixels to its unit, as a renderer with
    // that scale would draw it (the same whole pixels of every rectangle,
    // point and clip) while the SDL renderer itself draws at its own pixels:
    // images drawn again and again at one size come from kept scaled copies,
    // fills and copies go straight into a software target.
    void set_target_scale(float s) { scale_ = s > 0.0f ? s : 1.0f; }
    float target_scale() const { return scale_; }

    // Clears the whole target. The clear waits for the next drawing call
    // (or flush, which ends every frame): when that is an opaque image
    // covering the whole target, the clear is not needed and never done.
    void clear(Color c);
    // Does what is waiting and hands the queued drawing to the target.
    void flush();
    // From here to the next flush, drawing is gathered instead of done at
    // once. The flush does it in order, leaving out each drawing that a
    // later opaque one wholly covers, and a plain fill that one covers in
    // part fills only the rest: the same pixels for less work.
    void gather();
    // Drawings left out at flushes because later opaque ones covered them.
    std::uint64_t covered_skipped() const { return covered_skipped_; }
    // Clears left out because an opaque image covered everything.
    std::uint64_t clears_saved() const { return clears_saved_; }
    void set_transform(const Transform2D& t) { xf_ = t; }
    const Transform2D& transform() const { return xf_; }
    // Multiplies every colour drawn (the item's inherited modulate).
    void set_modulate(Color c) { mod_ = c; }
    Color modulate() const { return mod_; }
    // Clip in canvas units (after the transform); none = whole target.
    void set_clip(const std::optional<Rect2>& canvas_rect);

    void fill_rect(const Rect2& r, Color c);
    // Rounded corners, radii: top-left, top-right, bottom-right, bottom-left.
    void fill_rounded_rect(const Rect2& r, const std::array<float, 4>& radii, Color c);
    // The band between `outer` and `outer` shrunk by the widths (left, top, right, bottom).
    void draw_border(const Rect2& outer, const std::array<float, 4>& widths,
                     const std::array<float, 4>& radii, Color c);
    void draw_line(Vector2 a, Vector2 b, Color c, float width = 1.0f);
    // `src` in texture pixels (size 0: whole texture).
    void draw_texture(const Texture& tex, const Rect2& dst, const Rect2& src = {}, Color modulate = {},
                      bool flip_h = false, bool flip_v = false);
    // The image clipped to a rounded rectangle (portraits with curved corners).
    void draw_texture_rounded(const Texture& tex, const Rect2& dst, const Rect2& src, float radius,
                              Color modulate = {});
    void fill_polygon(const std::vector<Vector2>& points, Color c);

    std::uint64_t draw_calls() const { return draw_calls_; }
    // Drawings written straight into the software target.
    std::uint64_t direct_draws() const { return direct_draws_; }
    // Scaled copies of images kept for a software target (see draw_texture).
    std::size_t scaled_copies() const;
    // Rounded images kept ready for a software target (see draw_texture_rounded).
    std::size_t rounded_copies() const;

    // Whether an image drawn only smaller than it is may be held by the SDL
    // renderer at a lower resolution, halved once or twice (see
    // Texture::gpu): on by default where the SDL renderer scales images
    // itself (not with a software one, whose scaled copies serve instead).
    void set_coarse_copies(bool on) { coarse_copies_ = on; }

  private:
    // One drawing, done at once or gathered until the flush.
    struct Op;
    // Target units to the output's pixels: ((x + ox) * sx, (y + oy) * sy).
    struct Place {
        float ox = 0, oy = 0, sx = 1, sy = 1;
    };
    Place place() const;
    // Does `op` now, or keeps it for the flush while gathering.
    void submit(Op&& op);
    // The same for a drawing of an image, which waits only while `held`.
    void submit_held(Op&& op, bool held);
    // A plain fill of `rects` (target units) in `c`, as an op.
    void submit_fill(const SDL_FRect* rects, int count, Color c);
    // Does the drawing of `op` with its clip.
    void run(Op& op);
    // Does what was gathered, less what later opaque drawings cover.
    void run_gathered();
    void apply_clip(bool clipped, const std::array<int, 4>& clip);
    // The fill itself: straight into a software target, or through SDL
    // (`batch`: several rows of one shape).
    void fill_now(const SDL_FRect* rects, int count, Color c, bool batch);
    // The renderer's copy of the image, made on demand (see Texture::gpu).
    SDL_Texture* upload(const Texture& tex, int halvings = 0);
    // How many times an image's sides may be halved for its `s` part to be
    // drawn at `d` (target units): each halving keeps at least one image
    // pixel for every pixel of the target.
    int halvings_for(const SDL_Rect& s, const SDL_FRect& d) const;
    struct Direct;
    // True when drawing may go straight into the software target now (what
    // the SDL renderer has queued is handed over first), within the clip the
    // SDL renderer has, or with `drawing_clip` the one set for what is drawn
    // next.
    bool direct(Direct& out, bool drawing_clip = false);
    // True when `d` (viewport pixels) lies wholly within the pixels direct
    // drawing may touch.
    bool uncut(const SDL_FRect& d);
    // Fills rectangles given in viewport pixels into the software target.
    bool direct_fill(const SDL_FRect* rects, int count, Color c);
    // A 1:1 copy of `src` of `tex` at `d` into the software target.
    bool direct_copy(const Texture& tex, const SDL_Rect& src, const SDL_FRect& d, const SDL_Color& k,
                     bool blend, bool flip_h, bool flip_v);
    // Canvas units after the transform to target pixels (see set_target_scale).
    SDL_FRect to_target(const SDL_FRect& f) const;
    SDL_FPoint to_target(Vector2 p) const;
    // Carries out a waiting clear.
    void settle();
    // True when drawing `src` of `tex` at `d` (target pixels) covers the
    // whole target.
    bool covers_target(const Texture& tex, int sx, int sy, int sw, int sh, float dx, float dy, float dw,
                       float dh) const;
    struct ScaledCache;
    // The image's `src` part already scaled to w x h, for an image drawn
    // again and again at one size; null when it is not worth keeping.
    const Texture* scaled_copy(const Texture& tex, const Rect2& src, int w, int h);
    // The part (sx, sy, sw, sh) of the image scaled to w x h as the target
    // would sample it.
    std::shared_ptr<Texture> scaled_image(const Texture& tex, int sx, int sy, int sw, int sh, int w, int h);
    struct RoundedCache;
    // Draws the triangles of a rounded image (`verts` in target pixels) from
    // a kept copy; false when the SDL renderer is to draw them.
    bool rounded_copy(const Texture& tex, const std::vector<SDL_Vertex>& verts, const std::vector<int>& idx,
                      const SDL_Color& k);
    // Rows of a rounded rectangle in canvas pixels, less an optional rounded hole.
    void fill_span_rows(const Rect2& q, const std::array<float, 4>& rad, const Rect2* hole,
                        const std::array<float, 4>& hole_rad, Color c);
    void geometry(const std::vector<Vector2>& pts, const std::vector<int>& idx, Color c);
    // For a GPU renderer that scales: `s` of the opaque `tex` tinted by `k`
    // drawn at the window's pixels when `d` is the whole canvas; null otherwise.
    SDL_Texture* window_copy(const Texture& tex, const SDL_Rect& s, const SDL_FRect& d, const SDL_Color& k);
    // For a GPU renderer that scales the canvas to fill the whole window:
    // true when `d` (canvas pixels) covers all of it, with the window's
    // pixels in `w` x `h`.
    bool covers_scaled_window(const SDL_FRect& d, int* w = nullptr, int* h = nullptr) const;
    struct WindowCopyKey {
        std::uint64_t serial = 0, version = 0;
        int sx = 0, sy = 0, sw = 0, sh = 0, w = 0, h = 0;
        int r = 0, g = 0, b = 0;  // the tint
        bool operator==(const WindowCopyKey&) const = default;
    };

    SDL_Renderer* r_;
    SDL_Surface* target_ = nullptr;
    std::uint64_t id_;
    Transform2D xf_;
    Color mod_{1, 1, 1, 1};
    float scale_ = 1.0f;
    std::uint64_t draw_calls_ = 0;
    std::uint64_t direct_draws_ = 0;
    std::optional<Color> pending_clear_;
    bool clipped_ = false;
    std::array<int, 4> clip_{};  // x, y, w, h while clipped_
    // The clip the SDL renderer has (set for each drawing as it is done).
    bool sdl_clipped_ = false;
    std::array<int, 4> sdl_clip_{};
    std::vector<Op> ops_;  // gathered
    bool gathering_ = false;
    bool running_ = false;
    std::uint64_t covered_skipped_ = 0;
    std::uint64_t clears_saved_ = 0;
    std::unique_ptr<ScaledCache> scaled_;
    std::unique_ptr<RoundedCache> rounded_;
    // A GPU renderer with render targets.
    bool gpu_ = false;
    bool coarse_copies_ = false;
    SDL_Texture* window_copy_ = nullptr;  // made and destroyed here
    WindowCopyKey window_copy_key_;
};

}  // namespace fb
