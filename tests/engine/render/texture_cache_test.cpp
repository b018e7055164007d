// The image cache: pictures decoded when first needed, and the budget that
// lets go of pictures nobody holds, the one used longest ago first.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/texture_rect.h"
#include "engine/ui/viewport.h"

using namespace fb;

namespace {

constexpr const char* DIR = "resource/测试生成/缓存";

struct TextureCache : ::testing::Test {
    std::vector<std::string> errors;
    int listener = 0;

    void SetUp() override {
        files::make_dirs(files::asset_path(DIR));
        textures::clear_cache();
        listener = log::add_listener([this](log::Level l, const std::string& s) {
            if (l == log::Level::Error) errors.push_back(s);
        });
    }
    void TearDown() override {
        log::remove_listener(listener);
        textures::set_budget(textures::DEFAULT_BUDGET);
        textures::set_keep_drawn_ms(textures::DEFAULT_KEEP_DRAWN_MS);
        textures::set_resident_ceiling(0);
        textures::clear_cache();
    }
    // A w x h picture of one colour under the test folder; its path.
    static std::string write(const std::string& name, int w, int h, Color c = Color(0.2f, 0.6f, 1.0f, 1.0f),
                             bool jpg = false) {
        auto t = Texture::create(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) t->set_pixel(x, y, c);
        const std::string rel = std::string(DIR) + "/" + name;
        if (jpg)
            IMG_SaveJPG(t->surface(), files::asset_path(rel).c_str(), 95);
        else
            IMG_SavePNG(t->surface(), files::asset_path(rel).c_str());
        return rel;
    }
    // Loaded and decoded.
    static std::shared_ptr<Texture> decoded(const std::string& rel) {
        auto t = textures::load(rel);
        if (t) t->surface();
        return t;
    }
};

constexpr std::size_t BYTES_32 = 32 * 32 * 4;

// A software screen behind an SDL renderer, standing in for a window's.
struct Screen {
    SDL_Surface* surface;
    SDL_Renderer* sdl;
    Screen(int w, int h)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
          sdl(surface ? SDL_CreateSoftwareRenderer(surface) : nullptr) {}
    ~Screen() {
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
    }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;
    Color pixel(int x, int y) const {
        SDL_Rect at{x, y, 1, 1};
        Uint8 p[4] = {};
        SDL_RenderReadPixels(sdl, &at, SDL_PIXELFORMAT_RGBA32, p, 4);
        return Color::rgba8(p[0], p[1], p[2], p[3]);
    }
};

float diff(Color a, Color b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

}  // namespace

// The size comes from the file's header; the pixels are decoded when first
// read, and only then count in the decoded total.
TEST_F(TextureCache, PicturesAreDecodedWhenFirstNeeded) {
    for (bool jpg : {false, true}) {
        const std::string rel = write(jpg ? "迟解.jpg" : "迟解.png", 40, 24, Color(1, 0, 0, 1), jpg);
        auto t = textures::load(rel);
        ASSERT_TRUE(t) << rel;
        EXPECT_EQ(t->size(), Vector2(40, 24)) << rel;
        EXPECT_FALSE(t->decoded()) << rel;
        EXPECT_EQ(textures::decoded_total(), 0u) << rel;
        EXPECT_GT(t->get_pixel(20, 12).r, 0.9f) << rel;
        EXPECT_TRUE(t->decoded()) << rel;
        EXPECT_EQ(textures::decoded_total(), 40u * 24u * 4u) << rel;
        textures::clear_cache();
    }
    // A file whose header reads but whose pixels do not draws as nothing and
    // is reported once, when first needed.
    const std::string good = write("半坏.png", 16, 16);
    auto bytes = files::read_file(files::asset_path(good));
    ASSERT_TRUE(bytes);
    const std::string broken = std::string(DIR) + "/半坏了.png";
    files::write_file_atomic(files::asset_path(broken), bytes->substr(0, 40));
    auto t = textures::load(broken);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->size(), Vector2(16, 16));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(t->surface(), nullptr);
    EXPECT_EQ(t->get_pixel(1, 1).a, 0.0f);
    int reported = 0;
    for (auto& e : errors) reported += e.find("半坏了") != std::string::npos;
    EXPECT_EQ(reported, 1);
}

