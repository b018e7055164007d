// Spells, treasures, technologies, resource icons, battle marks and the
// two battle effect sheets.

#include <memory>

#include "common.h"
#include "glyphs.h"

namespace art {

namespace {

// Turns manifest entries into queued jobs, each of which paints one picture in memory and saves it
// as a single file. add_item_jobs only builds the queue; the painters run later, when main's
// worker threads call the stored functions, several at once. Each painter therefore works on its
// own Image and receives its data through its arguments. Layers go down from back to front, so the
// order of the drawing calls decides what covers what. Random detail is seeded from names or loop
// counters, which ties an entry's look to its name.
struct School {
    unsigned light, mid, dark;
};

// An unknown or empty school ends at the last return, so every spell gets a palette.
School school_of(const std::string& s) {
    if (s == "holy") return {0xfff0b0, 0xc8902a, 0x2a1a06};
    if (s == "war") return {0xffb080, 0xa8342a, 0x1e0808};
    if (s == "heal") return {0xc0ffd0, 0x2a9a5a, 0x06200e};
    if (s == "fire") return {0xffd080, 0xd04a10, 0x200604};
    if (s == "nature") return {0xd8ff9a, 0x4a8a2a, 0x0c1a06};
    return {0xe8c8ff, 0x6a3ab0, 0x100826};  // arcane
}

// Cosine of the pixel's angle times n peaks n times per turn, and the eighth power narrows those
// peaks into beams. Because n is whole, the pattern meets itself where atan2 jumps from pi to -pi.
// Strength falls to zero at 0.625 of the image width, which is 195 pixels on a 312 pixel card. The
// seed only turns the fan, to one of seven phases.
void rays(Image& img, Vec c, Color col, int n, float strength, uint32_t seed) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            Vec d{float(x) - c.x, float(y) - c.y};
            float a = std::atan2(d.y, d.x);
            float r = length(d) / float(img.width());
            float v = std::pow(std::max(0.0f, std::cos(a * float(n) + float(seed % 7))), 8.0f) *
                      std::max(0.0f, 1.0f - r * 1.6f);
            if (v > 0.002f) img.add(x, y, col, v * strength);
        }
}

bool make_spell(const Json& e, const std::string& path) {
    std::string name = str_of(e, "name");
    School sc = school_of(str_of(e, "school"));
    uint32_t seed = hash_str(name);
    Image img(312, 312);
    Family fam;
    fam.light = sc.light;
    fam.mid = sc.mid;
    fam.dark = sc.dark;
    backdrop(img, fam, seed, false);
    rays(img, {156, 136}, rgb(sc.light), 9, 0.35f, seed);
    // A rune circle behind the sign.
    Shape rc = ring({156, 136}, 96, 3);
    glow(img, rc, rgb(sc.light), 10, 0.6f);
    paint_flat(img, rc, with_alpha(rgb(sc.light), 0.6f));
    paint_flat(img, ring({156, 136}, 84, 1.4f), with_alpha(rgb(sc.light), 0.45f));
    // Twelve marks at 30 degree steps, on radius 90, midway between the rings at 84 and 96. For i
    // = 3 the mark lands at about (156, 226).
    for (int i = 0; i < 12; ++i) {
        float a = float(i) * 3.14159265f / 6;
        paint_flat(img, rounded_box({156 + std::cos(a) * 90, 136 + std::sin(a) * 90}, {6, 2}, 1, a + 1.57f),
                   with_alpha(rgb(sc.light), 0.7f));
    }
    // The sign goes over the rays and the circle; the banner, gem and frame follow the vignette so
    // that it does not cover them.
    draw_glyph(img, str_of(e, "glyph"), {156, 136}, 150, seed);
    vignette(img, 0.5f);
    name_banner(img, name, {156, 278}, 270, 44, rgb(sc.light));
    draw_gem(img, {38, 38}, 25, int_of(e, "cost", 1), hex("#8a3aff"));
    card_frame(img, rgb(sc.light), 20, 8);
    return save_jpg(img, path, 90, rgb(sc.dark));
}

