// Map tiles and fog, home-base buildings by level, role portraits.

#include <memory>

#include "common.h"
#include "glyphs.h"

namespace art {

namespace {

constexpr float kPi = 3.14159265f;

// The seed depends on the look alone, so tiles with the same look come out identical whatever
// their file names.
bool make_tile(const std::string& look, const std::string& path) {
    uint32_t seed = hash_str(look);
    Image img(256, 256);
    if (look == "fog") {
        // Fully covering mist: a cell under fog shows nothing of what it holds.
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                // At 0.012 per pixel the tile spans about three noise units, which gives broad
                // clouds. The second noise is finer, and its own offset and seed keep it from
                // following the first.
                float n = fbm(float(x) * 0.012f, float(y) * 0.012f, seed, 5);
                float m = fbm(float(x) * 0.03f + 7, float(y) * 0.03f, seed + 9, 3);
                // The stretch raises contrast around the middle: 0.5 stays 0.5, while values below
                // about 0.12 or above about 0.88 become the pure end colours.
                Color c = mix(hex("#2a3040"), hex("#8a94a8"), std::clamp(n * 1.3f - 0.15f, 0.0f, 1.0f));
                // Pale wisps appear only where m exceeds 0.55 and never cover more than half: m =
                // 0.7 mixes in 0.3.
                c = mix(c, hex("#c8d0dc"), std::clamp((m - 0.55f) * 2.0f, 0.0f, 0.5f));
                img.blend(x, y, c, 1.0f);
            }
        vignette(img, 0.35f);
        return save_png(img, path);
    }
    draw_glyph(img, look, {128, 124}, 220, seed);
    return save_png(img, path);
}

// --- buildings ----------------------------------------------------------------

struct B {
    // A reference, not a copy: the image must outlive this object, and the helpers draw straight
    // into it.
    Image& img;
    uint32_t seed;
    int level;  // picture number 0..3
    // Building coordinates start at the middle of the ground line, pixel (192, 300) of the 384 x
    // 384 picture. Up is negative, so p(0, -100) is pixel (192, 200).
    Vec p(float x, float y) const { return {192 + x, 300 + y}; }
};

Fill textured(Color c, uint32_t seed, float bevel, float noise, float scale) {
    Fill f = body_fill(c, seed, bevel);
    f.noise = noise;
    f.noise_scale = scale;
    return f;
}

// w is half the width, and the depth is 0.36 of it: 160 gives an ellipse 320 wide and about 115
// deep. It has to be drawn before whatever stands on it.
void ground_patch(const B& b, Color col, float w) {
    Shape patch = wobble(ellipse(b.p(0, 0), w, w * 0.36f), 4, 0.03f, b.seed);
    shadow(b.img, patch, {0, 6}, 10, 0.5f);
    paint(b.img, patch, textured(col, b.seed, 16, 0.25f, 0.06f));
}

// x is the middle of the house and y the foot of its walls, so the walls reach up to y - h. The
// stone flag picks the wall's grain and the spacing of its lines, not the colour.
void house(const B& b, float x, float y, float w, float h, Color wall, Color roof, bool stone,
           float roof_h = -1) {
    // A negative roof height asks for one in proportion to the width: a house 100 wide gets a roof
    // 55 high.
    if (roof_h < 0) roof_h = w * 0.55f;
    Shape walls = rounded_box(b.p(x, y - h * 0.5f), {w * 0.5f, h * 0.5f}, 3);
    shadow(b.img, walls, {6, 4}, 8, 0.35f);
    part_fill(b.img, walls, textured(wall, b.seed, 10, stone ? 0.22f : 0.15f, stone ? 0.12f : 0.05f),
              shade(wall, 0.25f), 2.4f);
    // Stone courses are 12 pixels apart and boards 9. The loops start at 1 and stop short of the
    // top, so a stone wall 80 high gets lines at 12 to 60 and none on its edges.
    if (stone)
        for (int r = 1; r < int(h / 12); ++r)
            paint_flat(b.img, rounded_box(b.p(x, y - float(r) * 12), {w * 0.5f - 2, 0.8f}, 0),
                       with_alpha(shade(wall, 0.5f), 0.5f));
    else
        for (int r = 1; r < int(h / 9); ++r)
            paint_flat(b.img, rounded_box(b.p(x, y - float(r) * 9), {w * 0.5f - 2, 0.9f}, 0),
                       with_alpha(shade(wall, 0.45f), 0.6f));
    // The eaves stick out 12 % of the width on each side and sit 2 pixels below the wall top, so
    // that no gap shows between wall and roof.
    Shape rf =
        polygon({b.p(x - w * 0.62f, y - h + 2), b.p(x + w * 0.62f, y - h + 2), b.p(x, y - h - roof_h)});
    part(b.img, rf, roof, b.seed + 3, 2.4f, 12);
    // Door and a lit window.
    paint(b.img,
          unite(rounded_box(b.p(x, y - h * 0.16f), {w * 0.12f, h * 0.16f}, 0),
                circle(b.p(x, y - h * 0.3f), w * 0.12f)),
          body_fill(hex("#3a2414"), b.seed, 3));
    // Low walls have no room for windows above the door. The limit is strict: the quarry's hut,
    // exactly 40 high, gets none.
    if (h > 40)
        for (float sx : {-0.3f, 0.3f}) {
            Shape wdw = rounded_box(b.p(x + w * sx, y - h * 0.62f), {w * 0.07f, h * 0.1f}, 2);
            glow(b.img, wdw, hex("#ffc860"), 6, 0.7f);
            paint_flat(b.img, wdw, hex("#ffe8a0"));
        }
}

// Placed like a house, by the middle of its foot. The roof adds 1.3 times the width above the
// walls, so a tower 40 wide ends 52 pixels above h; callers that set something on the tip rely on
// this.
void tower(const B& b, float x, float y, float w, float h, Color wall, Color roof) {
    Shape body = rounded_box(b.p(x, y - h * 0.5f), {w * 0.5f, h * 0.5f}, 4);
    shadow(b.img, body, {6, 4}, 8, 0.35f);
    Fill f = textured(wall, b.seed, w * 0.4f, 0.2f, 0.1f);
    f.dir = {1, 0.2f};
    part_fill(b.img, body, f, shade(wall, 0.25f), 2.4f);
    for (int r = 1; r < int(h / 14); ++r)
        paint_flat(b.img, rounded_box(b.p(x, y - float(r) * 14), {w * 0.5f - 2, 0.8f}, 0),
                   with_alpha(shade(wall, 0.5f), 0.5f));
    part(b.img,
         polygon({b.p(x - w * 0.7f, y - h + 2), b.p(x + w * 0.7f, y - h + 2), b.p(x, y - h - w * 1.3f)}),
         roof, b.seed + 5, 2.4f, 10);
    Shape wdw = rounded_box(b.p(x, y - h * 0.7f), {w * 0.12f, h * 0.07f}, 2);
    glow(b.img, wdw, hex("#ffc860"), 6, 0.7f);
    paint_flat(b.img, wdw, hex("#ffe8a0"));
}

// (x, y) is the foot of the pole, which rises 40 pixels, with the cloth flying to the right.
// Callers pass the height of the roof or hill it stands on.
void flag(const B& b, float x, float y, Color c) {
    paint(b.img, capsule(b.p(x, y), b.p(x, y - 40), 1.6f, 1.6f), body_fill(hex("#5a3a1a"), b.seed, 2));
    part(b.img,
         wobble(polygon({b.p(x + 1, y - 40), b.p(x + 26, y - 34), b.p(x + 1, y - 26)}), 1.5f, 0.1f, b.seed),
         c, b.seed, 1.6f, 4);
}

void smoke(const B& b, float x, float y) {
    for (int i = 0; i < 4; ++i) {
        // Each puff drifts 7 to the right, rises 16 and grows by 3, so the radii run 7, 10, 13,
        // 16.
        Shape puff = circle(b.p(x + float(i) * 7, y - float(i) * 16), 7 + float(i) * 3);
        paint(b.img, puff, [] {
            // The fixed seed gives smoke the same grain on every building.
            Fill f = body_fill(with_alpha(hex("#d0d0d8"), 0.55f), 3, 8);
            f.noise = 0.1f;
            return f;
        }());
    }
}

// Shows neither look nor level; sites of different buildings differ only through the seed.
void construction_site(const B& b) {
    ground_patch(b, hex("#7a6a48"), 150);
    for (float x : {-60.0f, 60.0f})
        part(b.img, capsule(b.p(x, -4), b.p(x, -90), 4, 4), hex("#9a6a3a"), b.seed, 2, 3);
    part(b.img, capsule(b.p(-64, -86), b.p(64, -86), 4, 4), hex("#9a6a3a"), b.seed, 2, 3);
    part(b.img, capsule(b.p(-60, -40), b.p(60, -86), 3, 3), hex("#8a5a2a"), b.seed, 2, 3);
    for (int i = 0; i < 3; ++i)
        part(b.img, rounded_box(b.p(-20 + float(i) * 26, -10), {12, 9}, 2), hex("#a8a298"),
             b.seed + uint32_t(i), 2, 5);
    part(b.img, rounded_box(b.p(80, -34), {22, 16}, 2), hex("#c8a060"), b.seed, 2, 5);
    part(b.img, capsule(b.p(80, -18), b.p(80, 0), 2.5f, 2.5f), hex("#7a4a22"), b.seed, 1.6f, 2);
}

// Each branch paints from back to front, starting with the ground patch, so moving a call changes
// what covers what. A look that matches no branch falls through to the institute.
void building_art(const B& b, const std::string& look) {
    int lv = b.level;
    // Levels 1, 2 and 3 give 0.9, 1.05 and 1.2. Only sizes written with k grow; the plain numbers
    // stay fixed.
    float k = 0.75f + 0.15f * float(lv);  // bigger with each picture
    Color stone = hex("#b8b0a0"), wood = hex("#9a6a3a"), roof_red = hex("#b0402a"),
          roof_blue = hex("#3a5aa0");
    Color trim = lv >= 3 ? hex("#f0c040") : hex("#c8b080");
    if (look == "farm") {
        ground_patch(b, hex("#5a8a3a"), 160);
        // Each level adds a crop row. Rows further back lie 12 higher and are 12 narrower in full,
        // which gives depth; level 3 has five, in alternating colours.
        for (int r = 0; r < 2 + lv; ++r) {
            float y = -6 - float(r) * 12;
            paint(b.img, rounded_box(b.p(-40, y), {90 - float(r) * 6, 4}, 3),
                  body_fill(r % 2 ? hex("#d8b040") : hex("#8aa040"), b.seed, 3));
        }
        house(b, 70, -10, 70 * k, 50 * k, hex("#b04a2a"), hex("#6a2a1a"), false);
        if (lv >= 3) {
            tower(b, -90, -16, 26, 80, hex("#e8e0d0"), hex("#8a3a2a"));
            // Each bar runs through the hub at its middle, so four bars turned by 45 degrees show
            // eight arms. With steps of 90 degrees they would cover each other.
            for (int i = 0; i < 4; ++i)
                part(b.img, rounded_box(b.p(-90, -110), {6, 46}, 3, float(i) * kPi / 4 + 0.3f),
                     hex("#f0e8d8"), b.seed, 1.6f, 3);
        }
    } else if (look == "lumber") {
        ground_patch(b, hex("#4a7a3a"), 150);
        for (int i = 0; i < lv + 1; ++i)
            part(b.img,
                 polygon({b.p(-110 + float(i) * 18, -10), b.p(-94 + float(i) * 18, -10),
                          b.p(-102 + float(i) * 18, -80 - float(i % 2) * 16)}),
                 hex("#2a6a3a"), b.seed + uint32_t(i), 2, 8);
        house(b, 10, -10, 110 * k, 70 * k, wood, hex("#6a4a2a"), false);
        // Logs are stacked three high, then a new column starts 20 further right: at level 3, five
        // logs make a column of three and one of two. The integer division picks the column.
        for (int i = 0; i < 2 + lv; ++i) {
            float y = -8 - float(i % 3) * 14, x = 90 + float(i / 3) * 20;
            part(b.img, rounded_box(b.p(x, y), {22, 7}, 6), hex("#8a5a2a"), b.seed, 2, 4);
            paint(b.img, ellipse(b.p(x + 20, y), 5, 7), body_fill(hex("#e8c080"), b.seed, 2));
        }
        // The smoke starts at the ridge: the walls end at -10 - 70 * k, and the default roof on a
        // house 110 * k wide adds about 60 * k.
        if (lv >= 2) smoke(b, 30, -10 - 70 * k - 60 * k);
    } else if (look == "quarry") {
        ground_patch(b, hex("#7a7060"), 160);
        Fill rock = textured(hex("#9a9288"), b.seed, 20, 0.25f, 0.05f);
        // Only the two high points on the left rise with the level, from -140 and -166 at level 1
        // to -180 and -198 at level 3. The right slope stays put, leaving room for blocks and
        // crane.
        part_fill(b.img,
                  wobble(polygon({b.p(-150, -6), b.p(-120, -120 - 20 * float(lv)),
                                  b.p(-40, -150 - 16 * float(lv)), b.p(20, -90), b.p(40, -6)}),
                         5, 0.03f, b.seed),
                  rock, hex("#2a2826"), 2.4f);
        // Cut blocks lie four to a row, so level 1 has one full row and level 3 two.
        for (int i = 0; i < 2 + lv * 2; ++i)
            part(b.img, rounded_box(b.p(40 + float(i % 4) * 26, -12 - float(i / 4) * 20), {12, 9}, 2),
                 hex("#c8c0b0"), b.seed + uint32_t(i), 2, 5);
        // A crane.
        part(b.img, capsule(b.p(100, -6), b.p(100, -110), 4, 4), wood, b.seed, 2, 3);
        part(b.img, capsule(b.p(100, -110), b.p(30, -130), 3, 3), wood, b.seed, 2, 3);
        paint_flat(b.img, capsule(b.p(36, -128), b.p(36, -80), 0.8f, 0.8f), hex("#2a2a2a"));
        part(b.img, rounded_box(b.p(36, -74), {10, 8}, 2), hex("#c8c0b0"), b.seed, 2, 4);
        if (lv >= 2) house(b, -20, -6, 60, 40, wood, hex("#6a4a2a"), false);
    } else if (look == "ironmine" || look == "goldmine") {
        // Both mines share one set of shapes, and this flag only swaps colours, so a change of
        // layout affects both.
        bool gold = look == "goldmine";
        ground_patch(b, gold ? hex("#7a6a40") : hex("#5a5a5a"), 160);
        Fill hill = textured(gold ? hex("#8a7a5a") : hex("#6a6a70"), b.seed, 30, 0.25f, 0.05f);
        part_fill(b.img, wobble(ellipse(b.p(-20, -20), 130, 90 + 12 * float(lv)), 5, 0.03f, b.seed), hill,
                  hex("#1a1a1a"), 2.4f);
        // The dark opening comes first. The timber frame after it is a larger arch with the same
        // opening cut out, so the dark shows through its middle.
        paint_flat(b.img, unite(rounded_box(b.p(-20, -30), {30, 30}, 4), circle(b.p(-20, -60), 30)),
                   hex("#0c0a08"));
        part(b.img,
             subtract(unite(rounded_box(b.p(-20, -36), {38, 36}, 3), circle(b.p(-20, -64), 38)),
                      unite(rounded_box(b.p(-20, -30), {30, 32}, 3), circle(b.p(-20, -60), 30))),
             wood, b.seed, 2, 4);
        for (int i = 0; i < 3 + lv * 2; ++i) {
            // The remainders scatter the ore without a random source: the first pieces sit at
            // (-100, -60), (-47, -97) and (6, -64). Positions depend on i alone, so a higher level
            // keeps the old pieces and adds two per step.
            Vec p = b.p(-100 + float((i * 53) % 160), -60 - float((i * 37) % 70));
            Shape g = polygon({p + Vec{0, -7}, p + Vec{6, 0}, p + Vec{0, 7}, p + Vec{-6, 0}});
            glow(b.img, g, gold ? hex("#ffd040") : hex("#c0d8ff"), 6, 0.7f);
            paint_flat(b.img, g, gold ? hex("#ffe070") : hex("#d8e4f0"));
        }
        part(b.img, rounded_box(b.p(70, -20), {30, 16}, 3), hex("#5a3a22"), b.seed, 2, 5);
        for (float x : {50.0f, 90.0f}) part(b.img, circle(b.p(x, -4), 7), hex("#2a2a2a"), b.seed, 1.6f, 3);
        if (lv >= 1) {
            Shape load = ellipse(b.p(70, -36), 26, 10);
            paint(b.img, load, body_fill(gold ? hex("#f0c040") : hex("#8a8a92"), b.seed, 6));
        }
        // At level 3 the hill tops out at -20 - 126 = -146, so a pole foot at -138 is planted a
        // little way into it.
        if (lv >= 3) flag(b, -20, -138, gold ? hex("#f0c040") : hex("#3a5aa0"));
    } else if (look == "furnace") {
        ground_patch(b, hex("#5a4a3a"), 150);
        Color brick = hex("#a8503a");
        // The explicit roof height of 30 * k replaces the default of 66 * k, which keeps the roof
        // low behind the chimneys.
        house(b, -10, -8, 120 * k, 80 * k, brick, hex("#4a3a3a"), true, 30 * k);
        // The mouth is wider and taller than the door that house() has just drawn in the same
        // place and hides it, so it must come afterwards.
        Shape mouth =
            unite(rounded_box(b.p(-10, -22 * k), {24 * k, 18 * k}, 2), circle(b.p(-10, -38 * k), 24 * k));
        glow(b.img, mouth, hex("#ff6a10"), 16, 1.0f);
        paint(b.img, mouth, [] {
            Fill f = body_fill(hex("#ff8a20"), 9, 10);
            f.top = hex("#fff0a0");
            f.bottom = hex("#d03010");
            return f;
        }());
        // Integer division gives one chimney at level 1 and two at levels 2 and 3. Each is 80
        // tall, centred at -80 * k - 20, so its smoke begins 4 pixels above the rim.
        for (int i = 0; i < 1 + lv / 2; ++i) {
            float x = 40 + float(i) * 26;
            part(b.img, rounded_box(b.p(x, -80 * k - 20), {10, 40}, 2), brick, b.seed, 2, 5);
            smoke(b, x, -80 * k - 64);
        }
        if (lv >= 2)
            part(b.img,
                 polygon(
                     {b.p(80, -6), b.p(120, -6), b.p(112, -22), b.p(130, -30), b.p(70, -30), b.p(88, -22)}),
                 hex("#3a3a44"), b.seed, 2, 6);
    } else if (look == "barracks") {
        ground_patch(b, hex("#6a7a4a"), 165);
        // Low levels show a wooden palisade with two tents; from level 2 a stone keep between two
        // towers takes their place.
        if (lv <= 1) {
            // Stakes are 20 wide and stand 22 apart, so a narrow gap shows between them. Adding 3
            // to i keeps the seed offset from going negative.
            for (int i = -3; i <= 3; ++i)
                part(b.img,
                     polygon({b.p(float(i) * 22 - 10, -6), b.p(float(i) * 22 + 10, -6),
                              b.p(float(i) * 22 + 10, -70), b.p(float(i) * 22, -84),
                              b.p(float(i) * 22 - 10, -70)}),
                     wood, b.seed + uint32_t(i + 3), 2, 5);
            for (float x : {-40.0f, 40.0f})
                part(b.img, polygon({b.p(x - 30, -70), b.p(x + 30, -70), b.p(x, -120)}), hex("#c8b080"),
                     b.seed, 2, 8);
        } else {
            house(b, 0, -8, 150 * k * 0.8f, 80 * k, stone, roof_blue, true);
            tower(b, -90 * k, -8, 40, 120 * k, stone, roof_blue);
            tower(b, 90 * k, -8, 40, 120 * k, stone, roof_blue);
        }
        flag(b, 0, lv <= 1 ? -84 : -8 - 80 * k - 82 * k, hex("#d03a2a"));
        // The roofs of these towers are 1.3 * 40 = 52 high, so a pole foot 50 above the walls sits
        // just under the tip.
        if (lv >= 3) {
            flag(b, -90 * k, -8 - 120 * k - 50, hex("#f0c040"));
            flag(b, 90 * k, -8 - 120 * k - 50, hex("#f0c040"));
        }
    } else if (look == "tower") {
        ground_patch(b, hex("#5a5a7a"), 130);
        float h = 110 + 28 * float(lv);
        tower(b, 0, -8, 60 + 8 * float(lv), h, hex("#8a88a8"), hex("#5a3aa0"));
        Shape orb = circle(b.p(0, -8 - h - 90 - 8 * float(lv)), 16 + 2 * float(lv));
        glow(b.img, orb, hex("#b080ff"), 24, 1.0f);
        paint(b.img, orb, body_fill(hex("#c0a0ff"), b.seed, 8));
        for (int i = 0; i < lv * 2; ++i) {
            // The 2 * lv crystals share one full turn, so level 2 has four at 90 degrees. They lie
            // on a flat ellipse, 80 by 30, which reads as a ring around the tower.
            float a = float(i) * kPi / float(std::max(1, lv));
            Vec c = b.p(std::cos(a) * 80, -h * 0.6f + std::sin(a) * 30);
            Shape cr = polygon({c + Vec{0, -14}, c + Vec{7, 0}, c + Vec{0, 14}, c + Vec{-7, 0}});
            glow(b.img, cr, hex("#80e0ff"), 8, 0.8f);
            paint(b.img, cr, body_fill(hex("#a0f0ff"), b.seed, 4));
        }
    } else if (look == "canteen") {
        ground_patch(b, hex("#6a7a3a"), 150);
        house(b, 0, -8, 130 * k, 76 * k, hex("#d8c090"), roof_red, false);
        part(b.img, rounded_box(b.p(70 * k, -100 * k), {8, 26}, 2), hex("#a8503a"), b.seed, 2, 4);
        smoke(b, 70 * k, -126 * k - 20);
        // A hanging sign with a bowl.
        part(b.img, capsule(b.p(-70 * k, -60 * k), b.p(-100 * k, -60 * k), 2, 2), wood, b.seed, 1.6f, 2);
        part(b.img, rounded_box(b.p(-100 * k, -44 * k), {16, 12}, 3), hex("#e8d8b0"), b.seed, 1.6f, 4);
        // The box keeps only the lower half of the disc, which makes the bowl.
        paint(b.img,
              intersect(circle(b.p(-100 * k, -46 * k), 8), rounded_box(b.p(-100 * k, -40 * k), {9, 6}, 0)),
              body_fill(hex("#8a4a2a"), b.seed, 3));
        if (lv >= 2)
            for (float x : {80.0f, 110.0f}) {
                part(b.img, rounded_box(b.p(x, -14), {12, 3}, 1), wood, b.seed, 1.6f, 2);
                part(b.img, capsule(b.p(x, -12), b.p(x, -2), 2, 2), wood, b.seed, 1.2f, 2);
            }
    } else if (look == "altar") {
        ground_patch(b, hex("#5a5a6a"), 140);
        int pillars = 2 + lv;
        for (int i = 0; i < pillars; ++i) {
            // There are always at least two pillars, so the divisor is never 0. They spread evenly
            // from -90 to 90: three stand 90 apart at level 1, five stand 45 apart at level 3.
            float x = -90 + 180 * float(i) / float(pillars - 1);
            // Centre and half height grow by the same 6 per level, so the pillars gain height at
            // the top while their feet stay at -4.
            part(b.img, rounded_box(b.p(x, -50 - float(lv) * 6), {9, 46 + float(lv) * 6}, 3), hex("#c8c4d0"),
                 b.seed + uint32_t(i), 2, 6);
        }
        part(b.img, rounded_box(b.p(0, -20), {50, 18}, 4), hex("#9a96a8"), b.seed, 2.4f, 8);
        Shape rune = circle(b.p(0, -60), 16 + 4 * float(lv));
        glow(b.img, rune, hex("#ff80c0"), 20 + 6 * float(lv), 1.0f);
        draw_emblem(b.img, "rune", b.p(0, -60), 26 + 6 * float(lv), hex("#ffd0f0"), b.seed);
    } else {  // the research institute
        // Nothing in this branch depends on the level. Pictures 0 to 2 differ only by seed, and
        // picture 3 adds the halo below.
        ground_patch(b, hex("#5a7a6a"), 150);
        house(b, 0, -8, 170, 90, hex("#e0dcd0"), hex("#3a6a8a"), true, 10);
        // The walls end at -98 and the box starts there, so just the upper half of the circle is
        // left and the dome rests on the building.
        Shape dome = intersect(circle(b.p(0, -100), 56), rounded_box(b.p(0, -130), {60, 32}, 0));
        part(b.img, dome, hex("#4a8aa8"), b.seed, 2.4f, 18);
        part(b.img, rounded_box(b.p(22, -158), {34, 8}, 4, -0.5f), hex("#c8a040"), b.seed, 2, 4);
        for (int i = 0; i < 4; ++i)
            part(b.img, rounded_box(b.p(-60 + float(i) * 40, -50), {5, 36}, 2), hex("#f0ece0"), b.seed, 1.6f,
                 3);
    }
    if (lv >= 3) {  // a gilded look for the top picture
        // Painted last and very faint, so it washes over the finished building instead of lying
        // behind it.
        glow(b.img, ellipse(b.p(0, -80), 140, 90), trim, 30, 0.18f);
    }
}

bool make_building(const std::string& look, int picture, const std::string& path) {
    Image img(384, 384);
    // The level is clamped but the seed uses the number as given: picture 5 has the shapes of
    // level 3 with a grain of its own.
    B b{img, hash_str(look) + uint32_t(picture), std::clamp(picture, 0, 3)};
    // The institute has no building site; its picture 0 already shows the finished house.
    if (picture == 0 && look != "institute")
        construction_site(b);
    else
        building_art(b, look);
    return save_png(img, path);
}

// --- roles --------------------------------------------------------------------

bool make_role(const std::string& name, const Look& look, const std::string& path) {
    uint32_t seed = hash_str(name);
    Image img(260, 370);
    // Roles belong to no family in the manifest, so a fixed warm and violet palette is filled in
    // for the backdrop.
    Family fam;
    fam.light = 0xffe6a8;
    fam.mid = 0x5a4a7a;
    fam.dark = 0x120c1e;
    backdrop(img, fam, seed, false);
    // The halo takes the figure's own colour, mixed half with white, and has to come before the
    // figure to lie behind it.
    glow(img, ellipse({130, 150}, 90, 120), with_alpha(mix(look.color, hex("#ffffff"), 0.5f), 1), 40, 0.35f);
    // The box ends at 318, so the feet slip just behind the banner, whose top edge is at 313.
    fit_figure(img, look, seed, {20, 26, 240, 318}, true);
    vignette(img, 0.55f);
    name_banner(img, name, {130, 336}, 220, 46, hex("#ffe6a8"));
    card_frame(img, hex("#ffe6a8"), 16, 8);
    return save_png(img, path);
}

}  // namespace

