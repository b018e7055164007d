// Screen backgrounds, the title logo, button faces, panels, frames and bars.
// Panels and buttons keep their ornaments in the corners, so they stretch as
// nine-slice images with the margin the manifest gives.

#include <memory>

#include "common.h"
#include "glyphs.h"

namespace art {

namespace {

// The fallback is a hex string as well, so a manifest colour and a default go through the same
// parser.
Color param_color(const Json& e, const char* key, const char* fallback) {
    return hex(str_of(e, key, fallback));
}

// The top of a ridge's outline at column x.
float ridge_top(float x, float base, float amp, float freq, uint32_t seed) {
    return base + amp * (fbm(x * freq, 0.5f, seed, 5) - 0.5f) * 2.0f;
}

// Fills everything from the outline down to the bottom edge, so ridges must be drawn from the
// farthest to the nearest.
void ridge(Image& img, float base, float amp, float freq, Color col, uint32_t seed, Color rim) {
    int w = img.width(), h = img.height();
    for (int x = 0; x < w; ++x) {
        float top = ridge_top(float(x), base, amp, freq, seed);
        for (int y = std::max(0, int(top) - 1); y < h; ++y) {
            // Softens the outline by partial coverage: with top = 100.4, row 99 gets 0, row 100
            // gets 0.6 and row 101 gets 1.
            float cov = std::clamp(float(y) + 1.0f - top, 0.0f, 1.0f);
            float depth = (float(y) - top) / float(h);
            // The colour reaches its darkest shade a third of the image height below the outline.
            Color c = mix(col, shade(col, 0.6f), std::clamp(depth * 3.0f, 0.0f, 1.0f));
            // The first three pixels are mixed half with the rim colour, as a lit edge.
            if (float(y) - top < 3) c = mix(c, rim, 0.5f);
            img.blend(x, y, c, cov);
        }
    }
}

// y0 is the middle of the band and height its reach to each side, so the band covers twice that
// height.
void fog_band(Image& img, float y0, float height, Color c, float amount, uint32_t seed) {
    for (int y = std::max(0, int(y0 - height)); y < std::min(img.height(), int(y0 + height)); ++y) {
        // Falls from 1 at y0 to 0 at the band's edges and is squared below, so halfway out only a
        // quarter of the strength is left.
        float fy = 1.0f - std::fabs(float(y) - y0) / height;
        for (int x = 0; x < img.width(); ++x) {
            float n = fbm(float(x) * 0.003f, float(y) * 0.008f, seed, 4);
            float v = std::clamp(fy * fy * (0.4f + n), 0.0f, 1.0f) * amount;
            img.blend(x, y, c, v);
        }
    }
}

void stars(Image& img, int n, float max_y, uint32_t seed) {
    for (int i = 0; i < n; ++i) {
        // One hash supplies position, radius and opacity from different bits, so a seed gives the
        // same sky on each run.
        uint32_t h = hash_str(std::to_string(seed + uint32_t(i)));
        // The lower limit of 1 keeps the modulo from dividing by zero.
        Vec p{float(h % uint32_t(img.width())), float((h >> 12) % uint32_t(std::max(1.0f, max_y)))};
        // Radii run from 0.6 to 1.95 in steps of 0.15; the three largest steps pass 1.6 and get a
        // glow.
        float r = 0.6f + float((h >> 24) % 10) * 0.15f;
        Shape s = circle(p, r);
        if (r > 1.6f) glow(img, s, hex("#c8d8ff"), 4, 0.6f);
        paint_flat(img, s, with_alpha(hex("#f0f4ff"), 0.5f + float((h >> 8) % 50) / 100.0f));
    }
}

// base is the middle of the foot and y grows downward, so the parts are placed at negative y and
// scaled by s.
void castle_silhouette(Image& img, Vec base, float s, Color col) {
    auto P = [&](float x, float y) { return Vec{base.x + x * s, base.y + y * s}; };
    Shape body = rounded_box(P(0, -40), {90 * s, 40 * s}, 0);
    for (float x : {-80.0f, -30.0f, 30.0f, 80.0f}) {
        // The inner towers are 150 units tall and the outer ones 110, each with a 46-unit roof: at
        // s = 1.6 the highest tip is about 314 pixels above the foot.
        float h = (x == -30 || x == 30) ? 150 : 110;
        body = unite(body, rounded_box(P(x, -h * 0.5f), {14 * s, h * 0.5f * s}, 0));
        body = unite(body, polygon({P(x - 20, -h), P(x + 20, -h), P(x, -h - 46)}));
    }
    paint_flat(img, body, col);
    // Windows are painted after the merged silhouette, so their light lies on top of it; the one
    // at x = 0 sits lower, in the main block.
    for (float x : {-30.0f, 30.0f, -80.0f, 80.0f, 0.0f}) {
        Shape w = rounded_box(P(x, x == 0 ? -50.0f : -100.0f), {3 * s, 6 * s}, 1);
        glow(img, w, hex("#ffb050"), 6, 0.9f);
        paint_flat(img, w, hex("#ffe0a0"));
    }
}

// Paints five overlapping crowns, each with its shadow falling on those before it. Lengths are
// multiplied by s and noise frequencies divided by it, so a larger cluster keeps the same look.
void tree_cluster(Image& img, Vec c, float s, uint32_t seed, Color leaf) {
    for (int i = 0; i < 5; ++i) {
        // Multiplying by 31 keeps the five hash inputs of neighbouring seeds from overlapping.
        uint32_t h = hash_str(std::to_string(seed * 31 + uint32_t(i)));
        Vec p{c.x + (float(h % 100) - 50) * s, c.y + (float((h >> 8) % 60) - 30) * s};
        Shape crown = wobble(circle(p, (22 + float((h >> 16) % 12)) * s), 3 * s, 0.08f / s, h);
        shadow(img, crown, {8 * s, 10 * s}, 8 * s, 0.45f);
        Fill f = body_fill(mix(leaf, hex("#2a5a2a"), float(i % 3) * 0.25f), h, 14 * s);
        f.noise = 0.2f;
        f.noise_scale = 0.1f / s;
        paint(img, crown, f);
    }
}

// Paints one full-screen picture, layer by layer from back to front, so the order of calls within
// a branch decides what covers what. The seed comes from the look's name, and the small additions
// to it give layers different noise. Returns whether the JPEG was saved.
bool make_background(const std::string& look, int w, int h, const std::string& path) {
    uint32_t seed = hash_str(look);
    Image img(w, h);
    float W = float(w), H = float(h);
    if (look == "bg_title") {
        fill_linear(img, hex("#0a1030"), hex("#d87a4a"), {0, 1});
        fill_radial(img, {W * 0.5f, H * 0.62f}, W * 0.5f, with_alpha(hex("#ffc080"), 0.6f),
                    with_alpha(hex("#ffc080"), 0.0f));
        stars(img, 260, H * 0.45f, seed);
        Shape moon = circle({W * 0.78f, H * 0.2f}, H * 0.07f);
        glow(img, moon, hex("#ffe8c0"), H * 0.08f, 0.8f);
        paint(img, moon, body_fill(hex("#fff4dc"), seed, H * 0.03f));
        ridge(img, H * 0.55f, H * 0.12f, 0.0025f, hex("#4a3a6a"), seed + 1, hex("#a07aa0"));
        fog_band(img, H * 0.62f, H * 0.1f, hex("#e0c8d8"), 0.55f, seed + 2);
        // The castle stands behind the near ridge, its foot below the ridge's
        // outline across its whole width, so it never floats on the mist.
        const float castle_x = W * 0.62f, castle_s = 1.6f;
        // y grows downward, so the maximum finds the lowest point of the outline. The scan reaches
        // 110 units to each side while the outer roofs end at 100. The ridge_top arguments must
        // match those of the ridge drawn right after the castle; changing only one of the two
        // would bring the foot out of hiding.
        float castle_foot = 0;
        for (float x = castle_x - 110 * castle_s; x <= castle_x + 110 * castle_s; x += 2)
            castle_foot = std::max(castle_foot, ridge_top(x, H * 0.68f, H * 0.09f, 0.0035f, seed + 3));
        castle_silhouette(img, {castle_x, castle_foot + 12}, castle_s, hex("#1a1630"));
        // Drawn after the castle so that it covers the foot.
        ridge(img, H * 0.68f, H * 0.09f, 0.0035f, hex("#2a2244"), seed + 3, hex("#6a5a8a"));
        fog_band(img, H * 0.76f, H * 0.1f, hex("#c8b8d8"), 0.6f, seed + 4);
        ridge(img, H * 0.84f, H * 0.06f, 0.005f, hex("#120e20"), seed + 5, hex("#3a3050"));
        fog_band(img, H * 0.95f, H * 0.08f, hex("#8a80a8"), 0.5f, seed + 6);
    } else if (look == "bg_home") {
        fill_linear(img, hex("#6aa04a"), hex("#3a7a3a"), {0.3f, 1});
        add_clouds(img, with_alpha(hex("#9ac060"), 1), 0.004f, 0.5f, seed);
        add_clouds(img, with_alpha(hex("#2a5a2a"), 1), 0.006f, 0.4f, seed + 1);
        // Dirt roads between the buildings.
        Shape road = unite(capsule({W * 0.05f, H * 0.7f}, {W * 0.5f, H * 0.55f}, 34, 30),
                           capsule({W * 0.5f, H * 0.55f}, {W * 0.95f, H * 0.35f}, 30, 26), 20);
        // This branch and the next end beyond the image, at 1.05 and -0.05 of the height, so their
        // rounded ends stay out of view.
        road = unite(road, capsule({W * 0.5f, H * 0.55f}, {W * 0.55f, H * 1.05f}, 30, 38), 20);
        road = unite(road, capsule({W * 0.5f, H * 0.55f}, {W * 0.4f, -H * 0.05f}, 28, 24), 20);
        road = wobble(road, 8, 0.01f, seed);
        Fill rf = body_fill(hex("#b89a6a"), seed, 14);
        rf.noise = 0.25f;
        rf.noise_scale = 0.05f;
        shadow(img, road, {0, 4}, 8, 0.3f);
        paint(img, road, rf);
        // A pond in a corner of the meadow.
        Shape pond = wobble(ellipse({W * 0.83f, H * 0.72f}, W * 0.07f, H * 0.07f), 6, 0.02f, seed + 3);
        // The bank is the pond grown by 8 pixels and painted first, so a rim of earth remains
        // around the water.
        Fill bank = body_fill(hex("#8a7a50"), seed, 10);
        bank.noise = 0.2f;
        paint(img, offset(pond, 8), bank);
        Fill water = body_fill(hex("#3a7ab0"), seed + 4, 24);
        water.top = hex("#7ac0e8");
        water.bottom = hex("#1a4a7a");
        water.rim = hex("#e0f4ff");
        water.light = {0.6f, 0.8f};
        paint(img, pond, water);
        for (int i = 0; i < 3; ++i)
            paint_flat(img, ellipse({W * 0.82f + float(i) * 18, H * 0.7f + float(i) * 10}, 22, 3),
                       {1, 1, 1, 0.25f});
        for (int i = 0; i < 900; ++i) {  // grass tufts
            uint32_t hh = hash_str("tuft" + std::to_string(i));
            Vec p{float(hh % uint32_t(w)), float((hh >> 11) % uint32_t(h))};
            // The sdf is the distance to a shape's edge, negative inside. Tufts keep 6 pixels from
            // the road and 12 from the pond, which also clears the 8-pixel bank.
            if (road.sdf(p) < 6 || pond.sdf(p) < 12) continue;
            // Three blades per tuft: the middle one is 7 pixels high, the outer two are 5 and lean
            // outward because their tips are spread wider than their feet.
            for (int k = -1; k <= 1; ++k)
                paint_flat(img,
                           polygon({p + Vec{float(k) * 3 - 1.5f, 0}, p + Vec{float(k) * 3 + 1.5f, 0},
                                    p + Vec{float(k) * 5, -7.0f + float(std::abs(k)) * 2}}),
                           with_alpha(hex("#2a5a22"), 0.6f));
        }
        // Positions are fractions of the image size; the x fraction also changes the seed, so the
        // clusters differ.
        for (auto p : {Vec{0.06f, 0.12f}, Vec{0.93f, 0.1f}, Vec{0.08f, 0.9f}, Vec{0.92f, 0.88f},
                       Vec{0.3f, 0.08f}, Vec{0.72f, 0.95f}})
            tree_cluster(img, {W * p.x, H * p.y}, 1.6f, seed + uint32_t(p.x * 100), hex("#3a8a3a"));
        for (int i = 0; i < 300; ++i) {
            uint32_t hh = hash_str("flower" + std::to_string(i));
            Vec p{float(hh % uint32_t(w)), float((hh >> 11) % uint32_t(h))};
            if (road.sdf(p) < 10 || pond.sdf(p) < 10) continue;
            paint_flat(img, circle(p, 2.2f), (hh >> 3) % 2 ? hex("#ffe0f0") : hex("#ffe060"));
        }
        vignette(img, 0.35f);
    } else if (look == "bg_map") {
        fill_linear(img, hex("#1a2630"), hex("#0a1014"), {0, 1});
        add_clouds(img, with_alpha(hex("#3a5060"), 1), 0.003f, 0.5f, seed);
        add_clouds(img, with_alpha(hex("#8aa0b0"), 1), 0.006f, 0.18f, seed + 1);
        // Radii go from 0.2 to 0.92 of the height; from the fourth ring on they exceed half the
        // height, so only arcs show.
        for (int i = 0; i < 7; ++i) {
            Shape rg = ring({W * 0.5f, H * 0.5f}, H * (0.2f + 0.12f * float(i)), 1.2f);
            paint_flat(img, rg, with_alpha(hex("#6a8aa0"), 0.12f));
        }
        vignette(img, 0.7f);
    } else if (look == "bg_fight") {
        fill_linear(img, hex("#1e2440"), hex("#c8805a"), {0, 1});
        add_clouds(img, with_alpha(hex("#e0a890"), 1), 0.0022f, 0.35f, seed, 0.35f);
        ridge(img, H * 0.27f, H * 0.05f, 0.0025f, hex("#4a3e5a"), seed, hex("#a08aa0"));
        fog_band(img, H * 0.3f, H * 0.05f, hex("#e8c8c0"), 0.5f, seed + 1);
        ridge(img, H * 0.32f, H * 0.025f, 0.004f, hex("#3a3040"), seed + 7, hex("#6a5a70"));
        // The field: trampled earth and grass, lighter toward the middle.
        Image ground(w, h);
        // The ground starts at 0.33 of the height, just below the base of the nearer ridge at
        // 0.32, and hides the lower part of both ridges. It is built as its own layer and then
        // drawn over the scene.
        for (int y = int(H * 0.33f); y < h; ++y) {
            // 0 at the horizon and close to 1 at the bottom edge; it drives both the noise
            // frequency and the brightness.
            float depth = (float(y) - H * 0.33f) / (H * 0.67f);
            float sx = 0.002f + 0.006f * depth, sy = 0.006f + 0.01f * depth;
            for (int x = 0; x < w; ++x) {
                float n = fbm(float(x) * sx, float(y) * sy, seed + 2, 5);
                float g = fbm(float(x) * sx * 2.3f + 40, float(y) * sy * 2.3f, seed + 3, 4);
                Color c = mix(hex("#6a5238"), hex("#a08058"), n);
                // Grass appears where g exceeds 0.45 and is capped at 0.8, reached at g = 0.77, so
                // some earth colour always shows through.
                c = mix(c, hex("#5a7a3a"), std::clamp((g - 0.45f) * 2.5f, 0.0f, 0.8f));
                c = shade(c, 0.75f + 0.35f * depth);
                // Fades the ground in over its first four pixels, so the horizon is not a hard
                // line.
                ground.blend(x, y, c, std::clamp((float(y) - H * 0.33f) / 4.0f, 0.0f, 1.0f));
            }
        }
        draw_image(img, ground, {0, 0}, {0, 0}, 1, 1, 0);
        for (int i = 0; i < 90; ++i) {
            uint32_t hh = hash_str("rock" + std::to_string(i));
            // depth sets both the height on the field and the size, so things lower in the picture
            // are larger: r goes from 1.5 at the far end to about 16.5 at the near one.
            float depth = float((hh >> 10) % 1000) / 1000.0f;
            Vec p{float(hh % uint32_t(w)), H * 0.36f + depth * H * 0.62f};
            float r = (3 + float((hh >> 20) % 9)) * (0.5f + depth);
            // Every third item is a rock, 30 of the 90; the others are grass clumps of five
            // blades.
            if (i % 3 == 0) {
                Shape rock = wobble(ellipse(p, r * 1.4f, r), r * 0.2f, 0.2f / r, hh);
                shadow(img, rock, {r * 0.4f, r * 0.4f}, r * 0.5f, 0.5f);
                paint(img, rock, body_fill(hex("#8a8278"), hh, r * 0.8f));
            } else {
                // The middle blade is 1.6 r high and the outermost ones 1.2 r, with tips spread
                // wider than the feet.
                for (int k = -2; k <= 2; ++k)
                    paint_flat(
                        img,
                        polygon({p + Vec{float(k) * r * 0.5f - r * 0.2f, 0},
                                 p + Vec{float(k) * r * 0.5f + r * 0.2f, 0},
                                 p + Vec{float(k) * r * 0.7f, -r * (1.6f - 0.2f * float(std::abs(k)))}}),
                        with_alpha(hex("#4a6a2a"), 0.8f));
            }
        }
        // The player's half is lit cool, the enemy's warm.
        fill_radial(img, {W * 0.22f, H * 0.66f}, W * 0.4f, with_alpha(hex("#4a7ad0"), 0.2f),
                    with_alpha(hex("#4a7ad0"), 0.0f));
        fill_radial(img, {W * 0.78f, H * 0.66f}, W * 0.4f, with_alpha(hex("#d04a3a"), 0.2f),
                    with_alpha(hex("#d04a3a"), 0.0f));
        fog_band(img, H * 0.4f, H * 0.08f, hex("#f0d8c8"), 0.25f, seed + 4);
        vignette(img, 0.6f);
    } else if (look == "bg_story") {
        fill_linear(img, hex("#05060f"), hex("#1a0f2a"), {0.2f, 1});
        add_clouds(img, with_alpha(hex("#4a2a7a"), 1), 0.0025f, 0.5f, seed);
        add_clouds(img, with_alpha(hex("#2a5a8a"), 1), 0.004f, 0.3f, seed + 1);
        // The limit is the full height here, so the stars cover the whole picture.
        stars(img, 500, H, seed + 2);
        glow(img, circle({W * 0.5f, H * 0.42f}, H * 0.06f), hex("#c0a0ff"), H * 0.12f, 0.9f);
        vignette(img, 0.6f);
    } else if (look == "bg_victory" || look == "bg_defeat") {
        // Both results share one composition; only the colours depend on win.
        bool win = look == "bg_victory";
        fill_linear(img, win ? hex("#3a2a10") : hex("#1a1a22"), win ? hex("#0a0806") : hex("#050508"),
                    {0, 1});
        Image r(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Vec d{float(x) - W * 0.5f, float(y) - H * 0.4f};
                float a = std::atan2(d.y, d.x);
                // cos(12a) has twelve positive lobes, one ray every 30 degrees, and the sixth
                // power narrows them: 5 degrees off a ray's axis only 0.016 is left. The second
                // factor fades each ray to nothing at a distance of W from the centre.
                float v = std::pow(std::max(0.0f, std::cos(a * 12.0f)), 6.0f) *
                          std::max(0.0f, 1.0f - length(d) / W);
                // Pixels with next to no light are skipped, which leaves the gaps between rays
                // untouched.
                if (v > 0.002f) r.add(x, y, win ? hex("#ffd070") : hex("#6a7088"), v * 0.5f);
            }
        draw_image(img, r, {0, 0}, {0, 0}, 1, 1, 0);
        add_clouds(img, with_alpha(win ? hex("#ffe0a0") : hex("#50586a"), 1), 0.003f, 0.25f, seed);
        vignette(img, 0.6f);
    } else {
        // Any other name starting with "bg_" ends up here, so an unknown background gets a neutral
        // picture instead of an error.
        fill_linear(img, hex("#202436"), hex("#0c0e16"), {0, 1});
        add_clouds(img, with_alpha(hex("#3a4260"), 1), 0.003f, 0.4f, seed);
        vignette(img, 0.5f);
    }
    // Applied after the branches, so each look gets grain over its vignette or last fog layer.
    grain(img, 0.025f, seed);
    return save_jpg(img, path, 88, {0, 0, 0, 1});
}

// Sizes derive from the height, so the logo scales with its image: at H = 200 the letters start at
// size 124 with a 6-pixel outline. No backdrop is filled in, only a glow, and PNG keeps the
// transparency.
bool make_logo(const std::string& text, int w, int h, const std::string& path) {
    Image img(w, h);
    float W = float(w), H = float(h);
    glow(img, ellipse({W * 0.5f, H * 0.5f}, W * 0.36f, H * 0.3f), hex("#a0b8ff"), H * 0.2f, 0.5f);
    TextStyle ts;
    ts.size = H * 0.62f;
    ts.fill = hex("#fff8e0");
    ts.fill_bottom = hex("#e0a040");
    ts.outline = hex("#2a1604");
    ts.outline_px = H * 0.03f;
    ts.shadow_blur = H * 0.04f;
    ts.shadow_off = {0, H * 0.03f};
    // Long titles are shrunk by draw_text to fit 92 percent of the width.
    ts.max_width = W * 0.92f;
    draw_text(img, text, {W * 0.5f, H * 0.48f}, ts);
    return save_png(img, path);
}

// Holds the manifest entry with its size already read, so a job can still look up options such as
// colour or state when it runs.
struct Piece {
    Json e;
    int w, h;
};

bool make_button(const Piece& pc, const std::string& path) {
    Image img(pc.w, pc.h);
    float W = float(pc.w), H = float(pc.h);
    std::string state = str_of(pc.e, "state", "normal");
    Color base = param_color(pc.e, "color", "#3a6ac8");
    // The state only adjusts the base colour, from which the gradient and edge are derived below;
    // a state not named here looks like the normal one.
    if (state == "hover") base = shade(base, 1.18f);
    if (state == "pressed") base = shade(base, 0.78f);
    if (state == "disabled") base = mix(base, hex("#6a6a70"), 0.8f);
    float down = state == "pressed" ? 3.0f : 0.0f;
    // The inset of 6 and 8 pixels leaves room for the drop shadow inside the image. A pressed
    // button moves down by 1.5 pixels, half of down, and has no shadow, so it seems to sink.
    Shape body = rounded_box({W * 0.5f, H * 0.5f + down * 0.5f}, {W * 0.5f - 6, H * 0.5f - 8}, H * 0.28f);
    if (state != "pressed") shadow(img, body, {0, 5}, 6, 0.5f);
    Fill f = body_fill(base, 3, H * 0.3f);
    f.top = shade(base, 1.35f);
    f.bottom = shade(base, 0.6f);
    f.noise = 0.04f;
    Color rim = state == "disabled" ? hex("#9a9aa0") : hex("#f0c860");
    part_fill(img, body, f, shade(base, 0.25f), 2.0f);
    outline(img, offset(body, -3.5f), with_alpha(rim, 0.95f), 2.4f);
    // Gloss on the upper half.
    Shape gloss =
        intersect(offset(body, -6), rounded_box({W * 0.5f, H * 0.3f + down * 0.5f}, {W * 0.5f, H * 0.2f}, 0));
    // The highlight spans 0.1 to 0.5 of the height, cut to the body shrunk by 6 pixels so it stays
    // inside the rim; it is weaker on disabled buttons.
    paint_flat(img, gloss, {1, 1, 1, state == "disabled" ? 0.05f : 0.14f});
    return save_png(img, path);
}

// The look selects the material: parchment is opaque and pale, the other two are dark and slightly
// transparent.
bool make_panel(const Piece& pc, const std::string& path, const std::string& look) {
    Image img(pc.w, pc.h);
    float W = float(pc.w), H = float(pc.h);
    bool paper = look == "parchment";
    float m = 6;
    Shape body = rounded_box({W * 0.5f, H * 0.5f}, {W * 0.5f - m, H * 0.5f - m}, 18);
    shadow(img, body, {0, 4}, 5, 0.55f);
    Fill f = body_fill(paper ? hex("#e8d8b0") : hex("#1e2234", 0.93f), 11, 20);
    f.top = paper ? hex("#f6ead0") : hex("#2c3250", 0.93f);
    f.bottom = paper ? hex("#c8b088") : hex("#10121e", 0.95f);
    f.noise = paper ? 0.12f : 0.06f;
    f.noise_scale = 0.03f;
    f.rim_strength = 0.3f;
    paint(img, body, f);
    Color gold = hex("#d8a640");
    outline(img, offset(body, -4), gold, 3.0f);
    outline(img, offset(body, -9), with_alpha(gold, 0.45f), 1.2f);
    // Parchment gets no ornaments, only the two lines.
    if (look == "dialog" || look == "panel") {
        // Corner ornaments stay inside the nine-slice margin.
        for (int i = 0; i < 4; ++i) {
            // i % 2 selects right and i / 2 selects bottom, so i = 2 is the lower left corner.
            // Each diamond reaches from 11 to 33 pixels off the edges, plus its outline, so a
            // smaller nine-slice margin would stretch it.
            Vec c{i % 2 ? W - 22 : 22, i / 2 ? H - 22 : 22};
            Shape d = polygon({c + Vec{0, -11}, c + Vec{11, 0}, c + Vec{0, 11}, c + Vec{-11, 0}});
            Fill g = body_fill(gold, 5, 5);
            g.top = hex("#fff0b0");
            part_fill(img, d, g, hex("#3a2008"), 1.6f);
            paint(img, circle(c, 3.5f), body_fill(hex("#e03a4a"), 3, 2));
        }
    }
    return save_png(img, path);
}

// Draws either a filled, half-transparent empty slot with a faint rune, or just a gold border.
bool make_card_frame(const Piece& pc, const std::string& path, bool empty_slot) {
    Image img(pc.w, pc.h);
    float W = float(pc.w), H = float(pc.h);
    Shape outer = rounded_box({W * 0.5f, H * 0.5f}, {W * 0.5f - 1, H * 0.5f - 1}, 14);
    if (empty_slot) {
        Fill f = body_fill(hex("#2a2c38", 0.75f), 4, 18);
        f.top = hex("#3a3e50", 0.7f);
        f.bottom = hex("#14161e", 0.8f);
        f.noise = 0.12f;
        f.noise_scale = 0.05f;
        paint(img, outer, f);
        outline(img, offset(outer, -5), with_alpha(hex("#8a90a8"), 0.5f), 1.6f);
        draw_emblem(img, "rune", {W * 0.5f, H * 0.5f}, W * 0.3f, with_alpha(hex("#8a90b0"), 0.25f), 3);
        return save_png(img, path);
    }
    // Subtracting the inner box leaves a band 4 pixels wide and an untouched, transparent middle.
    // The inner radius of 10 is the outer 14 minus that width, which keeps the band even around
    // the corners.
    Shape band = subtract(outer, rounded_box({W * 0.5f, H * 0.5f}, {W * 0.5f - 5, H * 0.5f - 5}, 10));
    Fill g = body_fill(hex("#d8a640"), 5, 4);
    g.top = hex("#fff0b0");
    g.bottom = hex("#8a5a18");
    paint(img, band, g);
    // Uses the same box as the cut-out, so the dark line follows the band's inner edge.
    outline(img, rounded_box({W * 0.5f, H * 0.5f}, {W * 0.5f - 5, H * 0.5f - 5}, 10), hex("#2a1606"), 1.2f);
    return save_png(img, path);
}

bool make_bar(const Piece& pc, const std::string& path, bool fill) {
    Image img(pc.w, pc.h);
    float W = float(pc.w), H = float(pc.h);
    // Both kinds use the same outline, so a fill and a background of equal size line up when laid
    // over each other.
    Shape body = rounded_box({W * 0.5f, H * 0.5f}, {W * 0.5f - 2, H * 0.5f - 2}, H * 0.4f);
    Color c = param_color(pc.e, "color", fill ? "#d83a3a" : "#14141c");
    Fill f = body_fill(c, 7, H * 0.4f);
    // The fill is lighter at the top and looks raised; the background reverses the gradient and
    // looks like a groove.
    f.top = shade(c, fill ? 1.45f : 0.8f);
    f.bottom = shade(c, fill ? 0.7f : 1.2f);
    f.noise = 0.02f;
    paint(img, body, f);
    if (fill)
        paint_flat(img, intersect(body, rounded_box({W * 0.5f, H * 0.3f}, {W * 0.5f, H * 0.14f}, 0)),
                   {1, 1, 1, 0.25f});
    else
        outline(img, offset(body, -1), with_alpha(hex("#d8a640"), 0.8f), 1.6f);
    return save_png(img, path);
}

}  // namespace

// Adds one job for each "ui" entry that has a file and a known look. Nothing is painted here: the
// run function does that when it is called with an output path.
void add_ui_jobs(const Json& m, std::vector<Job>& jobs) {
    for (const Json& e : list_of(m, "ui")) {
        // Width and height default to 256. The piece is held by a shared pointer and captured by
        // value, so it outlives this loop and copies of the job share it.
        auto pc = std::make_shared<Piece>(Piece{e, int_of(e, "w", 256), int_of(e, "h", 256)});
        std::string look = str_of(e, "look"), file = str_of(e, "file");
        // Without a file name there is nothing to write, so the entry is skipped; an unknown look
        // is skipped as well.
        if (file.empty()) continue;
        std::function<bool(const std::string&)> run;
        // rfind with position 0 tests only the start of the string, so it is a prefix check.
        if (look.rfind("bg_", 0) == 0)
            run = [pc, look](const std::string& p) { return make_background(look, pc->w, pc->h, p); };
        else if (look == "logo")
            run = [pc](const std::string& p) {
                return make_logo(str_of(pc->e, "text", "雾境"), pc->w, pc->h, p);
            };
        else if (look == "button")
            run = [pc](const std::string& p) { return make_button(*pc, p); };
        else if (look == "panel" || look == "parchment" || look == "dialog")
            run = [pc, look](const std::string& p) { return make_panel(*pc, p, look); };
        else if (look == "card_frame" || look == "slot")
            run = [pc, look](const std::string& p) { return make_card_frame(*pc, p, look == "slot"); };
        else if (look == "bar_bg" || look == "bar_fill")
            run = [pc, look](const std::string& p) { return make_bar(*pc, p, look == "bar_fill"); };
        else
            continue;
        // The second field separates full-screen backgrounds from the other pieces, using the same
        // prefix test as above.
        jobs.push_back({file, look.rfind("bg_", 0) == 0 ? "background" : "ui", run});
    }
}

}  // namespace art
