#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace fb {

namespace textures {
struct TextureAccess;
}

// An image in memory. The pixels stay in a surface (so sizes and pixels are
// known headless); the first draw through a renderer uploads them once. An
// image read from a file knows its size from the file's header and decodes
// its pixels the first time they are needed (drawn, read or measured for
// opacity), so images that are never shown cost no decoding.
class Texture : public Object {
  public:
    ~Texture() override;
    std::string class_name() const override { return "Texture"; }

    // Takes ownership of the surface (converted to 32-bit RGBA).
    static std::shared_ptr<Texture> from_surface(SDL_Surface* surface, std::string path = {});
    // A blank RGBA image of that size.
    static std::shared_ptr<Texture> create(int w, int h);
    // An image file whose size its header gives; its pixels are decoded
    // when first needed. Null when the header cannot be read.
    static std::shared_ptr<Texture> from_file(std::string file, std::string path);

    int width() const { return w_; }
    int height() const { return h_; }
    Vector2 size() const { return {static_cast<float>(w_), static_cast<float>(h_)}; }
    const std::string& path() const { return path_; }
    // The pixels, decoded now if they were not yet (null when the file
    // turned out broken: the image then draws as nothing).
    SDL_Surface* surface() const { return surface_ || file_.empty() ? surface_ : decode(); }
    bool decoded() const { return surface_ != nullptr; }
    // True when the pixels were let go after their upload (see
    // release_pixels); reading them decodes the file again.
    bool released() const { return released_; }
    // Bytes of decoded pixels this image holds: its surface and the
    // renderer's copy (at that copy's own resolution).
    std::size_t decoded_bytes() const;
    // Bytes of one copy of its pixels.
    std::size_t byte_size() const;

    // Pixel access for generated images and tests.
    Color get_pixel(int x, int y) const;
    void set_pixel(int x, int y, Color c);
    // Marks the pixels as changed so the next draw uploads them again.
    void mark_dirty();
    // Changes with every change of the pixels.
    std::uint64_t version() const { return version_; }
    // Unique among every texture the process makes (addresses are reused).
    std::uint64_t serial() const { return serial_; }

    // The renderer's copy, made (or refreshed) on demand. An image read
    // from a file and never changed may be held there at a lower resolution
    // when it is only ever drawn smaller than it is: `halvings` (0 to
    // MAX_HALVINGS) is how many times its sides may be halved for this draw.
    // A copy coarser than that is made again finer (and the image is never
    // held coarser than the finest it has been drawn at since); a finer one
    // serves as it is.
    static constexpr int MAX_HALVINGS = 2;
    SDL_Texture* gpu(SDL_Renderer* r, int halvings = 0) const;
    // How many times the sides of the renderer's copy are halved (0: the
    // image's own resolution). Texture coordinates given as fractions of
    // the image's size go into that copy multiplied by gpu_uv_scale(): an
    // odd side halved gains half a pixel.
    int gpu_halvings() const { return gpu_ ? gpu_halvings_ : 0; }
    Vector2 gpu_uv_scale() const;
    // True when that renderer holds an up-to-date copy already.
    bool uploaded_to(SDL_Renderer* r) const { return gpu_ && gpu_owner_ == r && gpu_version_ == version_; }
    // Lets go of the decoded pixels of an image read from a file and never
    // changed since, once a renderer holds an up-to-date copy: the pixels are
    // then held once, by the renderer. Whatever reads them after that
    // decodes the file again. Other images keep their pixels.
    void release_pixels() const;
    // Lets go of both the pixels and the renderer's copy of an image read
    // from a file and never changed since; the image stays, and whatever
    // draws or reads it next decodes the file again. False when the image
    // cannot come back from its file (or holds nothing).
    bool drop_backing() const;
    // Marks the image as in use now (drawn, or decoded to be drawn).
    void touch() const;
    // The cache's frame (see textures::current_frame) and the time in
    // milliseconds of its last use.
    std::uint64_t used_frame() const { return used_frame_; }
    std::uint64_t used_ms() const { return used_ms_; }
    // True when every pixel has full alpha (worked out once per change of
    // the pixels): such an image drawn without transparency needs no
    // blending.
    bool opaque() const;