bool make_treasure(const Json& e, const std::string& path) {
    std::string name = str_of(e, "name");
    uint32_t seed = hash_str(name);
    Image img(256, 256);
    // Radius 112 in a 256 pixel picture leaves 16 pixels on each side, room for the shadow that is
    // shifted 6 down.
    Shape disc = circle({128, 128}, 112);
    shadow(img, disc, {0, 6}, 10, 0.5f);
    Fill f = body_fill(hex("#3a2a4a"), seed, 24);
    f.top = hex("#5a4070");
    f.bottom = hex("#1a1024");
    f.rim = hex("#ffe0a0");
    paint(img, disc, f);
    add_clouds(img, with_alpha(hex("#a080c0"), 1), 0.02f, 0.0f, seed);
    paint_flat(img, ring({128, 128}, 104, 6), hex("#d8a640"));
    paint_flat(img, ring({128, 128}, 96, 1.5f), with_alpha(hex("#fff0c0"), 0.7f));
    glow(img, circle({128, 128}, 60), hex("#ffd890"), 30, 0.45f);
    draw_glyph(img, str_of(e, "glyph"), {128, 126}, 168, seed);
    return save_png(img, path);
}

bool make_tech(const Json& e, const std::string& path) {
    std::string name = str_of(e, "name");
    // Any other line, or none, gets the green palette.
    bool combat = str_of(e, "line") == "zhandou";
    uint32_t seed = hash_str(name);
    Image img(192, 192);
    Shape tile = rounded_box({96, 96}, {88, 88}, 22);
    shadow(img, tile, {0, 5}, 8, 0.55f);
    Fill f = body_fill(combat ? hex("#7a2a26") : hex("#2a6a3a"), seed, 26);
    f.top = combat ? hex("#b84a3a") : hex("#4aa05a");
    f.bottom = combat ? hex("#2a0a0a") : hex("#0a2a12");
    f.noise = 0.12f;
    paint(img, tile, f);
    outline(img, offset(tile, -6), with_alpha(hex("#f0c860"), 0.9f), 3);
    glow(img, circle({96, 92}, 40), combat ? hex("#ffb080") : hex("#c0ffa0"), 24, 0.45f);
    draw_glyph(img, str_of(e, "glyph"), {96, 94}, 124, seed);
    return save_png(img, path);
}

bool make_icon(const std::string& glyph, int size, const std::string& path) {
    Image img(size, size);
    draw_glyph(img, glyph, {size * 0.5f, size * 0.5f}, float(size) * 0.86f, hash_str(glyph));
    return save_png(img, path);
}

// The flying bolt of ranged attacks: a bright orb with orbiting sparks.
bool make_bolt_sheet(int frames, int cell, const std::string& path) {
    Image sheet(frames * cell, cell);
    for (int n = 0; n < frames; ++n) {
        Vec c{float(n * cell) + cell * 0.5f, cell * 0.5f};
        // Dividing by frames keeps t below 1, so the last frame leads into the first without
        // repeating it. With 6 frames the sparks advance 60 degrees per frame.
        float t = float(n) / float(frames);
        float pulse = 1.0f + 0.12f * std::sin(t * 6.2831853f);
        Shape orb = circle(c, cell * 0.2f * pulse);
        glow(sheet, orb, hex("#ffb040"), cell * 0.16f, 1.0f);
        glow(sheet, orb, hex("#ff5a20"), cell * 0.3f, 0.6f);
        Fill f = body_fill(hex("#ffa030"), 5, cell * 0.12f);
        f.top = hex("#fffbe0");
        f.bottom = hex("#ff6a10");
        f.noise = 0;
        paint(sheet, orb, f);
        for (int k = 0; k < 4; ++k) {
            float a = t * 6.2831853f + float(k) * 1.5707963f;
            Vec p = c + Vec{std::cos(a), std::sin(a)} * (cell * 0.32f);
            Shape sp = circle(p, cell * 0.04f);
            glow(sheet, sp, hex("#ffe080"), cell * 0.05f, 1.0f);
            paint_flat(sheet, sp, hex("#fffff0"));
        }
    }
    return save_png(sheet, path);
}

