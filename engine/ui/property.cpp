/*
 * Converts between Variants and the engine's value types, so that a property can be set from a
 * list of numbers as well as from a native value. The var_assign overloads give each field type
 * one entry point, picked by the compiler from the type of the field in a prop_field row; they
 * forward to the converters above them or to the Variant's own conversions. The component
 * functions read or replace a single part of a vector or colour.
 */
#include "engine/ui/property.h"

#include "engine/render/texture.h"

namespace fb {

Vector2 var_vec2(const Variant& v) {
    if (v.type() == Variant::Type::Array) {
        auto& a = v.to_array();
        if (a.size() >= 2) return {static_cast<float>(a[0].to_real()), static_cast<float>(a[1].to_real())};
        // A single element is unwrapped and converted by itself, so [[3, 4]] gives (3, 4). An
        // empty array gives a default vector.
        if (a.size() == 1) return var_vec2(a[0]);
        return {};
    }
    return v.to_vector2();
}

Color var_color(const Variant& v) {
    if (v.type() == Variant::Type::Array) {
        auto& a = v.to_array();
        if (a.size() >= 3) {
            auto f = [&](std::size_t i) { return static_cast<float>(a[i].to_real()); };
            // A missing alpha means opaque: [1, 0, 0] becomes (1, 0, 0, 1). Arrays with fewer than
            // three numbers give a default Color.
            return {f(0), f(1), f(2), a.size() >= 4 ? f(3) : 1.0f};
        }
        return {};
    }
    return v.to_color();
}

Rect2 var_rect(const Variant& v) {
    if (v.type() == Variant::Type::Array) {
        auto& a = v.to_array();
        if (a.size() >= 4) {
            auto f = [&](std::size_t i) { return static_cast<float>(a[i].to_real()); };
            return {f(0), f(1), f(2), f(3)};
        }
    }
    // Four numbers held as a colour are taken in order as x, y, width and height.
    if (v.type() == Variant::Type::Color) {
        Color c = v.to_color();
        return {c.r, c.g, c.b, c.a};
    }
    return {};
}

Variant rect_var(const Rect2& r) {
    return VariantArray{r.position.x, r.position.y, r.size.x, r.size.y};
}

// An object is cast to Texture; any other type is turned into text and loaded as a path, with
// empty text giving null.
std::shared_ptr<Texture> var_texture(const Variant& v) {
    if (v.type() == Variant::Type::Object) return v.as<Texture>();
    std::string s = v.to_string();
    return s.empty() ? nullptr : textures::load(s);
}

void var_assign(bool& out, const Variant& v) {
    out = v.to_bool();
}
void var_assign(int& out, const Variant& v) {
    out = static_cast<int>(v.to_int());
}
void var_assign(float& out, const Variant& v) {
    out = static_cast<float>(v.to_real());
}
void var_assign(double& out, const Variant& v) {
    out = v.to_real();
}
void var_assign(std::string& out, const Variant& v) {
    out = v.to_string();
}
void var_assign(Vector2& out, const Variant& v) {
    out = var_vec2(v);
}
void var_assign(Color& out, const Variant& v) {
    out = var_color(v);
}
void var_assign(Rect2& out, const Variant& v) {
    out = var_rect(v);
}
void var_assign(std::shared_ptr<Texture>& out, const Variant& v) {
    out = var_texture(v);
}

// On false, `out` has not been written.
bool get_component(const Variant& whole, const std::string& comp, Variant& out) {
    using T = Variant::Type;
    if (whole.type() == T::Vector2 || whole.type() == T::Vector2i) {
        Vector2 v = whole.to_vector2();
        if (comp == "x")
            out = v.x;
        else if (comp == "y")
            out = v.y;
        else
            return false;
        return true;
    }
    if (whole.type() == T::Color) {
        Color c = whole.to_color();
        if (comp == "r")
            out = c.r;
        else if (comp == "g")
            out = c.g;
        else if (comp == "b")
            out = c.b;
        else if (comp == "a")
            out = c.a;
        else
            return false;
        return true;
    }
    return false;
}

// Works on a copy and writes it back only once the component is known, so `whole` is unchanged on
// false. The number is converted to float first, whatever the component.
bool set_component(Variant& whole, const std::string& comp, const Variant& value) {
    using T = Variant::Type;
    auto f = static_cast<float>(value.to_real());
    if (whole.type() == T::Vector2 || whole.type() == T::Vector2i) {
        Vector2 v = whole.to_vector2();
        if (comp == "x")
            v.x = f;
        else if (comp == "y")
            v.y = f;
        else
            return false;
        whole = v;
        return true;
    }
    if (whole.type() == T::Color) {
        Color c = whole.to_color();
        if (comp == "r")
            c.r = f;
        else if (comp == "g")
            c.g = f;
        else if (comp == "b")
            c.b = f;
        else if (comp == "a")
            c.a = f;
        else
            return false;
        whole = c;
        return true;
    }
    return false;
}

}  // namespace fb
