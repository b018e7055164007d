/*
 * Draws characters, beasts, spirits and living objects out of simple shapes, along with emblems
 * and numbered gems. A Look, read from JSON or derived from a name, chooses the body, colours and
 * gear, and draw_figure hands it to the matching body painter. Those painters work in local units
 * through a Frame and paint from back to front, so the order of calls decides what covers what.
 * Most shapes go through part or part_fill, which lay a dark silhouette under a shaded fill. The
 * seed is passed down to the fills, and pose shifts the upper parts while the feet stay near the
 * origin.
 */
#include "figures.h"

#include <algorithm>
#include <cmath>

#include "text.h"

namespace art {

namespace {

constexpr float kPi = 3.14159265f;

// A missing key and a value that is not a string both give the fallback. A string goes to hex as
// it stands, with no check of its form here.
Color json_color(const nlohmann::ordered_json& j, const char* key, Color fallback) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return fallback;
    return hex(it->get<std::string>());
}

// A value of another type counts as missing, so a number under the key yields the fallback instead
// of a type error from the JSON library.
std::string json_str(const nlohmann::ordered_json& j, const char* key, const std::string& fallback = "") {
    auto it = j.find(key);
    return (it != j.end() && it->is_string()) ? it->get<std::string>() : fallback;
}

// Only a JSON true switches a flag on; a missing key, the number 1 or the string "true" all read
// as false.
bool json_bool(const nlohmann::ordered_json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_boolean() && it->get<bool>();
}

// Gives an outline in the hue of the part it surrounds. White becomes about (0.24, 0.22, 0.25) and
// black (0.02, 0.02, 0.03), so lines stay dark but keep a slight tint. The alpha of c is dropped
// for a fixed 0.92.
Color dark_line(Color c) {
    return {c.r * 0.22f + 0.02f, c.g * 0.2f + 0.02f, c.b * 0.22f + 0.03f, 0.92f};
}

// Local frame of one figure: feet at the origin, y grows downward, scaled.
struct Frame {
    // Position of the feet in image pixels; local coordinates are measured from here.
    Vec foot;
    // Pixels per local unit.
    float s;
    bool flip = false;
    // Maps a local point to pixels. With the foot at (330, 560) and scale 2, the point (10, -72)
    // lands on (350, 416); heights above the ground are therefore negative y.
    Vec p(float x, float y) const { return {foot.x + (flip ? -x : x) * s, foot.y + y * s}; }
    // Scales a length or radius. Angles must not go through it, and neither do the outline and
    // bevel widths that most parts pass on.
    float r(float v) const { return v * s; }
};

// Monkeys derive their skin from the look's own colour. A treant falls through to the human tone,
// which is why draw_humanoid swaps in bark colours for its limbs, head and hands.
Color skin_of(const Look& l) {
    if (l.race == "goblin") return hex("#8cc04a");
    if (l.race == "orc") return hex("#7a9a58");
    if (l.race == "dryad") return hex("#c8e8a8");
    if (l.race == "monkey") return shade(l.color, 1.35f);
    return hex("#f2c9a0");
}

// Layers white, iris, pupil and highlight, each over the last. Iris and pupil sit right of centre
// so the figure looks to the right. The iris reaches 0.3r + 0.62r = 0.92r, so it still stays
// within the white.
void eye_pair(Image& img, const Frame& f, Vec a, Vec b, float r, Color iris) {
    for (Vec e : {a, b}) {
        paint_flat(img, ellipse(f.p(e.x, e.y), f.r(r), f.r(r * 1.15f)), {0.98f, 0.97f, 0.92f, 1});
        paint_flat(img, circle(f.p(e.x + r * 0.3f, e.y + r * 0.1f), f.r(r * 0.62f)), iris);
        paint_flat(img, circle(f.p(e.x + r * 0.38f, e.y + r * 0.1f), f.r(r * 0.3f)),
                   {0.05f, 0.04f, 0.05f, 1});
        paint_flat(img, circle(f.p(e.x + r * 0.05f, e.y - r * 0.35f), f.r(r * 0.22f)), {1, 1, 1, 0.95f});
    }
}

void glowing_eyes(Image& img, const Frame& f, Vec a, Vec b, float r, Color c) {
    for (Vec e : {a, b}) {
        Shape s = ellipse(f.p(e.x, e.y), f.r(r * 1.2f), f.r(r * 0.7f));
        // The glow comes first so that the bright ellipse keeps a crisp edge on top of it.
        glow(img, s, c, f.r(6), 0.9f);
        paint_flat(img, s, shade(c, 1.6f));
    }
}

// c is the middle of the crown's base and w half its width, both in local units. For w = 20 the
// height h is 11, the outer points rise 11, the middle one 12.65, and the notches between them sit
// 4.95 above the base.
void draw_crown(Image& img, const Frame& f, Vec c, float w, uint32_t seed) {
    float h = w * 0.55f;
    std::vector<Vec> pts = {f.p(c.x - w, c.y),
                            f.p(c.x - w, c.y - h),
                            f.p(c.x - w * 0.5f, c.y - h * 0.45f),
                            f.p(c.x, c.y - h * 1.15f),
                            f.p(c.x + w * 0.5f, c.y - h * 0.45f),
                            f.p(c.x + w, c.y - h),
                            f.p(c.x + w, c.y)};
    Fill gold = body_fill(hex("#ffd24a"), seed, 6);
    gold.top = hex("#fff0a0");
    gold.bottom = hex("#c88a10");
    gold.rim = hex("#fffbe0");
    part_fill(img, polygon(pts), gold, hex("#4a2a00"), 2);
    // The offsets are exact literals, so comparing k with 0 reliably picks the middle stone for
    // the red colour.
    for (float k : {-0.5f, 0.0f, 0.5f})
        paint(img, circle(f.p(c.x + w * k, c.y - h * 0.25f), f.r(w * 0.13f)),
              body_fill(k == 0 ? hex("#e02040") : hex("#3a80ff"), seed + 3, 3));
}

// Must be called before the body, as the halo would otherwise cover it. For a height of 200 the
// ellipse is centred at y -100 with radii 84 and 110, so it reaches 10 units past both the top and
// the ground.
void draw_aura(Image& img, const Frame& f, const Look& l, float height) {
    if (!l.has_aura) return;
    Shape halo = ellipse(f.p(0, -height * 0.5f), f.r(height * 0.42f), f.r(height * 0.55f));
    glow(img, halo, l.aura, f.r(28), 0.55f);
}

// --- weapons ---------------------------------------------------------------

void draw_weapon(Image& img, const Frame& f, const std::string& w, Vec hand, uint32_t seed, float pose) {
    // The hand is the pivot and origin of the whole weapon, given in local units. The name picks
    // one branch of the chain below; a name that matches none draws nothing.
    Color wood = hex("#7a4a22"), steel = hex("#c8d0dc"), dark = hex("#3a3a44");
    float lift = pose * 0.9f;  // radians of forward swing
    // Turns an offset from the hand by the swing and returns a local point, which still has to go
    // through f.p. Shapes placed with it swing with the arm; offsets added afterwards, such as the
    // skull's eyes, do not turn.
    auto at = [&](float dx, float dy) {
        Vec v = rotate({dx, dy}, lift);
        return Vec{hand.x + v.x, hand.y + v.y};
    };
    // Takes end points already in local units and draws a rod of even thickness between them.
    auto stick = [&](Vec a, Vec b, float r, Color c) {
        part(img, capsule(f.p(a.x, a.y), f.p(b.x, b.y), f.r(r), f.r(r)), c, seed, 1.8f, 4);
    };
    if (w == "spear" || w == "halberd") {
        // The spear and the halberd share shaft and tip; the halberd only adds a side blade below
        // the tip.
        stick(at(-6, 60), at(10, -95), 3.2f, wood);
        Vec tip = at(12, -112);
        Vec b1 = at(3, -92), b2 = at(19, -94);
        part(img, polygon({f.p(tip.x, tip.y), f.p(b1.x, b1.y), f.p(b2.x, b2.y)}), steel, seed, 1.8f, 5);
        if (w == "halberd") {
            Vec a0 = at(10, -88), a1 = at(34, -96), a2 = at(36, -70), a3 = at(12, -74);
            part(img, polygon({f.p(a0.x, a0.y), f.p(a1.x, a1.y), f.p(a2.x, a2.y), f.p(a3.x, a3.y)}), steel,
                 seed, 1.8f, 6);
        }
    } else if (w == "sword" || w == "dagger") {
        // Only the blade length differs: the tip of a sword lies 6 + 78 = 84 units above the hand
        // and that of a dagger 44. Guard and grip are painted after the blade and hide its square
        // root.
        float len = w == "sword" ? 78 : 38;
        Vec g0 = at(-10, -4), g1 = at(12, -8);
        Vec tip = at(6, -6 - len);
        Vec b0 = at(-1, -8), b1 = at(9, -9);
        part(img, polygon({f.p(b0.x, b0.y), f.p(tip.x, tip.y), f.p(b1.x, b1.y)}), steel, seed, 1.6f, 4);
        glow(img, capsule(f.p(b0.x, b0.y), f.p(tip.x, tip.y), f.r(1), f.r(1)), {1, 1, 1, 1}, f.r(3), 0.3f);
        stick(g0, g1, 3.2f, hex("#d8a830"));
        stick(at(0, -4), at(-2, 10), 3.0f, dark);
    } else if (w == "axe" || w == "club" || w == "hammer" || w == "mace") {
        // These four share the handle, and the branches below add the head near its upper end.
        stick(at(-4, 14), at(4, -64), 3.6f, wood);
        Vec h = at(4, -66);
        if (w == "axe") {
            Vec a = at(4, -80), b = at(34, -92), c = at(40, -62), d = at(30, -48), e = at(4, -54);
            part(img, polygon({f.p(a.x, a.y), f.p(b.x, b.y), f.p(c.x, c.y), f.p(d.x, d.y), f.p(e.x, e.y)}),
                 steel, seed, 1.8f, 8);
        } else if (w == "club") {
            part(img,
                 capsule(f.p(at(3, -40).x, at(3, -40).y), f.p(at(6, -86).x, at(6, -86).y), f.r(7), f.r(14)),
                 hex("#8a5a2a"), seed, 2, 8);
        } else if (w == "hammer") {
            // The centre of the box already follows the swing through at, but the box itself has
            // to be turned by lift as well, or the head would stay level on a tilted handle.
            part(img, rounded_box(f.p(h.x, h.y), {f.r(20), f.r(12)}, f.r(3), lift), steel, seed, 1.8f, 6);
        } else {
            part(img, circle(f.p(h.x, h.y), f.r(13)), steel, seed, 1.8f, 6);
            for (int i = 0; i < 6; ++i) {
                // Six knobs, 60 degrees apart, are centred 15 units out on a ball of radius 13, so
                // they overlap its rim instead of floating beside it.
                float a = float(i) * kPi / 3;
                Vec o{h.x + std::cos(a) * 15, h.y + std::sin(a) * 15};
                part(img, circle(f.p(o.x, o.y), f.r(4)), steel, seed, 1.2f, 2);
            }
        }
    } else if (w == "staff" || w == "skullstaff" || w == "thornstaff") {
        // The three staffs share the shaft apart from its colour, and differ in what is set at the
        // top, 98 units above the hand at rest.
        stick(at(-6, 56), at(4, -86), 3.4f, w == "thornstaff" ? hex("#4a6a2a") : wood);
        Vec top = at(5, -98);
        if (w == "skullstaff") {
            part(img, circle(f.p(top.x, top.y), f.r(12)), hex("#e8e0c8"), seed, 2, 6);
            glowing_eyes(img, f, {top.x - 4, top.y - 1}, {top.x + 5, top.y - 1}, 2.4f, hex("#80ff60"));
        } else if (w == "thornstaff") {
            Shape bloom = circle(f.p(top.x, top.y), f.r(11));
            glow(img, bloom, hex("#ff70a0"), f.r(14), 0.8f);
            part(img, bloom, hex("#e04a7a"), seed, 1.8f, 6);
        } else {
            Shape orb = circle(f.p(top.x, top.y), f.r(10));
            glow(img, orb, hex("#80c8ff"), f.r(16), 0.9f);
            Fill g = body_fill(hex("#a0e0ff"), seed, 6);
            g.top = hex("#ffffff");
            part_fill(img, orb, g, hex("#103060"), 1.8f);
        }
    } else if (w == "orb") {
        Vec c = at(8, -24);
        Shape orb = circle(f.p(c.x, c.y), f.r(15));
        glow(img, orb, hex("#70fff0"), f.r(22), 1.0f);
        Fill g = body_fill(hex("#80fff0"), seed, 8);
        g.top = hex("#ffffff");
        part_fill(img, orb, g, hex("#0a4040"), 1.8f);
    } else if (w == "book") {
        Vec c = at(8, -10);
        // The cover goes first and the smaller page block over it, shifted 2 units right, so the
        // cover shows as a border. Both keep a fixed tilt, and only their centre follows the
        // swing.
        part(img, rounded_box(f.p(c.x, c.y), {f.r(16), f.r(20)}, f.r(2), -0.2f), hex("#7a2a2a"), seed, 1.8f,
             5);
        part(img, rounded_box(f.p(c.x + 2, c.y), {f.r(12), f.r(17)}, f.r(1), -0.2f), hex("#f0e6c8"), seed,
             1.0f, 3);
    } else if (w == "bow") {
        Vec c = at(6, -10);
        // The box removes everything left of c.x - 16 from the ring, which leaves the right-hand
        // arc as the bow's limb. The cut is not turned by lift, so the bow stays upright while its
        // centre moves with the hand.
        Shape arc = subtract(ring(f.p(c.x - 30, c.y), f.r(44), f.r(5)),
                             rounded_box(f.p(c.x - 60, c.y), {f.r(44), f.r(60)}, 0));
        part(img, arc, wood, seed, 1.6f, 3);
        paint_flat(img, capsule(f.p(c.x - 3, c.y - 43), f.p(c.x - 3, c.y + 43), f.r(0.8f), f.r(0.8f)),
                   {0.95f, 0.95f, 0.9f, 0.9f});
        stick({c.x - 26, c.y}, {c.x + 22, c.y}, 1.6f, wood);
        part(img, polygon({f.p(c.x + 30, c.y), f.p(c.x + 20, c.y - 5), f.p(c.x + 20, c.y + 5)}), steel, seed,
             1.2f, 2);
    }
}

void draw_shield(Image& img, const Frame& f, Vec c, Color col, Color trim, uint32_t seed) {
    // The box spans 22 units above c to 10 below, and the triangle runs from 2 to 30 below. The
    // overlap and the smooth union melt them into one outline without a seam.
    Shape sh = unite(rounded_box(f.p(c.x, c.y - 6), {f.r(20), f.r(16)}, f.r(4)),
                     polygon({f.p(c.x - 20, c.y + 2), f.p(c.x + 20, c.y + 2), f.p(c.x, c.y + 30)}), f.r(4));
    Fill fl = body_fill(col, seed, 10);
    part_fill(img, sh, fl, dark_line(col), 2.2f);
    outline(img, offset(sh, -f.r(3.5f)), trim, f.r(2.6f));
    // The shield_cross kind draws the cross alone, without a second plate. draw_emblem knows
    // nothing of the Frame, so centre and size are converted to pixels here.
    draw_emblem(img, "shield_cross", f.p(c.x, c.y + 2), f.r(18), trim, seed);
}

// --- bodies -----------------------------------------------------------------

void draw_humanoid(Image& img, const Look& l, Frame f, uint32_t seed, float pose) {
    // Proportions are chosen by race first, then the body is painted from back to front: aura,
    // shadow, tail, far limbs, near leg, torso, head, headgear and finally the near arm with its
    // gear. A race without special handling gets human proportions.
    bool goblin = l.race == "goblin", orc = l.race == "orc", treant = l.race == "treant";
    bool monkey = l.race == "monkey", dryad = l.race == "dryad";
    Color skin = skin_of(l);
    Color cloth = l.color;
    Color cloth_dark = shade(cloth, 0.7f);
    // Widens the torso, limbs and stance sideways; heights are left alone, so a broad figure is
    // not a taller one.
    float broad = orc ? 1.25f : (treant ? 1.2f : 1.0f);
    float head_r = goblin ? 27 : (orc ? 25 : (treant ? 24 : 22));
    float hip_y = goblin ? -56 : -72;
    float sh_y = goblin ? -108 : -128;
    // The head rests 4 units above the shoulder line. A human gets -128 - 22 - 4 = -154 and a
    // goblin -108 - 27 - 4 = -139, so the goblin is shorter in spite of its bigger head.
    float head_y = sh_y - head_r - 4;
    float lean = pose * 10;  // the whole upper body leans forward
    draw_aura(img, f, l, -head_y + head_r * 2);

    // Ground shadow.
    shadow(img, ellipse(f.foot, f.r(44 * broad), f.r(9)), {0, 0}, f.r(10), 0.45f);

    if (monkey) {  // tail
        Shape tail = unite(capsule(f.p(-14, hip_y + 8), f.p(-46, hip_y - 14), f.r(5), f.r(4)),
                           capsule(f.p(-46, hip_y - 14), f.p(-40, hip_y - 52), f.r(4), f.r(3.5f)), f.r(4));
        part(img, tail, shade(l.color, 0.85f), seed);
    }

    // Back arm and leg, darker.
    Color legc = treant ? shade(l.color, 0.8f) : (monkey ? shade(l.color, 0.8f) : hex("#3a2e2a"));
    // The far limbs come before the torso so that it covers their upper ends. Different seed
    // offsets give neighbouring parts different fill seeds.
    part(img, capsule(f.p(-8, hip_y), f.p(-14, -6), f.r(11 * broad), f.r(9)), shade(legc, 0.75f), seed + 1);
    part(img,
         capsule(f.p(-16 * broad + lean, sh_y + 8), f.p(-30 * broad + lean, sh_y + 50), f.r(9 * broad),
                 f.r(8)),
         treant ? shade(l.color, 0.7f) : shade(skin, 0.72f), seed + 2);
    // Front leg.
    part(img, capsule(f.p(10, hip_y), f.p(16, -6), f.r(11 * broad), f.r(9)), legc, seed + 3);
    // Feet.
    part(img, ellipse(f.p(-10, -5), f.r(13), f.r(6)), hex("#2a1e18"), seed + 4, 1.6f, 4);
    part(img, ellipse(f.p(22, -5), f.r(13), f.r(6)), hex("#3a2a20"), seed + 5, 1.6f, 4);

    // Torso or robe.
    Shape torso;
    if (l.robe) {
        // The robe widens from about 24 units at the shoulders to 36 at the hem. It ends 8 units
        // above the ground, so it hides the legs but leaves the feet in view, and only its
        // shoulders follow the lean.
        torso = polygon({f.p(-22 * broad + lean, sh_y), f.p(24 * broad + lean, sh_y), f.p(36 * broad, -8),
                         f.p(-34 * broad, -8)});
        torso = unite(torso, rounded_box(f.p(lean, sh_y + 10), {f.r(24 * broad), f.r(14)}, f.r(10)), f.r(6));
    } else {
        // The box overshoots shoulders and hips to cover the limb joints: a human's is centred at
        // -96 with half height 40, so it spans -136 to -56 while the joints lie near -128 and -72.
        torso = rounded_box(f.p(lean * 0.7f, (sh_y + hip_y) * 0.5f + 4),
                            {f.r(25 * broad), f.r((hip_y - sh_y) * 0.5f + 12)}, f.r(14));
    }
    if (treant) {
        Fill bark = body_fill(l.color, seed, 14);
        bark.noise = 0.25f;
        bark.noise_scale = 0.09f;
        // The displacement grows with the scale and the frequency shrinks with it, so the ragged
        // edge keeps its proportions at other sizes.
        part_fill(img, wobble(torso, f.r(3), 0.05f / f.s, seed), bark, dark_line(l.color), 2.4f);
    } else {
        Fill cf = body_fill(cloth, seed, 16);
        part_fill(img, torso, cf, dark_line(cloth), 2.4f);
        // Belt and trim.
        paint(img, rounded_box(f.p(lean * 0.5f, hip_y + 2), {f.r(25 * broad), f.r(5)}, f.r(2)),
              body_fill(cloth_dark, seed, 3));
        // The buckle sits 4 units right of the belt's middle, towards the side the figure faces.
        paint(img, rounded_box(f.p(lean * 0.5f + 4, hip_y + 2), {f.r(6), f.r(5)}, f.r(1)),
              body_fill(l.trim, seed, 2));
        outline(img, offset(torso, -f.r(4)), with_alpha(l.trim, 0.6f), f.r(2));
    }

    // Head.
    Vec hc{6 + lean, head_y};
    Shape head = circle(f.p(hc.x, hc.y), f.r(head_r));
    // The jaw is joined to the skull before painting, so no outline runs between them.
    if (orc) head = unite(head, rounded_box(f.p(hc.x + 6, hc.y + 12), {f.r(20), f.r(12)}, f.r(8)), f.r(6));
    // Ears go on before the head, which then hides their inner ends; the goblin's below follow the
    // same order.
    if (monkey) {
        for (float ex : {-18.0f, 16.0f})
            part(img, circle(f.p(hc.x + ex, hc.y - 4), f.r(9)), shade(l.color, 0.9f), seed, 2, 4);
    }
    if (goblin) {
        part(img, polygon({f.p(hc.x - 18, hc.y - 8), f.p(hc.x - 56, hc.y - 26), f.p(hc.x - 20, hc.y + 6)}),
             skin, seed);
        part(img, polygon({f.p(hc.x + 18, hc.y - 8), f.p(hc.x + 50, hc.y - 30), f.p(hc.x + 22, hc.y + 6)}),
             skin, seed);
    }
    if (treant) {
        Fill bark = body_fill(shade(l.color, 1.1f), seed, 12);
        bark.noise = 0.25f;
        bark.noise_scale = 0.09f;
        part_fill(img, wobble(head, f.r(2), 0.06f / f.s, seed + 9), bark, dark_line(l.color), 2.4f);
    } else {
        part(img, head, skin, seed + 6, 2.4f, 14);
    }
    if (monkey)
        paint(img, ellipse(f.p(hc.x + 8, hc.y + 6), f.r(14), f.r(11)), body_fill(hex("#f0d0a8"), seed, 6));

    // Hair or leaves.
    if (l.has_hair)
        paint(img, ellipse(f.p(hc.x - 8, hc.y - 12), f.r(head_r * 0.9f), f.r(head_r * 0.55f), -0.3f),
              body_fill(l.hair, seed, 6));
    if (treant || dryad) {
        for (int i = 0; i < 7; ++i) {
            // Since y grows downward, the angles from -180 to 0 degrees sweep over the top of the
            // head in steps of 30, with leaf 3 straight up. Adding a quarter turn lays each leaf
            // along the curve instead of pointing outward.
            float a = -kPi + float(i) * kPi / 6.0f;
            Vec c{hc.x + std::cos(a) * head_r * 0.95f, hc.y - head_r * 0.35f + std::sin(a) * head_r * 0.8f};
            Shape lf = ellipse(f.p(c.x, c.y), f.r(14), f.r(8), a + kPi / 2);
            part(img, lf, i % 2 ? l.leaf : shade(l.leaf, 0.85f), seed + 20 + uint32_t(i), 1.6f, 5);
        }
    }

    // Face: eyes to the right side, facing the opponent.
    float er = goblin ? 5.2f : 4.4f;
    // Treants get glowing eyes in their aura colour, or yellow without one; other races get
    // painted eyes, larger for goblins.
    if (treant)
        glowing_eyes(img, f, {hc.x + 2, hc.y - 2}, {hc.x + 14, hc.y - 2}, 3.4f,
                     l.has_aura ? l.aura : hex("#ffe060"));
    else
        eye_pair(img, f, {hc.x + 0, hc.y - 3}, {hc.x + 13, hc.y - 3}, er,
                 goblin ? hex("#d04020") : hex("#3a5a8a"));
    if (orc) {
        // Both tusks point upward: base 16 units below the head's centre, tip 4 below, just under
        // the eyes.
        part(img, polygon({f.p(hc.x + 6, hc.y + 16), f.p(hc.x + 9, hc.y + 4), f.p(hc.x + 12, hc.y + 16)}),
             hex("#f4eed8"), seed, 1.2f, 2);
        part(img, polygon({f.p(hc.x + 18, hc.y + 16), f.p(hc.x + 21, hc.y + 4), f.p(hc.x + 24, hc.y + 16)}),
             hex("#f4eed8"), seed, 1.2f, 2);
    }
    if (!treant)
        paint_flat(img, capsule(f.p(hc.x + 4, hc.y + 10), f.p(hc.x + 14, hc.y + 9), f.r(1.4f), f.r(1.4f)),
                   dark_line(skin));

    // Headgear.
    const std::string& h = l.head;
    Fill metal = body_fill(hex("#b8c0cc"), seed + 7, 8);
    // At most one branch applies, and an empty or unlisted name leaves the head bare. Headgear is
    // painted over the finished face, so whatever should stay visible needs an opening in the
    // shape.
    if (h == "helm" || h == "plume") {
        // Cutting the slightly larger circle with the box keeps only the dome above about 0.2 of
        // the head radius over its centre. The trim strip that follows covers the straight cut
        // edge.
        Shape helm = intersect(
            circle(f.p(hc.x, hc.y), f.r(head_r + 3)),
            rounded_box(f.p(hc.x, hc.y - head_r * 0.82f), {f.r(head_r + 6), f.r(head_r * 0.62f)}, 0));
        part_fill(img, helm, metal, hex("#20242c"), 2.2f);
        paint(img, rounded_box(f.p(hc.x, hc.y - head_r * 0.24f), {f.r(head_r + 3), f.r(3)}, f.r(2)),
              body_fill(l.trim, seed, 2));
        if (h == "plume")
            part(img,
                 unite(capsule(f.p(hc.x - 2, hc.y - head_r), f.p(hc.x - 26, hc.y - head_r - 18), f.r(6),
                               f.r(10)),
                       circle(f.p(hc.x - 30, hc.y - head_r - 14), f.r(9)), f.r(5)),
                 hex("#d02a2a"), seed + 8);
    } else if (h == "cap") {
        part(img, ellipse(f.p(hc.x - 2, hc.y - head_r * 0.55f), f.r(head_r + 3), f.r(head_r * 0.55f)),
             shade(cloth, 0.9f), seed);
    } else if (h == "hood" || h == "veil") {
        Color hc2 = h == "veil" ? hex("#2a2a3a") : shade(cloth, 0.85f);
        // The opening is cut out of the hood, so the face painted earlier shows through it. It is
        // shifted right and down because the figure faces right.
        Shape hood = subtract(circle(f.p(hc.x - 3, hc.y - 2), f.r(head_r + 6)),
                              ellipse(f.p(hc.x + 9, hc.y + 4), f.r(head_r * 0.72f), f.r(head_r * 0.8f)));
        part(img, hood, hc2, seed + 9, 2.2f, 10);
        if (h == "veil")
            paint(img,
                  rounded_box(f.p(hc.x + 6, hc.y - head_r * 0.58f), {f.r(head_r * 0.7f), f.r(3)}, f.r(2)),
                  body_fill(hex("#f0f0f0"), seed, 2));
    } else if (h == "hat") {
        part(img, ellipse(f.p(hc.x, hc.y - head_r * 0.6f), f.r(head_r * 1.55f), f.r(6)), shade(cloth, 0.85f),
             seed, 2.2f, 5);
        // The tip leans back to the left: for a human head of radius 22 it lies about 31 units
        // behind the centre and 64 above it.
        part(img,
             polygon({f.p(hc.x - head_r * 0.85f, hc.y - head_r * 0.62f),
                      f.p(hc.x + head_r * 0.85f, hc.y - head_r * 0.62f),
                      f.p(hc.x - head_r * 1.4f, hc.y - head_r * 2.9f)}),
             cloth, seed + 10, 2.2f, 10);
        paint_flat(img, circle(f.p(hc.x - head_r * 0.3f, hc.y - head_r * 1.4f), f.r(3)), l.trim);
    } else if (h == "skull") {
        part(img, ellipse(f.p(hc.x - 2, hc.y - head_r * 0.7f), f.r(head_r * 0.95f), f.r(head_r * 0.6f)),
             hex("#e8e0c8"), seed, 2, 8);
        glowing_eyes(img, f, {hc.x - 8, hc.y - head_r * 0.75f}, {hc.x + 8, hc.y - head_r * 0.75f}, 2.5f,
                     hex("#60c0ff"));
        part(img,
             polygon({f.p(hc.x - 20, hc.y - head_r), f.p(hc.x - 34, hc.y - head_r - 20),
                      f.p(hc.x - 12, hc.y - head_r - 4)}),
             hex("#e8e0c8"), seed);
    } else if (h == "mask") {
        // The strip has to hide the painted eyes before new ones go on. It covers 6 units above
        // and below their centre line, and the tallest eye, a goblin's, reaches 5.2 * 1.15 = 5.98.
        paint(img, rounded_box(f.p(hc.x + 6, hc.y - 3), {f.r(head_r * 0.9f), f.r(6)}, f.r(3)),
              body_fill(hex("#2a2a3a"), seed, 3));
        glowing_eyes(img, f, {hc.x + 1, hc.y - 3}, {hc.x + 14, hc.y - 3}, 2.4f, hex("#ff4040"));
        part(img, capsule(f.p(hc.x - 14, hc.y - 4), f.p(hc.x - 40, hc.y + 8), f.r(3), f.r(1)), hex("#a02020"),
             seed, 1.2f, 2);
    } else if (h == "horns") {
        part_fill(img,
                  rounded_box(f.p(hc.x, hc.y - head_r * 0.7f), {f.r(head_r), f.r(head_r * 0.4f)}, f.r(8)),
                  metal, hex("#20242c"), 2);
        // The sign mirrors both the base position and the outward slant, so one set of numbers
        // makes the left and the right horn.
        for (float sx : {-1.0f, 1.0f}) {
            Vec b{hc.x + sx * head_r * 0.8f, hc.y - head_r * 0.8f};
            part(img, polygon({f.p(b.x - 5, b.y), f.p(b.x + 5, b.y), f.p(b.x + sx * 22, b.y - 30)}),
                 hex("#f0e8d0"), seed, 1.6f, 4);
        }
    }
    // Comes after the headgear, so a look with both shows the crown on top.
    if (l.crown) draw_crown(img, f, {hc.x, hc.y - head_r * 0.82f}, head_r * 0.8f, seed + 11);

    // Front arm with weapon; shield on it.
    Vec shoulder{20 * broad + lean, sh_y + 8};
    float swing = pose * 1.1f;
    // The hand hangs 16 right and 40 below the shoulder and turns around it with the pose. At rest
    // a human's shoulder is at (20, -120) and the hand at (36, -80); the weapon takes this point
    // as its pivot.
    Vec hand = Vec{shoulder.x, shoulder.y} + rotate({16, 40}, -swing);
    // A robe has sleeves, so the arm takes the cloth colour; the hand is painted separately in
    // skin or bark.
    Color arm = treant ? shade(l.color, 0.9f) : (l.robe ? cloth : skin);
    part(img, capsule(f.p(shoulder.x, shoulder.y), f.p(hand.x, hand.y), f.r(9.5f * broad), f.r(8)), arm,
         seed + 12);
    paint(img, circle(f.p(hand.x, hand.y), f.r(7.5f * broad)),
          body_fill(treant ? shade(l.color, 0.9f) : skin, seed, 4));
    if (!l.weapon.empty()) draw_weapon(img, f, l.weapon, hand, seed + 13, pose);
    // Drawn last, so the shield lies over the torso and anything of the weapon that crosses it.
    if (l.shield) draw_shield(img, f, {-6 * broad + lean, sh_y + 44}, shade(cloth, 0.95f), l.trim, seed + 14);
}

void draw_quadruped(Image& img, const Look& l, Frame f, uint32_t seed, float pose, bool as_mount = false) {
    // Draws a beast facing right. The kind sets the proportions and the extras such as wings,
    // tusks or a saddle; an unlisted kind still gives a plain animal with the default sizes and no
    // ears.
    const std::string& k = l.kind;
    bool bear = k == "bear", boar = k == "boar", wolf = k == "wolf", horse = k == "horse",
         griffin = k == "griffin";
    float bw = bear ? 66 : (boar ? 60 : (horse ? 64 : 58));
    float bh = bear ? 40 : (boar ? 36 : (horse ? 30 : 28));
    float by = bear ? -62 : (horse ? -84 : -60);
    // Leg length sets how high the body rides: its centre lies leg + 0.7 * bh above the ground.
    // That is 58 + 21 = 79 for a horse and 26 + 28 = 54 for a bear, so the lower part of the body
    // overlaps the tops of the legs.
    float leg = bear ? 26 : (horse ? 58 : (griffin ? 44 : 36));
    by = -(leg + bh * 0.7f);
    Color fur = l.color;
    Color fur_dark = shade(fur, 0.72f);
    // The parts take different shares of the lunge. At pose 1 it is 8 units: the head moves the
    // full 8, the body 3.2, the near forefoot 12 and the near hind foot 4 backwards, which
    // stretches the animal into a leap.
    float lunge = pose * 8;
    // A mount skips these because draw_figure has already drawn one halo and one ground shadow for
    // rider and beast together.
    if (!as_mount) {
        draw_aura(img, f, l, -by + bh * 2);
        shadow(img, ellipse(f.foot, f.r(bw * 1.05f), f.r(10)), {0, 0}, f.r(10), 0.45f);
    }
    // Painted before the body so that it appears behind it; the near wing follows after the head.
    if (griffin) {  // far wing
        Shape wing = polygon(
            {f.p(-6, by - 6), f.p(-70, by - 90), f.p(-30, by - 70), f.p(-60, by - 60), f.p(-22, by - 40)});
        part(img, wobble(wing, f.r(3), 0.08f / f.s, seed), shade(hex("#d8c8a0"), 0.8f), seed);
    }
    // Tail.
    if (wolf)
        part(img, ellipse(f.p(-bw - 10, by - 6), f.r(26), f.r(11), -0.5f), fur_dark, seed + 1);
    else if (horse)
        part(img, ellipse(f.p(-bw - 4, by + 10), f.r(10), f.r(30), 0.3f), hex("#3a2a1a"), seed + 1);
    else if (griffin)
        part(img, capsule(f.p(-bw + 4, by), f.p(-bw - 30, by + 26), f.r(4), f.r(3)), fur_dark, seed + 1);
    else
        part(img, capsule(f.p(-bw + 4, by - 4), f.p(-bw - 12, by - 12), f.r(4), f.r(3)), fur_dark, seed + 1);
    // Far legs.
    for (float x : {-bw * 0.55f, bw * 0.5f})
        part(img,
             capsule(f.p(x + 6, by + 4), f.p(x + 10 + lunge * (x > 0 ? 1 : -0.3f), -4), f.r(bear ? 12 : 8),
                     f.r(bear ? 10 : 6)),
             fur_dark, seed + 2);
    // Body.
    Shape body = ellipse(f.p(lunge * 0.4f, by), f.r(bw), f.r(bh), -0.04f);
    // The shoulder hump is merged into the body before painting, so both share one outline and one
    // shading.
    if (boar)
        body =
            unite(body, ellipse(f.p(bw * 0.35f, by - bh * 0.5f), f.r(bw * 0.55f), f.r(bh * 0.7f)), f.r(10));
    Fill bf = body_fill(fur, seed + 3, 18);
    // The || chain is evaluated before the ?:, so wolf, bear and boar all get the rougher coat,
    // and likewise the shaggier edge below.
    bf.noise = wolf || bear || boar ? 0.2f : 0.1f;
    bf.noise_scale = 0.12f / f.s;
    part_fill(img, wobble(body, f.r(wolf || bear || boar ? 2.2f : 0.5f), 0.12f / f.s, seed), bf,
              dark_line(fur), 2.4f);
    // Belly light.
    paint(img, ellipse(f.p(lunge * 0.4f + 6, by + bh * 0.45f), f.r(bw * 0.6f), f.r(bh * 0.35f)),
          body_fill(with_alpha(shade(fur, 1.3f), 0.55f), seed, 6));
    if (boar)
        for (int i = 0; i < 7; ++i) {
            // Seven bristles run along the back from -0.3 to 0.54 of the half length; those with
            // an odd index are 5 units taller, which keeps the ridge uneven.
            float x = -bw * 0.3f + float(i) * bw * 0.14f;
            part(img,
                 polygon({f.p(x - 5, by - bh * 0.9f), f.p(x + 5, by - bh * 0.9f),
                          f.p(x - 4, by - bh * 1.35f - (i % 2) * 5)}),
                 fur_dark, seed + 4, 1.4f, 3);
        }
    // Near legs.
    for (float x : {-bw * 0.6f, bw * 0.45f})
        part(img,
             capsule(f.p(x, by + 8), f.p(x + 3 + lunge * (x > 0 ? 1.5f : -0.5f), -4), f.r(bear ? 13 : 9),
                     f.r(bear ? 11 : 7)),
             fur, seed + 5);
    // Head.
    float hr = bear ? 28 : (boar ? 26 : (horse ? 22 : 24));
    // A horse carries its head 1.6 body half-heights above the body's centre, at y -79 - 48 =
    // -127, while the others hold it at about shoulder height. The horse therefore also needs the
    // neck drawn below.
    Vec hc{bw * 0.92f + lunge, by - bh * (horse ? 1.6f : 0.55f)};
    if (horse)
        part(img, capsule(f.p(bw * 0.6f, by - 6), f.p(hc.x - 6, hc.y + 6), f.r(16), f.r(12)), fur, seed + 6);
    // The mane runs along the back of the neck; the head painted later covers the upper end of
    // both.
    if (horse)
        part(img, capsule(f.p(bw * 0.5f, by - bh * 0.8f), f.p(hc.x - 12, hc.y - 8), f.r(5), f.r(6)),
             hex("#3a2a1a"), seed + 6);
    // Ears.
    if (wolf || horse) {
        // The ear with the negative offset is the far one and takes the darker fur.
        for (float dx : {-12.0f, 2.0f})
            part(img,
                 polygon({f.p(hc.x + dx - 8, hc.y - hr * 0.6f), f.p(hc.x + dx + 8, hc.y - hr * 0.65f),
                          f.p(hc.x + dx - 2, hc.y - hr * 1.6f)}),
                 dx < 0 ? fur_dark : fur, seed + 7, 2, 5);
    } else if (bear) {
        for (float dx : {-14.0f, 8.0f})
            part(img, circle(f.p(hc.x + dx, hc.y - hr * 0.8f), f.r(9)), dx < 0 ? fur_dark : fur, seed + 7, 2,
                 5);
    } else if (boar) {
        part(img,
             polygon({f.p(hc.x - 14, hc.y - hr * 0.5f), f.p(hc.x, hc.y - hr * 0.6f),
                      f.p(hc.x - 12, hc.y - hr * 1.35f)}),
             fur_dark, seed + 7);
    }
    Shape head = circle(f.p(hc.x, hc.y), f.r(hr));
    Vec sn{hc.x + hr * (griffin ? 0.95f : 1.05f), hc.y + hr * (horse ? 0.55f : 0.25f)};
    // A wolf gets a longer, flatter and slightly tilted muzzle. The shape is used by the furred
    // heads only; a griffin gets a beak instead.
    Shape snout = ellipse(f.p(sn.x, sn.y), f.r(hr * (wolf ? 0.78f : 0.62f)), f.r(hr * (wolf ? 0.42f : 0.5f)),
                          wolf ? 0.12f : 0.0f);
    if (griffin) {
        // The feathers have a fixed colour, so a griffin's look colour affects its body but not
        // its head.
        Color feather = hex("#f0ead8");
        part(img, unite(head, circle(f.p(hc.x - 10, hc.y + 8), f.r(hr * 0.9f)), f.r(8)), feather, seed + 8,
             2.2f, 12);
        part(img,
             polygon({f.p(hc.x + hr * 0.6f, hc.y - 6), f.p(hc.x + hr * 1.9f, hc.y + 6),
                      f.p(hc.x + hr * 0.7f, hc.y + 12)}),
             hex("#f0b020"), seed, 2, 6);
        eye_pair(img, f, {hc.x + 2, hc.y - 4}, {hc.x + 8, hc.y - 4}, 3.6f, hex("#e0a020"));
    } else {
        Fill hf = body_fill(fur, seed + 8, 14);
        hf.noise = 0.15f;
        hf.noise_scale = 0.12f / f.s;
        // Skull and snout are united first, so the muzzle grows out of the head without a line
        // across it.
        part_fill(img, unite(head, snout, f.r(8)), hf, dark_line(fur), 2.4f);
        paint(img, ellipse(f.p(sn.x + hr * 0.1f, sn.y + hr * 0.1f), f.r(hr * 0.5f), f.r(hr * 0.3f)),
              body_fill(with_alpha(shade(fur, 1.35f), 0.6f), seed, 4));
        paint(img, circle(f.p(sn.x + hr * (wolf ? 0.72f : 0.55f), sn.y - hr * 0.12f), f.r(hr * 0.16f)),
              body_fill(hex("#1a1010"), seed, 3));
        // The aura doubles as the eye colour, with yellow as the default.
        Color eye = l.has_aura ? l.aura : hex("#ffd040");
        glowing_eyes(img, f, {hc.x + 3, hc.y - hr * 0.25f}, {hc.x + 14, hc.y - hr * 0.28f}, 2.8f, eye);
        if (boar)
            for (float dx : {0.0f, 8.0f})
                part(img,
                     polygon({f.p(sn.x + dx - 4, sn.y + 4), f.p(sn.x + dx + 4, sn.y + 6),
                              f.p(sn.x + dx + 10, sn.y - 14)}),
                     hex("#f6f0dc"), seed, 1.4f, 3);
        if (wolf)
            part(img,
                 polygon({f.p(sn.x + 2, sn.y + hr * 0.3f), f.p(sn.x + 6, sn.y + hr * 0.3f),
                          f.p(sn.x + 4, sn.y + hr * 0.55f)}),
                 hex("#ffffff"), seed, 1, 2);
    }
    if (griffin) {  // near wing
        // The near wing is larger and lighter than the far one and is painted over the body, which
        // gives the pair its depth.
        Shape wing = polygon(
            {f.p(-10, by - 4), f.p(-40, by - 110), f.p(-8, by - 80), f.p(-24, by - 70), f.p(14, by - 40)});
        part(img, wobble(wing, f.r(3), 0.08f / f.s, seed + 9), hex("#efe4c4"), seed + 9);
    }
    // Only a horse has a saddle, ridden or not, and it uses the trim colour. A rider's layer is
    // drawn afterwards and covers its upper side.
    if (horse) {  // saddle
        paint(img, rounded_box(f.p(-6, by - bh * 0.8f), {f.r(26), f.r(8)}, f.r(6)),
              body_fill(l.trim, seed, 4));
    }
    if (l.crown) draw_crown(img, f, {hc.x - 2, hc.y - hr * 0.85f}, hr * 0.7f, seed + 10);
}

void draw_spirit(Image& img, const Look& l, Frame f, uint32_t seed, float pose) {
    // Any element other than "fire" is drawn as ice, including an unknown one.
    bool fire = l.element == "fire";
    float t = 0.75f + 0.18f * float(l.tier - 1);
    // Tiers 1 to 4 scale the spirit by 0.75, 0.93, 1.11 and 1.29. The Frame was passed by value,
    // so the caller's scale does not change.
    f.s *= t;
    Color core = fire ? hex("#fff0a0") : hex("#f0ffff");
    Color mid = fire ? hex("#ff8a20") : hex("#80d8ff");
    Color outer = fire ? hex("#c02a10") : hex("#3a70d0");
    float lean = pose * 14;
    shadow(img, ellipse(f.foot, f.r(40), f.r(8)), {0, 0}, f.r(10), 0.35f);
    Vec c{lean, -92};
    Shape body =
        unite(circle(f.p(c.x, c.y), f.r(42)),
              polygon({f.p(c.x - 36, c.y - 16), f.p(c.x + 34, c.y - 18), f.p(c.x - 14 - lean, c.y - 110)}),
              f.r(12));
    // The lower point ends at -92 + 78 = -14, so the spirit hovers 14 units above its shadow.
    body = unite(body, polygon({f.p(c.x - 30, c.y + 20), f.p(c.x + 30, c.y + 20), f.p(c.x - 4, c.y + 78)}),
                 f.r(10));
    // Only fire gets a flickering edge; ice keeps the smooth one.
    if (fire) body = wobble(body, f.r(7), 0.035f / f.s, seed);
    glow(img, body, mid, f.r(30), 0.9f);
    // Arms come before the body, which then hides where they join. With the pose one hand rises
    // while the other sinks, since sx turns the sign.
    if (l.tier >= 3) {  // arms
        for (float sx : {-1.0f, 1.0f}) {
            Shape arm = capsule(f.p(c.x + sx * 30, c.y + 2),
                                f.p(c.x + sx * 62 + lean, c.y - 26 + pose * 10 * sx), f.r(13), f.r(8));
            if (fire) arm = wobble(arm, f.r(4), 0.05f / f.s, seed + 3);
            Fill af = body_fill(mid, seed + 1, 10);
            af.top = shade(mid, 1.3f);
            af.bottom = outer;
            part_fill(img, arm, af, shade(outer, 0.5f), 2.0f);
        }
    }
    Fill bf = body_fill(mid, seed + 2, 22);
    bf.top = fire ? hex("#ffd060") : hex("#c8f0ff");
    bf.bottom = outer;
    bf.rim = core;
    bf.rim_width = 10;
    part_fill(img, body, bf, with_alpha(shade(outer, 0.45f), 0.85f), 2.2f);
    if (!fire) {  // ice facets
        for (int i = 0; i < 5; ++i) {
            // The facets are spaced 1.25 radians apart, almost a fifth of a circle, so the five
            // spread evenly around the core. Their low alpha lets the body's shading show through.
            float a = float(i) * 1.25f + 0.4f;
            Vec p{c.x + std::cos(a) * 22, c.y + std::sin(a) * 26};
            paint(img,
                  polygon({f.p(p.x, p.y - 12), f.p(p.x + 7, p.y), f.p(p.x, p.y + 12), f.p(p.x - 7, p.y)}),
                  body_fill(with_alpha(hex("#ffffff"), 0.35f), seed + uint32_t(i), 3));
        }
        for (int i = 0; i < 3; ++i) {
            // Three spikes stand at -30, 0 and 30 around the centre; the middle one is 20 units
            // taller and the outer two slant outward.
            float x = c.x - 30 + float(i) * 30;
            part(img,
                 polygon({f.p(x - 8, c.y - 30), f.p(x + 8, c.y - 30),
                          f.p(x + (i - 1) * 6.0f, c.y - 78 - (i == 1) * 20.0f)}),
                 hex("#c8f4ff"), seed, 1.8f, 6);
        }
    }
    Shape inner = ellipse(f.p(c.x + 4, c.y + 8), f.r(22), f.r(26));
    // The bright core is laid over the finished body and under the eyes, so it seems to shine from
    // within.
    glow(img, inner, core, f.r(14), 0.9f);
    glowing_eyes(img, f, {c.x + 2, c.y - 6}, {c.x + 20, c.y - 6}, 4.6f,
                 fire ? hex("#ffffff") : hex("#203a80"));
    if (l.tier >= 3) {  // horns of a lord
        for (float sx : {-1.0f, 1.0f})
            part(img,
                 polygon({f.p(c.x + sx * 16, c.y - 30), f.p(c.x + sx * 26, c.y - 28),
                          f.p(c.x + sx * 38, c.y - 62)}),
                 fire ? hex("#3a1a10") : hex("#e0f8ff"), seed, 1.8f, 4);
    }
    if (l.crown) draw_crown(img, f, {c.x + 6, c.y - 40}, 22, seed + 5);
}

void draw_object(Image& img, const Look& l, Frame f, uint32_t seed, float pose) {
    // The kind picks one drawing below. An unlisted kind leaves nothing but the ground shadow.
    const std::string& k = l.kind;
    Color c = l.color;
    float lean = pose * 12;
    shadow(img, ellipse(f.foot, f.r(46), f.r(9)), {0, 0}, f.r(10), 0.45f);
    if (k == "book") {
        Vec m{lean, -100};
        glow(img, circle(f.p(m.x, m.y), f.r(50)), hex("#b080ff"), f.r(30), 0.6f);
        // The two covers meet at the spine in the middle, the right one darker. The pages follow a
        // little higher and narrower, so the covers show as a rim around them.
        part(img,
             polygon(
                 {f.p(m.x - 62, m.y - 20), f.p(m.x, m.y - 6), f.p(m.x, m.y + 44), f.p(m.x - 64, m.y + 26)}),
             c, seed, 2.4f, 8);
        part(img,
             polygon(
                 {f.p(m.x + 62, m.y - 20), f.p(m.x, m.y - 6), f.p(m.x, m.y + 44), f.p(m.x + 64, m.y + 26)}),
             shade(c, 0.8f), seed, 2.4f, 8);
        Fill page = body_fill(hex("#f6ecd0"), seed, 6);
        part_fill(img,
                  polygon({f.p(m.x - 56, m.y - 24), f.p(m.x - 2, m.y - 12), f.p(m.x - 2, m.y + 36),
                           f.p(m.x - 58, m.y + 20)}),
                  page, hex("#5a4020"), 1.6f);
        part_fill(img,
                  polygon({f.p(m.x + 56, m.y - 24), f.p(m.x + 2, m.y - 12), f.p(m.x + 2, m.y + 36),
                           f.p(m.x + 58, m.y + 20)}),
                  page, hex("#5a4020"), 1.6f);
        for (int i = 0; i < 4; ++i) {
            // Lines of writing, mirrored on both pages; they drop 8 units towards the spine to
            // follow the slope of the open pages.
            float y = m.y - 10 + float(i) * 10;
            paint_flat(img, capsule(f.p(m.x - 48, y - 8), f.p(m.x - 12, y), f.r(1.2f), f.r(1.2f)),
                       hex("#8a5ab0", 0.8f));
            paint_flat(img, capsule(f.p(m.x + 12, y), f.p(m.x + 48, y - 8), f.r(1.2f), f.r(1.2f)),
                       hex("#8a5ab0", 0.8f));
        }
        draw_emblem(img, "rune", f.p(m.x, m.y - 52), f.r(26), hex("#e0c8ff"), seed);
        glowing_eyes(img, f, {m.x - 26, m.y + 8}, {m.x + 26, m.y + 8}, 4, hex("#d0a0ff"));
    } else if (k == "statue") {
        part(img, rounded_box(f.p(0, -18), {f.r(46), f.r(18)}, f.r(4)), shade(c, 0.8f), seed, 2.4f, 8);
        Fill stone = body_fill(c, seed + 1, 16);
        stone.noise = 0.22f;
        stone.noise_scale = 0.1f / f.s;
        // The head leans further than the torso and the pedestal not at all, so the statue seems
        // to bend from its base.
        Shape fig = unite(rounded_box(f.p(lean * 0.3f, -84), {f.r(30), f.r(46)}, f.r(16)),
                          circle(f.p(4 + lean * 0.5f, -148), f.r(24)), f.r(8));
        part_fill(img, fig, stone, dark_line(c), 2.4f);
        glowing_eyes(img, f, {0 + lean * 0.5f, -150}, {14 + lean * 0.5f, -150}, 3.4f, hex("#80c0ff"));
        // The emblem decides what the statue holds: a shield for "shield", and a glowing orb for
        // anything else, including no emblem.
        if (l.emblem == "shield") {
            draw_shield(img, f, {18 + lean, -92}, hex("#6a7a9a"), hex("#a0d0ff"), seed);
            glow(img, circle(f.p(18 + lean, -86), f.r(30)), hex("#60a0ff"), f.r(20), 0.5f);
        } else {
            Shape orb = circle(f.p(22 + lean, -96), f.r(16));
            glow(img, orb, hex("#ff70ff"), f.r(24), 1.0f);
            part(img, orb, hex("#ff90ff"), seed, 1.8f, 8);
        }
    } else if (k == "drum") {
        Vec m{lean * 0.5f, -66};
        // The shell goes first, then the cords, and the skin and both hoops last to cover the
        // cords' ends.
        part(img, rounded_box(f.p(m.x, m.y), {f.r(52), f.r(50)}, f.r(10)), c, seed, 2.4f, 16);
        for (int i = 0; i < 5; ++i) {
            float x = m.x - 40 + float(i) * 20;
            paint_flat(img, capsule(f.p(x, m.y - 40), f.p(x + 10, m.y + 40), f.r(1.8f), f.r(1.8f)),
                       hex("#f0d8a0"));
        }
        part(img, ellipse(f.p(m.x, m.y - 50), f.r(52), f.r(14)), hex("#f0e0c0"), seed, 2.2f, 6);
        part(img, rounded_box(f.p(m.x, m.y + 40), {f.r(54), f.r(7)}, f.r(3)), hex("#d8a830"), seed, 2, 4);
        part(img, rounded_box(f.p(m.x, m.y - 40), {f.r(54), f.r(6)}, f.r(3)), hex("#d8a830"), seed, 2, 4);
        float sw = pose * 0.8f;
        for (float sx : {-1.0f, 1.0f}) {
            // The sticks' height follows the cosine of the swing: 40 units above their base at
            // rest and about 28 at pose 1. The cosine is even, so a negative pose lowers them just
            // as much.
            Vec a{m.x + sx * 20, m.y - 60 - 40 * std::cos(sw)}, b{m.x + sx * 8, m.y - 54};
            part(img, capsule(f.p(a.x, a.y), f.p(b.x, b.y), f.r(3), f.r(3)), hex("#7a4a22"), seed, 1.6f, 3);
            part(img, circle(f.p(a.x, a.y), f.r(6)), hex("#f0e0c0"), seed, 1.6f, 3);
        }
        glowing_eyes(img, f, {m.x - 10, m.y - 6}, {m.x + 16, m.y - 6}, 4, hex("#ffd060"));
    } else if (k == "crystal") {
        glow(img, circle(f.p(0, -90), f.r(60)), c, f.r(34), 0.7f);
        struct Shard {
            // Horizontal offset, length, half width and tilt in radians. The shards are painted in
            // array order, so the tall middle one covers the two behind it and the two short ones
            // stand in front.
            float x, h, w, a;
        } shards[] = {{-30, 80, 16, -0.35f},
                      {30, 90, 16, 0.3f},
                      {0, 150, 24, 0.0f},
                      {-14, 60, 12, -0.15f},
                      {18, 70, 12, 0.2f}};
        for (auto& s : shards) {
            Vec b{s.x + lean * 0.5f, -8};
            Vec tip = b + rotate({0, -s.h}, s.a);
            // The sides run parallel between 20 and 78 percent of the length and taper to a point
            // at both ends. The middle shard of length 150 is therefore at its full width from 30
            // to 117 units up.
            Vec l1 = b + rotate({-s.w, -s.h * 0.2f}, s.a), r1 = b + rotate({s.w, -s.h * 0.2f}, s.a);
            Vec l2 = b + rotate({-s.w, -s.h * 0.78f}, s.a), r2 = b + rotate({s.w, -s.h * 0.78f}, s.a);
            Fill cf = body_fill(c, seed, 8);
            cf.top = hex("#f0fff8");
            cf.bottom = shade(c, 0.6f);
            cf.noise = 0.0f;
            part_fill(img,
                      polygon({f.p(b.x, b.y), f.p(r1.x, r1.y), f.p(r2.x, r2.y), f.p(tip.x, tip.y),
                               f.p(l2.x, l2.y), f.p(l1.x, l1.y)}),
                      cf, shade(c, 0.3f), 2.0f);
            // Lightens the left half, from the long axis to the edge, so the shard looks folded
            // along its middle.
            paint_flat(img, polygon({f.p(b.x, b.y), f.p(tip.x, tip.y), f.p(l2.x, l2.y), f.p(l1.x, l1.y)}),
                       {1, 1, 1, 0.18f});
        }
        glowing_eyes(img, f, {-8 + lean * 0.5f, -70}, {10 + lean * 0.5f, -70}, 3.4f, hex("#ffffff"));
    } else if (k == "sapling") {
        // Among the objects only the sapling uses the look's aura; it is drawn here with a size of
        // its own instead of by draw_aura.
        if (l.has_aura) glow(img, circle(f.p(0, -80), f.r(50)), l.aura, f.r(30), 0.6f);
        part(img, rounded_box(f.p(0, -20), {f.r(30), f.r(20)}, f.r(6)), hex("#a05a30"), seed, 2.4f, 8);
        part(img, capsule(f.p(lean * 0.3f, -36), f.p(lean, -110), f.r(6), f.r(4)), hex("#6a4a2a"), seed);
        for (int i = 0; i < 6; ++i) {
            // Spreads six leaves evenly around straight up, with the outermost 2.5 * 0.55 = 1.375
            // radians to either side.
            float a = -kPi * 0.5f + (float(i) - 2.5f) * 0.55f;
            Vec p{lean + std::cos(a) * 34, -112 + std::sin(a) * 30};
            part(img, ellipse(f.p(p.x, p.y), f.r(20), f.r(11), a), i % 2 ? c : shade(c, 0.85f),
                 seed + uint32_t(i), 2, 6);
        }
        for (int i = 0; i < 5; ++i) {
            // Different factors for sine and cosine scatter the sparks without a visible ring.
            // They do not depend on the seed, so their places are fixed.
            Vec p{lean + std::cos(float(i) * 1.7f) * 48, -110 + std::sin(float(i) * 2.3f) * 44};
            glow(img, circle(f.p(p.x, p.y), f.r(3)), hex("#ffffc0"), f.r(6), 1.0f);
        }
        glowing_eyes(img, f, {-6, -26}, {10, -26}, 3, hex("#fff0a0"));
    } else if (k == "thorns") {
        Color vine = c;
        for (int i = 0; i < 6; ++i) {
            float a = -kPi * 0.5f + (float(i) - 2.5f) * 0.42f;
            // Takes a different part of the seed for each vine, giving lengths from 90 to 129.
            // Seed 100 makes the first 90 + 20 = 110 and the second, from 100 >> 3 = 12, 102 long.
            float len = 90 + float((seed >> (i * 3)) % 40);
            Vec b{(float(i) - 2.5f) * 10, -10};
            // Pushing the middle joint 14 units right bends the vine, and the smooth union rounds
            // off the joint.
            Vec m1 = b + Vec{std::cos(a) * len * 0.5f + 14, std::sin(a) * len * 0.5f};
            Vec e = b + Vec{std::cos(a) * len + lean, std::sin(a) * len};
            Shape v = unite(capsule(f.p(b.x, b.y), f.p(m1.x, m1.y), f.r(9), f.r(6)),
                            capsule(f.p(m1.x, m1.y), f.p(e.x, e.y), f.r(6), f.r(2)), f.r(4));
            part(img, v, i % 2 ? vine : shade(vine, 0.8f), seed + uint32_t(i), 2, 5);
            for (int j = 1; j < 4; ++j) {
                // Thorns sit at a quarter, half and three quarters of the way, turned 1.2 radians
                // off the vine's direction to alternating sides.
                Vec p = b + (e - b) * (float(j) / 4.0f);
                float sgn = j % 2 ? 1.0f : -1.0f;
                Vec n = rotate({std::cos(a), std::sin(a)}, sgn * 1.2f);
                part(img,
                     polygon({f.p(p.x - 4, p.y), f.p(p.x + 4, p.y), f.p(p.x + n.x * 16, p.y + n.y * 16)}),
                     l.leaf, seed, 1.4f, 2);
            }
        }
        // The mound goes on last so that it hides the roots of all six vines and gives the eyes a
        // dark ground.
        part(img, ellipse(f.p(0, -30), f.r(36), f.r(26)), shade(vine, 0.9f), seed + 9, 2.4f, 10);
        glowing_eyes(img, f, {-6, -34}, {12, -34}, 4, l.leaf);
    } else if (k == "bud" || k == "nightshade") {
        // Both plants share the stem and the two leaves. The nightshade grows taller, with its
        // flower at 132 units instead of 108.
        bool ns = k == "nightshade";
        part(img, capsule(f.p(0, -8), f.p(lean, ns ? -120 : -80), f.r(6), f.r(5)), l.leaf, seed);
        for (float sx : {-1.0f, 1.0f})
            part(img, ellipse(f.p(sx * 26, -36), f.r(28), f.r(11), sx * 0.5f),
                 shade(l.leaf, sx > 0 ? 1.0f : 0.85f), seed, 2, 6);
        Vec top{lean, ns ? -132.0f : -108.0f};
        if (ns) {
            for (int i = 0; i < 5; ++i) {
                // Five petals, 72 degrees apart and starting at the top, each turned to point away
                // from the middle. The yellow disc painted next hides their inner ends.
                float a = float(i) * 2 * kPi / 5 - kPi / 2;
                part(img,
                     ellipse(f.p(top.x + std::cos(a) * 22, top.y + std::sin(a) * 22), f.r(22), f.r(13), a), c,
                     seed + uint32_t(i), 2, 8);
            }
            part(img, circle(f.p(top.x, top.y), f.r(14)), hex("#ffd040"), seed, 2, 6);
            for (int i = 0; i < 4; ++i)
                part(img, circle(f.p(-30 + float(i) * 18, -70 + float(i % 2) * 10), f.r(9)), hex("#2a1a3a"),
                     seed, 1.6f, 5);
            glowing_eyes(img, f, {top.x - 5, top.y - 2}, {top.x + 7, top.y - 2}, 2.8f, hex("#a020a0"));
        } else {
            // The pointed tip is merged smoothly into the oval, so the closed petals read as one
            // drop shape.
            Shape bud = unite(ellipse(f.p(top.x, top.y), f.r(30), f.r(38)),
                              polygon({f.p(top.x - 16, top.y - 30), f.p(top.x + 16, top.y - 30),
                                       f.p(top.x + 2, top.y - 66)}),
                              f.r(10));
            Fill pf = body_fill(c, seed, 18);
            pf.top = shade(c, 1.35f);
            part_fill(img, bud, pf, dark_line(c), 2.4f);
            // The two green leaves are painted after the bud and clasp it from below; the negated
            // angle mirrors them.
            for (float sx : {-1.0f, 1.0f})
                part(img, ellipse(f.p(top.x + sx * 18, top.y + 18), f.r(16), f.r(26), -sx * 0.5f),
                     shade(l.leaf, 0.95f), seed, 2, 6);
            eye_pair(img, f, {top.x - 4, top.y - 4}, {top.x + 12, top.y - 4}, 4.4f, hex("#8a2a5a"));
        }
    } else if (k == "cactus") {
        Vec m{lean * 0.5f, -72};
        part(img, rounded_box(f.p(0, -14), {f.r(34), f.r(14)}, f.r(5)), hex("#b86a3a"), seed, 2.4f, 6);
        Fill cf = body_fill(c, seed, 22);
        Shape ball = circle(f.p(m.x, m.y), f.r(54));
        part_fill(img, ball, cf, dark_line(c), 2.4f);
        for (int i = 0; i < 7; ++i) {
            float x = m.x - 42 + float(i) * 14;
            paint_flat(img,
                       capsule(f.p(x, m.y - 44 + std::fabs(float(i) - 3) * 6),
                               f.p(x, m.y + 44 - std::fabs(float(i) - 3) * 6), f.r(1.3f), f.r(1.3f)),
                       with_alpha(shade(c, 0.6f), 0.7f));
        }
        for (int i = 0; i < 16; ++i) {
            float a = float(i) * 2 * kPi / 16;
            // The spines start at 52, just inside the ball's radius of 54, so no gap shows at
            // their base, and taper off at 66.
            Vec p{m.x + std::cos(a) * 52, m.y + std::sin(a) * 52};
            Vec q{m.x + std::cos(a) * 66, m.y + std::sin(a) * 66};
            paint_flat(img, capsule(f.p(p.x, p.y), f.p(q.x, q.y), f.r(1.5f), f.r(0.6f)), hex("#fff6d8"));
        }
        for (int i = 0; i < 5; ++i) {
            // A ring of five small petals around the very top of the ball makes the flower.
            float a = -kPi / 2 + float(i) * 2 * kPi / 5;
            part(img, ellipse(f.p(m.x + std::cos(a) * 10, m.y - 54 + std::sin(a) * 10), f.r(10), f.r(6), a),
                 l.leaf, seed, 1.4f, 3);
        }
        eye_pair(img, f, {m.x + 2, m.y - 4}, {m.x + 22, m.y - 4}, 5, hex("#2a5a2a"));
    }
}

}  // namespace