// Over the budget, pictures nobody holds go, the one used longest ago
// first, until the total fits; a held picture stays whatever the total.
TEST_F(TextureCache, UnheldPicturesGoLeastRecentlyUsedFirst) {
    std::vector<std::string> rel;
    for (int i = 0; i < 4; ++i) rel.push_back(write("图" + std::to_string(i) + ".png", 32, 32));
    std::vector<std::weak_ptr<Texture>> seen;
    for (auto& r : rel) seen.push_back(decoded(r));  // decoded, then let go
    auto held = textures::load(rel[0]);
    textures::load(rel[1]);  // used again: now the latest of the unheld ones
    ASSERT_EQ(textures::decoded_total(), 4 * BYTES_32);
    for (auto& w : seen) ASSERT_FALSE(w.expired());

    textures::set_budget(3 * BYTES_32);  // one must go: the one used longest ago
    EXPECT_TRUE(seen[2].expired());
    EXPECT_FALSE(seen[1].expired());
    EXPECT_FALSE(seen[3].expired());
    EXPECT_EQ(textures::decoded_total(), 3 * BYTES_32);

    textures::set_budget(2 * BYTES_32);
    EXPECT_TRUE(seen[3].expired());
    EXPECT_FALSE(seen[1].expired());

    textures::set_budget(0);  // only the held one is left, under its holder
    EXPECT_TRUE(seen[1].expired());
    EXPECT_EQ(seen[0].lock(), held);
    EXPECT_EQ(textures::load(rel[0]), held);
    EXPECT_EQ(textures::decoded_total(), BYTES_32);

    // A picture let go is loaded again as a new one, with its pixels.
    auto again = decoded(rel[2]);
    ASSERT_TRUE(again);
    EXPECT_GT(again->get_pixel(3, 3).b, 0.9f);
    // Pictures never decoded cost nothing and are never counted.
    EXPECT_EQ(textures::load(write("未解.png", 64, 64))->decoded_bytes(), 0u);
}