// The burn that sweeps a board: a ring of fire that grows and fades.
bool make_burn_sheet(int frames, int cell, const std::string& path) {
    Image sheet(frames * cell, cell);
    for (int n = 0; n < frames; ++n) {
        Vec c{float(n * cell) + cell * 0.5f, cell * 0.55f};
        // Dividing by frames - 1 makes the last frame reach t = 1, since this effect plays to an
        // end instead of looping.
        float t = float(n) / float(frames - 1);
        // Rises from 0 to full at t = 0.3, then sinks to 0.1. With 6 frames the values are about
        // 0, 0.67, 0.87, 0.61, 0.36 and 0.1.
        float fade = t < 0.3f ? t / 0.3f : 1.0f - (t - 0.3f) / 0.7f * 0.9f;
        // The square root makes the ring spread fast and then slow down: from 0.12 of a cell it is
        // at 0.27 by t = 0.25 and ends at 0.42.
        float rad = cell * (0.12f + 0.3f * std::sqrt(t));
        // A fresh layer per frame lets the overlapping glows and flames fade together as one
        // picture. It has the sheet's size, so the same coordinates serve both.
        Image layer(sheet.width(), sheet.height());
        glow(layer, circle(c, rad), hex("#ff6a10"), cell * 0.08f, 0.8f);
        for (int k = 0; k < 12; ++k) {
            float a = float(k) * 0.5235988f + t * 0.6f;
            Vec p = c + Vec{std::cos(a), std::sin(a) * 0.8f} * rad;
            // The remainder gives radii of 0.07, 0.10 or 0.13 of a cell. Neighbouring flames
            // differ, and each flame changes size from one frame to the next, which makes the fire
            // flicker.
            float fr = cell * (0.07f + 0.03f * float((k * 7 + n) % 3));
            // A round base with a triangle whose tip stands three radii above it; y grows
            // downwards, hence the minus.
            Shape fl =
                unite(circle(p, fr),
                      polygon({p + Vec{-fr, -fr * 0.2f}, p + Vec{fr, -fr * 0.2f}, p + Vec{0, -fr * 3.0f}}),
                      fr * 0.3f);
            // k stays below 13, so no two flames on the sheet share a wobble seed.
            fl = wobble(fl, fr * 0.15f, 6.0f / cell, uint32_t(k + n * 13));
            Fill f = body_fill(hex("#ff8a20"), uint32_t(k), fr * 0.6f);
            f.top = hex("#fff0a0");
            f.bottom = hex("#d02a10");
            f.noise = 0.1f;
            glow(layer, fl, hex("#ff9a30"), fr * 0.6f, 0.6f);
            paint(layer, fl, f);
        }
        glow(layer, circle(c, rad * 0.6f), hex("#fff0c0"), cell * 0.1f, 0.8f * (1.0f - t));
        draw_image(sheet, layer, {0, 0}, {0, 0}, 1, 1, 0, std::max(0.0f, fade));
    }
    return save_png(sheet, path);
}

}  // namespace

void add_item_jobs(const Json& m, std::vector<Job>& jobs) {
    for (const Json& e : list_of(m, "spells")) {
        // The job outlives this loop pass, so it holds its own copy of the entry. Sharing it by
        // pointer keeps copies of the job cheap when main filters and sorts the list.
        auto ep = std::make_shared<Json>(e);
        // The name forms the file name, so an entry without one gets no job.
        if (str_of(e, "name").empty()) continue;
        jobs.push_back({"resource/spell/" + str_of(e, "name") + ".jpg", "spell",
                        [ep](const std::string& p) { return make_spell(*ep, p); }});
    }
    for (const Json& e : list_of(m, "treasures")) {
        auto ep = std::make_shared<Json>(e);
        if (str_of(e, "name").empty()) continue;
        jobs.push_back({"resource/baowu/" + str_of(e, "name") + ".png", "treasure",
                        [ep](const std::string& p) { return make_treasure(*ep, p); }});
    }
    for (const Json& e : list_of(m, "technologies")) {
        auto ep = std::make_shared<Json>(e);
        if (str_of(e, "name").empty()) continue;
        // Without a line the file goes to the ziyuan folder, and make_tech paints it green.
        jobs.push_back({"resource/Research/" + str_of(e, "line", "ziyuan") + "/" + str_of(e, "name") + ".png",
                        "technology", [ep](const std::string& p) { return make_tech(*ep, p); }});
    }
    for (const Json& e : list_of(m, "resources")) {
        std::string glyph = str_of(e, "look");
        // The path uses "file" as given, extension included.
        jobs.push_back({"image/ground/resource/" + str_of(e, "file"), "resource",
                        [glyph](const std::string& p) { return make_icon(glyph, 128, p); }});
    }
    for (const Json& e : list_of(m, "icons")) {
        std::string glyph = str_of(e, "glyph");
        int size = int_of(e, "size", 96);
        jobs.push_back({str_of(e, "file"), "icon",
                        [glyph, size](const std::string& p) { return make_icon(glyph, size, p); }});
    }
    for (const Json& e : list_of(m, "effects")) {
        std::string look = str_of(e, "look");
        // The defaults give a sheet of 768 by 128 pixels. Any look other than "burn" becomes a
        // bolt.
        int frames = int_of(e, "frames", 6), cell = int_of(e, "cell", 128);
        jobs.push_back({str_of(e, "file"), "effect", [look, frames, cell](const std::string& p) {
                            return look == "burn" ? make_burn_sheet(frames, cell, p)
                                                  : make_bolt_sheet(frames, cell, p);
                        }});
    }
}

}  // namespace art
