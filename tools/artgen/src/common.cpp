/*
 * Paints the shared pieces of generated pictures: backdrops, gilded borders, name ribbons and
 * figures scaled into a box. The painters write straight into the caller's image, so callers stack
 * them from back to front. Fitting a figure draws it twice, first at scale 1 on a scratch image to
 * measure it, then at the computed scale. Both passes need the same look and seed, or the measured
 * box would not match the drawing.
 */
#include "common.h"

#include <algorithm>

namespace art {

void backdrop(Image& img, const Family& fam, uint32_t seed, bool ground) {
    float w = float(img.width()), h = float(img.height());
    Color light = rgb(fam.light), mid = rgb(fam.mid), dark = rgb(fam.dark);
    fill_linear(img, mix(mid, light, 0.25f), dark, {0.2f, 1});
    fill_radial(img, {w * 0.5f, h * 0.38f}, w * 0.75f, with_alpha(mix(light, mid, 0.35f), 0.75f),
                with_alpha(dark, 0.0f));
    add_clouds(img, with_alpha(mix(light, {1, 1, 1, 1}, 0.3f), 1), 4.0f / w, 0.28f, seed, 0.8f);
    if (ground) {
        // The ellipse is centred below the image, so only its crown shows: on a 1000 px high
        // picture it rises to 1080 - 360 = 720.
        Shape hill = ellipse({w * 0.5f, h * 1.08f}, w * 0.85f, h * 0.36f);
        Fill g = body_fill(mix(mid, dark, 0.55f), seed + 5, 30);
        g.rim = mix(light, {1, 1, 1, 1}, 0.3f);
        g.rim_width = 8;
        g.noise = 0.18f;
        g.noise_scale = 9.0f / w;
        paint(img, hill, g);
    }
    // Grain goes on last so that it covers sky and hill alike.
    grain(img, 0.03f, seed);
}

void card_frame(Image& img, Color trim, float radius, float width) {
    float w = float(img.width()), h = float(img.height());
    Vec c{w * 0.5f, h * 0.5f};
    Shape outer = rounded_box(c, {w * 0.5f, h * 0.5f}, radius);
    Shape inner = rounded_box(c, {w * 0.5f - width, h * 0.5f - width}, std::max(2.0f, radius - width));
    // Outside the rounded corners: transparent.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            float d = outer.sdf({float(x) + 0.5f, float(y) + 0.5f});
            if (d > -0.5f) {
                // Coverage of the edge pixel: 1 at half a pixel inside, 0.5 on the edge, 0 at half
                // a pixel outside. Colour is scaled along with alpha because pixels are
                // premultiplied. This only cuts what is already painted, so the artwork must come
                // before the frame.
                float k = std::clamp(0.5f - d, 0.0f, 1.0f);
                float* p = img.at(x, y);
                for (int i = 0; i < 4; ++i) p[i] *= k;
            }
        }
    // Inner shadow, then a gilded band with a bright inner line.
    Shape band = subtract(outer, inner);
    shadow(img, band, {0, 0}, width * 1.2f, 0.55f);
    Fill gold = body_fill(mix(trim, hex("#d8a640"), 0.55f), 991, width * 0.8f);
    gold.top = mix(trim, {1, 1, 1, 1}, 0.35f);
    gold.bottom = shade(mix(trim, hex("#a06a20"), 0.6f), 0.8f);
    gold.rim = {1, 1, 0.9f, 1};
    gold.rim_width = width * 0.5f;
    gold.noise = 0.05f;
    paint(img, band, gold);
    outline(img, inner, with_alpha(hex("#2a1606"), 0.9f), 1.6f);
    outline(img, offset(inner, -2.0f), with_alpha(mix(trim, {1, 1, 1, 1}, 0.5f), 0.5f), 1.0f);
}

