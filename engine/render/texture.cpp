#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace fb {

namespace render_registry {
namespace {
struct Entry {
    SDL_Renderer* r;
    std::uint64_t id;
};
std::vector<Entry>& entries() {
    static std::vector<Entry> e;
    return e;
}
std::uint64_t next_id = 1;
}  // namespace
std::uint64_t add(SDL_Renderer* r) {
    std::uint64_t id = next_id++;
    entries().push_back({r, id});
    return id;
}
void remove(std::uint64_t id) {
    auto& e = entries();
    for (auto it = e.begin(); it != e.end(); ++it)
        if (it->id == id) {
            e.erase(it);
            return;
        }
}
bool alive(std::uint64_t id) {
    for (auto& e : entries())
        if (e.id == id) return true;
    return false;
}
std::uint64_t id_of(SDL_Renderer* r) {
    for (auto& e : entries())
        if (e.r == r) return e.id;
    return 0;
}
}  // namespace render_registry

Texture::Texture() {
    static std::atomic<std::uint64_t> next{1};
    serial_ = next.fetch_add(1, std::memory_order_relaxed);
}

Texture::~Texture() {
    if (gpu_ && render_registry::alive(gpu_owner_id_)) SDL_DestroyTexture(gpu_);
    if (surface_) SDL_FreeSurface(surface_);
}

std::shared_ptr<Texture> Texture::from_surface(SDL_Surface* surface, std::string path) {
    if (!surface) return nullptr;
    SDL_Surface* s = surface;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        s = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        if (!s) return nullptr;
    }
    auto t = std::shared_ptr<Texture>(new Texture());
    t->surface_ = s;
    t->w_ = s->w;
    t->h_ = s->h;
    t->path_ = std::move(path);
    return t;
}

std::shared_ptr<Texture> Texture::create(int w, int h) {
    if (w <= 0 || h <= 0) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, 0);
    return from_surface(s);
}

Color Texture::get_pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= w_ || y >= h_) return {0, 0, 0, 0};
    auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
    Uint32 v;
    std::memcpy(&v, row + x * 4, 4);
    Uint8 r, g, b, a;
    SDL_GetRGBA(v, surface_->format, &r, &g, &b, &a);
    return Color::rgba8(r, g, b, a);
}

void Texture::set_pixel(int x, int y, Color c) {
    if (!surface_ || x < 0 || y < 0 || x >= w_ || y >= h_) return;
    auto* row = static_cast<std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
    auto to8 = [](float f) { return static_cast<Uint8>(f <= 0 ? 0 : f >= 1 ? 255 : f * 255.0f + 0.5f); };
    Uint32 v = SDL_MapRGBA(surface_->format, to8(c.r), to8(c.g), to8(c.b), to8(c.a));
    std::memcpy(row + x * 4, &v, 4);
    ++version_;
}

SDL_Texture* Texture::gpu(SDL_Renderer* r) const {
    if (!surface_ || !r) return nullptr;
    std::uint64_t rid = render_registry::id_of(r);
    if (gpu_ && (gpu_owner_ != r || gpu_owner_id_ != rid || gpu_version_ != version_)) {
        if (render_registry::alive(gpu_owner_id_)) SDL_DestroyTexture(gpu_);
        gpu_ = nullptr;
    }
    if (!gpu_) {
        gpu_ = SDL_CreateTextureFromSurface(r, surface_);
        if (!gpu_) return nullptr;
        SDL_SetTextureBlendMode(gpu_, SDL_BLENDMODE_BLEND);
        gpu_owner_ = r;
        gpu_owner_id_ = rid;
        gpu_version_ = version_;
    }
    return gpu_;
}