// Builds the common look of a part from one colour: lighter at the top, darker at the bottom, with
// a warm rim. Callers adjust single fields of the result before painting. The bevel is in pixels,
// so it grows with a figure only if the caller scales it.
Fill body_fill(Color c, uint32_t seed, float bevel) {
    Fill f;
    f.top = shade(c, 1.18f);
    f.bottom = shade(c, 0.68f);
    // Carries the colour's alpha into the gradient, so translucent highlights made with with_alpha
    // stay translucent.
    f.top.a = f.bottom.a = c.a;
    f.rim = mix(shade(c, 1.6f), hex("#fff4d8"), 0.5f);
    // Follows the bevel but keeps at least 2 pixels: a bevel of 16 gives 7.2, one of 3 would give
    // 1.35 and is raised to 2.
    f.rim_width = std::max(2.0f, bevel * 0.45f);
    f.rim_strength = 0.75f;
    f.bevel = bevel;
    f.edge_dark = 0.45f;
    f.noise = 0.08f;
    f.noise_scale = 0.06f;
    f.seed = seed;
    return f;
}

void part_fill(Image& img, const Shape& s, const Fill& f, Color line_col, float line) {
    // The outline is the same shape grown by line and painted beneath, so it lies outside the part
    // and does not eat into it. A width of 0 or less leaves it out. Shapes that should share one
    // outline must be united before this call.
    if (line > 0) paint_flat(img, offset(s, line), line_col);
    paint(img, s, f);
}

