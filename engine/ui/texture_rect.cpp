/*
 * Places an image in a control's rectangle and offers its settings as named properties.
 * stretch_rects() works out the geometry from sizes alone; _draw() then moves the source rectangle
 * into the chosen region and mirrors it if asked. Tiling skips that path and is drawn piece by
 * piece. Property reads and writes try this control's own table first and go on to Control when
 * the table does not take the key.
 */
#include "engine/ui/texture_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/property.h"

namespace fb {

bool parse_stretch_mode(const std::string& s, StretchMode& out) {
    static const std::pair<const char*, StretchMode> names[] = {
        {"scale", StretchMode::Scale},
        {"tile", StretchMode::Tile},
        {"keep", StretchMode::Keep},
        {"keep_centered", StretchMode::KeepCentered},
        {"keep_aspect", StretchMode::KeepAspect},
        {"keep_aspect_centered", StretchMode::KeepAspectCentered},
        {"keep_aspect_covered", StretchMode::KeepAspectCovered},
        {"fit_height", StretchMode::FitHeight},
    };
    for (auto& [n, m] : names)
        if (s == n) {
            out = m;
            return true;
        }
    return false;
}

void var_assign(StretchMode& out, const Variant& v) {
    // Numbers follow the order of the enum and are clamped to it, so 12 becomes 7, FitHeight. A
    // new mode needs a higher limit here as well as a name in the table above.
    if (v.is_number())
        out = static_cast<StretchMode>(std::clamp<std::int64_t>(v.to_int(), 0, 7));
    else
        parse_stretch_mode(v.to_string(), out);
}
Variant field_var(StretchMode m) {
    return Variant(static_cast<int>(m));
}

void stretch_rects(StretchMode mode, Vector2 ts, const Rect2& box, Rect2& dst, Rect2& src) {
    src = {{0, 0}, ts};
    dst = box;
    // The scales below divide by the texture size, so an empty texture leaves with the whole box
    // as dst.
    if (ts.x <= 0 || ts.y <= 0) return;
    Vector2 bs = box.size;
    switch (mode) {
        case StretchMode::Scale:
        case StretchMode::Tile:
            return;
        case StretchMode::Keep:
            dst = {box.position, ts};
            return;
        case StretchMode::KeepCentered:
            dst = {box.position + (bs - ts) * 0.5f, ts};
            return;
        case StretchMode::KeepAspect:
        case StretchMode::KeepAspectCentered: {
            // The smaller scale makes both sides fit. A 200x100 image in a 100x100 box gets
            // min(0.5, 1) = 0.5 and becomes 100x50, moved down by 25 when centred.
            float s = std::min(bs.x / ts.x, bs.y / ts.y);
            Vector2 sz = ts * s;
            dst = {mode == StretchMode::KeepAspect ? box.position : box.position + (bs - sz) * 0.5f, sz};
            return;
        }
        case StretchMode::KeepAspectCovered: {
            // The larger scale leaves no gap, and the cut is made in the source while dst stays
            // the box. A 200x100 image in a 100x100 box gets scale 1 and shows 100x100 pixels from
            // x = 50.
            float s = std::max(bs.x / ts.x, bs.y / ts.y);
            Vector2 shown = bs / s;  // texture pixels that fit
            src = {(ts - shown) * 0.5f, shown};
            return;
        }
        case StretchMode::FitHeight: {
            // Only the width can be cut. A 200x100 image in a 60x50 box has scale 0.5 and would be
            // 100 wide, so 60 / 0.5 = 120 source pixels are shown, starting at 40.
            float s = bs.y / ts.y;
            float w = ts.x * s;
            if (w <= bs.x) {
                dst = {{box.position.x + (bs.x - w) / 2, box.position.y}, {w, bs.y}};
            } else {
                float shown = bs.x / s;
                src = {{(ts.x - shown) / 2, 0}, {shown, ts.y}};
            }
            return;
        }
    }
}

// Neither constructor calls the other, so a change to the mouse filter has to be made in both.
TextureRect::TextureRect() {
    set_mouse_filter(MouseFilter::Pass);
}
TextureRect::TextureRect(std::string name) : Control(std::move(name)) {
    set_mouse_filter(MouseFilter::Pass);
}

void TextureRect::set_texture_path(const std::string& path) {
    texture = path.empty() ? nullptr : textures::load(path);
}

Vector2 TextureRect::_get_minimum_size() const {
    if (expand || !texture) return {};
    return region.size.x > 0 ? region.size : texture->size();
}

void TextureRect::_draw(Renderer& r) {
    if (!texture) return;
    // A region counts as set when its width is above 0, the same test as in _get_minimum_size().
    Rect2 base = region.size.x > 0 ? region : Rect2({0, 0}, texture->size());
    Rect2 box{{0, 0}, size()};
    if (stretch_mode == StretchMode::Tile) {
        Vector2 ts = base.size;
        // The loops step by the tile size, so a size of zero would never end.
        if (ts.x < 1 || ts.y < 1) return;
        for (float y = 0; y < box.size.y; y += ts.y)
            for (float x = 0; x < box.size.x; x += ts.x) {
                // The last column and row are cut, not squeezed: tiles 64 wide in a box of 150 are
                // drawn 64, 64 and 22 wide, with the source cut alike.
                float w = std::min(ts.x, box.size.x - x), h = std::min(ts.y, box.size.y - y);
                r.draw_texture(*texture, {x, y, w, h}, {base.position.x, base.position.y, w, h}, {1, 1, 1, 1},
                               flip_h, flip_v);
            }
        return;
    }
    Rect2 dst, src;
    stretch_rects(stretch_mode, base.size, box, dst, src);
    // stretch_rects() counts from 0, so the region's origin is added here. The mirroring below
    // must come after it, since it subtracts that origin again.
    src.position += base.position;
    // A mirrored image mirrors the part that is cut too.
    if (flip_h)
        src.position.x = base.position.x + (base.size.x - (src.position.x - base.position.x) - src.size.x);
    if (flip_v)
        src.position.y = base.position.y + (base.size.y - (src.position.y - base.position.y) - src.size.y);
    // The rounded call is given no flip flags, so a mirrored image is drawn with square corners.
    // Tiled images have already returned and are not rounded either.
    if (corner_radius > 0.5f && !flip_h && !flip_v) {
        r.draw_texture_rounded(*texture, dst, src, corner_radius);
        return;
    }
    r.draw_texture(*texture, dst, src, {1, 1, 1, 1}, flip_h, flip_v);
}

namespace {
const PropertyTable<TextureRect>& props() {
    using C = TextureRect;
    static const PropertyTable<C> t{
        prop_field("texture", &C::texture),
        prop_field("region_rect", &C::region),
        prop_field("stretch_mode", &C::stretch_mode),
        prop_field("expand", &C::expand),
        {"expand_mode", nullptr,
         [](C& c, const Variant& v) {
             // Reduces a mode to a flag: the number 0 or the name "keep_size" turns expand off,
             // and every other value turns it on, unknown names included.
             c.expand = v.is_number() ? v.to_int() != 0 : v.to_string() != "keep_size";
         }},
        prop_field("flip_h", &C::flip_h),
        prop_field("flip_v", &C::flip_v),
        prop_field("corner_radius", &C::corner_radius),
    };
    return t;
}
}  // namespace

bool TextureRect::set_prop(const std::string& key, const Variant& value) {
    return props().set(*this, key, value) || Control::set_prop(key, value);
}
bool TextureRect::get_prop(const std::string& key, Variant& out) const {
    return props().get(*this, key, out) || Control::get_prop(key, out);
}
void TextureRect::list_properties(std::vector<std::string>& out) const {
    Control::list_properties(out);
    props().names(out);
}

}  // namespace fb
