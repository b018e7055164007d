#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/variant.h"

namespace fb {

class Renderer;
class Texture;

enum Side { SIDE_LEFT = 0, SIDE_TOP = 1, SIDE_RIGHT = 2, SIDE_BOTTOM = 3 };
enum Corner { CORNER_TOP_LEFT = 0, CORNER_TOP_RIGHT = 1, CORNER_BOTTOM_RIGHT = 2, CORNER_BOTTOM_LEFT = 3 };

// How a box is drawn behind a control. Boxes are shared between controls
// through themes; copy one (duplicate) before changing it for one control.
class StyleBox : public Object {
  public:
    std::string class_name() const override { return "StyleBox"; }
    virtual std::shared_ptr<StyleBox> duplicate() const = 0;
    virtual void draw(Renderer& r, const Rect2& rect) const = 0;

    // Space kept free inside the box for the content; -1 means "the box's own
    // default" (its border width for flat boxes).
    std::array<float, 4> content_margin{-1, -1, -1, -1};
    float get_margin(Side s) const;
    Vector2 minimum_size() const {
        return {get_margin(SIDE_LEFT) + get_margin(SIDE_RIGHT),
                get_margin(SIDE_TOP) + get_margin(SIDE_BOTTOM)};
    }
    void set_content_margin_all(float m) { content_margin = {m, m, m, m}; }

    virtual bool set_property(const std::string& key, const Variant& v);
    virtual Variant get_property(const std::string& key) const;

  protected:
    virtual float default_margin(Side) const { return 0.0f; }
};

class StyleBoxEmpty : public StyleBox {
  public:
    std::string class_name() const override { return "StyleBoxEmpty"; }
    std::shared_ptr<StyleBox> duplicate() const override { return std::make_shared<StyleBoxEmpty>(*this); }
    void draw(Renderer&, const Rect2&) const override {}
};

// A flat box: background colour, borders, rounded corners, a drop shadow.
class StyleBoxFlat : public StyleBox {
  public:
    std::string class_name() const override { return "StyleBoxFlat"; }
    std::shared_ptr<StyleBox> duplicate() const override { return std::make_shared<StyleBoxFlat>(*this); }
    void draw(Renderer& r, const Rect2& rect) const override;

    Color bg_color{0.2f, 0.2f, 0.25f, 1.0f};
    bool draw_center = true;
    std::array<float, 4> border_width{0, 0, 0, 0};
    Color border_color{0.8f, 0.8f, 0.8f, 1.0f};
    std::array<float, 4> corner_radius{0, 0, 0, 0};
    std::array<float, 4> expand_margin{0, 0, 0, 0};
    Color shadow_color{0, 0, 0, 0.6f};
    float shadow_size = 0.0f;
    Vector2 shadow_offset{0, 0};

    void set_border_width_all(float w) { border_width = {w, w, w, w}; }
    void set_corner_radius_all(float r) { corner_radius = {r, r, r, r}; }

    bool set_property(const std::string& key, const Variant& v) override;
    Variant get_property(const std::string& key) const override;

  protected:
    float default_margin(Side s) const override { return border_width[s]; }
};

// An image stretched over the box, its borders kept (nine-patch).
class StyleBoxTexture : public StyleBox {
  public:
    std::string class_name() const override { return "StyleBoxTexture"; }
    std::shared_ptr<StyleBox> duplicate() const override { return std::make_shared<StyleBoxTexture>(*this); }
    void draw(Renderer& r, const Rect2& rect) const override;

    std::shared_ptr<Texture> texture;
    std::array<float, 4> texture_margin{0, 0, 0, 0};
    Rect2 region;  // size 0: whole image
    Color modulate_color{1, 1, 1, 1};
    bool draw_center = true;

    bool set_property(const std::string& key, const Variant& v) override;
    Variant get_property(const std::string& key) const override;

  protected:
    float default_margin(Side s) const override { return texture_margin[s]; }
};

// Builds a box from a layout file's object: {"type": "StyleBoxFlat", ...}
// (flat when no type is given). Unknown keys are returned in `unknown`.
std::shared_ptr<StyleBox> make_style_box(const std::string& type,
                                         const std::vector<std::pair<std::string, Variant>>& props,
                                         std::vector<std::string>* unknown = nullptr);

}  // namespace fb
