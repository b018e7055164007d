/*
 * Paints icons and small map scenes by name, composing each from simple shapes filled with colour.
 * draw_glyph looks the name up in a table of recipes, runs the recipe on a layer of its own, then
 * puts a drop shadow and the layer onto the target image. Recipes work in a local frame about 100
 * units wide and centred on the icon, and the frame struct turns those units into pixels, so one
 * set of numbers serves all sizes. Later paint calls cover earlier ones, so the order of
 * statements in a recipe is its back-to-front order. Recipes can run other recipes by name, or
 * shared helpers such as the sword or flame, in a shifted and shrunken frame.
 */
#include "glyphs.h"

#include <cmath>
#include <functional>
#include <map>

#include "figures.h"
#include "text.h"

namespace art {

namespace {

constexpr float kPi = 3.14159265f;

// Local drawing frame: `c` is the icon centre in pixels and `s` is pixels per unit, with y growing
// downwards. At size 64, `s` is 0.64, so the unit point (50, 0) lands 32 px right of `c`. `img` is
// a reference, so a copied frame with another `c` or `s` still paints on the same image. The shape
// builders below take units and return shapes already in pixels; passing their results through p()
// or r() again would scale them twice.
struct G {
    Image& img;
    Vec c;
    float s;
    uint32_t seed;
    Vec p(float x, float y) const { return {c.x + x * s, c.y + y * s}; }
    float r(float v) const { return v * s; }
    // The art:: prefix is needed because this member hides the free function of the same name.
    // Line width and bevel go through r(), so the edge stays in proportion to the icon; the free
    // function's own defaults are not scaled.
    void part(const Shape& sh, Color col, float bevel = 10) const {
        art::part(img, sh, col, seed, r(2.4f), r(bevel));
    }
    // Glossier variant of part(): it takes the ordinary body fill and replaces its top, bottom,
    // rim and noise. The overrides have to follow body_fill(), which returns a complete Fill. The
    // edge line is a dark shade of the part's own colour, so recolouring a part recolours its
    // outline too.
    void shiny(const Shape& sh, Color col, float bevel = 10) const {
        Fill f = body_fill(col, seed, r(bevel));
        f.top = shade(col, 1.5f);
        f.bottom = shade(col, 0.55f);
        f.rim = {1, 1, 1, 1};
        f.noise = 0.03f;
        part_fill(img, sh, f, with_alpha(shade(col, 0.2f), 0.95f), r(2.4f));
    }
    // `blur` is in units and gets scaled here, so callers must not wrap it in r(). `k` is a
    // strength and not a length, so it passes through unscaled.
    void glow_at(const Shape& sh, Color col, float blur, float k) const { glow(img, sh, col, r(blur), k); }
    Shape circ(float x, float y, float rad) const { return circle(p(x, y), r(rad)); }
    // `hw` and `hh` are half sizes: box(0, 14, 42, 26) covers x -42..42 and y -12..40. `ang` is in
    // radians.
    Shape box(float x, float y, float hw, float hh, float rad = 0, float ang = 0) const {
        return rounded_box(p(x, y), {r(hw), r(hh)}, r(rad), ang);
    }
    // The two ends have their own radii, so a limb, handle or tail can taper. Two capsules that
    // share an end point and radius join without a gap.
    Shape caps(float x0, float y0, float x1, float y1, float r0, float r1) const {
        return capsule(p(x0, y0), p(x1, y1), r(r0), r(r1));
    }
    // Maps each point to pixels before building the polygon. Points that have already been through
    // p() must go to polygon() directly, as star() does.
    Shape poly(std::initializer_list<Vec> pts) const {
        std::vector<Vec> v;
        for (auto q : pts) v.push_back(p(q.x, q.y));
        return polygon(v);
    }
    // `rx` and `ry` are radii, not full widths, matching the half sizes that box() takes.
    Shape ell(float x, float y, float rx, float ry, float ang = 0) const {
        return ellipse(p(x, y), r(rx), r(ry), ang);
    }
};

// Palette shared by many recipes, so changing one entry recolours every icon that names it. kGold,
// for example, is in the coins, the crown, the sword's guard and the rating stars.
const Color kWood = hex("#8a5a2a"), kSteel = hex("#c8d2de"), kGold = hex("#f4c23a"), kRed = hex("#d8343a");
const Color kGreen = hex("#4ac05a"), kBlue = hex("#3a8aff"), kPurple = hex("#a04ae0"),
            kStone = hex("#9a9690");

// Two circles of radius 24 make the lobes and a triangle makes the point, giving a heart from x
// -44 to 44 with its tip at y 40. With `broken` set, the same silhouette is split into two pieces
// that are painted separately.
void heart(const G& g, Color col, bool broken) {
    Shape h = unite(unite(g.circ(-20, -12, 24), g.circ(20, -12, 24)), g.poly({{-42, -2}, {42, -2}, {0, 40}}),
                    g.r(6));
    if (broken) {
        // Zigzag sliver to cut out of the heart. It starts above the notch between the lobes,
        // which is near y -25 on the centre line, and ends at y 44, past the tip at 40. If it were
        // shorter, the halves would keep uncut edges at the ends.
        Shape crack = g.poly({{-4, -30},
                              {6, -10},
                              {-6, 4},
                              {6, 18},
                              {0, 44},
                              {-2, 44},
                              {-12, 18},
                              {0, 4},
                              {-12, -10},
                              {-10, -34}});
        // The boxes cover x -80..0 and 0..80, so they split the heart at the centre line without
        // overlap. The crack spans x -12..6 and so takes a bite out of both halves.
        Shape left = subtract(intersect(h, g.box(-40, 0, 40, 60)), crack);
        Shape right = subtract(intersect(h, g.box(40, 0, 40, 60)), crack);
        // Each half turns 0.12 radians, about 7 degrees, around a point near the tip and moves 4
        // units outwards. The two calls use opposite signs; changing one without the other makes
        // the break lopsided.
        g.shiny(transform(left, g.p(0, 30), 1, -0.12f, {-g.r(4), 0}), col);
        g.shiny(transform(right, g.p(0, 30), 1, 0.12f, {g.r(4), 0}), col);
        return;
    }
    g.shiny(h, col, 16);
}

// The sword is laid out upright, its point at y -50 and its pommel ending at y 56, then every part
// is turned by `ang` radians about the frame centre. To place a sword elsewhere, callers pass a
// frame with a moved centre.
void sword(const G& g, float ang) {
    // The shapes arriving here are already in pixels, so the pivot is g.c and not the unit origin.
    // Using one pivot for all four parts keeps them aligned at any angle.
    auto R = [&](Shape s) { return transform(s, g.c, 1, ang, {0, 0}); };
    g.shiny(R(g.poly({{-7, 20}, {-7, -38}, {0, -50}, {7, -38}, {7, 20}})), kSteel, 6);
    g.shiny(R(g.box(0, 22, 22, 5, 3)), kGold, 4);
    g.part(R(g.box(0, 36, 5, 12, 3)), hex("#5a3a22"), 4);
    g.shiny(R(g.circ(0, 50, 6)), kGold, 4);
}

// `scale` shrinks the whole flask around the frame centre by way of a copied frame: at 0.72 the
// body radius of 30 units becomes 21.6. Everything has to be built from `h`; a shape built from
// `g` would keep its full size and no longer fit.
void potion(const G& g, Color liquid, float scale) {
    G h = g;
    h.s *= scale;
    Shape flask = unite(h.circ(0, 12, 30), h.box(0, -24, 10, 16, 3), h.r(6));
    h.glow_at(flask, liquid, 14, 0.4f);
    h.shiny(flask, hex("#cfe8f0"), 12);
    // The circle shares the flask's centre but is 4 units smaller, which leaves a rim of glass.
    // The box starts at y 2, and that flat cut is the surface of the liquid.
    Shape fill = intersect(h.circ(0, 12, 26), h.box(0, 22, 30, 20));
    h.shiny(fill, liquid, 10);
    h.part(h.box(0, -42, 9, 6, 2), kWood, 3);
    paint_flat(g.img, h.ell(-12, 2, 5, 10, 0.4f), {1, 1, 1, 0.55f});
}

// Painted from back to front: body, lid, two bands, the strip under the lid, lock plate, keyhole.
// The two colours are the only difference between the chest tiles' boxes.
void chest(const G& g, Color metal, Color wood) {
    g.part(g.box(0, 14, 42, 26, 5), wood, 10);
    // The box keeps just y -34..-6 of the ellipse, so only its dome remains as a lid. It overlaps
    // the body, which begins at y -12, and so hides the body's top edge.
    g.part(intersect(g.ell(0, -8, 42, 26), g.box(0, -20, 44, 14)), shade(wood, 1.1f), 10);
    for (float x : {-30.0f, 30.0f}) g.shiny(g.box(x, 2, 5, 38, 2), metal, 4);
    g.shiny(g.box(0, -6, 44, 4, 2), metal, 3);
    g.shiny(g.box(0, 4, 9, 11, 3), metal, 5);
    paint_flat(g.img, g.circ(0, 4, 3), hex("#1a1008"));
}

// Five-sided stone centred on (x, y), with `rad` in units. Only the outline grows with `rad`:
// glow, edge line and bevel are fixed, so the small stones in the ore and mine recipes have
// proportionally heavier edges than the large gem icon.
void gem_shape(const G& g, Color col, float x, float y, float rad) {
    Shape gm = g.poly({{x, y - rad},
                       {x + rad * 0.9f, y - rad * 0.2f},
                       {x + rad * 0.55f, y + rad},
                       {x - rad * 0.55f, y + rad},
                       {x - rad * 0.9f, y - rad * 0.2f}});
    g.glow_at(gm, col, 10, 0.5f);
    g.shiny(gm, col, 6);
    // Pale triangle over the upper right side, reading as a lit facet. It reuses two of the
    // outline's corners, so it must change along with the outline.
    paint_flat(g.img, g.poly({{x, y - rad}, {x + rad * 0.9f, y - rad * 0.2f}, {x, y}}), {1, 1, 1, 0.25f});
}

// A round base joined to a tall triangle, whose tip is at y - 2.6 * rad before the wobble. With
// rad 24 at y 20 that is about y -42, so the flame needs much more room above its centre than
// below.
void flame(const G& g, float x, float y, float rad) {
    Shape f = unite(
        circle(g.p(x, y), g.r(rad)),
        g.poly({{x - rad * 0.9f, y - rad * 0.3f}, {x + rad * 0.9f, y - rad * 0.3f}, {x, y - rad * 2.6f}}),
        g.r(rad * 0.3f));
    // The wobble amount is a length, so it is multiplied by the scale, while the frequency counts
    // per pixel and is divided by it. That keeps the number of ripples steady: 100 units at scale
    // 0.5 are 50 px at 0.16, and at scale 2 they are 200 px at 0.04, both 8. The other wobble and
    // noise_scale values follow the same rule, so the scale must not be zero.
    f = wobble(f, g.r(rad * 0.12f), 0.08f / g.s, g.seed);
    // The blur is left in units because glow_at() scales it. body_fill() below works in pixels and
    // therefore gets g.r().
    g.glow_at(f, hex("#ff7a20"), rad * 0.6f, 0.9f);
    Fill fl = body_fill(hex("#ff8a20"), g.seed, g.r(rad * 0.5f));
    fl.top = hex("#fff0a0");
    fl.bottom = hex("#d02a10");
    part_fill(g.img, f, fl, with_alpha(hex("#5a1000"), 0.8f), g.r(1.8f));
    // Pale core at half the radius, set slightly below the centre so that the hottest colour sits
    // low in the flame.
    paint_flat(g.img, wobble(circle(g.p(x, y + rad * 0.2f), g.r(rad * 0.5f)), g.r(2), 0.1f / g.s, g.seed),
               with_alpha(hex("#fff8d0"), 0.9f));
}

// (x, y) is the base of the leaf and not its middle; an angle of 0 points it straight up.
void leafy(const G& g, float x, float y, float len, float ang, Color col) {
    Vec d = rotate({0, -1}, ang);
    // The ellipse is centred halfway along the leaf and its long radius is half of `len`, so it
    // reaches from the base exactly to the tip. The vein below stops at 0.9 of the length to stay
    // inside it.
    Vec m{x + d.x * len * 0.5f, y + d.y * len * 0.5f};
    g.part(ellipse(g.p(m.x, m.y), g.r(len * 0.22f), g.r(len * 0.5f), ang), col, 6);
    paint_flat(g.img, capsule(g.p(x, y), g.p(x + d.x * len * 0.9f, y + d.y * len * 0.9f), g.r(1), g.r(0.6f)),
               with_alpha(shade(col, 0.4f), 0.7f));
}

// Five-pointed star with ten corners that alternate between the full radius and 0.45 of it.
void star(const G& g, float x, float y, float rad, Color col) {
    std::vector<Vec> pts;
    for (int i = 0; i < 10; ++i) {
        // Starting at -90 degrees puts the first point at the top, since y grows downwards; each
        // step adds 36 degrees. For i = 0 the corner is (x, y - rad), and i = 1 is an inner corner
        // at -54 degrees.
        float a = -kPi / 2 + float(i) * kPi / 5;
        float rr = i % 2 ? rad * 0.45f : rad;
        pts.push_back(g.p(x + std::cos(a) * rr, y + std::sin(a) * rr));
    }
    // The corners went through g.p() in the loop, hence polygon() here and not g.poly().
    g.shiny(polygon(pts), col, 6);
}

// Base for the map tiles: an uneven patch 100 units wide, from about y 6 to 46, with a shadow of
// its own and no edge line. It has to come first in a recipe, because whatever is painted before
// it would be covered.
void ground(const G& g, Color col = hex("#4a7a3a")) {
    Shape patch = wobble(g.ell(0, 26, 50, 20), g.r(2), 0.08f / g.s, g.seed);
    shadow(g.img, patch, {0, g.r(3)}, g.r(6), 0.5f);
    Fill f = body_fill(col, g.seed, g.r(10));
    f.noise = 0.25f;
    f.noise_scale = 0.15f / g.s;
    paint(g.img, patch, f);
}

using Painter = std::function<void(const G&)>;

// The table is built once, on the first call, and shared afterwards. The recipes capture nothing;
// all that varies between drawings arrives in the frame. Recipes that call others look them up
// when they run, by which time the table is complete, so the order of entries is free. Those
// lookups use at(), which throws std::out_of_range for a missing key: when renaming a key, search
// for its uses in this table too. Recipes must not call each other in a circle, and keys must be
// unique, because a map keeps one entry per key.
const std::map<std::string, Painter>& painters() {
    static const std::map<std::string, Painter> m = {
        // --- battle marks ---
        {"atk", [](const G& g) { sword(g, 0.7f); }},
        {"sword",
         [](const G& g) {
             // The same sword at opposite angles gives a crossed pair; the second lies on top.
             sword(g, 0.7f);
             sword(g, -0.7f);
         }},
        {"hp", [](const G& g) { heart(g, kRed, false); }},
        {"heart_broken", [](const G& g) { heart(g, hex("#b02a3a"), true); }},
        {"skull",
         [](const G& g) {
             // A round cranium joined to a jaw block covering y 10..38. The tooth gaps below run
             // from y 23 to 37, just short of the jaw's lower edge.
             Shape sk = unite(g.circ(0, -8, 34), g.box(0, 24, 20, 14, 6), g.r(8));
             g.shiny(sk, hex("#ece4d0"), 14);
             for (float x : {-13.0f, 13.0f}) paint_flat(g.img, g.ell(x, -6, 9, 11), hex("#1a1010"));
             paint_flat(g.img, g.poly({{0, 6}, {-5, 16}, {5, 16}}), hex("#1a1010"));
             for (float x : {-9.0f, 0.0f, 9.0f}) paint_flat(g.img, g.box(x, 30, 1.5f, 7), hex("#3a3030"));
         }},
        {"heal",
         [](const G& g) {
             Shape cross = unite(g.box(0, 0, 14, 40, 5), g.box(0, 0, 40, 14, 5));
             // The glow goes down before the solid shape, which then covers its middle and leaves
             // a halo. Most recipes with a glow use this order.
             g.glow_at(cross, hex("#60ff90"), 18, 1.0f);
             g.shiny(cross, hex("#40d070"), 10);
         }},
        {"armor",
         [](const G& g) {
             // The shield recipe uses this same silhouette with other colours; a change of outline
             // here does not carry over to it.
             Shape sh = unite(g.box(0, -12, 36, 26, 8), g.poly({{-36, -2}, {36, -2}, {0, 46}}), g.r(6));
             g.shiny(sh, hex("#8aa0c0"), 14);
             // The negative offset pulls the contour 7 units inwards, so the gold line runs inside
             // the edge as trim.
             outline(g.img, offset(sh, -g.r(7)), with_alpha(kGold, 0.9f), g.r(3));
         }},
        {"spell_hurt",
         [](const G& g) {
             star(g, 0, 0, 44, hex("#c070ff"));
             // Here the glow comes after the star on purpose of effect: it lies over the star and
             // brightens its centre instead of forming a halo behind it.
             g.glow_at(g.circ(0, 0, 14), hex("#ffd0ff"), 14, 1.0f);
         }},
        {"energy",
         [](const G& g) {
             Shape bolt = g.poly({{8, -46}, {-26, 6}, {-2, 6}, {-10, 46}, {26, -8}, {2, -8}});
             g.glow_at(bolt, hex("#60d0ff"), 14, 0.8f);
             g.shiny(bolt, hex("#ffe040"), 8);
         }},
        {"bolt", [](const G& g) { painters().at("energy")(g); }},
        {"close",
         [](const G& g) {
             // Two bars turned by 0.785 radians, or 45 degrees, in opposite directions. Their half
             // length of 42 keeps the ends within the disc of radius 44, which is painted first.
             Shape x = unite(g.box(0, 0, 10, 42, 5, 0.785f), g.box(0, 0, 10, 42, 5, -0.785f));
             g.shiny(g.circ(0, 0, 44), hex("#a02020"), 14);
             g.shiny(x, hex("#f0f0f0"), 5);
         }},
        {"check",
         [](const G& g) {
             g.shiny(g.circ(0, 0, 44), hex("#2a9a4a"), 14);
             // Both strokes share the point (-6, 20) and the radius 7, so the elbow of the tick is
             // round and closed.
             g.shiny(unite(g.caps(-22, 2, -6, 20, 7, 7), g.caps(-6, 20, 24, -18, 7, 7), g.r(2)),
                     hex("#f0fff0"), 5);
         }},
        {"lock",
         [](const G& g) {
             // The shackle is an ellipse with a smaller one cut out of its centre, leaving a band
             // 10 units wide. The body is painted afterwards and starts at y -12, hiding the lower
             // part so that only the arch shows.
             g.part(subtract(g.ell(0, -18, 24, 28), g.ell(0, -18, 14, 18)), kSteel, 6);
             g.shiny(g.box(0, 14, 32, 26, 6), kGold, 10);
             paint_flat(g.img, unite(g.circ(0, 8, 6), g.box(0, 18, 3, 9)), hex("#3a2a08"));
         }},
        {"arrow_left",
         [](const G& g) {
             g.shiny(g.poly({{-40, 0}, {10, -40}, {10, -16}, {40, -16}, {40, 16}, {10, 16}, {10, 40}}), kGold,
                     10);
         }},
        {"arrow_right",
         [](const G& g) {
             // These are the corners of arrow_left with x negated. Edit both lists together to
             // keep the pair symmetrical.
             g.shiny(g.poly({{40, 0}, {-10, -40}, {-10, -16}, {-40, -16}, {-40, 16}, {-10, 16}, {-10, 40}}),
                     kGold, 10);
         }},
        {"gem", [](const G& g) { gem_shape(g, hex("#3ae0ff"), 0, 0, 40); }},
        {"turn",
         [](const G& g) {
             g.shiny(g.circ(0, 0, 42), hex("#d8c090"), 12);
             paint_flat(g.img, g.circ(0, 0, 34), hex("#f8f0d8"));
             g.part(g.caps(0, 0, 0, -26, 4, 3), hex("#3a2a1a"), 3);
             g.part(g.caps(0, 0, 18, 8, 4, 3), hex("#3a2a1a"), 3);
         }},
        // --- resources ---
        {"food",
         [](const G& g) {
             g.part(g.caps(18, -20, 34, -40, 5, 4), hex("#f4eed8"), 4);
             // The meat is painted after the bone and covers its near end, which makes the bone
             // appear to stick out from behind.
             Shape meat = g.ell(-4, 6, 34, 26, -0.6f);
             g.shiny(meat, hex("#c04a2a"), 14);
             paint_flat(g.img, g.ell(-8, 2, 20, 13, -0.6f), with_alpha(hex("#f08a6a"), 0.5f));
         }},
        {"wood",
         [](const G& g) {
             for (int i = 0; i < 3; ++i) {
                 // The comparison gives 0 or 1, so x is -4 for the outer logs and 4 for the middle
                 // one, while y runs 20, 0, -20. At a half height of 11 and a spacing of 20,
                 // neighbouring logs overlap by 2 units.
                 float y = float(i) * -20 + 20, x = float(i == 1) * 8 - 4;
                 g.part(g.box(x, y, 38, 11, 10), kWood, 6);
                 g.part(g.ell(x + 36, y, 8, 11), hex("#e8c080"), 4);
                 outline(g.img, g.ell(x + 36, y, 4, 6), with_alpha(hex("#8a5a2a"), 0.8f), g.r(1.2f));
             }
         }},
        {"stone",
         [](const G& g) {
             Fill f = body_fill(kStone, g.seed, g.r(16));
             f.noise = 0.2f;
             f.noise_scale = 0.12f / g.s;
             part_fill(g.img, wobble(g.ell(-10, 10, 34, 26), g.r(3), 0.06f / g.s, g.seed), f, hex("#2a2826"),
                       g.r(2.4f));
             // The same fill serves both stones, but the second takes the next seed so that its
             // outline is wobbled differently.
             part_fill(g.img, wobble(g.ell(18, -12, 24, 20), g.r(3), 0.06f / g.s, g.seed + 1), f,
                       hex("#2a2826"), g.r(2.4f));
         }},
        {"ironore",
         [](const G& g) {
             Fill f = body_fill(hex("#6a6a72"), g.seed, g.r(16));
             f.noise = 0.25f;
             f.noise_scale = 0.12f / g.s;
             part_fill(g.img, wobble(g.ell(0, 4, 40, 32), g.r(4), 0.06f / g.s, g.seed), f, hex("#1a1a1e"),
                       g.r(2.4f));
             // The stones are painted after the rock, so they look embedded in its surface.
             for (auto v : {Vec{-14, -6}, Vec{12, 10}, Vec{8, -16}})
                 gem_shape(g, hex("#c0d0e8"), v.x, v.y, 8);
         }},
        {"gold",
         [](const G& g) {
             for (auto v : {Vec{-16, 12}, Vec{16, 14}, Vec{0, -10}}) {
                 // Each nugget gets its own seed from its x position. Adding 50 first keeps the
                 // value positive, because converting a negative float to an unsigned integer is
                 // undefined: -16, 16 and 0 become 34, 66 and 50. A nugget placed left of x -50
                 // would need a larger offset.
                 Shape nug =
                     wobble(g.ell(v.x, v.y, 22, 17), g.r(3), 0.09f / g.s, g.seed + uint32_t(v.x + 50));
                 g.glow_at(nug, kGold, 10, 0.35f);
                 g.shiny(nug, kGold, 12);
             }
         }},
        {"ingot",
         [](const G& g) {
             for (int i = 0; i < 2; ++i) {
                 // The bars sit at (-3, 14) and (3, -12), each 24 units high, so they stack with a
                 // gap of 2 units and a slight sideways shift.
                 float y = 14 - float(i) * 26, x = float(i) * 6 - 3;
                 g.shiny(g.poly({{x - 40, y + 12}, {x + 40, y + 12}, {x + 30, y - 12}, {x - 30, y - 12}}),
                         hex("#a8b0c0"), 8);
             }
         }},
        {"magic",
         [](const G& g) {
             g.glow_at(g.circ(0, 0, 30), hex("#a060ff"), 22, 1.0f);
             Fill f = body_fill(hex("#8a50ff"), g.seed, g.r(20));
             f.top = hex("#f0d8ff");
             part_fill(g.img, g.circ(0, 0, 32), f, hex("#2a0a5a"), g.r(2.4f));
             star(g, 0, 0, 18, hex("#ffffff"));
         }},
        // --- objects ---
        {"flag",
         [](const G& g) {
             g.part(g.caps(-28, 46, -28, -44, 4, 4), kWood, 4);
             g.shiny(g.circ(-28, -46, 6), kGold, 4);
             // The left edge at x -24 touches the right side of the pole, and the corner at (28,
             // -12) cuts the notch in the free end. The gold star is placed for this cloth and
             // does not follow if the cloth moves.
             Shape cloth = wobble(g.poly({{-24, -40}, {40, -32}, {28, -12}, {40, 6}, {-24, 0}}), g.r(2),
                                  0.05f / g.s, g.seed);
             g.shiny(cloth, kRed, 10);
             star(g, 6, -18, 10, kGold);
         }},
        {"banner", [](const G& g) { painters().at("flag")(g); }},
        {"hat",
         [](const G& g) {
             g.shiny(g.ell(0, 30, 46, 11), hex("#3a3aa0"), 6);
             // The cone covers the back of the brim, and the band then hides the seam between
             // them.
             g.shiny(g.poly({{-28, 28}, {28, 28}, {-14, -46}}), hex("#4a4ad0"), 12);
             g.shiny(g.box(0, 22, 28, 5, 2), kGold, 3);
             star(g, 0, 0, 9, kGold);
         }},
        {"potion", [](const G& g) { potion(g, hex("#e02a4a"), 1.0f); }},
        {"vial", [](const G& g) { potion(g, hex("#ff3a5a"), 0.72f); }},
        {"drop",
         [](const G& g) {
             Shape d = unite(g.circ(0, 12, 28), g.poly({{-24, 0}, {24, 0}, {0, -44}}), g.r(6));
             g.glow_at(d, hex("#60ff90"), 16, 0.8f);
             g.shiny(d, hex("#40d070"), 12);
         }},
        {"drops",
         [](const G& g) {
             for (auto v : {Vec{-22, 10}, Vec{22, 10}, Vec{0, -18}}) {
                 // Each drop is a circle 8 units below its listed point joined to a triangle
                 // rising 26 above it, so the list gives the shoulder of the drop and not its
                 // centre.
                 Shape d = unite(circle(g.p(v.x, v.y + 8), g.r(16)),
                                 g.poly({{v.x - 14, v.y}, {v.x + 14, v.y}, {v.x, v.y - 26}}), g.r(4));
                 g.glow_at(d, hex("#60ff90"), 10, 0.6f);
                 g.shiny(d, hex("#40d070"), 8);
             }
         }},
        {"cannon",
         [](const G& g) {
             g.shiny(g.box(6, -6, 40, 16, 14, -0.35f), hex("#4a4a58"), 12);
             // The muzzle shares the barrel's tilt of -0.35 and sits 36 right and 14 up from the
             // barrel's centre, about 39 units along the tilted axis, close to the barrel's half
             // length of 40. Changing the tilt means moving this ellipse as well.
             g.shiny(g.ell(42, -20, 8, 17, -0.35f), hex("#2a2a30"), 4);
             g.part(g.circ(-12, 24, 20), kWood, 8);
             g.shiny(g.circ(-12, 24, 6), kGold, 3);
         }},
        {"dice",
         [](const G& g) {
             g.shiny(g.box(0, 0, 36, 36, 10, 0.25f), hex("#f4f0e8"), 12);
             // The pips are listed for an upright die and then turned about the centre by the same
             // 0.25 radians as the body. The two angles must stay equal or the pips drift off the
             // face.
             for (auto v : {Vec{-14, -14}, Vec{14, 14}, Vec{0, 0}, Vec{14, -14}, Vec{-14, 14}})
                 paint_flat(g.img, transform(g.circ(v.x, v.y, 6), g.c, 1, 0.25f, {0, 0}), kRed);
         }},
        {"basket",
         [](const G& g) {
             for (auto v : {Vec{-18, -8}, Vec{14, -12}, Vec{-2, -22}})
                 g.shiny(g.circ(v.x, v.y, 16), v.x < 0 ? kRed : hex("#f0a020"), 10);
             leafy(g, 0, -36, 18, 0.5f, kGreen);
             // The basket goes on after the fruit and the leaf, so it hides the lower parts and
             // the fruit seems to lie inside.
             g.part(g.poly({{-44, -2}, {44, -2}, {32, 40}, {-32, 40}}), hex("#b07a3a"), 10);
             for (int i = 0; i < 4; ++i)
                 paint_flat(g.img, g.box(0, 6 + float(i) * 9, 38 - float(i) * 3, 1.4f),
                            with_alpha(hex("#5a3a1a"), 0.6f));
         }},
        {"fruit",
         [](const G& g) {
             Shape f = g.circ(0, 6, 36);
             g.glow_at(f, hex("#ff8040"), 20, 0.8f);
             g.shiny(f, hex("#f05a20"), 16);
             leafy(g, 0, -28, 22, 0.6f, kGreen);
             for (int i = 0; i < 6; ++i) {
                 // Six rays, 60 degrees apart, around the fruit's own centre at y 6. They run from
                 // radius 40 to 52, leaving a gap of 4 units to the fruit's edge at 36.
                 float a = float(i) * kPi / 3;
                 paint_flat(g.img,
                            g.caps(std::cos(a) * 40, 6 + std::sin(a) * 40, std::cos(a) * 52,
                                   6 + std::sin(a) * 52, 3, 1),
                            hex("#ffe080"));
             }
         }},
        {"axe",
         [](const G& g) {
             g.part(g.caps(-24, 40, 20, -36, 5, 5), kWood, 4);
             g.shiny(g.poly({{8, -44}, {44, -40}, {40, -6}, {10, -16}}), kSteel, 10);
         }},
        {"pickaxe",
         [](const G& g) {
             g.part(g.caps(-26, 40, 14, -26, 5, 5), kWood, 4);
             // The head is a crescent: a second ellipse with the same tilt, shifted down and to
             // the left, bites away the underside of the first.
             g.shiny(subtract(g.ell(10, -30, 46, 20, 0.6f), g.ell(2, -14, 40, 16, 0.6f)), kSteel, 8);
         }},
        {"staff",
         [](const G& g) {
             g.part(g.caps(-20, 46, 14, -26, 4, 4), kWood, 4);
             Shape orb = g.circ(18, -34, 15);
             g.glow_at(orb, hex("#80c8ff"), 18, 1.0f);
             g.shiny(orb, hex("#80d0ff"), 8);
             // The cut-out has the orb's centre and nearly its size, so what remains of the
             // larger, lower ellipse is a cradle hugging the orb from below.
             g.shiny(subtract(g.ell(18, -28, 20, 14), g.ell(18, -34, 15, 14)), kGold, 4);
         }},
        {"thorn",
         [](const G& g) {
             // The two stems meet at the origin with equal radius 6 and so form one bending vine.
             // The thorns below are placed by hand along it and must be moved if the bend changes.
             Shape vine = unite(g.caps(-36, 36, 0, 0, 7, 6), g.caps(0, 0, 30, -34, 6, 3), g.r(6));
             g.part(vine, hex("#4a7a2a"), 6);
             for (auto v : {Vec{-22, 20}, Vec{-6, 6}, Vec{12, -12}, Vec{24, -26}})
                 g.part(g.poly({{v.x - 4, v.y}, {v.x + 4, v.y}, {v.x - 12, v.y - 14}}), hex("#c0d8a0"), 2);
             Shape bloom = g.circ(30, -36, 12);
             g.glow_at(bloom, hex("#ff70a0"), 12, 0.8f);
             g.shiny(bloom, hex("#e04a7a"), 6);
         }},
        {"horn",
         [](const G& g) {
             Shape h = unite(g.caps(-36, 20, 12, -4, 6, 16), g.ell(22, -10, 10, 22, -0.45f), g.r(6));
             g.shiny(h, hex("#e8c890"), 12);
             for (float x : {-16.0f, 0.0f})
                 g.shiny(g.box(x, 12 - (x + 16) * 0.5f, 3, 10, 1, -0.45f), kGold, 2);
         }},
        {"shrine",
         [](const G& g) {
             g.part(g.box(0, 30, 42, 10, 3), kStone, 6);
             g.part(g.box(0, 0, 30, 24, 4), shade(kStone, 1.1f), 8);
             g.part(g.poly({{-42, -22}, {42, -22}, {0, -50}}), hex("#7a3a2a"), 8);
             Shape glowd = g.ell(0, 4, 10, 14);
             g.glow_at(glowd, hex("#ffe0a0"), 14, 1.0f);
             paint_flat(g.img, glowd, hex("#fff0c0"));
         }},
        {"dagger",
         [](const G& g) {
             G h = g;
             // Only the sword shrinks. The green glow and drop below are built from `g`, so their
             // coordinates are in full-size units and must be matched to the smaller blade by eye.
             h.s *= 0.8f;
             sword(h, 0.7f);
             g.glow_at(g.ell(10, -10, 8, 24, 0.7f), hex("#60ff40"), 12, 0.7f);
             paint_flat(g.img, g.circ(18, -20, 4), hex("#80ff60"));
         }},
        {"clock",
         [](const G& g) {
             g.shiny(g.circ(0, 4, 40), kGold, 12);
             paint_flat(g.img, g.circ(0, 4, 32), hex("#f8f0dc"));
             for (int i = 0; i < 12; ++i) {
                 // Twelve marks at steps of 30 degrees, on a circle of radius 26 around the dial's
                 // centre at y 4, inside the face of radius 32.
                 float a = float(i) * kPi / 6;
                 paint_flat(g.img, g.circ(std::cos(a) * 26, 4 + std::sin(a) * 26, 2), hex("#3a2a1a"));
             }
             g.part(g.caps(0, 4, 0, -20, 3, 2), hex("#2a1a10"), 2);
             g.part(g.caps(0, 4, 16, 12, 3, 2), hex("#2a1a10"), 2);
             g.shiny(g.box(0, -40, 8, 5, 2), kGold, 3);
         }},
        {"drum",
         [](const G& g) {
             g.part(g.box(0, 8, 38, 30, 8), hex("#b04a2a"), 12);
             g.part(g.ell(0, -20, 38, 11), hex("#f0e0c0"), 6);
             for (int i = 0; i < 4; ++i)
                 paint_flat(g.img, g.caps(-30 + float(i) * 20, -12, -20 + float(i) * 20, 34, 1.5f, 1.5f),
                            hex("#f0d8a0"));
             g.part(g.caps(-30, -50, -8, -24, 3, 3), kWood, 3);
             g.part(g.caps(30, -50, 8, -24, 3, 3), kWood, 3);
         }},
        {"totem",
         [](const G& g) {
             g.part(g.box(0, 6, 20, 42, 6), hex("#8a5a2a"), 10);
             // The loop value is the eye line of each of two stacked faces; the mouth follows 12
             // units below it.
             for (float y : {-20.0f, 14.0f}) {
                 for (float x : {-8.0f, 8.0f}) paint_flat(g.img, g.ell(x, y, 4, 5), hex("#1a1008"));
                 paint_flat(g.img, g.box(0, y + 12, 8, 2), hex("#1a1008"));
             }
             g.shiny(g.poly({{-20, -36}, {-46, -52}, {-20, -24}}), kRed, 4);
             g.shiny(g.poly({{20, -36}, {46, -52}, {20, -24}}), kRed, 4);
             g.glow_at(g.circ(0, -44, 8), hex("#60ff90"), 12, 1.0f);
         }},
        {"bow",
         [](const G& g) {
             // The box removes everything left of x -4 from the ring, and the remaining arc is the
             // bow. The string below stands at x 0 near the cut ends, so ring, box and string
             // depend on each other.
             Shape arc = subtract(ring(g.p(-20, 0), g.r(44), g.r(7)), g.box(-48, 0, 44, 60));
             g.shiny(arc, hex("#5a3a6a"), 6);
             paint_flat(g.img, g.caps(0, -42, 0, 42, 0.9f, 0.9f), with_alpha(hex("#f0f0f0"), 0.9f));
             g.part(g.caps(-30, 0, 36, 0, 2, 2), kWood, 2);
             g.shiny(g.poly({{46, 0}, {32, -7}, {32, 7}}), hex("#40e060"), 3);
         }},
        {"coins",
         [](const G& g) {
             for (auto v : {Vec{-18, 18}, Vec{16, 16}, Vec{0, -4}, Vec{-4, -24}}) {
                 g.shiny(g.ell(v.x, v.y, 24, 10), kGold, 6);
             }
         }},
        {"crown",
         [](const G& g) {
             g.shiny(g.poly({{-40, 24}, {-44, -22}, {-20, 0}, {0, -36}, {20, 0}, {44, -22}, {40, 24}}), kGold,
                     10);
             // The exact comparison with 0 is sound because x comes straight from the listed
             // values and not from arithmetic; it picks out the middle jewel.
             for (float x : {-22.0f, 0.0f, 22.0f}) g.shiny(g.circ(x, 14, 6), x == 0 ? kRed : kBlue, 3);
         }},
        {"fist",
         [](const G& g) {
             Color sk = hex("#f0c090");
             g.part(g.box(0, 24, 20, 22, 8), sk, 10);
             // Knuckles at x -18, -6, 6 and 18 with a half width of 7 overlap by 2 units, so no
             // background shows between them.
             for (int i = 0; i < 4; ++i) g.part(g.box(-18 + float(i) * 12, -6, 7, 14, 6), sk, 6);
             g.part(g.box(-26, 10, 8, 12, 6, 0.6f), sk, 6);
             g.glow_at(g.circ(0, 0, 40), hex("#ffe080"), 16, 0.4f);
         }},
        {"hands",
         [](const G& g) {
             Color sk = hex("#f0c090");
             g.part(g.caps(-40, 20, -4, -4, 12, 10), sk, 8);
             g.part(g.caps(40, 20, 4, -4, 12, 10), shade(sk, 0.9f), 8);
             g.glow_at(g.circ(0, -6, 20), hex("#ffe080"), 16, 0.8f);
         }},
        {"shield",
         [](const G& g) {
             Shape sh = unite(g.box(0, -12, 36, 26, 8), g.poly({{-36, -2}, {36, -2}, {0, 46}}), g.r(6));
             g.glow_at(sh, hex("#ffe9a0"), 16, 0.6f);
             g.shiny(sh, hex("#e8d8a8"), 14);
             // draw_emblem() works in pixels, so both the position and the size have to be
             // converted here.
             draw_emblem(g.img, "shield_cross", g.p(0, 0), g.r(44), kGold, g.seed);
         }},
        {"armor_plate", [](const G& g) { painters().at("armor")(g); }},
        {"ring",
         [](const G& g) {
             Shape rg = ring(g.p(0, 0), g.r(32), g.r(12));
             g.glow_at(rg, hex("#60ff90"), 16, 0.9f);
             g.shiny(rg, hex("#50e080"), 6);
             for (int i = 0; i < 4; ++i) {
                 float a = float(i) * kPi / 2;
                 // A small plus sign at each quarter turn, centred on the ring's radius of 32; the
                 // 32 must follow any change of that radius.
                 g.shiny(unite(g.box(std::cos(a) * 32, std::sin(a) * 32, 3, 9, 1),
                               g.box(std::cos(a) * 32, std::sin(a) * 32, 9, 3, 1)),
                         hex("#f0fff0"), 2);
             }
         }},
        {"cross",
         [](const G& g) {
             Shape cr = unite(g.box(0, 4, 11, 44, 4), g.box(0, -12, 34, 11, 4));
             g.glow_at(cr, hex("#fff0a0"), 20, 1.0f);
             g.shiny(cr, kGold, 10);
         }},
        {"portal",
         [](const G& g) {
             for (int i = 0; i < 4; ++i) {
                 // Radii shrink through 40, 31, 22 and 13, and the colours alternate with `i`,
                 // blue for even rings and purple for odd ones.
                 Shape rg = ring(g.p(0, 0), g.r(40 - float(i) * 9), g.r(4));
                 g.glow_at(rg, i % 2 ? hex("#a040ff") : hex("#40c0ff"), 8, 0.8f);
                 paint_flat(g.img, rg, with_alpha(i % 2 ? hex("#d0a0ff") : hex("#a0e8ff"), 0.9f));
             }
             paint_flat(g.img, g.circ(0, 0, 8), hex("#ffffff"));
         }},
        {"storm",
         [](const G& g) {
             flame(g, -22, 20, 16);
             flame(g, 22, 22, 16);
             // The largest flame comes last so that it stands in front of the two beside it.
             flame(g, 0, 12, 22);
         }},
        {"fireball",
         [](const G& g) {
             Shape tail = g.poly({{-6, -26}, {-48, -48}, {-30, -10}, {-50, 10}, {-8, 24}});
             // The glow follows the plain tail, while the painted tail is wobbled. Both come
             // before the ball, which covers the point where the tail joins it.
             g.glow_at(tail, hex("#ff6a10"), 16, 0.8f);
             paint_flat(g.img, wobble(tail, g.r(4), 0.06f / g.s, g.seed), with_alpha(hex("#ff9a30"), 0.85f));
             Shape ball = g.circ(10, 0, 28);
             g.glow_at(ball, hex("#ffb040"), 20, 1.0f);
             Fill f = body_fill(hex("#ff8a20"), g.seed, g.r(20));
             f.top = hex("#fff8c0");
             f.bottom = hex("#d03010");
             part_fill(g.img, ball, f, with_alpha(hex("#6a1000"), 0.8f), g.r(2));
         }},
        {"fireballs",
         [](const G& g) {
             for (auto v : {Vec{-24, 20}, Vec{22, 24}, Vec{0, -20}}) {
                 Shape b = circle(g.p(v.x, v.y), g.r(16));
                 g.glow_at(b, hex("#ffa030"), 12, 1.0f);
                 Fill f = body_fill(hex("#ff8a20"), g.seed, g.r(12));
                 f.top = hex("#fff8c0");
                 part_fill(g.img, b, f, with_alpha(hex("#6a1000"), 0.8f), g.r(1.6f));
             }
         }},
        {"missiles",
         [](const G& g) {
             for (int i = 0; i < 3; ++i) {
                 float y = -26 + float(i) * 26;
                 // The capsule widens from radius 3 at the left to 9 at the right and climbs 16
                 // units, which gives each missile a thin trail and a heavy head.
                 Shape m = g.caps(-40, y + 10, 24, y - 6, 3, 9);
                 g.glow_at(m, hex("#c060ff"), 12, 1.0f);
                 paint_flat(g.img, m, hex("#f0d0ff"));
             }
         }},
        {"mirror",
         [](const G& g) {
             g.shiny(g.ell(0, -6, 32, 40), kGold, 10);
             Fill f = body_fill(hex("#a0e0ff"), g.seed, g.r(16));
             f.top = hex("#ffffff");
             // The glass is 7 units smaller all round than the gold ellipse under it, and that
             // difference is the frame.
             part_fill(g.img, g.ell(0, -6, 25, 33), f, hex("#1a3a5a"), g.r(1.5f));
             paint_flat(g.img, g.box(-8, -16, 3, 16, 2, 0.5f), {1, 1, 1, 0.7f});
             g.part(g.box(0, 42, 8, 10, 3), kGold, 4);
         }},
        {"eye",
         [](const G& g) {
             g.glow_at(g.circ(0, 0, 30), hex("#a080ff"), 20, 0.8f);
             draw_emblem(g.img, "eye", g.c, g.r(46), hex("#e0d0ff"), g.seed);
         }},
        {"twin",
         [](const G& g) {
             // The sign of x chooses the colours. At radius 22 and 36 units apart the orbs overlap
             // by 8 units, with the right one on top.
             for (float x : {-18.0f, 18.0f}) {
                 Shape o = g.circ(x, 0, 22);
                 g.glow_at(o, x < 0 ? hex("#40c0ff") : hex("#c040ff"), 14, 0.9f);
                 g.shiny(o, x < 0 ? hex("#60d0ff") : hex("#d060ff"), 10);
             }
         }},
        {"bounce",
         [](const G& g) {
             for (int i = 0; i < 3; ++i) {
                 // y is 14 for even steps and -16 for odd ones, so the path zigzags through (-36,
                 // 14), (-6, -16), (24, 14) and on to (54, -16). The drops below repeat the first
                 // three points by hand, so changing the step here means changing that list; the
                 // last drop is set separately at x 46.
                 Vec a{-36 + float(i) * 30, float(i % 2) * -30 + 14},
                     b{-6 + float(i) * 30, float((i + 1) % 2) * -30 + 14};
                 paint_flat(g.img, g.caps(a.x, a.y, b.x, b.y, 2, 2), with_alpha(hex("#80ffa0"), 0.8f));
             }
             for (auto v : {Vec{-36, 14}, Vec{-6, -16}, Vec{24, 14}, Vec{46, -16}}) {
                 Shape d = circle(g.p(v.x, v.y), g.r(9));
                 g.glow_at(d, hex("#60ff90"), 8, 0.9f);
                 g.shiny(d, hex("#40d070"), 5);
             }
         }},
        {"seed",
         [](const G& g) {
             g.shiny(g.ell(0, 14, 22, 28), hex("#b07a3a"), 12);
             leafy(g, 0, -10, 34, -0.5f, kGreen);
             leafy(g, 0, -10, 28, 0.6f, shade(kGreen, 1.2f));
             g.glow_at(g.circ(0, 0, 20), hex("#a0ff80"), 18, 0.5f);
         }},
        {"darkseed",
         [](const G& g) {
             g.shiny(g.ell(0, 14, 22, 28), hex("#4a2a4a"), 12);
             // Runs the whole thorn recipe in a frame moved up 10 units and shrunk to 0.6. The new
             // centre has to be computed with g.p(), because a frame stores its centre in pixels.
             // The nested drawing is complete before the next line, so the glow lies over it.
             painters().at("thorn")(G{g.img, g.p(0, -10), g.s * 0.6f, g.seed});
             g.glow_at(g.circ(0, 10, 18), hex("#c040a0"), 18, 0.6f);
         }},
        {"rage",
         [](const G& g) {
             // The camp tile reuses this recipe as its fire, so changes to the flame or the face
             // marks show up there as well.
             flame(g, 0, 20, 24);
             for (float x : {-12.0f, 12.0f})
                 paint_flat(g.img, g.poly({{x - 8, 10}, {x + 8, 14}, {x, 20}}), hex("#3a0a00"));
         }},
        // --- map tiles: small dioramas on a patch of ground ---
        {"chest_bronze",
         [](const G& g) {
             ground(g);
             chest(g, hex("#c07a3a"), hex("#6a3a1a"));
         }},
        {"chest_silver",
         [](const G& g) {
             ground(g);
             chest(g, hex("#d8e0ea"), hex("#5a3a2a"));
         }},
        {"chest_gold",
         [](const G& g) {
             ground(g);
             // The glow belongs between ground and chest: any earlier and the ground would cover
             // it, any later and it would wash over the chest.
             g.glow_at(g.circ(0, 0, 40), kGold, 20, 0.5f);
             chest(g, kGold, hex("#7a2a1a"));
         }},
        {"chest_resource",
         [](const G& g) {
             ground(g);
             chest(g, hex("#b0a080"), hex("#5a4a2a"));
             // A pile of gold at 0.4 size, centred at y -34, where the top of the lid is, so it
             // rests on the closed chest.
             G h{g.img, g.p(0, -34), g.s * 0.4f, g.seed};
             painters().at("gold")(h);
         }},
        {"boss",
         [](const G& g) {
             ground(g, hex("#4a2a2a"));
             g.glow_at(g.circ(0, -6, 40), hex("#ff2a2a"), 22, 0.7f);
             Shape head = unite(g.circ(0, -6, 30), g.box(0, 20, 22, 12, 6), g.r(8));
             g.shiny(head, hex("#5a2a3a"), 14);
             // Multiplying each x by `sx` mirrors the horn. The tips reach y -58, beyond the
             // nominal 50 units, so callers need some spare room above the tile.
             for (float sx : {-1.0f, 1.0f})
                 g.shiny(g.poly({{sx * 18, -26}, {sx * 30, -18}, {sx * 44, -58}}), hex("#f0e8d0"), 4);
             for (float x : {-11.0f, 11.0f}) {
                 // The tilt changes sign with the side, which slants the eyes in mirrored
                 // directions.
                 Shape e = g.ell(x, -6, 7, 4, x < 0 ? 0.3f : -0.3f);
                 g.glow_at(e, hex("#ff4020"), 6, 1.0f);
                 paint_flat(g.img, e, hex("#ffd040"));
             }
             for (float x : {-10.0f, 0.0f, 10.0f})
                 g.part(g.poly({{x - 4, 20}, {x + 4, 20}, {x, 30}}), hex("#f0f0e0"), 2);
         }},
        {"castle",
         [](const G& g) {
             ground(g);
             // The towers are painted before the central block, which then stands in front of
             // them. The pole at the end rises to about y -61, higher than the frame's nominal
             // edge.
             for (float x : {-32.0f, 32.0f}) {
                 g.part(g.box(x, 0, 13, 30, 2), hex("#b0a898"), 8);
                 g.shiny(g.poly({{x - 17, -28}, {x + 17, -28}, {x, -56}}), hex("#3a5ab0"), 8);
             }
             g.part(g.box(0, 8, 24, 22, 2), hex("#c8c0b0"), 8);
             g.shiny(g.poly({{-28, -14}, {28, -14}, {0, -44}}), hex("#c03a2a"), 8);
             paint_flat(g.img, unite(g.box(0, 22, 8, 8), g.circ(0, 14, 8)), hex("#3a2a1a"));
             g.part(g.caps(0, -44, 0, -60, 1.5f, 1.5f), kWood, 1);
             g.shiny(g.poly({{0, -60}, {16, -55}, {0, -50}}), kGold, 2);
         }},
        {"orchard",
         [](const G& g) {
             ground(g);
             for (auto v : {Vec{-24, 4}, Vec{22, 8}, Vec{0, -10}}) {
                 g.part(g.box(v.x, v.y + 14, 4, 14, 2), kWood, 3);
                 g.part(wobble(g.circ(v.x, v.y - 6, 20), g.r(3), 0.1f / g.s, g.seed), kGreen, 10);
                 // Three fruits per tree at offsets (-8, -6), (0, 2) and (8, -6) from the tree's
                 // point, all inside the crown of radius 20.
                 for (int k = 0; k < 3; ++k)
                     g.shiny(g.circ(v.x - 8 + float(k) * 8, v.y - 6 + float(k % 2) * 8, 4), kRed, 2);
             }
         }},
        {"forest",
         [](const G& g) {
             ground(g);
             for (auto v : {Vec{-26, 10}, Vec{24, 12}, Vec{0, -4}}) {
                 g.part(g.box(v.x, v.y + 18, 4, 10, 2), kWood, 3);
                 for (int k = 0; k < 3; ++k) {
                     // Three tiers, each 14 units higher and 6 narrower per side than the last,
                     // with half widths 24, 18 and 12. Going from bottom to top lets each tier
                     // overlap the one beneath it.
                     float y = v.y + 6 - float(k) * 14, w = 24 - float(k) * 6;
                     g.part(g.poly({{v.x - w, y + 6}, {v.x + w, y + 6}, {v.x, y - 20}}),
                            shade(hex("#2a7a3a"), 1.0f + float(k) * 0.1f), 8);
                 }
             }
         }},
        {"quarry",
         [](const G& g) {
             ground(g, hex("#6a6050"));
             Fill f = body_fill(kStone, g.seed, g.r(16));
             f.noise = 0.22f;
             f.noise_scale = 0.1f / g.s;
             part_fill(g.img,
                       wobble(g.poly({{-44, 24}, {-30, -30}, {0, -40}, {30, -24}, {44, 24}}), g.r(3),
                              0.06f / g.s, g.seed),
                       f, hex("#2a2826"), g.r(2.4f));
             g.part(g.box(-12, 14, 10, 8, 2), shade(kStone, 1.2f), 4);
             g.part(g.box(10, 18, 9, 7, 2), shade(kStone, 1.1f), 4);
             // The pickaxe recipe at half size, drawn last so that it leans in front of the rock
             // face.
             G h{g.img, g.p(22, -10), g.s * 0.5f, g.seed};
             painters().at("pickaxe")(h);
         }},
        {"goldmine",
         [](const G& g) {
             ground(g, hex("#6a5a3a"));
             g.part(g.ell(0, 0, 44, 36), hex("#7a6a50"), 14);
             paint_flat(g.img, g.ell(0, 10, 18, 20), hex("#140c06"));
             // The inner box reaches y 30 while the outer one ends at 28, so the cut runs out
             // through the bottom and leaves two posts and a beam, each 6 units thick. Raising the
             // inner box's lower edge above 28 would add a sill across the entrance. The iron mine
             // uses the same frame.
             g.part(subtract(g.box(0, 4, 22, 24, 3), g.box(0, 8, 16, 22)), kWood, 4);
             for (auto v : {Vec{-28, 22}, Vec{26, 20}, Vec{-16, -22}}) {
                 Shape nug = wobble(g.ell(v.x, v.y, 9, 7), g.r(2), 0.1f / g.s, g.seed);
                 g.glow_at(nug, kGold, 6, 0.5f);
                 g.shiny(nug, kGold, 4);
             }
         }},
        {"ironmine",
         [](const G& g) {
             ground(g, hex("#4a4a50"));
             g.part(g.ell(0, 0, 44, 36), hex("#5a5a62"), 14);
             paint_flat(g.img, g.ell(0, 10, 18, 20), hex("#0a0a0c"));
             g.part(subtract(g.box(0, 4, 22, 24, 3), g.box(0, 8, 16, 22)), kWood, 4);
             // The cart covers x 12..40 and starts at y 16. The ore goes on after it, centred at y
             // 14, so it heaps over the rim.
             g.part(g.box(26, 24, 14, 8, 2), hex("#4a3a2a"), 4);
             for (float x : {18.0f, 34.0f}) g.part(g.circ(x, 32, 4), hex("#2a2a2a"), 2);
             for (float x : {20.0f, 30.0f}) gem_shape(g, hex("#a0b0c8"), x, 14, 5);
         }},
        {"well",
         [](const G& g) {
             ground(g);
             g.glow_at(g.circ(0, -4, 36), hex("#a060ff"), 24, 0.8f);
             g.part(g.box(0, 14, 32, 16, 6), kStone, 10);
             Fill f = body_fill(hex("#8a50ff"), g.seed, g.r(6));
             f.top = hex("#e0c8ff");
             // The surface is a flat ellipse laid across the top edge of the stone, which is at y
             // -2. Posts and roof follow it and so stand in front.
             part_fill(g.img, g.ell(0, 0, 30, 8), f, hex("#2a0a5a"), g.r(2));
             for (float x : {-28.0f, 28.0f}) g.part(g.box(x, -18, 3, 22, 1), kWood, 2);
             g.shiny(g.poly({{-36, -36}, {36, -36}, {0, -54}}), hex("#6a3a8a"), 6);
         }},
        {"camp",
         [](const G& g) {
             ground(g);
             for (auto v : {Vec{-22, 8}, Vec{20, 4}}) {
                 g.shiny(g.poly({{v.x - 24, v.y + 20}, {v.x + 24, v.y + 20}, {v.x, v.y - 26}}),
                         v.x < 0 ? hex("#b03a2a") : hex("#c8a060"), 10);
                 paint_flat(g.img, g.poly({{v.x - 6, v.y + 20}, {v.x + 6, v.y + 20}, {v.x, v.y}}),
                            hex("#2a1408"));
             }
             g.part(g.caps(0, 30, 0, -40, 1.8f, 1.8f), kWood, 1);
             g.shiny(g.poly({{0, -40}, {22, -34}, {0, -26}}), kRed, 3);
             // The fire is the rage recipe at 0.3 size, drawn last at the foot of the pole so that
             // it stands in front of both tents.
             G h{g.img, g.p(0, 30), g.s * 0.3f, g.seed};
             painters().at("rage")(h);
         }},
        {"library",
         [](const G& g) {
             ground(g);
             g.part(g.box(0, 6, 36, 24, 3), hex("#d8ccb0"), 8);
             for (float x : {-24.0f, -8.0f, 8.0f, 24.0f}) g.part(g.box(x, 8, 3.5f, 20, 1), hex("#f0e8d8"), 3);
             g.shiny(g.poly({{-44, -16}, {44, -16}, {0, -46}}), hex("#3a6a8a"), 8);
             // The eye recipe shrunk to 0.32 and centred at y -30, which places it inside the
             // triangular gable spanning y -46..-16.
             G h{g.img, g.p(0, -30), g.s * 0.32f, g.seed};
             painters().at("eye")(h);
         }},
        {"merchant",
         [](const G& g) {
             // A trader's cart under a striped awning, a coin sack at its side.
             ground(g);
             g.part(g.box(-4, 10, 34, 12, 3), kWood, 6);
             for (float x : {-26.0f, 18.0f}) g.part(g.box(x, -14, 2.5f, 16, 1), kWood, 2);
             for (int i = 0; i < 4; ++i) {
                 // Four strips, 14 units wide, cover x -32..24 without gaps. Each hangs to y -18
                 // on its left and only -22 on its right, so together they form a jagged hem.
                 float x0 = -32 + float(i) * 14;
                 g.shiny(g.poly({{x0, -28}, {x0 + 14, -28}, {x0 + 14, -22}, {x0, -18}}),
                         i % 2 ? hex("#f0e8d0") : hex("#3a8aff"), 3);
             }
             for (float x : {-22.0f, 14.0f}) {
                 g.part(ring(g.p(x, 24), g.r(10), g.r(3)), hex("#5a3a1a"), 3);
                 g.part(g.circ(x, 24, 3), kSteel, 2);
             }
             g.shiny(g.ell(40, 16, 12, 14), hex("#c8a060"), 6);
             for (auto v : {Vec{36, 4}, Vec{44, 6}, Vec{40, 0}}) g.shiny(g.circ(v.x, v.y, 5), kGold, 3);
         }},
        {"enemy",
         [](const G& g) {
             ground(g, hex("#4a3a2a"));
             // The frames are shifted 10 units to either side and the angles are opposite, which
             // spreads the pair wider than the plain crossed swords.
             sword(G{g.img, g.p(-10, -4), g.s * 0.85f, g.seed}, 0.6f);
             sword(G{g.img, g.p(10, -4), g.s * 0.85f, g.seed}, -0.6f);
         }},
        {"elite",
         [](const G& g) {
             ground(g, hex("#4a2a2a"));
             g.glow_at(g.circ(0, -4, 36), hex("#ff6a20"), 18, 0.6f);
             painters().at("skull")(G{g.img, g.p(0, -6), g.s * 0.8f, g.seed});
             // Both swords come after the skull and cross in front of it, around a point 8 units
             // below the tile's centre.
             sword(G{g.img, g.p(0, 8), g.s * 0.9f, g.seed}, 0.75f);
             sword(G{g.img, g.p(0, 8), g.s * 0.9f, g.seed}, -0.75f);
         }},
        {"hammer",
         [](const G& g) {
             g.glow_at(g.circ(0, -20, 36), hex("#fff0a0"), 18, 0.7f);
             g.part(g.caps(-22, 42, 8, -10, 5, 5), kWood, 4);
             g.shiny(g.box(14, -22, 30, 16, 4, 0.6f), kSteel, 10);
             // The gold band shares the head's centre and tilt but is one unit taller per side, so
             // it wraps over the steel edges.
             g.shiny(g.box(14, -22, 8, 17, 2, 0.6f), kGold, 4);
         }},
        // --- technologies ---
        {"gather",
         [](const G& g) {
             // Three resource recipes at a little over half size. The food is drawn last and
             // overlaps the other two.
             painters().at("wood")(G{g.img, g.p(-18, 14), g.s * 0.6f, g.seed});
             painters().at("stone")(G{g.img, g.p(20, 16), g.s * 0.55f, g.seed});
             painters().at("food")(G{g.img, g.p(0, -20), g.s * 0.55f, g.seed});
         }},
        {"wheat",
         [](const G& g) {
             for (int i = -1; i <= 1; ++i) {
                 float a = float(i) * 0.35f;
                 // The tip is turned about the frame centre, but all three stalks start at (0,
                 // 40), so they fan out from a single foot at -0.35, 0 and 0.35 radians.
                 Vec top = rotate({0, -46}, a);
                 g.part(g.caps(0, 40, top.x, top.y, 2.5f, 2), hex("#c8a040"), 2);
                 for (int k = 0; k < 4; ++k) {
                     // Grain pairs sit 40, 31, 22 and 13 units from the frame centre in the
                     // direction of the tip. They use the same angle `a`, so the ear leans with
                     // its stalk.
                     Vec p = rotate({0, -40 + float(k) * 9}, a);
                     g.shiny(g.ell(p.x - 5, p.y, 4, 8, a - 0.5f), kGold, 3);
                     g.shiny(g.ell(p.x + 5, p.y, 4, 8, a + 0.5f), kGold, 3);
                 }
             }
         }},
        {"essence",
         [](const G& g) {
             potion(g, hex("#9a50ff"), 0.9f);
             star(g, 22, -30, 10, hex("#ffffff"));
         }},
        {"troops",
         [](const G& g) {
             for (int i = 0; i < 3; ++i) {
                 // The middle figure is drawn at 1.15 and the outer two at 0.95. The scale also
                 // applies to line widths, because it is part of the nested frame.
                 float x = -28 + float(i) * 28, k = i == 1 ? 1.15f : 0.95f;
                 G h{g.img, g.p(x, 6), g.s * k, g.seed};
                 h.shiny(h.box(0, 18, 14, 20, 6), hex("#4a6ab0"), 8);
                 h.part(h.circ(0, -12, 12), hex("#f0c8a0"), 8);
                 // The box keeps only the upper half of a circle one unit larger than the head,
                 // which makes a helmet that fully covers the head's edge line there.
                 h.shiny(intersect(h.circ(0, -12, 13), h.box(0, -20, 16, 8)), kSteel, 4);
             }
         }},
        {"medal",
         [](const G& g) {
             g.shiny(g.poly({{-22, -46}, {-4, -46}, {6, -8}, {-12, -8}}), kRed, 4);
             g.shiny(g.poly({{22, -46}, {4, -46}, {-6, -8}, {12, -8}}), kBlue, 4);
             g.shiny(g.circ(0, 16, 26), kGold, 12);
             star(g, 0, 16, 14, hex("#fff0a0"));
         }},
        {"star1", [](const G& g) { star(g, 0, 0, 40, kGold); }},
        {"star2",
         [](const G& g) {
             star(g, -20, 6, 28, kGold);
             star(g, 20, 6, 28, kGold);
         }},
        {"star3",
         [](const G& g) {
             star(g, -28, 14, 22, kGold);
             star(g, 28, 14, 22, kGold);
             // The middle star is larger and painted last, so it overlaps the pair below it.
             star(g, 0, -16, 28, hex("#ffe880"));
         }},
    };
    return m;
}

}  // namespace

// `c` and `size` are in pixels; `size` is the nominal width of the 100-unit frame and must be
// above zero, since recipes divide by the scale. Some recipes draw a little past that frame, so
// leave a margin around the icon.
void draw_glyph(Image& img, const std::string& name, Vec c, float size, uint32_t seed) {
    G g{img, c, size / 100.0f, seed};
    // A soft contact shadow makes every icon sit on the page.
    auto it = painters().find(name);
    if (it != painters().end()) {
        // The layer has the size of the whole target, so the icon can use the same pixel
        // coordinates on both. This makes the cost of an icon depend on the image's size and not
        // only on the icon's.
        Image layer(img.width(), img.height());
        // Same frame as `g` but aimed at the layer. The recipe must run on this one, because the
        // shadow is derived from the finished icon by itself, without the picture already in
        // `img`.
        G lg{layer, c, size / 100.0f, seed};
        it->second(lg);
        // The shadow goes onto `img` before the icon, otherwise it would darken the icon. At size
        // 100 it is shifted 2 px right and 5 px down with a blur of 5 px.
        image_shadow(img, layer, {size * 0.02f, size * 0.05f}, size * 0.05f, 0.55f);
        draw_image(img, layer, {0, 0}, {0, 0}, 1, 1, 0);
        return;
    }
    // An unknown name is no error: it yields a glowing blue orb, painted straight onto `img`
    // without the layer or its shadow. An unexpected orb in the output therefore points to a name
    // that is not in the table.
    Shape orb = g.circ(0, 0, 34);
    g.glow_at(orb, hex("#80c0ff"), 20, 0.9f);
    g.shiny(orb, hex("#60a0ff"), 12);
}

}  // namespace art
