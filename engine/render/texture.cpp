#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <thread>
#ifdef __linux__
#include <unistd.h>
#endif
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/render/pixel_ops.h"

namespace fb {

namespace render_registry {
namespace {
struct Entry {
    SDL_Renderer* r;
    std::uint64_t id;
    std::function<void()> before_change;
};
std::vector<Entry>& entries() {
    static std::vector<Entry> e;
    return e;
}
std::uint64_t next_id = 1;
}  // namespace
std::uint64_t add(SDL_Renderer* r, std::function<void()> before_change) {
    std::uint64_t id = next_id++;
    entries().push_back({r, id, std::move(before_change)});
    return id;
}
void images_about_to_change() {
    for (std::size_t i = 0; i < entries().size(); ++i)
        if (auto& f = entries()[i].before_change) f();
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

namespace {
std::uint32_t big_endian(const unsigned char* p, int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | p[i];
    return v;
}

// The size a PNG or JPEG file's header gives, without decoding its pixels.
bool header_size(const std::string& file, int& w, int& h) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return false;
    unsigned char head[24];
    bool ok = false;
    if (SDL_RWread(rw, head, 1, sizeof head) == sizeof head) {
        if (std::memcmp(head, "\x89PNG\r\n\x1a\n", 8) == 0 && std::memcmp(head + 12, "IHDR", 4) == 0) {
            w = static_cast<int>(big_endian(head + 16, 4));
            h = static_cast<int>(big_endian(head + 20, 4));
            ok = true;
        } else if (head[0] == 0xFF && head[1] == 0xD8) {
            // Segments up to the first start-of-frame, which holds the size.
            Sint64 at = 2;
            unsigned char seg[9];
            while (SDL_RWseek(rw, at, RW_SEEK_SET) == at && SDL_RWread(rw, seg, 1, 4) == 4 &&
                   seg[0] == 0xFF) {
                const unsigned char m = seg[1];
                const Sint64 len = big_endian(seg + 2, 2);
                if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
                    if (SDL_RWread(rw, seg + 4, 1, 5) != 5) break;
                    h = static_cast<int>(big_endian(seg + 5, 2));
                    w = static_cast<int>(big_endian(seg + 7, 2));
                    ok = true;
                    break;
                }
                if (len < 2) break;
                at += 2 + len;
            }
        }
    }
    SDL_RWclose(rw);
    constexpr int MAX_SIDE = 1 << 15;
    return ok && w > 0 && h > 0 && w <= MAX_SIDE && h <= MAX_SIDE;
}

// A decoded RGBA image turned into the format every texture keeps within
// its own pixels (the red and blue bytes swap places): no second copy of a
// big picture is made on its way in. Null when it cannot be done so.
SDL_Surface* to_argb_in_place(SDL_Surface* s) {
    if (s->format->format != SDL_PIXELFORMAT_ABGR8888 || (s->flags & SDL_PREALLOC) || SDL_HasColorKey(s) ||
        SDL_MUSTLOCK(s))
        return nullptr;
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormatFrom(s->pixels, s->w, s->h, 32, s->pitch, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    for (int y = 0; y < s->h; ++y) {
        auto* p = static_cast<Uint32*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * (s->pitch / 4);
        for (int x = 0; x < s->w; ++x) {
            const Uint32 v = p[x];
            p[x] = (v & 0xFF00FF00u) | ((v & 0xFFu) << 16) | ((v >> 16) & 0xFFu);
        }
    }
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetSurfaceBlendMode(s, &mode);
    SDL_SetSurfaceBlendMode(out, mode);
    // The new surface takes the pixels over: it frees them, the old one not.
    out->flags = (out->flags & ~Uint32{SDL_PREALLOC}) | (s->flags & SDL_SIMD_ALIGNED);
    s->flags |= SDL_PREALLOC;
    SDL_FreeSurface(s);
    return out;
}

// Decodes a file into the format every texture keeps (null when broken).
SDL_Surface* decode_file(const std::string& file) {
    SDL_Surface* s = IMG_Load(file.c_str());
    if (s) {
        if (SDL_Surface* same = to_argb_in_place(s)) return same;
    }
    if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        s = conv;
    }
    return s;
}
}  // namespace

namespace {
// The image at half its size (see pixel_ops::halve); null when out of memory.
SDL_Surface* halved(SDL_Surface* s) {
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, (s->w + 1) / 2, (s->h + 1) / 2, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    pixel_ops::halve({static_cast<const std::uint32_t*>(s->pixels), s->pitch / 4}, s->w, s->h,
                     {static_cast<std::uint32_t*>(out->pixels), out->pitch / 4, out->w, out->h});
    return out;
}
}  // namespace

std::shared_ptr<Texture> Texture::from_file(std::string file, std::string path) {
    int w = 0, h = 0;
    if (!header_size(file, w, h)) return nullptr;
    auto t = std::shared_ptr<Texture>(new Texture());
    t->source_ = file;
    t->file_ = std::move(file);
    t->w_ = w;
    t->h_ = h;
    t->path_ = std::move(path);
    return t;
}

SDL_Surface* Texture::decode() const {
    textures::trim(byte_size());
    std::string file = std::move(file_);
    file_.clear();
    released_ = false;
    surface_ = decode_file(file);
    if (!surface_) {
        log::error(fmt("图片加载失败: %s", path_));
    } else if (surface_->w != w_ || surface_->h != h_) {
        // A header that disagrees with its pixels: the pixels win.
        w_ = surface_->w;
        h_ = surface_->h;
    }
    // Many images first drawn in one frame (a battle's units) keep the
    // cache within its budget as they come.
    if (surface_) {
        touch();
        textures::trim();
    }
    return surface_;
}

void Texture::touch() const {
    touched_ = true;
    used_frame_ = textures::current_frame();
    used_ms_ = SDL_GetTicks64();
}

std::size_t Texture::byte_size() const {
    return static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_) * 4u;
}