  private:
    friend struct textures::TextureAccess;
    Texture();
    SDL_Surface* decode() const;
    // Before the pixels or the renderer's copy change or go: a drawing of
    // the image that still waits is done first.
    void about_to_change() const;
    mutable SDL_Surface* surface_ = nullptr;
    mutable std::string file_;  // still to decode from (lazy images)
    std::string source_;        // the file an image read from one came from
    mutable bool released_ = false;
    std::uint64_t serial_ = 0;
    mutable int w_ = 0;
    mutable int h_ = 0;
    std::string path_;
    std::uint64_t version_ = 0;
    mutable SDL_Texture* gpu_ = nullptr;
    mutable SDL_Renderer* gpu_owner_ = nullptr;
    mutable std::uint64_t gpu_owner_id_ = 0;
    mutable std::uint64_t gpu_version_ = 0;
    mutable int gpu_w_ = 0, gpu_h_ = 0;  // the renderer's copy's own size
    mutable int gpu_halvings_ = 0;
    mutable int finest_halvings_ = MAX_HALVINGS;  // the finest it was drawn at so far
    mutable std::uint64_t used_frame_ = 0;        // the cache's frame count at its last use
    mutable std::uint64_t used_ms_ = 0;
    mutable bool touched_ = false;  // drawn (or about to be) at some time
    mutable bool opaque_ = false;
    mutable std::uint64_t opaque_version_ = ~std::uint64_t{0};
};

// Images loaded by path relative to the assets root (UTF-8, Chinese file
// names are fine), cached by path. A missing or broken image is reported on
// the error log once and gives null (drawn as nothing).
//
// The cache is bounded: once the pixels it has decoded pass the budget,
// images nobody else holds (no live node, no record) are let go, the one
// used longest ago first, until the total is back under the budget. If that
// is not enough, images still held but not drawn for a while (hidden pages,
// a sheet whose node is out of sight) let go of their pixels and renderer
// copy, the one drawn longest ago first; they stay cached and decode again
// when next drawn. An image drawn in the current frame or within the last
// few seconds keeps its pixels whatever the total, so an animation never
// waits on a decode it has just had. The check runs at the end of every
// frame, whenever a cached image is decoded or copied into a renderer, and
// when the budget changes. The same is done while the whole process holds
// more than its ceiling (see set_resident_ceiling).
namespace textures {
constexpr std::size_t DEFAULT_BUDGET = std::size_t{256} << 20;
std::shared_ptr<Texture> load(std::string_view rel_path);
// Loads the images of `rel_paths` not loaded yet into the cache at once,
// decoding them on several threads (a screen that shows many images at its
// first opening). Paths with no file are left alone: load() reports them.
void preload(const std::vector<std::string>& rel_paths);
// A quiet check that an image file is there.
bool exists(std::string_view rel_path);
// Resolves a relative path ("res://" prefixes are dropped) to a file path.
std::string resolve(std::string_view rel_path);
void clear_cache();
std::size_t cache_size();
// Bytes of decoded pixels of the cached images (see Texture::decoded_bytes).
std::size_t decoded_total();
void set_budget(std::size_t bytes);
std::size_t budget();
// The most memory the whole process is to hold, as the system counts it (its
// resident pages: the pictures, the drawing driver, the code, everything).
// While the process holds more, the cache lets go of pictures as it does
// over the budget, by as much as the process is over; 0 (the default): no
// ceiling. The window's main loop sets DEFAULT_RESIDENT_CEILING, which leaves
// room under what a phone lets a game keep for what a frame needs while it
// is drawn.
constexpr std::size_t DEFAULT_RESIDENT_CEILING = std::size_t{320} << 20;
void set_resident_ceiling(std::size_t bytes);
std::size_t resident_ceiling();
// The process's resident memory in bytes (0 where the system does not say).
std::size_t resident_bytes();
// Lets go of unheld images, longest unused first, then of the pixels of
// held images not drawn lately, while the decoded total is over the budget
// (with room left for `reserve` bytes more: an image about to be decoded
// or copied into a renderer makes its room first).
void trim(std::size_t reserve = 0);
// The end of a drawn frame: what was drawn in it counts as drawn before the
// current frame from now on; then trims.
void frame_end();
// Counts the frames ended so far, from one.
std::uint64_t current_frame();
// How long a drawn image keeps its pixels when the cache is over budget
// and something still holds it.
constexpr std::uint64_t DEFAULT_KEEP_DRAWN_MS = 3000;
void set_keep_drawn_ms(std::uint64_t ms);
// While one lives, preload() decodes nothing: the images it is asked for
// are decoded when first drawn (templates kept hidden until copies show).
class DecodeWhenDrawn {
  public:
    DecodeWhenDrawn();
    ~DecodeWhenDrawn();
    DecodeWhenDrawn(const DecodeWhenDrawn&) = delete;
    DecodeWhenDrawn& operator=(const DecodeWhenDrawn&) = delete;
};
}  // namespace textures

// Renderers register while they live, so textures never touch a copy owned by
// a renderer that has gone.
namespace render_registry {
// `before_change` is called before an image's pixels or renderer copy
// change or go, so that drawings of it still waiting are done first.
std::uint64_t add(SDL_Renderer* r, std::function<void()> before_change = {});
// Calls every renderer's before_change.
void images_about_to_change();
void remove(std::uint64_t id);
bool alive(std::uint64_t id);
std::uint64_t id_of(SDL_Renderer* r);
}  // namespace render_registry

}  // namespace fb
