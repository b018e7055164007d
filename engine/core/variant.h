/*
 * Holds one value of a small fixed set of types, so that mixed arguments and properties can travel
 * through a single type. Implicit constructors widen what they are given, integers to 64 bits and
 * floats to double, and the to_ methods convert back on reading. Copying a Variant copies plain
 * values but shares objects and arrays.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace fb {

class Variant;
using VariantArray = std::vector<Variant>;

// A loosely typed value for argument lists, layout properties and tweens.
class Variant {
  public:
    // Must keep the order of the alternatives in `v_`, because type() casts the variant index
    // straight to this enum.
    enum class Type { Nil, Bool, Int, Real, String, Vector2, Vector2i, Color, Object, Array };

    Variant() = default;
    // A literal nullptr becomes Nil, whereas a null shared_ptr keeps the type Object.
    Variant(std::nullptr_t) {}
    Variant(bool v) : v_(v) {}
    Variant(int v) : v_(static_cast<std::int64_t>(v)) {}
    Variant(long v) : v_(static_cast<std::int64_t>(v)) {}
    Variant(long long v) : v_(static_cast<std::int64_t>(v)) {}
    Variant(unsigned v) : v_(static_cast<std::int64_t>(v)) {}
    Variant(float v) : v_(static_cast<double>(v)) {}
    Variant(double v) : v_(v) {}
    // Without this overload a string literal would convert to bool. The pointer must not be null.
    Variant(const char* v) : v_(std::string(v)) {}
    Variant(std::string v) : v_(std::move(v)) {}
    Variant(fb::Vector2 v) : v_(v) {}
    Variant(fb::Vector2i v) : v_(v) {}
    Variant(fb::Color v) : v_(v) {}
    // T must derive from Object, or the cast does not compile.
    template <class T>
    Variant(const std::shared_ptr<T>& o) : v_(std::static_pointer_cast<fb::Object>(o)) {}
    // Copies share this array, but to_array hands it out as const, so one holder cannot change it
    // for another.
    Variant(VariantArray a) : v_(std::make_shared<VariantArray>(std::move(a))) {}

    Type type() const { return static_cast<Type>(v_.index()); }
    bool is_nil() const { return type() == Type::Nil; }
    bool is_number() const { return type() == Type::Int || type() == Type::Real; }

    bool to_bool() const;
    std::int64_t to_int() const;  // reals are truncated, clamped to the int64 range; NaN is 0
    double to_real() const;
    std::string to_string() const;  // numbers as the game prints them
    fb::Vector2 to_vector2() const;
    fb::Vector2i to_vector2i() const;
    fb::Color to_color() const;
    std::shared_ptr<fb::Object> to_object() const;
    // Gives null both when no object is held and when the object is not a T.
    template <class T>
    std::shared_ptr<T> as() const {
        return std::dynamic_pointer_cast<T>(to_object());
    }
    const VariantArray& to_array() const;

    bool operator==(const Variant& o) const;

  private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, fb::Vector2, fb::Vector2i,
                 fb::Color, std::shared_ptr<fb::Object>, std::shared_ptr<VariantArray>>
        v_;
};

}  // namespace fb