std::size_t Texture::decoded_bytes() const {
    const std::size_t held =
        gpu_ ? static_cast<std::size_t>(gpu_w_) * static_cast<std::size_t>(gpu_h_) * 4u : 0;
    return (surface_ ? byte_size() : 0) + held;
}

Vector2 Texture::gpu_uv_scale() const {
    if (!gpu_ || gpu_halvings_ == 0 || gpu_w_ <= 0 || gpu_h_ <= 0) return {1.0f, 1.0f};
    return {static_cast<float>(w_) / static_cast<float>(gpu_w_ << gpu_halvings_),
            static_cast<float>(h_) / static_cast<float>(gpu_h_ << gpu_halvings_)};
}

std::shared_ptr<Texture> Texture::create(int w, int h) {
    if (w <= 0 || h <= 0) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, 0);
    return from_surface(s);
}

Color Texture::get_pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || !surface()) return {0, 0, 0, 0};
    auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
    Uint32 v;
    std::memcpy(&v, row + x * 4, 4);
    Uint8 r, g, b, a;
    SDL_GetRGBA(v, surface_->format, &r, &g, &b, &a);
    return Color::rgba8(r, g, b, a);
}

void Texture::set_pixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || !surface()) return;
    about_to_change();
    auto* row = static_cast<std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
    auto to8 = [](float f) { return static_cast<Uint8>(f <= 0 ? 0 : f >= 1 ? 255 : f * 255.0f + 0.5f); };
    Uint32 v = SDL_MapRGBA(surface_->format, to8(c.r), to8(c.g), to8(c.b), to8(c.a));
    std::memcpy(row + x * 4, &v, 4);
    ++version_;
}

void Texture::about_to_change() const {
    if (touched_) render_registry::images_about_to_change();
}

void Texture::mark_dirty() {
    about_to_change();
    ++version_;
}

