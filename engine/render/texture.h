#pragma once

#include <cstdint>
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

// An image in memory. The pixels stay in a surface (so sizes and pixels are
// known headless); the first draw through a renderer uploads them once.
class Texture : public Object {
  public:
    ~Texture() override;
    std::string class_name() const override { return "Texture"; }

    // Takes ownership of the surface (converted to 32-bit RGBA).
    static std::shared_ptr<Texture> from_surface(SDL_Surface* surface, std::string path = {});
    // A blank RGBA image of that size.
    static std::shared_ptr<Texture> create(int w, int h);

    int width() const { return w_; }
    int height() const { return h_; }
    Vector2 size() const { return {static_cast<float>(w_), static_cast<float>(h_)}; }
    const std::string& path() const { return path_; }
    SDL_Surface* surface() const { return surface_; }

    // Pixel access for generated images and tests.
    Color get_pixel(int x, int y) const;
    void set_pixel(int x, int y, Color c);
    // Marks the pixels as changed so the next draw uploads them again.
    void mark_dirty() { ++version_; }
    // Changes with every change of the pixels.
    std::uint64_t version() const { return version_; }
    // Unique among every texture the process makes (addresses are reused).
    std::uint64_t serial() const { return serial_; }

    // The renderer's copy, made (or refreshed) on demand.
    SDL_Texture* gpu(SDL_Renderer* r) const;
    // True when every pixel has full alpha (worked out once per change of
    // the pixels): such an image drawn without transparency needs no
    // blending.
    bool opaque() const;

  private:
    Texture();
    SDL_Surface* surface_ = nullptr;
    std::uint64_t serial_ = 0;
    int w_ = 0;
    int h_ = 0;
    std::string path_;
    std::uint64_t version_ = 0;
    mutable SDL_Texture* gpu_ = nullptr;
    mutable SDL_Renderer* gpu_owner_ = nullptr;
    mutable std::uint64_t gpu_owner_id_ = 0;
    mutable std::uint64_t gpu_version_ = 0;
    mutable bool opaque_ = false;
    mutable std::uint64_t opaque_version_ = ~std::uint64_t{0};
};

// Images loaded by path relative to the assets root (UTF-8, Chinese file
// names are fine), cached by path. A missing or broken image is reported on
// the error log once and gives null (drawn as nothing).
namespace textures {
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
}  // namespace textures

// Renderers register while they live, so textures never touch a copy owned by
// a renderer that has gone.
namespace render_registry {
std::uint64_t add(SDL_Renderer* r);
void remove(std::uint64_t id);
bool alive(std::uint64_t id);
std::uint64_t id_of(SDL_Renderer* r);
}  // namespace render_registry

}  // namespace fb