void part(Image& img, const Shape& s, Color c, uint32_t seed, float line, float bevel) {
    part_fill(img, s, body_fill(c, seed, bevel), dark_line(c), line);
}

// Reads a figure description leniently: missing or mistyped entries keep their defaults, and
// anything but a JSON object gives a default Look.
Look parse_look(const nlohmann::ordered_json& j) {
    Look l;
    if (!j.is_object()) return l;
    l.body = json_str(j, "body", "humanoid");
    l.kind = json_str(j, "kind");
    l.race = json_str(j, "race", "human");
    l.head = json_str(j, "head");
    l.weapon = json_str(j, "weapon");
    l.mount = json_str(j, "mount");
    l.element = json_str(j, "element", "fire");
    l.emblem = json_str(j, "emblem");
    l.color = json_color(j, "color", l.color);
    l.trim = json_color(j, "trim", l.trim);
    l.leaf = json_color(j, "leaf", l.leaf);
    // The mere presence of the key switches hair on, whatever its value; a value that is not a
    // string then keeps the default colour. The aura below works the same way.
    l.has_hair = j.contains("hair");
    l.hair = json_color(j, "hair", l.hair);
    l.has_aura = j.contains("aura");
    l.aura = json_color(j, "aura", l.aura);
    l.crown = json_bool(j, "crown");
    l.shield = json_bool(j, "shield");
    l.robe = json_bool(j, "robe");
    // The contains test has to come first, because operator[] on a const JSON object requires the
    // key to exist. A tier of 9 becomes 4, while 2.5 is not an integer and leaves the default.
    if (j.contains("tier") && j["tier"].is_number_integer()) l.tier = std::clamp(j["tier"].get<int>(), 1, 4);
    // Unlike the tier, the scale accepts whole and fractional numbers; 3 is limited to 1.6.
    if (j.contains("scale") && j["scale"].is_number())
        l.scale = std::clamp(j["scale"].get<float>(), 0.5f, 1.6f);
    return l;
}

