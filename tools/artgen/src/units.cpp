// Unit cards: portrait (head), card art (back) and the two sprite sheets of
// 5 x 3 frames of 392 x 291 (a breathing idle and a lunging attack).

#include <algorithm>
#include <map>
#include <memory>

#include "common.h"

namespace art {

namespace {

// A sheet is 1960 x 873 pixels, and kFrames has to equal kCols * kRows, because frames are placed
// by dividing their index by kCols.
constexpr int kFrameW = 392, kFrameH = 291, kCols = 5, kRows = 3, kFrames = 15;

// Takes just the seven-character form, so "#3a7cff" gives 0x3a7cff, while an empty string, a short
// form or a missing '#' yields the fallback.
unsigned parse_hex(const std::string& s, unsigned fallback) {
    if (s.size() != 7 || s[0] != '#') return fallback;
    return unsigned(std::stoul(s.substr(1), nullptr, 16));
}

float figure_scale(const Look& look) {
    // Small units look small and big ones big, but everything fits a frame.
    float tall = look.mount.empty() ? 1.0f : 1.25f;
    // This equals 1.18 / sqrt(look.scale), so scale 4 gives 0.59. Multiplied by the scale again,
    // that is 2.36 rather than 4.72, which dampens the size differences. look.scale must be above
    // zero, as it is a divisor.
    return 1.18f * std::sqrt(look.scale) / look.scale / tall;
}

Vec frame_foot() {
    // The foot point is about (180, 269), left of the frame's centre at 196, which leaves the
    // wider side for the lunge and the slash marks on the right.
    return {kFrameW * 0.46f, kFrameH - 22.0f};
}

// Slash marks in front of a unit at the height of its strike.
void slash(Image& img, Vec c, float strength, Color tint) {
    if (strength <= 0.01f) return;
    for (int i = 0; i < 3; ++i) {
        float r = 70.0f + float(i) * 12.0f;
        // The box cuts away the left of the ring and leaves a crescent bulging right. For r = 70
        // the ring's centre is 38.5 left of c.x and the box ends 17.5 left of it, so the arc
        // reaches 31.5 to the right.
        Shape arc = subtract(ring({c.x - r * 0.55f, c.y + float(i) * 6.0f}, r, 5.0f - float(i)),
                             rounded_box({c.x - r * 1.2f, c.y}, {r * 0.95f, r * 1.5f}, 0));
        glow(img, arc, tint, 8, 0.9f * strength);
        paint_flat(img, arc, with_alpha({1, 1, 0.92f, 1}, 0.85f * strength));
    }
}

void render_sheet(Image& sheet, const Look& look, uint32_t seed, bool attack, Color tint) {
    // Keep the whole figure (crowns, horns, mounts) inside the frame.
    Look plain = look;
    // The aura is dropped only for measuring, since counting its glow would shrink the figure. The
    // drawing calls below still get the full look.
    plain.has_aura = false;
    Rect b = figure_bounds(plain, seed);
    // The smallest of three factors wins: the wanted size, the height limit and the width limit.
    // Bounds are relative to the foot with y growing downwards, so -b.y0 is the height above it; a
    // figure 400 high is held to 257 / 400 = 0.64. The max with 1 keeps the divisors positive.
    float s = std::min(
        {figure_scale(look), (kFrameH - 34.0f) / std::max(1.0f, -b.y0), 290.0f / std::max(1.0f, b.w())});
    Vec foot = frame_foot();
    Image still;
    // The idle loop draws the figure once and only stretches that picture, while the attack has to
    // redraw it for each pose.
    if (!attack) {
        still = Image(kFrameW, kFrameH);
        draw_figure(still, look, foot, s, seed, 0.0f);
    }
    for (int n = 0; n < kFrames; ++n) {
        // Frames fill the sheet row by row: frame 7 is column 2, row 1, at (784, 291).
        Vec origin{float((n % kCols) * kFrameW), float((n / kCols) * kFrameH)};
        Image frame(kFrameW, kFrameH);
        // Dividing by 15 rather than 14 makes the last idle frame stop one step short of the
        // first, so the loop has no doubled frame.
        float t = float(n) / float(kFrames);
        if (!attack) {
            // One breath per loop: the body swells and rises a little.
            float b = std::sin(t * 2.0f * 3.14159265f);
            // The foot is the fixed point of the stretch, so the soles stay put. At full breath
            // the body is 3 % taller and 1.2 % narrower.
            draw_image(frame, still, foot, foot + Vec{0, 0}, 1.0f - 0.012f * b, 1.0f + 0.03f * b, 0.0f);
        } else {
            // Here the divisor is 14, so the last frame reaches u = 1 and ends at rest. Frames 0-3
            // wind up, 4-6 strike, 7-8 hold and 9-14 return. Each phase starts with the values the
            // one before ends on; change them in pairs or the motion jumps.
            float u = float(n) / float(kFrames - 1);
            float dx, pose, tilt;
            if (u < 0.25f) {  // wind up
                float k = u / 0.25f;
                dx = -18 * k;
                pose = -0.3f * k;
                tilt = -0.06f * k;
            } else if (u < 0.45f) {  // strike
                float k = (u - 0.25f) / 0.2f;
                // The square makes the lunge speed up: halfway through, dx is only -1.5 on its way
                // from -18 to 48.
                dx = -18 + 66 * k * k;
                pose = -0.3f + 1.3f * k;
                tilt = -0.06f + 0.16f * k;
            } else if (u < 0.62f) {  // hold
                dx = 48;
                pose = 1.0f;
                tilt = 0.1f;
            } else {  // return
                float k = (u - 0.62f) / 0.38f;
                // The return starts fast and settles slowly: at k = 0.5, e is 0.75 and dx is
                // already down to 12.
                float e = 1 - (1 - k) * (1 - k);
                dx = 48 * (1 - e);
                pose = 1.0f - e;
                tilt = 0.1f * (1 - e);
            }
            Image body(kFrameW, kFrameH);
            // Negative poses are cut to 0, so the wind-up shows only through the shift and the
            // tilt.
            draw_figure(body, look, foot, s, seed, std::max(0.0f, pose));
            draw_image(frame, body, foot, foot + Vec{dx, 0}, 1.0f, 1.0f, tilt);
            // The strength peaks at u = 0.5, which is frame 7. Frames 6 to 9 get about 0.64, 1,
            // 0.64 and 0.29, and the others get no slash.
            float hit = u >= 0.4f && u < 0.7f ? 1.0f - std::fabs(u - 0.5f) / 0.2f : 0.0f;
            // Drawn on the frame after the body, the marks follow the lunge but are not tilted
            // with it.
            slash(frame, {foot.x + dx + 118, foot.y - 120 * std::min(1.0f, s)}, hit, tint);
        }
        // Each frame is finished on its own image first, so whatever sticks out is cut at its edge
        // instead of spilling into a neighbour.
        draw_image(sheet, frame, {0, 0}, origin, 1, 1, 0);
    }
}

struct UnitArt {
    std::string name;
    int cost = 1;
    Family fam;
    Look look;
    uint32_t seed = 1;
};

bool make_head(const UnitArt& u, const std::string& path, bool jpg) {
    Image img(256, 256);
    backdrop(img, u.fam, u.seed, false);
    draw_emblem(img, u.fam.emblem, {200, 58}, 90, with_alpha(rgb(u.fam.light), 0.22f), u.seed);
    fit_figure(img, u.look, u.seed, {14, 14, 242, 232}, true);
    vignette(img, 0.5f);
    name_banner(img, u.name, {128, 226}, 236, 40, rgb(u.fam.light));
    card_frame(img, rgb(u.fam.light), 18, 7);
    return jpg ? save_jpg(img, path, 90, rgb(u.fam.dark)) : save_png(img, path);
}

bool make_back(const UnitArt& u, const std::string& path, bool jpg) {
    Image img(344, 344);
    backdrop(img, u.fam, u.seed, true);
    draw_emblem(img, u.fam.emblem, {172, 150}, 190, with_alpha(rgb(u.fam.light), 0.12f), u.seed);
    fit_figure(img, u.look, u.seed, {34, 30, 310, 292}, false);
    vignette(img, 0.45f);
    name_banner(img, u.name, {172, 310}, 300, 46, rgb(u.fam.light));
    // A cost of 0 leaves the gem out, as for the token unit.
    if (u.cost > 0) draw_gem(img, {42, 42}, 27, u.cost, hex("#3a7cff"));
    draw_emblem(img, u.fam.emblem, {306, 40}, 30, rgb(u.fam.light), u.seed);
    card_frame(img, rgb(u.fam.light), 22, 9);
    return jpg ? save_jpg(img, path, 90, rgb(u.fam.dark)) : save_png(img, path);
}

bool make_sheet(const UnitArt& u, const std::string& path, bool attack) {
    Image sheet(kFrameW * kCols, kFrameH * kRows);
    // The slashes take the aura colour if the unit has one, otherwise the light family colour. The
    // idle sheet ignores this tint.
    render_sheet(sheet, u.look, u.seed, attack, u.look.has_aura ? u.look.aura : rgb(u.fam.light));
    return save_png(sheet, path);
}

}  // namespace

// An unknown or empty family name gives a default Family, so callers need no check of their own.
Family family_of(const Json& manifest, const std::string& name) {
    Family f;
    auto fams = manifest.find("families");
    if (fams == manifest.end() || !fams->contains(name)) return f;
    const Json& j = (*fams)[name];
    f.tag = str_of(j, "tag");
    f.emblem = str_of(j, "emblem", f.emblem);
    // The palette counts only with exactly three entries, in the order light, mid, dark. An entry
    // of the wrong form keeps just its own default.
    if (j.contains("palette") && j["palette"].is_array() && j["palette"].size() == 3) {
        f.light = parse_hex(j["palette"][0].get<std::string>(), f.light);
        f.mid = parse_hex(j["palette"][1].get<std::string>(), f.mid);
        f.dark = parse_hex(j["palette"][2].get<std::string>(), f.dark);
    }
    return f;
}

void add_unit_jobs(const Json& m, std::vector<Job>& jobs) {
    std::map<std::string, std::string> renames;
    if (m.contains("unit_folder_names") && m["unit_folder_names"].is_object())
        for (auto& [k, v] : m["unit_folder_names"].items())
            if (v.is_string()) renames[k] = v.get<std::string>();
    // Without a unit list nothing is queued, the token below included.
    if (!m.contains("units") || !m["units"].is_array()) return;
    for (const Json& e : m["units"]) {
        auto u = std::make_shared<UnitArt>();
        u->name = str_of(e, "name");
        if (u->name.empty()) continue;
        u->cost = int_of(e, "cost", 1);
        u->fam = family_of(m, str_of(e, "family"));
        u->look = e.contains("look") ? parse_look(e["look"]) : default_look(u->name);
        // All four pictures share this seed. It comes from the id where there is one, so a new
        // display name does not alter it.
        u->seed = hash_str(str_of(e, "id", u->name));
        // The rename affects the folder only; the banner still shows u->name.
        std::string folder = renames.count(u->name) ? renames[u->name] : u->name;
        std::string dir = "resource/FcoreAnimation/" + std::to_string(u->cost) + "费/" + folder + "/";
        // Each lambda holds its own shared_ptr copy, which keeps the unit alive after this
        // function returns.
        jobs.push_back(
            {dir + "head.png", "unit_head", [u](const std::string& p) { return make_head(*u, p, false); }});
        jobs.push_back(
            {dir + "back.png", "unit_back", [u](const std::string& p) { return make_back(*u, p, false); }});
        jobs.push_back(
            {dir + "idel.png", "unit_idle", [u](const std::string& p) { return make_sheet(*u, p, false); }});
        jobs.push_back(
            {dir + "atk.png", "unit_attack", [u](const std::string& p) { return make_sheet(*u, p, true); }});
    }
    // The mirror token that a spell conjures: a glassy double of no family.
    auto t = std::make_shared<UnitArt>();
    t->name = "衍生物";
    t->cost = 0;
    t->fam.emblem = "eye";
    t->fam.light = 0xc8f4ff;
    t->fam.mid = 0x3a6a9a;
    t->fam.dark = 0x0a1424;
    t->look.body = "humanoid";
    t->look.race = "human";
    t->look.head = "hood";
    t->look.weapon = "sword";
    t->look.color = hex("#7ac8e8");
    t->look.trim = hex("#e0ffff");
    t->look.has_aura = true;
    t->look.aura = hex("#a0f0ff");
    t->seed = hash_str("衍生物");
    // The token's files lie directly in the cost folder, while listed units get a subfolder each.
    const std::string dir = "resource/FcoreAnimation/0费/";
    jobs.push_back(
        {dir + "衍生物.jpg", "unit_back", [t](const std::string& p) { return make_back(*t, p, true); }});
    jobs.push_back(
        {dir + "idel.png", "unit_idle", [t](const std::string& p) { return make_sheet(*t, p, false); }});
    jobs.push_back(
        {dir + "atk.png", "unit_attack", [t](const std::string& p) { return make_sheet(*t, p, true); }});
}

}  // namespace art
