#pragma once

#include <functional>
#include <initializer_list>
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

// Reads or writes one component of a value: "x"/"y" of a vector, "r", "g",
// "b", "a" of a colour. False when the component does not exist.
bool get_component(const Variant& whole, const std::string& comp, Variant& out);
bool set_component(Variant& whole, const std::string& comp, const Variant& value);

}  // namespace fb
