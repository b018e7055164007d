#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/variant.h"

namespace fb {

// Conversions that accept what layout files write: [x, y] arrays for
// vectors, "#rrggbb" or [r, g, b(, a)] for colours, [x, y, w, h] for rects.
Vector2 var_vec2(const Variant& v);
Color var_color(const Variant& v);
Rect2 var_rect(const Variant& v);
Variant rect_var(const Rect2& r);
class Texture;
// An image given as a texture object or as a path under the assets root
// (empty: none).
std::shared_ptr<Texture> var_texture(const Variant& v);

// Reads a layout value into a plain field of each type a table row can
// hold as it is (see prop_field).
void var_assign(bool& out, const Variant& v);
void var_assign(int& out, const Variant& v);
void var_assign(float& out, const Variant& v);
void var_assign(double& out, const Variant& v);
void var_assign(std::string& out, const Variant& v);
void var_assign(Vector2& out, const Variant& v);
void var_assign(Color& out, const Variant& v);
void var_assign(Rect2& out, const Variant& v);
void var_assign(std::shared_ptr<Texture>& out, const Variant& v);
template <class M>
Variant field_var(const M& m) {
    return Variant(m);
}
inline Variant field_var(const Rect2& r) {
    return rect_var(r);
}

// A table of named properties of one class: a getter and a setter each.
template <class T>
class PropertyTable {
  public:
    using Getter = std::function<Variant(const T&)>;
    using Setter = std::function<void(T&, const Variant&)>;
    struct Entry {
        const char* name;
        Getter get;
        Setter set;
    };
    PropertyTable(std::initializer_list<Entry> entries) : list_(entries) {
        for (std::size_t i = 0; i < list_.size(); ++i) index_.emplace(list_[i].name, i);
    }
    bool set(T& obj, const std::string& key, const Variant& v) const {
        auto it = index_.find(key);
        if (it == index_.end() || !list_[it->second].set) return false;
        list_[it->second].set(obj, v);
        return true;
    }
    bool get(const T& obj, const std::string& key, Variant& out) const {
        auto it = index_.find(key);
        if (it == index_.end() || !list_[it->second].get) return false;
        out = list_[it->second].get(obj);
        return true;
    }
    bool has(const std::string& key) const { return index_.contains(key); }
    void names(std::vector<std::string>& out) const {
        for (auto& e : list_)
            if (e.get && e.set) out.emplace_back(e.name);
    }

  private:
    std::vector<Entry> list_;
    std::unordered_map<std::string, std::size_t> index_;
};

// A row for a public field read and written as it is:
// `prop_field("flip_h", &Sprite2D::flip_h)`.
template <class T, class M>
typename PropertyTable<T>::Entry prop_field(const char* name, M T::*field) {
    return {name, [field](const T& c) { return field_var(c.*field); },
            [field](T& c, const Variant& v) { var_assign(c.*field, v); }};
}

// Reads or writes one component of a value: "x"/"y" of a vector, "r", "g",
// "b", "a" of a colour. False when the component does not exist.
bool get_component(const Variant& whole, const std::string& comp, Variant& out);
bool set_component(Variant& whole, const std::string& comp, const Variant& value);

}  // namespace fb
