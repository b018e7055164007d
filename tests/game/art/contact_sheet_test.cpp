// The generated pictures and sounds: every file the art tool lists loads,
// has real content, sits at the path the game builds, and the animations
// and music loops behave. A contact sheet of samples is written for people
// to look at ($FOGBOUND_CONTACT_SHEET, else the test run's own user folder).

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/json.h"

namespace {

// Lets unique_ptr release surfaces through SDL. It is not called for a null pointer, so a failed
// load needs no special care.
struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Converts every picture to RGBA32, whose bytes lie in the order R, G, B, A on any machine; px and
// content rely on that. Returns null when the load or the conversion fails, so callers assert on
// the result before using it.
Surface load_rgba(const std::string& rel) {
    Surface raw(IMG_Load(fb::files::asset_path(rel).c_str()));
    if (!raw) return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// Rows are stepped by pitch, which is in bytes and may be larger than four times the width. The
// surface must have four bytes per pixel, and x and y are not checked against its size.
const uint8_t* px(const SDL_Surface* s, int x, int y) {
    return static_cast<const uint8_t*>(s->pixels) + size_t(y) * s->pitch + size_t(x) * 4;
}

// Share of visible pixels and the spread of their brightness, in a region.
struct Content {
    double visible = 0;
    // Standard deviation of brightness on a scale of 0 to 1: one flat colour gives 0, half black
    // and half white gives 0.5.
    double luma_spread = 0;
    // Mean x of the visible pixels, counted from the region's left edge; it stays 0 when nothing
    // is visible.
    double centroid_x = 0;
};

// Gathers the sums in one pass and derives the figures afterwards. The region must lie inside the
// surface.
Content content(const SDL_Surface* s, SDL_Rect r) {
    double n = 0, vis = 0, sum = 0, sum2 = 0, cx = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
            const uint8_t* p = px(s, x, y);
            n += 1;
            // Nearly transparent pixels are left out of brightness and centroid but are already
            // counted in n, so the visible share is of the whole region.
            if (p[3] < 40) continue;
            vis += 1;
            double l = (0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2]) / 255.0;
            sum += l;
            sum2 += l * l;
            cx += x - r.x;
        }
    Content c;
    c.visible = n > 0 ? vis / n : 0;
    if (vis > 0) {
        double mean = sum / vis;
        // For an even picture rounding can bring the variance slightly below zero, and its square
        // root would be NaN; the max prevents that.
        c.luma_spread = std::sqrt(std::max(0.0, sum2 / vis - mean * mean));
        c.centroid_x = cx / vis;
    }
    return c;
}

// Pairs of path and kind from the art index. A missing index gives an empty list rather than an
// error, so the tests that use it also demand a minimum count; otherwise their loops would pass
// without checking anything.
std::vector<std::pair<std::string, std::string>> indexed_files() {
    std::vector<std::pair<std::string, std::string>> out;
    auto index = fb::load_json_file(fb::files::asset_path("art_index.json"));
    if (!index || !index->contains("files")) return out;
    for (auto& f : (*index)["files"])
        out.emplace_back(f["path"].get<std::string>(), f["kind"].get<std::string>());
    return out;
}

bool is_picture(const std::string& path) {
    return path.ends_with(".png") || path.ends_with(".jpg");
}

// The image decoders are set up once for the whole suite, not for each test.
class GeneratedArt : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); }
};

// Size of one animation frame. A sheet holds 15 of them, five across and three down, so it
// measures 1960 by 873.
constexpr int kFrameW = 392, kFrameH = 291;