// Still over the budget once nothing unheld is left, held pictures not drawn
// in the current frame nor lately let go of their pixels and renderer copy,
// the one drawn longest ago first; they stay the same picture and come back
// from the file, colours and all, when next drawn. Pictures drawn in the
// current frame or lately, and changed ones, keep theirs.
TEST_F(TextureCache, HeldPicturesNotDrawnLatelyLetGoOfTheirPixels) {
    const Color colour(0.8f, 0.4f, 0.2f, 0.6f);  // every channel its own: a swap shows
    std::vector<std::shared_ptr<Texture>> held;
    for (int i = 0; i < 3; ++i)
        held.push_back(decoded(write("持有" + std::to_string(i) + ".png", 32, 32, colour)));
    textures::set_keep_drawn_ms(0);
    textures::set_budget(2 * BYTES_32);
    // All used in this frame: kept over the budget.
    EXPECT_EQ(textures::decoded_total(), 3 * BYTES_32);

    textures::frame_end();
    EXPECT_FALSE(held[0]->decoded());
    EXPECT_TRUE(held[1]->decoded());
    EXPECT_TRUE(held[2]->decoded());
    EXPECT_EQ(textures::decoded_total(), 2 * BYTES_32);
    EXPECT_EQ(textures::cache_size(), 3u);
    EXPECT_EQ(textures::load(held[0]->path()), held[0]);

    // Drawn through a window's renderer: it comes back from its file, and
    // a later drop takes the renderer's copy too.
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(screen);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(screen);
    ASSERT_TRUE(sdl);
    {
        Renderer window(sdl);
        window.clear(Color(0, 0, 0, 1));
        window.draw_texture(*held[0], Rect2({0, 0}, {32, 32}));
        window.flush();
        EXPECT_TRUE(held[0]->uploaded_to(sdl));
        EXPECT_EQ(held[0]->decoded_bytes(), BYTES_32);
        Uint8 p[4] = {};
        SDL_Rect at{4, 4, 1, 1};
        SDL_RenderReadPixels(sdl, &at, SDL_PIXELFORMAT_RGBA32, p, 4);
        EXPECT_NEAR(p[0], 0.8 * 0.6 * 255, 2);
        EXPECT_NEAR(p[1], 0.4 * 0.6 * 255, 2);
        EXPECT_NEAR(p[2], 0.2 * 0.6 * 255, 2);

        // Changed pixels exist nowhere else: never dropped.
        held[1]->set_pixel(0, 0, Color(1, 1, 1, 1));
        textures::frame_end();
        EXPECT_TRUE(held[1]->decoded());
        textures::set_budget(0);
        EXPECT_FALSE(held[0]->uploaded_to(sdl));
        EXPECT_EQ(held[0]->decoded_bytes(), 0u);
        EXPECT_FALSE(held[2]->decoded());
        EXPECT_TRUE(held[1]->decoded());
        const Color back = held[2]->get_pixel(5, 5);
        EXPECT_NEAR(back.r, colour.r, 0.01f);
        EXPECT_NEAR(back.g, colour.g, 0.01f);
        EXPECT_NEAR(back.b, colour.b, 0.01f);
        EXPECT_NEAR(back.a, colour.a, 0.01f);

        // Drawn within the last few seconds: kept whatever the total.
        textures::set_keep_drawn_ms(60000);
        textures::frame_end();
        EXPECT_TRUE(held[2]->decoded());
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(screen);
    EXPECT_TRUE(errors.empty());
}

// A picture under a node stays while the node lives; the end of the frame
// that frees the node lets it go. The budget comes from the settings.
TEST_F(TextureCache, PicturesUnderNodesStayAndTheBudgetIsASetting) {
    EXPECT_EQ(textures::DEFAULT_BUDGET, std::size_t{256} << 20);
    SceneTree tree;
    Viewport::of(tree);
    const std::string rel = write("节点图.png", 32, 32);
    auto rect = std::make_shared<TextureRect>();
    rect->texture = decoded(rel);
    std::weak_ptr<Texture> seen = rect->texture;
    tree.root()->add_child(rect);
    textures::set_budget(0);
    tree.step(1.0 / 60);
    EXPECT_FALSE(seen.expired());
    EXPECT_EQ(textures::load(rel), rect->texture);
    rect->queue_free();
    rect.reset();
    tree.step(1.0 / 60);
    EXPECT_TRUE(seen.expired());
    EXPECT_EQ(textures::cache_size(), 0u);

    files::write_file_atomic(files::user_path("config.ini"), "[display]\ntexture_budget_mb=64\n");
    {
        AppOptions opts;
        opts.headless = true;
        App app(opts);
        EXPECT_EQ(textures::budget(), std::size_t{64} << 20);
    }
    files::remove_file(files::user_path("config.ini"));
}

// Drawn in a window (a renderer with no software target), a picture read
// from a file is held once: by the renderer. Drawing it again needs no
// pixels; reading them decodes the file again. Pictures whose pixels were
// changed, made in memory or drawn into the software canvas keep theirs.
// Over the process's ceiling the cache lets go of pictures as over its
// budget, even well within the budget: unheld ones first, then held ones
// not drawn lately; one drawn just now stays.
TEST_F(TextureCache, TheProcessCeilingTrimsPicturesWithinTheBudget) {
    ASSERT_GT(textures::resident_bytes(), std::size_t{1} << 20);
    auto unheld = decoded(write("无主.png", 32, 32));
    auto idle = decoded(write("闲置.png", 32, 32));
    auto drawn = decoded(write("在画.png", 32, 32));
    unheld.reset();
    idle->touch();
    textures::set_keep_drawn_ms(0);
    textures::frame_end();
    drawn->touch();  // drawn in the current frame
    textures::set_resident_ceiling(textures::resident_bytes() + (std::size_t{64} << 20));
    EXPECT_EQ(textures::cache_size(), 3u);  // within the ceiling: all kept
    textures::set_resident_ceiling(1);
    EXPECT_EQ(textures::cache_size(), 2u);
    EXPECT_FALSE(idle->decoded());
    EXPECT_TRUE(drawn->decoded());
    textures::set_resident_ceiling(0);
    EXPECT_GT(idle->get_pixel(1, 1).b, 0.9f);  // back from its file
    EXPECT_TRUE(errors.empty());
}

// A picture from a file drawn only smaller than it is goes to a renderer
// that scales images itself at a lower resolution, and the budget counts that
// copy; drawn larger later, it is held at its own resolution from then on.
TEST_F(TextureCache, PicturesDrawnSmallAreHeldCoarserByARendererThatScales) {
    Screen screen(80, 48);
    ASSERT_TRUE(screen.sdl);
    SDL_Renderer* sdl = screen.sdl;
    auto on_screen = [&](int x, int y) { return screen.pixel(x, y); };
    // 66 x 41: red on the left, blue on the right (two frames of a sheet).
    auto t = Texture::create(66, 41);
    for (int y = 0; y < 41; ++y)
        for (int x = 0; x < 66; ++x) t->set_pixel(x, y, x < 33 ? Color(1, 0, 0, 1) : Color(0, 0, 1, 1));
    const std::string rel = std::string(DIR) + "/两帧.png";
    IMG_SavePNG(t->surface(), files::asset_path(rel).c_str());
    {
        Renderer window(sdl);
        window.set_coarse_copies(true);
        auto sheet = textures::load(rel);
        ASSERT_TRUE(sheet);
        auto draw = [&](Rect2 dst, Rect2 src, bool flip = false) {
            window.clear(Color(0, 0, 0, 1));
            window.draw_texture(*sheet, dst, src, {}, flip);
            window.flush();
        };
        struct Case {
            Rect2 dst, src;
            bool flip;
            int halvings;
            Color left, right;  // the colours seen near the drawing's two sides
        };
        const Color red(1, 0, 0, 1), blue(0, 0, 1, 1);
        const Case cases[] = {
            // the whole sheet at a quarter: halved twice (66 x 41 -> 17 x 11)
            {Rect2({0, 0}, {16, 10}), {}, false, 2, red, blue},
            // the right frame at half its size: halved once, no red bleeds in
            {Rect2({0, 0}, {16, 20}), Rect2({33, 0}, {33, 41}), false, 1, blue, blue},
            // mirrored, at a little over a third: halved once
            {Rect2({0, 0}, {24, 15}), {}, true, 1, blue, red},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.halvings);
            textures::clear_cache();
            sheet = textures::load(rel);
            draw(c.dst, c.src, c.flip);
            EXPECT_EQ(sheet->gpu_halvings(), c.halvings);
            int w = 66, h = 41;
            for (int i = 0; i < c.halvings; ++i) w = (w + 1) / 2, h = (h + 1) / 2;
            EXPECT_EQ(sheet->decoded_bytes(), static_cast<std::size_t>(w * h * 4));
            EXPECT_EQ(textures::decoded_total(), sheet->decoded_bytes());
            EXPECT_LT(diff(on_screen(1, 4), c.left), 0.05f);
            EXPECT_LT(diff(on_screen(static_cast<int>(c.dst.size.x) - 2, 4), c.right), 0.05f);
        }
        // Drawn at its own size, it is held whole, and stays so when drawn small again.
        draw(Rect2({0, 0}, {66, 41}), {});
        EXPECT_EQ(sheet->gpu_halvings(), 0);
        draw(Rect2({0, 0}, {16, 10}), {});
        EXPECT_EQ(sheet->gpu_halvings(), 0);
        EXPECT_EQ(sheet->decoded_bytes(), std::size_t{66 * 41 * 4});
        // A picture made in memory has no file to come back from: held whole.
        auto made = Texture::create(64, 64);
        draw(Rect2({0, 0}, {16, 16}), {});
        window.draw_texture(*made, Rect2({0, 0}, {16, 16}));
        window.flush();
        EXPECT_EQ(made->gpu_halvings(), 0);
        EXPECT_TRUE(errors.empty());
    }
}