// Makes up a look from the name alone, so the same name gives the same figure again. Different
// shifts of the hash pick the parts: 0x1234 gives colour 4, "hood" and "axe", and no shield
// because its bits from 12 up form an odd number.
Look default_look(const std::string& name) {
    uint32_t h = hash_str(name);
    static const char* colors[] = {"#2f4f9a", "#8a2a2a", "#2f7a4a", "#6a3a8a", "#8a6a2a", "#3a6a8a"};
    static const char* heads[] = {"helm", "hood", "hat", "plume", "cap"};
    static const char* weapons[] = {"sword", "staff", "spear", "axe", "bow"};
    Look l;
    // The divisors here and below must match the lengths of the tables, or an entry is missed or
    // read past the end.
    l.color = hex(colors[h % 6]);
    l.head = heads[(h >> 4) % 5];
    l.weapon = weapons[(h >> 8) % 5];
    l.robe = l.weapon == "staff";
    // A robed staff bearer gets no shield, whatever the hash says.
    l.shield = (h >> 12) % 2 == 0 && !l.robe;
    return l;
}

void draw_figure(Image& img, const Look& look, Vec foot, float s, uint32_t seed, float pose) {
    // The look's own scale multiplies the caller's, so a figure described as larger stays larger
    // at the same s.
    Frame f{foot, s * look.scale};
    if (look.body == "quadruped") {
        draw_quadruped(img, look, f, seed, pose);
    } else if (look.body == "spirit") {
        draw_spirit(img, look, f, seed, pose);
    } else if (look.body == "object") {
        draw_object(img, look, f, seed, pose);
    } else if (!look.mount.empty()) {
        // The mount gets a fresh Look with only the trim taken over, so it does not wear the
        // rider's crown or other gear.
        Look mount;
        mount.body = "quadruped";
        mount.kind = look.mount;
        mount.color = look.mount == "griffin" ? hex("#c89a50") : hex("#7a4a2a");
        mount.trim = look.trim;
        Frame mf{foot, f.s * 0.95f};
        // Halo and shadow are drawn once for the pair, before either of them; the mount is told to
        // skip its own and the rider's aura is switched off below.
        draw_aura(img, f, look, 240);
        shadow(img, ellipse(foot, mf.r(70), mf.r(10)), {0, 0}, mf.r(10), 0.45f);
        // Rider: draw the body above the saddle, legs hidden by the mount's flank.
        Frame rf{{foot.x - mf.r(4), foot.y - mf.r(look.mount == "griffin" ? 78 : 96)}, f.s * 0.8f};
        Look rider = look;
        rider.mount.clear();
        rider.has_aura = false;
        draw_quadruped(img, mount, mf, seed + 101, pose, true);
        // Only the upper body of the rider is shown above the mount.
        Image layer(img.width(), img.height());
        // The rider goes onto a separate layer because the cut below erases pixels, which on img
        // would also remove the mount and the background.
        draw_humanoid(layer, rider, rf, seed, pose);
        // Cut the rider's legs below the saddle line.
        float cut = rf.foot.y - rf.r(50);
        // A cut above the image gives a negative start, which is raised to row 0. For a horse at
        // scale 1 the cut lies 96 * 0.95 + 50 * 0.8 = 131.2 px above the ground.
        for (int y = std::max(0, int(cut)); y < layer.height(); ++y)
            for (int x = 0; x < layer.width(); ++x) {
                float* p = layer.at(x, y);
                // Fades out over 6 rows instead of ending sharply: full at the cut, half 3 px
                // below it and nothing from 6 px on. The colours fade with the alpha because they
                // are premultiplied.
                float k = std::clamp(1.0f - (float(y) - cut) / 6.0f, 0.0f, 1.0f);
                for (int c = 0; c < 4; ++c) p[c] *= k;
            }
        draw_image(img, layer, {0, 0}, {0, 0}, 1, 1, 0);
        // A flank strap over the rider's hip.
        paint(img, rounded_box({foot.x - mf.r(6), cut + rf.r(2)}, {mf.r(30), mf.r(9)}, mf.r(6)),
              body_fill(look.trim, seed, 4));
    } else {
        draw_humanoid(img, look, f, seed, pose);
    }
}