TEST_F(GeneratedArt, EveryListedPictureLoadsAndHasContent) {
    auto files = indexed_files();
    ASSERT_GT(files.size(), 400u) << "art_index.json is missing or short: the art step did not run";
    // The contact sheet: the first few pictures of every kind.
    const int cell = 192, cols = 10;
    std::map<std::string, int> shown;
    std::vector<std::string> sample;
    int pictures = 0;
    for (auto& [path, kind] : files) {
        if (!is_picture(path)) continue;
        ++pictures;
        SCOPED_TRACE(path);
        Surface s = load_rgba(path);
        ASSERT_TRUE(s) << IMG_GetError();
        ASSERT_GT(s->w, 16);
        ASSERT_GT(s->h, 16);
        Content c = content(s.get(), {0, 0, s->w, s->h});
        EXPECT_GT(c.visible, 0.04) << "almost empty";
        EXPECT_GT(c.luma_spread, 0.03) << "a flat box of one colour";
        if (kind == "unit_idle" || kind == "unit_attack") {
            ASSERT_EQ(s->w, 5 * kFrameW);
            ASSERT_EQ(s->h, 3 * kFrameH);
            // Frames run left to right, then down: frame 7 is column 2, row 1, so its corner is at
            // 784, 291.
            for (int n = 0; n < 15; ++n)
                EXPECT_GT(content(s.get(), {n % 5 * kFrameW, n / 5 * kFrameH, kFrameW, kFrameH}).visible,
                          0.03)
                    << "frame " << n << " is empty";
        }
        // The count is compared before it is raised, so 0 to 4 pass and five pictures of each kind
        // are kept.
        if (shown[kind]++ < 5) sample.push_back(path);
    }
    EXPECT_GT(pictures, 400);

    // Rounds up so a part-filled last row has room: 23 samples give (23 + 9) / 10 = 3 rows.
    const int rows = int((sample.size() + cols - 1) / cols);
    Surface sheet(SDL_CreateRGBSurfaceWithFormat(0, cols * cell, rows * cell, 32, SDL_PIXELFORMAT_RGBA32));
    ASSERT_TRUE(sheet);
    SDL_FillRect(sheet.get(), nullptr, SDL_MapRGBA(sheet->format, 40, 42, 52, 255));
    for (size_t i = 0; i < sample.size(); ++i) {
        Surface s = load_rgba(sample[i]);
        ASSERT_TRUE(s);
        // The longer side is scaled to 184, leaving a margin of 4 in the cell, and the proportions
        // are kept: a 1960 by 873 sheet becomes about 184 by 81. Small pictures are enlarged by
        // the same rule.
        double k = double(cell - 8) / std::max(s->w, s->h);
        SDL_Rect dst{int(i % cols) * cell + 4, int(i / cols) * cell + 4, int(s->w * k), int(s->h * k)};
        SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_BLEND);
        ASSERT_EQ(SDL_BlitScaled(s.get(), nullptr, sheet.get(), &dst), 0);
    }
    const char* env = std::getenv("FOGBOUND_CONTACT_SHEET");
    // An empty variable counts as unset.
    std::string out = env && *env ? env : fb::files::user_path("fogbound_contact_sheet.png");
    ASSERT_EQ(IMG_SavePNG(sheet.get(), out.c_str()), 0) << out;
    // Reading the file back checks what was written, not just the surface in memory; it is
    // converted again because content needs RGBA bytes.
    Surface back(IMG_Load(out.c_str()));
    ASSERT_TRUE(back);
    back.reset(SDL_ConvertSurfaceFormat(back.get(), SDL_PIXELFORMAT_RGBA32, 0));
    EXPECT_GT(content(back.get(), {0, 0, back->w, back->h}).luma_spread, 0.05);
}