bool Texture::opaque() const {
    if (opaque_version_ == version_) return opaque_;
    opaque_version_ = version_;
    opaque_ = false;
    if (!surface_ || surface_->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    if (SDL_HasColorKey(surface_)) return false;  // keyed pixels are see-through whatever their alpha
    const Uint32 amask = surface_->format->Amask;
    bool all = true;
    for (int y = 0; y < h_ && all; ++y) {
        auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
        for (int x = 0; x < w_; ++x) {
            Uint32 v;
            std::memcpy(&v, row + x * 4, 4);
            if ((v & amask) != amask) {
                all = false;
                break;
            }
        }
    }
    opaque_ = all;
    return opaque_;
}

namespace textures {
namespace {
struct Cache {
    std::unordered_map<std::string, std::shared_ptr<Texture>> loaded;
    std::unordered_set<std::string> missing;
};
Cache& cache() {
    static Cache c;
    return c;
}
bool image_init() {
    static bool done = [] {
        int want = IMG_INIT_PNG | IMG_INIT_JPG;
        if ((IMG_Init(want) & want) != want) log::warning(std::string("IMG_Init: ") + IMG_GetError());
        return true;
    }();
    return done;
}
}  // namespace

std::string resolve(std::string_view rel) {
    if (rel.starts_with("res://")) rel.remove_prefix(6);
    if (!rel.empty() && rel.front() == '/') return std::string(rel);
    return files::asset_path(rel);
}

std::shared_ptr<Texture> load(std::string_view rel_path) {
    if (rel_path.empty()) return nullptr;
    auto& c = cache();
    std::string key(rel_path);
    if (auto it = c.loaded.find(key); it != c.loaded.end()) return it->second;
    if (c.missing.contains(key)) return nullptr;
    std::string full = resolve(rel_path);
    image_init();
    SDL_Surface* s = files::exists(full) ? IMG_Load(full.c_str()) : nullptr;
    auto t = s ? Texture::from_surface(s, key) : nullptr;
    if (!t) {
        c.missing.insert(key);
        log::error(fmt("图片加载失败: %s", key));
        return nullptr;
    }
    c.loaded.emplace(key, t);
    return t;
}

void preload(const std::vector<std::string>& rel_paths) {
    struct Job {
        std::string key, full;
        SDL_Surface* surface = nullptr;
    };
    auto& c = cache();
    std::vector<Job> jobs;
    std::unordered_set<std::string> queued;
    for (const auto& p : rel_paths) {
        if (p.empty() || c.loaded.contains(p) || c.missing.contains(p) || !queued.insert(p).second) continue;
        std::string full = resolve(p);
        if (files::exists(full)) jobs.push_back({p, std::move(full)});
    }
    if (jobs.empty()) return;
    image_init();
    // Each thread takes the next image not taken yet; the decoded pixels are
    // put in the format every texture keeps.
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next.fetch_add(1); i < jobs.size(); i = next.fetch_add(1)) {
            SDL_Surface* s = IMG_Load(jobs[i].full.c_str());
            if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888) {
                SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
                SDL_FreeSurface(s);
                s = conv;
            }
            jobs[i].surface = s;
        }
    };
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t helpers = std::min<std::size_t>({jobs.size() - 1, cores - 1, 7});
    // SDL's own threads: SDL keeps per-thread state (the text of the last error,
    // set by a failed decode) that it frees only when one of its threads ends.
    auto run_work = [](void* data) -> int {
        (*static_cast<decltype(work)*>(data))();
        return 0;
    };
    std::vector<SDL_Thread*> threads;
    threads.reserve(helpers);
    for (std::size_t i = 0; i < helpers; ++i)
        if (SDL_Thread* t = SDL_CreateThread(run_work, "preload", &work)) threads.push_back(t);
    work();
    for (SDL_Thread* t : threads) SDL_WaitThread(t, nullptr);
    for (auto& j : jobs) {
        auto t = j.surface ? Texture::from_surface(j.surface, j.key) : nullptr;
        if (!t) {
            c.missing.insert(j.key);
            log::error(fmt("图片加载失败: %s", j.key));
            continue;
        }
        c.loaded.emplace(j.key, t);
    }
}

bool exists(std::string_view rel_path) {
    if (rel_path.empty()) return false;
    std::string key(rel_path);
    auto& c = cache();
    if (c.loaded.contains(key)) return true;
    return files::exists(resolve(rel_path));
}

void clear_cache() {
    cache().loaded.clear();
    cache().missing.clear();
}

std::size_t cache_size() {
    return cache().loaded.size();
}
}  // namespace textures

}  // namespace fb