SDL_Texture* Texture::gpu(SDL_Renderer* r, int halvings) const {
    if (!r) return nullptr;
    touch();
    // Only an image that can come back from its file, unchanged, is held
    // coarser than it is: a finer copy is then always at hand.
    halvings = source_.empty() || version_ != 0 ? 0 : std::clamp(halvings, 0, MAX_HALVINGS);
    std::uint64_t rid = render_registry::id_of(r);
    // An up-to-date copy fine enough needs no pixels (they may have been let go).
    if (gpu_ && gpu_owner_ == r && gpu_owner_id_ == rid && gpu_version_ == version_ &&
        gpu_halvings_ <= halvings)
        return gpu_;
    finest_halvings_ = std::min(finest_halvings_, halvings);
    if (!surface()) return nullptr;
    if (gpu_) {
        about_to_change();
        if (render_registry::alive(gpu_owner_id_)) SDL_DestroyTexture(gpu_);
        gpu_ = nullptr;
    }
    const int level = finest_halvings_;
    int gw = w_, gh = h_;
    for (int i = 0; i < level; ++i) {
        gw = (gw + 1) / 2;
        gh = (gh + 1) / 2;
    }
    if (!path_.empty()) textures::trim(static_cast<std::size_t>(gw) * static_cast<std::size_t>(gh) * 4u);
    SDL_Surface* from = surface_;
    SDL_Surface* smaller = nullptr;
    for (int i = 0; i < level && from; ++i) {
        SDL_Surface* next = halved(from);
        if (smaller) SDL_FreeSurface(smaller);
        smaller = next;
        from = next;
    }
    if (!from) return nullptr;
    gpu_ = SDL_CreateTextureFromSurface(r, from);
    if (smaller) SDL_FreeSurface(smaller);
    if (!gpu_) return nullptr;
    SDL_SetTextureBlendMode(gpu_, SDL_BLENDMODE_BLEND);
    gpu_owner_ = r;
    gpu_owner_id_ = rid;
    gpu_version_ = version_;
    gpu_w_ = gw;
    gpu_h_ = gh;
    gpu_halvings_ = level;
    if (!path_.empty()) textures::trim();
    return gpu_;
}

void Texture::release_pixels() const {
    if (!surface_ || source_.empty() || version_ != 0 || !gpu_ || gpu_version_ != version_ ||
        !render_registry::alive(gpu_owner_id_))
        return;
    opaque();  // worked out while the pixels are here
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
    file_ = source_;
    released_ = true;
}

bool Texture::drop_backing() const {
    if (source_.empty() || version_ != 0 || (!surface_ && !gpu_)) return false;
    opaque();  // worked out while the pixels are here (or kept from before)
    about_to_change();
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
    if (gpu_ && render_registry::alive(gpu_owner_id_)) SDL_DestroyTexture(gpu_);
    gpu_ = nullptr;
    gpu_owner_ = nullptr;
    file_ = source_;
    released_ = false;
    return true;
}