void name_banner(Image& img, const std::string& name, Vec center, float width, float height, Color accent) {
    Shape rib = rounded_box(center, {width * 0.5f, height * 0.5f}, height * 0.3f);
    shadow(img, rib, {0, 3}, 6, 0.6f);
    Fill f = body_fill(hex("#2a1a12"), 7, height * 0.3f);
    f.top = hex("#4a3024");
    f.bottom = hex("#140c08");
    f.noise = 0.06f;
    paint(img, rib, f);
    outline(img, offset(rib, -2.5f), with_alpha(accent, 0.8f), 1.6f);
    TextStyle ts;
    ts.size = height * 0.62f;
    ts.fill = hex("#fff4d0");
    ts.fill_bottom = hex("#f0c060");
    ts.outline = hex("#1a0c04");
    ts.outline_px = std::max(1.0f, height * 0.06f);
    // Leaves 0.3 of the height free at both ends, which is the corner radius: a 300 by 50 ribbon
    // gives the text 270.
    ts.max_width = width - height * 0.6f;
    draw_text(img, name, {center.x, center.y}, ts);
}

Rect figure_bounds(const Look& look, uint32_t seed) {
    Image probe(700, 600);
    Look plain = look;
    plain.has_aura = false;  // the halo may spill out of the box
    draw_figure(probe, plain, {330, 560}, 1.0f, seed);
    Rect r{1e9f, 1e9f, -1e9f, -1e9f};
    // Pixels of alpha 0.3 or less are ignored, so faint blurred edges do not widen the box.
    for (int y = 0; y < probe.height(); ++y)
        for (int x = 0; x < probe.width(); ++x)
            if (probe.at(x, y)[3] > 0.3f) {
                r.x0 = std::min(r.x0, float(x));
                r.y0 = std::min(r.y0, float(y));
                r.x1 = std::max(r.x1, float(x));
                r.y1 = std::max(r.y1, float(y));
            }
    if (r.x0 > r.x1) return {300, 360, 360, 560};
    // In the figure's own frame: feet at the origin.
    return {r.x0 - 330, r.y0 - 560, r.x1 - 330, r.y1 - 560};
}

void fit_figure(Image& img, const Look& look, uint32_t seed, Rect target, bool bust) {
    Rect b = figure_bounds(look, seed);
    Rect region = b;
    bool upright = look.body == "humanoid" && look.mount.empty();
    if (bust && upright) {
        region.y1 = b.y0 + b.h() * 0.58f;
    } else if (bust && !look.mount.empty()) {
        // A rider: the upper half, around the saddle.
        region = {-b.w() * 0.3f, b.y0, b.w() * 0.3f, b.y0 + b.h() * 0.55f};
    } else if (bust && look.body == "quadruped") {
        // Beasts face right: their head is the front of the box.
        region.x0 = b.x0 + b.w() * 0.4f;
        region.y1 = b.y0 + b.h() * 0.7f;
    } else if (bust) {
        region.y1 = b.y0 + b.h() * 0.8f;
    }
    float fit = std::min(target.w() / region.w(), target.h() / region.h());
    // A bust fills the height and may run over the sides, except for beasts, which must fit both
    // ways. With a 200 by 300 target and a 150 by 150 region, fit is 1.33 but a humanoid bust gets
    // 2.
    float s = bust && look.body != "quadruped" ? target.h() / region.h() : fit;
    if (!bust) s = std::min(s, 2.2f);
    Vec rc{(region.x0 + region.x1) * 0.5f, region.y0};
    Vec tc{(target.x0 + target.x1) * 0.5f, target.y0};
    if (!bust) tc.y = target.y1 - region.h() * s;  // stand on the bottom of the box
    // The region is measured from the feet, so scaling its top centre and subtracting it gives the
    // foot position: centre 10, scale 2 and target centre 100 put the foot at x 80.
    Vec foot{tc.x - rc.x * s, tc.y - rc.y * s};
    // A layer of its own lets the shadow follow the whole silhouette rather than its separate
    // parts.
    Image layer(img.width(), img.height());
    draw_figure(layer, look, foot, s, seed);
    image_shadow(img, layer, {4, 6}, 10, 0.55f);
    draw_image(img, layer, {0, 0}, {0, 0}, 1, 1, 0);
}

}  // namespace art