void add_world_jobs(const Json& m, std::vector<Job>& jobs) {
    for (const Json& e : list_of(m, "map_tiles")) {
        std::string look = str_of(e, "look");
        // Captured by value, because the local string is gone before the job runs. Fog gets a job
        // kind of its own.
        jobs.push_back({"resource/ui/map/" + str_of(e, "file"), look == "fog" ? "fog" : "map_tile",
                        [look](const std::string& p) { return make_tile(look, p); }});
    }
    for (const Json& e : list_of(m, "buildings")) {
        std::string name = str_of(e, "name"), folder = str_of(e, "folder"), look = str_of(e, "look");
        std::string dir = "image/ground/build/" + folder + "/";
        const Json& pics = list_of(e, "pictures");
        // A building without a picture list gets a single file with no number in its name, drawn
        // as the top level.
        if (pics.empty()) {
            jobs.push_back({dir + name + ".png", "building",
                            [look](const std::string& p) { return make_building(look, 3, p); }});
            continue;
        }
        for (auto& n : pics) {
            // Entries that are not whole numbers are passed over; the rest go into both the file
            // name and the drawing, so 2 gives a name ending in "2.png".
            if (!n.is_number_integer()) continue;
            int pic = n.get<int>();
            // Picture 0 is the building site of a building not yet raised.
            jobs.push_back({dir + name + std::to_string(pic) + ".png", "building",
                            [look, pic](const std::string& p) { return make_building(look, pic, p); }});
        }
    }
    for (const Json& e : list_of(m, "roles")) {
        std::string name = str_of(e, "name");
        if (name.empty()) continue;
        // A shared pointer keeps the Look alive until the job runs and spares copying it along
        // with the lambda.
        auto look = std::make_shared<Look>(e.contains("look") ? parse_look(e["look"]) : default_look(name));
        jobs.push_back({"resource/role/" + name + ".png", "role",
                        [name, look](const std::string& p) { return make_role(name, *look, p); }});
    }
}

}  // namespace art
