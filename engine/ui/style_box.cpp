/*
 * Draws control backgrounds, either as flat shapes with shadow, fill and border or as a texture
 * cut into nine patches, and sets their look from named properties. make_style_box() creates the
 * type asked for and feeds it key and value pairs. A subclass tries its own keys first and passes
 * the rest to StyleBox, which handles the content margins and otherwise returns false. Four-sided
 * values share one set of helpers, so a key can set all sides or just one.
 */
#include "engine/ui/style_box.h"

#include <algorithm>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/property.h"

namespace fb {

namespace {
// "border_width": 2 or [l, t, r, b]; "corner_radius": 8 or [tl, tr, br, bl].
std::array<float, 4> four(const Variant& v) {
    if (v.type() == Variant::Type::Array) {
        auto& a = v.to_array();
        std::array<float, 4> out{};
        // A short array repeats its last entry: [4, 8] becomes 4, 8, 8, 8. An empty one gives
        // zeros.
        for (std::size_t i = 0; i < 4; ++i)
            out[i] = a.empty() ? 0.0f : static_cast<float>(a[std::min(i, a.size() - 1)].to_real());
        return out;
    }
    auto f = static_cast<float>(v.to_real());
    return {f, f, f, f};
}
// Writes the four values in the order that four() reads, so a value can be read and set again
// unchanged.
Variant four_var(const std::array<float, 4>& a) {
    return VariantArray{a[0], a[1], a[2], a[3]};
}
// Handles both forms of a key: "border_width" replaces all four entries, while "border_width_top"
// changes entry 1 alone. It returns false without touching arr if the key is not its own, so
// callers can chain several calls.
bool side_key(const std::string& key, const std::string& prefix, std::array<float, 4>& arr, const Variant& v,
              const char* const names[4]) {
    if (key == prefix) {
        arr = four(v);
        return true;
    }
    for (int i = 0; i < 4; ++i) {
        if (key == prefix + "_" + names[i]) {
            arr[i] = static_cast<float>(v.to_real());
            return true;
        }
    }
    return false;
}
// The position in this list is the array index, and the drawing code reads index 0 as left, 1 as
// top, 2 as right and 3 as bottom. Reordering it would send values to the wrong side.
const char* const kSides[4] = {"left", "top", "right", "bottom"};
// Corners run clockwise from the top left.
const char* const kCorners[4] = {"top_left", "top_right", "bottom_right", "bottom_left"};
}  // namespace

float StyleBox::get_margin(Side s) const {
    // A negative margin means "not set" and gives way to the style's default; 0 is a real value
    // and is kept.
    return content_margin[s] >= 0 ? content_margin[s] : default_margin(s);
}

bool StyleBox::set_property(const std::string& key, const Variant& v) {
    // A key with the right prefix but an unknown side, such as "content_margin_middle", still ends
    // in false.
    if (key == "content_margin" || key.starts_with("content_margin_")) {
        if (side_key(key, "content_margin", content_margin, v, kSides)) return true;
    }
    return false;
}

// Returns the stored margins, so an unset one reads as negative where get_margin() would give the
// default. An unknown key gives an empty Variant.
Variant StyleBox::get_property(const std::string& key) const {
    if (key == "content_margin") return four_var(content_margin);
    for (int i = 0; i < 4; ++i)
        if (key == std::string("content_margin_") + kSides[i]) return content_margin[i];
    return {};
}

// Paints from back to front: shadow, fill, then border.
void StyleBoxFlat::draw(Renderer& r, const Rect2& rect_in) const {
    // Expand margins grow the box outwards without affecting layout. A rectangle 100 wide with 4
    // on the left and 6 on the right is drawn 110 wide, starting 4 further left.
    Rect2 rect{rect_in.position.x - expand_margin[0], rect_in.position.y - expand_margin[1],
               rect_in.size.x + expand_margin[0] + expand_margin[2],
               rect_in.size.y + expand_margin[1] + expand_margin[3]};
    // Tested after the expansion, so an empty rectangle with expand margins is still drawn.
    if (rect.size.x <= 0 || rect.size.y <= 0) return;
    if (shadow_size > 0 && shadow_color.a > 0) {
        Rect2 sh{rect.position.x + shadow_offset.x - shadow_size,
                 rect.position.y + shadow_offset.y - shadow_size, rect.size.x + 2 * shadow_size,
                 rect.size.y + 2 * shadow_size};
        std::array<float, 4> rad = corner_radius;
        // The radii grow with the rectangle, so the shadow keeps an even distance around the
        // corners.
        for (auto& x : rad) x += shadow_size;
        Color c = shadow_color;
        // The shadow is a single flat shape without blur, drawn at half its set opacity.
        c.a *= 0.5f;
        r.fill_rounded_rect(sh, rad, c);
    }
    bool has_border =
        border_width[0] > 0 || border_width[1] > 0 || border_width[2] > 0 || border_width[3] > 0;
    if (draw_center) {
        if (has_border && bg_color.a >= 0.999f && border_color.a >= 0.999f) {
            // Opaque: the border band is drawn over the full fill.
            r.fill_rounded_rect(rect, corner_radius, bg_color);
        } else if (has_border) {
            // If either colour lets the background through, the fill must stop at the border's
            // inner edge, or it would show under the border and change its colour.
            Rect2 in{rect.position.x + border_width[0], rect.position.y + border_width[1],
                     rect.size.x - border_width[0] - border_width[2],
                     rect.size.y - border_width[1] - border_width[3]};
            std::array<float, 4> rad{};
            float mw = std::max({border_width[0], border_width[1], border_width[2], border_width[3]});
            // The inner corners shrink by the widest border: radius 10 with borders 2, 2, 2 and 6
            // gives 4. The radius stops at 0 when the border is wider than it.
            for (int i = 0; i < 4; ++i) rad[i] = std::max(0.0f, corner_radius[i] - mw);
            r.fill_rounded_rect(in, rad, bg_color);
        } else {
            r.fill_rounded_rect(rect, corner_radius, bg_color);
        }
    }
    // Drawn even when draw_center is off, which leaves a hollow frame.
    if (has_border) r.draw_border(rect, border_width, corner_radius, border_color);
}

bool StyleBoxFlat::set_property(const std::string& key, const Variant& v) {
    // The side_key() calls further down both test the key and store the value, so reaching them
    // has an effect only when the key matches.
    if (key == "bg_color")
        bg_color = var_color(v);
    else if (key == "border_color")
        border_color = var_color(v);
    else if (key == "draw_center")
        draw_center = v.to_bool();
    else if (key == "shadow_color")
        shadow_color = var_color(v);
    else if (key == "shadow_size")
        shadow_size = static_cast<float>(v.to_real());
    else if (key == "shadow_offset")
        shadow_offset = var_vec2(v);
    else if (side_key(key, "border_width", border_width, v, kSides))
        return true;
    else if (side_key(key, "corner_radius", corner_radius, v, kCorners))
        return true;
    else if (side_key(key, "expand_margin", expand_margin, v, kSides))
        return true;
    else
        return StyleBox::set_property(key, v);
    return true;
}

Variant StyleBoxFlat::get_property(const std::string& key) const {
    if (key == "bg_color") return bg_color;
    if (key == "border_color") return border_color;
    if (key == "draw_center") return draw_center;
    if (key == "shadow_color") return shadow_color;
    if (key == "shadow_size") return shadow_size;
    if (key == "border_width") return four_var(border_width);
    if (key == "corner_radius") return four_var(corner_radius);
    // Keys not matched above are left to the base class, which answers for the content margins.
    return StyleBox::get_property(key);
}

void StyleBoxTexture::draw(Renderer& r, const Rect2& rect) const {
    if (!texture || rect.size.x <= 0 || rect.size.y <= 0) return;
    // A region without a positive width means the whole texture.
    Rect2 src = region.size.x > 0 ? region : Rect2({0, 0}, texture->size());
    float l = texture_margin[0], t = texture_margin[1], rr = texture_margin[2], b = texture_margin[3];
    // Without margins there are no corners to keep, so one stretched draw is enough.
    if (l + rr <= 0 && t + b <= 0) {
        r.draw_texture(*texture, rect, src, modulate_color);
        return;
    }
    // Nine patches: corners keep their size, edges and centre stretch.
    float sx[4] = {src.position.x, src.position.x + l, src.end().x - rr, src.end().x};
    // The four values per axis are cut lines, and patch i lies between line i and line i + 1, in
    // the source as well as in the target.
    float sy[4] = {src.position.y, src.position.y + t, src.end().y - b, src.end().y};
    // Each margin may take at most half of the target, so opposite corners cannot overlap. With
    // margins of 20 in a width of 30, both become 15 and the middle column has no width.
    float dl = std::min(l, rect.size.x / 2), dr = std::min(rr, rect.size.x / 2);
    float dt = std::min(t, rect.size.y / 2), db = std::min(b, rect.size.y / 2);
    float dx[4] = {rect.position.x, rect.position.x + dl, rect.end().x - dr, rect.end().x};
    float dy[4] = {rect.position.y, rect.position.y + dt, rect.end().y - db, rect.end().y};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // Leaves out only the middle patch; the edges and corners still form a frame.
            if (i == 1 && j == 1 && !draw_center) continue;
            Rect2 s{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
            Rect2 d{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
            // Patches without area come from a zero margin or from margins that use up the whole
            // width or height.
            if (s.size.x <= 0 || s.size.y <= 0 || d.size.x <= 0 || d.size.y <= 0) continue;
            r.draw_texture(*texture, d, s, modulate_color);
        }
    }
}

bool StyleBoxTexture::set_property(const std::string& key, const Variant& v) {
    if (key == "texture") {
        // Takes a texture object directly; any other value is turned into a string and loaded by
        // that name.
        if (auto t = v.as<Texture>())
            texture = t;
        else
            texture = textures::load(v.to_string());
    } else if (key == "modulate_color") {
        modulate_color = var_color(v);
    } else if (key == "region_rect") {
        region = var_rect(v);
    } else if (key == "draw_center") {
        draw_center = v.to_bool();
    } else if (side_key(key, "texture_margin", texture_margin, v, kSides)) {
        // side_key() has already stored the value by this point.
        return true;
    } else {
        return StyleBox::set_property(key, v);
    }
    return true;
}

Variant StyleBoxTexture::get_property(const std::string& key) const {
    if (key == "texture") return texture;
    if (key == "modulate_color") return modulate_color;
    if (key == "texture_margin") return four_var(texture_margin);
    return StyleBox::get_property(key);
}

// An empty type name means a flat box, and an unknown one returns null, so callers have to check.
// Keys the box does not accept are skipped and the others still apply; their names are added to
// unknown if a list was passed.
std::shared_ptr<StyleBox> make_style_box(const std::string& type,
                                         const std::vector<std::pair<std::string, Variant>>& props,
                                         std::vector<std::string>* unknown) {
    std::shared_ptr<StyleBox> sb;
    if (type.empty() || type == "StyleBoxFlat")
        sb = std::make_shared<StyleBoxFlat>();
    else if (type == "StyleBoxTexture")
        sb = std::make_shared<StyleBoxTexture>();
    else if (type == "StyleBoxEmpty")
        sb = std::make_shared<StyleBoxEmpty>();
    else
        return nullptr;
    // Properties apply in the given order, so a later one wins: "content_margin" must come before
    // "content_margin_left", or it overwrites the single side.
    for (auto& [k, v] : props)
        if (!sb->set_property(k, v) && unknown) unknown->push_back(k);
    return sb;
}

}  // namespace fb