TEST_F(GeneratedArt, FilesSitWhereTheGameLooks) {
    struct Case {
        const char* path;
        bool present;
    };
    // Rows marked false must be absent, which pins the exact spelling or the first level number.
    const Case cases[] = {
        {"resource/FcoreAnimation/1费/狼/head.png", true},
        {"resource/FcoreAnimation/10费/传奇法师/back.png", true},
        // The one renamed animation folder.
        {"resource/FcoreAnimation/4费/哥布林祭司/idel.png", true},
        {"resource/FcoreAnimation/4费/哥布林祭祀/idel.png", false},
        // The mirror token's pictures.
        {"resource/FcoreAnimation/0费/衍生物.jpg", true},
        {"resource/FcoreAnimation/0费/atk.png", true},
        {"resource/FcoreAnimation/0费/idel.png", true},
        {"resource/spell/不稳定的传送门.jpg", true},
        {"resource/baowu/小血瓶.png", true},
        {"resource/role/王子.png", true},
        {"resource/Research/ziyuan/基础采集术.png", true},
        {"resource/Research/zhandou/传说军团.png", true},
        {"resource/ui/map/ziyuanbaox.png", true},
        {"resource/ui/map/jyingdiren.png", true},
        {"image/ground/resource/资源-金矿.png", true},
        // Pictures by level: the lumber yard's start at 1, the farm's at 0,
        // the research institute has one named after the building alone.
        {"image/ground/build/wood/伐木场1.png", true},
        {"image/ground/build/wood/伐木场0.png", false},
        {"image/ground/build/nongtian/农田0.png", true},
        {"image/ground/build/nongtian/农田3.png", true},
        {"image/ground/build/yanjiusuo/研究所.png", true},
        {"resource/texiao/yuan_cheng.png", true},
        {"resource/texiao/quan_ti_shang_hai.png", true},
        {"resource/icon/suit_hearts_broken.png", true},
        {"resource/ui/guanbi2.png", true},
        {"music/背景音乐.ogg", true},
        {"music/战斗.mp3", true},
        {"music/sfx/mouse_short.wav", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fb::files::exists(fb::files::asset_path(c.path)), c.present) << c.path;
}

TEST_F(GeneratedArt, IdleBreathesAndAttackLunges) {
    Surface idle = load_rgba("resource/FcoreAnimation/1费/民兵/idel.png");
    Surface atk = load_rgba("resource/FcoreAnimation/1费/民兵/atk.png");
    ASSERT_TRUE(idle);
    ASSERT_TRUE(atk);
    // The centroid is relative to each frame's own left edge, so values from different columns can
    // be compared directly.
    auto frame = [](const Surface& s, int n) {
        return content(s.get(), {n % 5 * kFrameW, n / 5 * kFrameH, kFrameW, kFrameH});
    };
    // Breathing changes the frames a little, and the loop ends where it starts.
    auto diff = [&](int a, int b) {
        // Mean change in alpha alone, from 0 to 1, so it sees the outline move but not colours. A
        // result of 0.002 equals about 228 of the 114072 pixels switching fully.
        double d = 0;
        for (int y = 0; y < kFrameH; ++y)
            for (int x = 0; x < kFrameW; ++x)
                d += std::abs(px(idle.get(), a % 5 * kFrameW + x, a / 5 * kFrameH + y)[3] -
                              px(idle.get(), b % 5 * kFrameW + x, b / 5 * kFrameH + y)[3]);
        return d / (kFrameW * kFrameH * 255.0);
    };
    EXPECT_GT(diff(0, 4), 0.002);
    EXPECT_LT(diff(0, 14), diff(0, 4));
    // The attack moves toward the opponent (right) and comes back.
    double start = frame(atk, 0).centroid_x, peak = 0, end = frame(atk, 14).centroid_x;
    // Only the middle row, frames 5 to 9, is searched for the furthest reach.
    for (int n = 5; n < 10; ++n) peak = std::max(peak, frame(atk, n).centroid_x);
    EXPECT_GT(peak - start, 20.0);
    EXPECT_LT(std::abs(end - start), 10.0);
}

class GeneratedSound : public ::testing::Test {
  protected:
    void SetUp() override {
        // No sound card is needed to decode: the dummy device unless told otherwise.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
        int freq = 0, channels = 0;
        Uint16 format = 0;
        // The samples are later read as 16-bit integers and stepped by channel count, so both are
        // taken from the device as opened.
        Mix_QuerySpec(&freq, &format, &channels);
        ASSERT_EQ(format, AUDIO_S16SYS);
        channels_ = channels;
    }
    // Closes in the reverse order of SetUp: the mixer first, then the audio subsystem it plays
    // through.
    void TearDown() override {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    int channels_ = 2;
};

TEST_F(GeneratedSound, EffectsAndMusicDecodeAndMusicLoopsWithoutASeam) {
    int sounds = 0;
    for (auto& [path, kind] : indexed_files()) {
        if (kind != "sound" && kind != "music") continue;
        ++sounds;
        SCOPED_TRACE(path);
        // Despite its name this also decodes OGG and MP3, and it converts the samples to the
        // opened device's format.
        Mix_Chunk* c = Mix_LoadWAV(fb::files::asset_path(path).c_str());
        ASSERT_TRUE(c) << Mix_GetError();
        const int16_t* s = reinterpret_cast<const int16_t*>(c->abuf);
        // Bytes to frames: two bytes a sample, one sample per channel. In stereo 176400 bytes are
        // 44100 frames.
        size_t frames = c->alen / 2 / size_t(channels_);
        ASSERT_GT(frames, 1000u);
        // Reads the first channel only; all the measurements below rest on it.
        auto at = [&](size_t f) { return double(s[f * size_t(channels_)]); };
        double peak = 0, sum2 = 0;
        for (size_t f = 0; f < frames; ++f) {
            peak = std::max(peak, std::abs(at(f)));
            sum2 += at(f) * at(f);
        }
        EXPECT_GT(peak, 3000.0) << "silent";
        if (kind == "music") {
            // A loop that restarts cleanly: no quiet lead-in (an encoder's
            // padding) or tail, and the last sample steps into the first no
            // more than neighbours do anywhere else in the track.
            double rms = std::sqrt(sum2 / double(frames));
            auto window_rms = [&](size_t from, size_t n) {
                double a = 0;
                for (size_t f = from; f < from + n; ++f) a += at(f) * at(f);
                return std::sqrt(a / double(n));
            };
            // A hundredth of a second, 441 frames. The check for more than 1000 frames above keeps
            // both windows inside the track, so frames - w cannot wrap around.
            const size_t w = 44100 / 100;
            double head = window_rms(0, w), tail = window_rms(frames - w, w);
            EXPECT_GT(head, 0.05 * rms) << "quiet start";
            EXPECT_GT(tail, 0.05 * rms) << "quiet end";
            std::vector<double> steps;
            // Every third step is sampled, which keeps the list to sort at a third of the track's
            // length.
            for (size_t f = 1; f < frames; f += 3) steps.push_back(std::abs(at(f) - at(f - 1)));
            std::sort(steps.begin(), steps.end());
            // The limit is the 99th percentile of the steps, not the largest, so one rare click in
            // the track cannot excuse a jump at the seam. With 300 steps it is entry 297.
            EXPECT_LE(std::abs(at(0) - at(frames - 1)), steps[steps.size() * 99 / 100])
                << "a jump where the loop restarts";
            EXPECT_GT(double(frames) / 44100.0, 20.0) << "a very short loop";
        }
        Mix_FreeChunk(c);
    }
    // Guards against an empty or short index, with which the loop above would check little or
    // nothing.
    EXPECT_GE(sounds, 10) << "the music and the eight effects";
}

}  // namespace