TEST_F(TextureCache, PicturesDrawnInAWindowAreHeldOnceByItsRenderer) {
    Screen window_screen(64, 64);
    ASSERT_TRUE(window_screen.sdl);
    SDL_Renderer* sdl = window_screen.sdl;
    SDL_Surface* screen = window_screen.surface;
    auto pixel_on_screen = [&](int x, int y) { return window_screen.pixel(x, y); };
    {
        Renderer window(sdl);
        auto draw = [&](const Texture& t) {
            window.clear(Color(0, 0, 0, 1));
            window.draw_texture(t, Rect2({0, 0}, {32, 32}));
            window.flush();
            SDL_RenderPresent(sdl);
        };
        auto shown = textures::load(write("窗口.png", 32, 32));
        ASSERT_TRUE(shown);
        draw(*shown);
        EXPECT_FALSE(shown->decoded());
        EXPECT_TRUE(shown->released());
        EXPECT_TRUE(shown->uploaded_to(sdl));
        EXPECT_EQ(shown->decoded_bytes(), BYTES_32);
        EXPECT_EQ(textures::decoded_total(), BYTES_32);
        EXPECT_TRUE(shown->opaque());  // known from before the pixels went
        EXPECT_GT(pixel_on_screen(5, 5).b, 0.9f);

        // Drawn again, from the renderer's copy alone.
        SDL_FillRect(screen, nullptr, 0);
        draw(*shown);
        EXPECT_FALSE(shown->decoded());
        EXPECT_GT(pixel_on_screen(5, 5).b, 0.9f);
        // Preloading its screen again does not bring the pixels back.
        textures::preload({shown->path()});
        EXPECT_FALSE(shown->decoded());

        // Reading the pixels decodes the file again.
        EXPECT_GT(shown->get_pixel(3, 3).b, 0.9f);
        EXPECT_TRUE(shown->decoded());
        EXPECT_FALSE(shown->released());
        draw(*shown);  // up to date already: no upload, the pixels go again
        EXPECT_FALSE(shown->decoded());

        // A picture decoded ahead with its screen's others is let go the same way.
        const std::string ahead = write("预载.png", 32, 32);
        textures::preload({ahead});
        auto preloaded = textures::load(ahead);
        ASSERT_TRUE(preloaded && preloaded->decoded());
        draw(*preloaded);
        EXPECT_FALSE(preloaded->decoded());
        EXPECT_TRUE(preloaded->released());
        EXPECT_GT(preloaded->get_pixel(3, 3).b, 0.9f);  // and comes back from its file

        // Changed pixels exist nowhere else.
        auto changed = decoded(write("改过.png", 32, 32));
        changed->set_pixel(0, 0, Color(1, 0, 0, 1));
        draw(*changed);
        EXPECT_TRUE(changed->decoded());
        EXPECT_EQ(changed->get_pixel(0, 0).r, 1.0f);
        auto made = Texture::create(8, 8);
        draw(*made);
        EXPECT_TRUE(made->decoded());
        EXPECT_TRUE(errors.empty());
    }

    // The software canvas reads the pixels itself: they stay.
    SceneTree tree;
    auto& vp = Viewport::of(tree);
    auto rect = std::make_shared<TextureRect>();
    rect->texture = textures::load(write("画布.png", 32, 32));
    rect->set_size({32, 32});
    tree.root()->add_child(rect);
    tree.step(1.0 / 60);
    SoftwareCanvas canvas(64, 64);
    canvas.render(vp);
    EXPECT_TRUE(rect->texture->decoded());
    EXPECT_FALSE(rect->texture->released());
}
