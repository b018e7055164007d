/*
 * Converts a Variant to the type a caller asks for and compares two Variants. Each conversion
 * looks at the held type and falls back to a neutral value, such as 0, empty text or null, when
 * there is no sensible conversion, so callers need not test the type first. The conversions build
 * on each other: equality uses the numeric and array ones, and arrays print by converting their
 * elements.
 */
#include "engine/core/variant.h"

#include <cmath>
#include <limits>

#include "engine/core/format.h"

namespace fb {

bool Variant::to_bool() const {
    switch (type()) {
        case Type::Nil:
            return false;
        case Type::Bool:
            return std::get<bool>(v_);
        case Type::Int:
            return std::get<std::int64_t>(v_) != 0;
        case Type::Real:
            return std::get<double>(v_) != 0.0;
        case Type::String:
            return !std::get<std::string>(v_).empty();
        case Type::Object:
            return std::get<std::shared_ptr<Object>>(v_) != nullptr;
        case Type::Array:
            // The array constructor always allocates, so the pointer needs no null test, unlike
            // the object case above.
            return !std::get<std::shared_ptr<VariantArray>>(v_)->empty();
        // Vectors and colors count as true even when all their components are zero.
        default:
            return true;
    }
}

std::int64_t Variant::to_int() const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(v_) ? 1 : 0;
        case Type::Int:
            return std::get<std::int64_t>(v_);
        case Type::Real:
            return clamp_to_int64(std::get<double>(v_));
        case Type::String: {
            const auto& s = std::get<std::string>(v_);
            try {
                // Parsing as a real lets "3.7" give 3 and "1e3" give 1000. Trailing text is
                // ignored, so "12abc" gives 12. Text without a leading number, or beyond the range
                // of a double, makes stod throw and ends as 0.
                return clamp_to_int64(std::stod(s));
            } catch (...) {
                return 0;
            }
        }
        default:
            return 0;
    }
}

double Variant::to_real() const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(v_) ? 1.0 : 0.0;
        case Type::Int:
            return static_cast<double>(std::get<std::int64_t>(v_));
        case Type::Real:
            return std::get<double>(v_);
        case Type::String: {
            try {
                return std::stod(std::get<std::string>(v_));
            } catch (...) {
                return 0.0;
            }
        }
        default:
            return 0.0;
    }
}

std::string Variant::to_string() const {
    switch (type()) {
        case Type::Nil:
            return "";
        case Type::Bool:
            return std::get<bool>(v_) ? "true" : "false";
        case Type::Int:
            return std::to_string(std::get<std::int64_t>(v_));
        case Type::Real:
            return format_real(std::get<double>(v_));
        case Type::String:
            return std::get<std::string>(v_);
        case Type::Vector2: {
            auto v = std::get<Vector2>(v_);
            return "(" + format_real(v.x) + ", " + format_real(v.y) + ")";
        }
        case Type::Vector2i: {
            auto v = std::get<Vector2i>(v_);
            return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")";
        }
        case Type::Color:
            return std::get<Color>(v_).to_html(true);
        case Type::Object: {
            auto o = std::get<std::shared_ptr<Object>>(v_);
            return o ? "<" + o->class_name() + ">" : "<null>";
        }
        case Type::Array: {
            std::string out = "[";
            bool first = true;
            for (auto& e : *std::get<std::shared_ptr<VariantArray>>(v_)) {
                if (!first) out += ", ";
                first = false;
                // Nested arrays recurse. Strings are added without quotes, so the one-element
                // array holding "a, b" prints like an array of two; the result is for display, not
                // for parsing back.
                out += e.to_string();
            }
            return out + "]";
        }
    }
    // Each type returns from its own case; an enumerator added without one would end here as empty
    // text.
    return "";
}

Vector2 Variant::to_vector2() const {
    if (type() == Type::Vector2) return std::get<Vector2>(v_);
    if (type() == Type::Vector2i) return std::get<Vector2i>(v_).to_float();
    // A single number fills both components: 2 becomes (2, 2). to_vector2i has no such rule and
    // gives the default vector for a number.
    if (is_number()) {
        auto f = static_cast<float>(to_real());
        return {f, f};
    }
    return {};
}

Vector2i Variant::to_vector2i() const {
    if (type() == Type::Vector2i) return std::get<Vector2i>(v_);
    if (type() == Type::Vector2) {
        auto v = std::get<Vector2>(v_);
        // The casts cut toward zero, so (1.9, -1.9) becomes (1, -1).
        return {static_cast<int>(v.x), static_cast<int>(v.y)};
    }
    return {};
}

Color Variant::to_color() const {
    if (type() == Type::Color) return std::get<Color>(v_);
    if (type() == Type::String) return Color::html(std::get<std::string>(v_));
    return {};
}

std::shared_ptr<Object> Variant::to_object() const {
    if (type() == Type::Object) return std::get<std::shared_ptr<Object>>(v_);
    return nullptr;
}

const VariantArray& Variant::to_array() const {
    // Static, so the returned reference stays valid when no array is held. Otherwise the reference
    // points into the shared array and lasts only while some Variant holds it.
    static const VariantArray empty;
    if (type() == Type::Array) return *std::get<std::shared_ptr<VariantArray>>(v_);
    return empty;
}

// Numbers compare by value across types, so Int 1 equals Real 1.0, but Bool is not a number and
// true differs from 1. Objects are equal only when they are the same instance.
bool Variant::operator==(const Variant& o) const {
    if (is_number() && o.is_number()) {
        // Compared as integers because doubles cannot tell 9007199254740992 from 9007199254740993.
        if (type() == Type::Int && o.type() == Type::Int) return to_int() == o.to_int();
        return to_real() == o.to_real();
    }
    if (type() != o.type()) return false;
    // Comparing `v_` would only compare the array pointers. Elements go through this operator
    // again, so [1] equals [1.0].
    if (type() == Type::Array) return to_array() == o.to_array();
    return v_ == o.v_;
}

}  // namespace fb