// Draws a symbol centred on c in image pixels. The shapes are laid out on a grid reaching about 50
// units from the centre, so size is roughly half the width of the result.
void draw_emblem(Image& img, const std::string& kind, Vec c, float size, Color col, uint32_t seed) {
    float s = size / 50.0f;
    auto P = [&](float x, float y) { return Vec{c.x + x * s, c.y + y * s}; };
    Fill fl = body_fill(col, seed, 5 * s);
    fl.noise = 0;
    Color line = with_alpha(shade(col, 0.25f), 0.9f);
    // Small emblems keep a visible line: at size 50 it is 2 px, and from size 30 down it stays at
    // 1.2.
    float lw = 2.0f * std::max(0.6f, s);
    if (kind == "claw") {
        for (int i = -1; i <= 1; ++i) {
            // Taking a circle out of the ring leaves a curved slash, and the box trims it to its
            // own column so that the three do not run into each other.
            Shape sl = subtract(ring(P(float(i) * 16 - 30, -10), 48 * s, 9 * s),
                                circle(P(float(i) * 16 - 60, 10), 50 * s));
            sl = intersect(sl, rounded_box(P(float(i) * 16, 0), {14 * s, 46 * s}, 0));
            part_fill(img, sl, fl, line, lw);
        }
    } else if (kind == "rune") {
        // A diamond with a smaller one cut out leaves a frame, and the dot is set in its hole.
        Shape d = subtract(polygon({P(0, -46), P(34, 0), P(0, 46), P(-34, 0)}),
                           polygon({P(0, -30), P(22, 0), P(0, 30), P(-22, 0)}));
        part_fill(img, d, fl, line, lw);
        part_fill(img, circle(P(0, 0), 9 * s), fl, line, lw);
    } else if (kind == "shield" || kind == "shield_cross") {
        if (kind == "shield")
            part_fill(img,
                      unite(rounded_box(P(0, -14), {36 * s, 26 * s}, 6 * s),
                            polygon({P(-36, -2), P(36, -2), P(0, 46)}), 6 * s),
                      fl, line, lw);
        // On the plate the cross is darkened to stand out. Without the plate it keeps the full
        // colour, as the caller has already drawn a shield beneath it.
        Color cc = kind == "shield" ? shade(col, 0.45f) : col;
        paint(img, rounded_box(P(0, 0), {5 * s, 30 * s}, 2 * s), body_fill(cc, seed, 3 * s));
        paint(img, rounded_box(P(0, -8), {20 * s, 5 * s}, 2 * s), body_fill(cc, seed, 3 * s));
    } else if (kind == "fang") {
        for (float sx : {-1.0f, 1.0f})
            part_fill(img, polygon({P(sx * 30, -36), P(sx * 6, -36), P(sx * 14, 44)}), fl, line, lw);
        part_fill(img, rounded_box(P(0, -40), {40 * s, 8 * s}, 4 * s), fl, line, lw);
    } else if (kind == "eye") {
        // The overlap of two circles of radius 46 set 52 apart is an almond about 38 units to
        // either side and 46 - 26 = 20 up and down.
        Shape almond = intersect(circle(P(0, 26), 46 * s), circle(P(0, -26), 46 * s));
        part_fill(img, almond, fl, line, lw);
        paint_flat(img, circle(P(0, 0), 12 * s), shade(col, 0.2f));
        paint_flat(img, circle(P(-4, -4), 4 * s), {1, 1, 1, 0.9f});
    } else if (kind == "tusk") {
        for (float sx : {-1.0f, 1.0f}) {
            // The first box removes the ring's upper half, and the second keeps only the part
            // between the middle and the ring's centre. What remains is a quarter arc, mirrored by
            // sx.
            Shape t = subtract(ring(P(sx * 36, -10), 34 * s, 12 * s),
                               rounded_box(P(sx * 36, -40), {50 * s, 30 * s}, 0));
            t = intersect(t, rounded_box(P(sx * 18, 10), {18 * s, 40 * s}, 0));
            part_fill(img, t, fl, line, lw);
        }
    } else if (kind == "leaf") {
        // Two circles side by side overlap in an upright leaf 22 units to either side and about 38
        // up and down, which is then tilted to match the vein.
        Shape lf = intersect(circle(P(-22, 0), 44 * s), circle(P(22, 0), 44 * s));
        lf = transform(lf, c, 1.0f, 0.6f, {0, 0});
        part_fill(img, lf, fl, line, lw);
        paint_flat(img, capsule(P(-18, 22), P(18, -22), 1.6f * s, 1.0f * s), line);
    } else {
        // An unknown or empty kind still gets a plain disc.
        part_fill(img, circle(c, 30 * s), fl, line, lw);
    }
}

