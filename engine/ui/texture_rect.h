#pragma once

#include "engine/ui/control.h"

namespace fb {

class Texture;

enum class StretchMode {
    Scale,               // fill the rectangle
    Tile,                // repeat at natural size
    Keep,                // natural size at the top left
    KeepCentered,        // natural size, centred
    KeepAspect,          // fit inside, aspect kept, at the top left
    KeepAspectCentered,  // fit inside, aspect kept, centred
    KeepAspectCovered,   // cover the rectangle, aspect kept, centred, the rest cut off
    FitHeight,           // scaled to the height, centred across, cut to the rectangle
};
bool parse_stretch_mode(const std::string& s, StretchMode& out);
// A layout value for a stretch mode: its number or its name (an unknown
// name leaves `out` as it is); read back as its number.
void var_assign(StretchMode& out, const Variant& v);
Variant field_var(StretchMode m);

// Where `tex_size` lands inside `box` for a stretch mode, and the part of the
// texture shown (for modes that cut). Tile is drawn by the caller.
void stretch_rects(StretchMode mode, Vector2 tex_size, const Rect2& box, Rect2& dst, Rect2& src);

// An image in a rectangle. Its minimum size is the image size unless
// `expand` is set (then the rectangle decides).
class TextureRect : public Control {
  public:
    TextureRect();
    explicit TextureRect(std::string name);
    std::string class_name() const override { return "TextureRect"; }
    const char* theme_type() const override { return "TextureRect"; }

    std::shared_ptr<Texture> texture;
    // A part of the texture (a frame of a sheet); size 0: all of it.
    Rect2 region;
    StretchMode stretch_mode = StretchMode::Scale;
    bool expand = false;
    bool flip_h = false;
    bool flip_v = false;
    // Curved corners (radius in own units) for the image shown.
    float corner_radius = 0.0f;
    // Loads by path relative to the assets root (missing: no image).
    void set_texture_path(const std::string& path);

    Vector2 _get_minimum_size() const override;
    void _draw(Renderer& r) override;
    bool set_prop(const std::string& key, const Variant& value) override;
    bool get_prop(const std::string& key, Variant& out) const override;
    void list_properties(std::vector<std::string>& out) const override;
};

}  // namespace fb