bool Texture::opaque() const {
    if (opaque_version_ == version_) return opaque_;
    opaque_version_ = version_;
    opaque_ = false;
    if (!surface() || surface_->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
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
struct Entry {
    std::shared_ptr<Texture> texture;
    std::uint64_t used = 0;  // the clock at its last use
};
struct Cache {
    std::unordered_map<std::string, Entry> loaded;
    std::unordered_set<std::string> missing;
    std::size_t budget = DEFAULT_BUDGET;
    std::size_t resident_ceiling = 0;
    std::uint64_t clock = 0;
    std::uint64_t frame = 1;  // frames ended so far, plus one
    std::uint64_t keep_drawn_ms = DEFAULT_KEEP_DRAWN_MS;
    int lazy_preloads = 0;  // DecodeWhenDrawn guards alive
};
Cache& cache() {
    static Cache c;
    return c;
}
bool image_init() {
    static bool done = [] {
#ifdef __GLIBC__
        // Pixel buffers of a megabyte and more are mapped on their own, so an
        // image let go gives its memory back to the system at once (the
        // allocator would otherwise raise that bound after the first big
        // free and keep later images in a heap that never shrinks).
        mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
        int want = IMG_INIT_PNG | IMG_INIT_JPG;
        if ((IMG_Init(want) & want) != want) log::warning(std::string("IMG_Init: ") + IMG_GetError());
        return true;
    }();
    return done;
}
void report_broken(Cache& c, const std::string& key) {
    c.missing.insert(key);
    log::error(fmt("图片加载失败: %s", key));
}
void keep(Cache& c, const std::string& key, std::shared_ptr<Texture> t) {
    c.loaded[key] = {std::move(t), ++c.clock};
}
}  // namespace

// Gives a lazy image its pixels decoded elsewhere (preloading threads).
struct TextureAccess {
    static void adopt(const Texture& t, SDL_Surface* s) {
        t.file_.clear();
        t.released_ = false;
        t.surface_ = s;
        t.w_ = s->w;
        t.h_ = s->h;
    }
    static const std::string& file(const Texture& t) { return t.file_; }
    // The file an image decoded elsewhere came from: it can come back from it.
    static void set_source(Texture& t, std::string file) { t.source_ = std::move(file); }
};

std::string resolve(std::string_view rel) {
    if (rel.starts_with("res://")) rel.remove_prefix(6);
    if (!rel.empty() && rel.front() == '/') return std::string(rel);
    return files::asset_path(rel);
}

std::shared_ptr<Texture> load(std::string_view rel_path) {
    if (rel_path.empty()) return nullptr;
    auto& c = cache();
    std::string key(rel_path);
    if (auto it = c.loaded.find(key); it != c.loaded.end()) {
        it->second.used = ++c.clock;
        return it->second.texture;
    }
    if (c.missing.contains(key)) return nullptr;
    std::string full = resolve(rel_path);
    if (!files::exists(full)) {
        report_broken(c, key);
        return nullptr;
    }
    image_init();
    auto t = Texture::from_file(full, key);
    // A header this does not read: decoded at once, as any format SDL reads.
    if (!t) t = Texture::from_surface(decode_file(full), key);
    if (!t) {
        report_broken(c, key);
        return nullptr;
    }
    keep(c, key, t);
    return t;
}

void preload(const std::vector<std::string>& rel_paths) {
    struct Job {
        std::string key, full;
        std::shared_ptr<Texture> lazy;  // a cached image still to decode
        SDL_Surface* surface = nullptr;
    };
    auto& c = cache();
    std::vector<Job> jobs;
    std::unordered_set<std::string> queued;
    for (const auto& p : rel_paths) {
        if (p.empty() || c.missing.contains(p) || !queued.insert(p).second) continue;
        if (auto it = c.loaded.find(p); it != c.loaded.end()) {
            // Pixels let go after their upload are not wanted back.
            if (!it->second.texture->decoded() && !it->second.texture->released() &&
                !TextureAccess::file(*it->second.texture).empty() && c.lazy_preloads == 0)
                jobs.push_back({p, TextureAccess::file(*it->second.texture), it->second.texture});
            continue;
        }
        std::string full = resolve(p);
        if (!files::exists(full)) continue;
        if (c.lazy_preloads > 0) {
            load(p);
            continue;
        }
        jobs.push_back({p, std::move(full), nullptr});
    }
    if (jobs.empty()) return;
    image_init();
    // Each thread takes the next image not taken yet.
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next.fetch_add(1); i < jobs.size(); i = next.fetch_add(1))
            jobs[i].surface = decode_file(jobs[i].full);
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
        if (j.lazy) {
            if (j.surface) {
                TextureAccess::adopt(*j.lazy, j.surface);
            } else {
                j.lazy->surface();  // decodes again, and reports the broken file
            }
            continue;
        }
        auto t = j.surface ? Texture::from_surface(j.surface, j.key) : nullptr;
        if (!t) {
            report_broken(c, j.key);
            continue;
        }
        // As an image loaded lazily: once the renderer holds it, its pixels
        // may go, and come back from its file.
        TextureAccess::set_source(*t, std::move(j.full));
        keep(c, j.key, t);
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

std::size_t decoded_total() {
    std::size_t total = 0;
    for (const auto& [key, e] : cache().loaded) total += e.texture->decoded_bytes();
    return total;
}

void set_budget(std::size_t bytes) {
    cache().budget = bytes;
    trim();
}

std::size_t budget() {
    return cache().budget;
}

void set_resident_ceiling(std::size_t bytes) {
    cache().resident_ceiling = bytes;
    trim();
}

std::size_t resident_ceiling() {
    return cache().resident_ceiling;
}

std::size_t resident_bytes() {
#ifdef __linux__
    // The second number of statm: resident pages.
    SDL_RWops* rw = SDL_RWFromFile("/proc/self/statm", "rb");
    if (!rw) return 0;
    char text[128] = {};
    const std::size_t got = SDL_RWread(rw, text, 1, sizeof text - 1);
    SDL_RWclose(rw);
    text[got] = 0;
    unsigned long long size = 0, resident = 0;
    if (std::sscanf(text, "%llu %llu", &size, &resident) != 2) return 0;
    const long page = sysconf(_SC_PAGESIZE);
    return page > 0 ? static_cast<std::size_t>(resident) * static_cast<std::size_t>(page) : 0;
#else
    return 0;
#endif
}

void trim(std::size_t reserve) {
    auto& c = cache();
    // Runs at every frame's end: within the budget it only marks what is in use.
    std::size_t total = 0;
    for (auto& [path, entry] : c.loaded) {
        total += entry.texture->decoded_bytes();
        // Held elsewhere means in use right now.
        if (entry.texture.use_count() > 1) entry.used = ++c.clock;
    }
    // Within the budget with the room asked for, and the process within
    // its ceiling: over it, the pictures give up what it is over by.
    std::size_t limit = c.budget > reserve ? c.budget - reserve : 0;
    if (c.resident_ceiling > 0) {
        const std::size_t resident = resident_bytes();
        if (resident + reserve > c.resident_ceiling) {
            const std::size_t over = resident + reserve - c.resident_ceiling;
            limit = std::min(limit, total > over ? total - over : 0);
        }
    }
    if (total <= limit) return;
    std::vector<std::unordered_map<std::string, Entry>::iterator> unheld;
    for (auto it = c.loaded.begin(); it != c.loaded.end(); ++it)
        if (it->second.texture.use_count() == 1 && it->second.texture->decoded_bytes() > 0)
            unheld.push_back(it);
    std::sort(unheld.begin(), unheld.end(), [](const auto& a, const auto& b) {
        return a->second.used != b->second.used ? a->second.used < b->second.used
                                                : a->second.texture->serial() < b->second.texture->serial();
    });
    bool let_go = false;
    for (auto& it : unheld) {
        if (total <= limit) break;
        total -= it->second.texture->decoded_bytes();
        c.loaded.erase(it);
        let_go = true;
    }
    if (total > limit) {
        // Held images not drawn lately, drawn longest ago first.
        const std::uint64_t now = SDL_GetTicks64();
        std::vector<const Texture*> idle;
        for (const auto& [path, entry] : c.loaded) {
            const Texture& t = *entry.texture;
            if (t.decoded_bytes() > 0 && t.used_frame() < c.frame && now - t.used_ms() >= c.keep_drawn_ms)
                idle.push_back(&t);
        }
        std::sort(idle.begin(), idle.end(), [](const Texture* a, const Texture* b) {
            return a->used_ms() != b->used_ms() ? a->used_ms() < b->used_ms() : a->serial() < b->serial();
        });
        for (const Texture* t : idle) {
            if (total <= limit) break;
            const std::size_t bytes = t->decoded_bytes();
            if (!t->drop_backing()) continue;
            total -= bytes;
            let_go = true;
        }
    }
#ifdef __GLIBC__
    // The pages freed around the images go back to the system too.
    if (let_go) malloc_trim(0);
#else
    (void)let_go;
#endif
}

void frame_end() {
    ++cache().frame;
    trim();
}

std::uint64_t current_frame() {
    return cache().frame;
}

void set_keep_drawn_ms(std::uint64_t ms) {
    cache().keep_drawn_ms = ms;
}

DecodeWhenDrawn::DecodeWhenDrawn() {
    ++cache().lazy_preloads;
}

DecodeWhenDrawn::~DecodeWhenDrawn() {
    --cache().lazy_preloads;
}
}  // namespace textures

}  // namespace fb