void draw_gem(Image& img, Vec c, float r, int number, Color col) {
    std::vector<Vec> pts;
    for (int i = 0; i < 6; ++i) {
        // Starting at 30 degrees puts a corner at the very top and bottom. With y growing
        // downward, point 3 is the upper left corner and point 4 the top, which the facet below
        // relies on.
        float a = float(i) * kPi / 3 + kPi / 6;
        pts.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    Shape gem = polygon(pts);
    shadow(img, gem, {r * 0.08f, r * 0.15f}, r * 0.3f, 0.6f);
    glow(img, gem, col, r * 0.5f, 0.5f);
    Fill g = body_fill(col, uint32_t(number) + 77, r * 0.5f);
    g.top = shade(col, 1.45f);
    g.bottom = shade(col, 0.55f);
    g.noise = 0.0f;
    g.rim = {1, 1, 1, 1};
    // The pale gold border scales with the gem but does not get thinner than 1.5 px.
    part_fill(img, gem, g, hex("#ffe9a0"), std::max(1.5f, r * 0.09f));
    // Facets.
    std::vector<Vec> inner;
    for (auto& p : pts) inner.push_back(c + (p - c) * 0.55f);
    paint_flat(img, polygon(inner), {1, 1, 1, 0.16f});
    // Brightens the bevel between the upper left corner and the top, as if light fell from there.
    paint_flat(img, polygon({pts[3], pts[4], inner[4], inner[3]}), {1, 1, 1, 0.22f});
    TextStyle ts;
    // Numbers from 10 up get smaller text to fit the same gem: at radius 40 a 7 is 46 px high and
    // a 12 is 38.
    ts.size = r * (number >= 10 ? 0.95f : 1.15f);
    ts.outline_px = std::max(1.0f, r * 0.1f);
    ts.shadow_blur = r * 0.1f;
    ts.shadow_off = {0, r * 0.05f};
    draw_text(img, std::to_string(number), {c.x, c.y + r * 0.02f}, ts);
}

}  // namespace art
