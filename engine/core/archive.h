/*
 * Saves graphs of records as JSON and builds them again, with one serialize() per class serving
 * both directions. field() looks at the Context: when loading it fetches the key from the current
 * node through read(), otherwise it hands the value to write() for a tree or to write_text() for
 * direct text. These three templates pick a branch from the value's type at compile time, recurse
 * into containers and pass shared pointers on to the record functions. Archives on the same
 * Context share its ids and its first error. load() and deep_copy() sit on top and check the class
 * of the root.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/format.h"
#include "engine/core/json.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ordered_map.h"

namespace fb {

class Archive;

// A record that resource saves can write and read back. Every saved class
// is registered by its class name (FB_REGISTER_RECORD); only registered
// classes can be made from a file. serialize() visits the saved fields in a
// fixed order; loading overwrites what construction set and leaves unsaved
// fields alone.
class Record : public Object {
  public:
    std::string class_name() const override { return "Record"; }
    virtual void serialize(Archive& /*ar*/) {}
    // Called once the whole file has been read (all references resolved).
    virtual void after_load() {}
};

// The closed registry of record classes.
class RecordRegistry {
  public:
    using Factory = std::function<std::shared_ptr<Record>()>;
    static RecordRegistry& instance();
    bool add(const std::string& name, Factory f);
    std::shared_ptr<Record> create(const std::string& name) const;
    bool has(const std::string& name) const { return factories_.contains(name); }
    std::vector<std::string> names() const { return factories_.keys(); }

  private:
    OrderedMap<std::string, Factory> factories_;
};

// The factory default-constructs T, so T needs a default constructor and must derive from Record.
template <class T>
bool register_record(const char* name) {
    return RecordRegistry::instance().add(name, [] { return std::make_shared<T>(); });
}

// The variable exists for its initialiser, which performs the registration during static
// initialisation. Name is both turned into the text key and pasted into the variable's name, so it
// must be a plain identifier: FB_REGISTER_RECORD(Door) registers "Door" through
// fb_registered_record_Door, while a name with :: would not form a valid variable.
#define FB_REGISTER_RECORD(Name) \
    [[maybe_unused]] static const bool fb_registered_record_##Name = ::fb::register_record<Name>(#Name)

// Bidirectional field visitor over one JSON document. A record reached along
// several paths is written once with an id ("$id") and referenced elsewhere
// ("$ref"), so identity survives the round trip. Reading never throws: the
// first fault is kept in error() and the rest of the read is skipped.
// Writing goes into a document tree, or, when the context has a `text`
// string, straight into that text (the same characters the tree would
// print compactly, with no tree in between).
class Archive {
  public:
    // State of one save or load. Archives hold just a pointer to it, so it must outlive them.
    // Start each document with a new one, because old ids and an old error would carry over.
    struct Context {
        bool loading = false;
        // Set: writing appends the document's text here (json() and has()
        // then see an empty node).
        std::string* text = nullptr;
        Json scratch;
        // Empty means no fault so far. ok() tests nothing else, so a message given to fail() must
        // not be empty.
        std::string error;
        int next_id = 1;
        // Keyed by address, so a record has to stay alive until the save ends; a new object at the
        // same address would be taken for one already written.
        std::unordered_map<const Object*, int> written;
        // Maps an id from the file to its record for resolving "$ref". The shared pointers also
        // keep alive a record that so far is reached just by weak references.
        std::unordered_map<int, std::shared_ptr<Record>> read;
        std::unordered_set<int> in_progress;
        std::vector<std::shared_ptr<Record>> loaded_order;
        int depth = 0;
    };

    Archive(Context& ctx, Json& node) : ctx_(&ctx), node_(&node) {}

    bool loading() const { return ctx_->loading; }
    bool ok() const { return ctx_->error.empty(); }
    const std::string& error() const { return ctx_->error; }
    void fail(const std::string& why) {
        if (ctx_->error.empty()) ctx_->error = why;
    }
    Json& json() { return *node_; }
    bool has(const char* key) const { return node_->is_object() && node_->contains(key); }

    template <class T>
    Archive& field(const char* key, T& value) {
        // After a fault further fields do nothing, so a serialize() may run to its end without
        // testing ok() itself.
        if (!ok()) return *this;
        if (!loading()) {
            if (ctx_->text) {
                text_key(key);
                write_text(value);
            } else {
                (*node_)[key] = write(value);
            }
        } else if (node_->is_object() && node_->contains(key)) {
            // Reads into a copy, so a failed read leaves the member as it was. A missing key is no
            // fault: the member keeps its value, and a file saved before a field was added still
            // loads.
            T tmp = value;
            if (read((*node_)[key], tmp, key)) value = std::move(tmp);
        }
        return *this;
    }

    // A non-owning back reference (may point to a record being read).
    template <class R>
    Archive& weak_field(const char* key, std::weak_ptr<R>& value) {
        if (!ok()) return *this;
        if (!loading() && ctx_->text) {
            text_key(key);
            auto p = value.lock();
            if (!p) {
                ctx_->text->append("null");
            } else {
                std::shared_ptr<R> strong = p;
                write_text(strong);
            }
        } else if (!loading()) {
            // An expired reference is saved as null, and null resets the reference on load.
            auto p = value.lock();
            if (!p) {
                (*node_)[key] = nullptr;
            } else {
                auto it = ctx_->written.find(p.get());
                // A target that already has an id is saved as a reference, for example {"$ref":
                // 7}. Otherwise the whole record is written at this spot, just as an owning field
                // would do it.
                if (it == ctx_->written.end()) {
                    std::shared_ptr<R> strong = p;
                    (*node_)[key] = write(strong);
                } else {
                    (*node_)[key] = Json{{"$ref", it->second}};
                }
            }
        } else if (node_->is_object() && node_->contains(key)) {
            const Json& j = (*node_)[key];
            if (j.is_null()) {
                value.reset();
            } else if (j.is_object() && j.contains("$ref") && j["$ref"].is_number_integer()) {
                auto it = ctx_->read.find(j["$ref"].get<int>());
                // The comma operator records the fault and still returns *this. The id must
                // already be in the map, so a reference cannot name a record that has not been
                // entered yet.
                if (it == ctx_->read.end()) return fail_at(key, "dangling reference"), *this;
                auto typed = std::dynamic_pointer_cast<R>(it->second);
                if (!typed) return fail_at(key, "reference of the wrong class"), *this;
                value = typed;
            } else {
                // The record can stand here in full when this reference was the first to reach it.
                // strong ends with this block, so something else has to own the record for value
                // to stay valid.
                std::shared_ptr<R> strong;
                if (read(j, strong, key)) value = strong;
            }
        }
        return *this;
    }

    // --- whole documents
    static std::string save(const std::shared_ptr<Record>& root, int indent = -1);
    // Reads a document whose root must be a T. Null with `error` set on any fault.
    template <class T>
    static std::shared_ptr<T> load(const std::string& text, std::string* error) {
        // The class is checked after the whole file has been read, so a good file with another
        // root class gives null with its own message. error may be null as far as this function's
        // own write to it goes.
        auto r = load_record(text, error);
        if (!r) return nullptr;
        auto t = std::dynamic_pointer_cast<T>(r);
        if (!t && error) *error = "root of the wrong class";
        return t;
    }
    static std::shared_ptr<Record> load_record(const std::string& text, std::string* error);

    // Deep copy through a save and a load (identity inside is kept).
    template <class T>
    static std::shared_ptr<T> deep_copy(const std::shared_ptr<T>& src) {
        // A null source gives null, and so does a failed load, whose message is dropped. Members
        // that serialize() does not visit have the values construction gave them, not those of
        // src.
        if (!src) return nullptr;
        std::string err;
        return load<T>(save(src), &err);
    }

  private:
    // Puts the field name before the reason, as in "size: expected a pair". Nested reads pass the
    // outer key down, so a fault inside a list names the list and not the index.
    void fail_at(const char* key, const std::string& why) { fail(std::string(key) + ": " + why); }

    // ---- writing
    template <class T>
    Json write(const T& v) {
        // bool must be tested before the integral branch: is_integral_v<bool> is true, so it would
        // be saved as a number, which read() refuses for a bool.
        if constexpr (std::is_same_v<T, bool>) {
            return v;
        } else if constexpr (std::is_integral_v<T>) {
            return static_cast<std::int64_t>(v);
        } else if constexpr (std::is_floating_point_v<T>) {
            double d = static_cast<double>(v);
            // JSON has no form for infinity or NaN, so they are saved as 0 and the document stays
            // readable.
            return std::isfinite(d) ? Json(d) : Json(0.0);
        } else if constexpr (std::is_same_v<T, std::string>) {
            return v;
        } else if constexpr (std::is_same_v<T, Vector2i>) {
            return Json::array({v.x, v.y});
        } else if constexpr (std::is_same_v<T, Vector2>) {
            return Json::array({write(v.x), write(v.y)});
        } else if constexpr (std::is_same_v<T, Color>) {
            return Json::array({write(v.r), write(v.g), write(v.b), write(v.a)});
        } else if constexpr (is_vector<T>::value) {
            Json a = Json::array();
            for (const auto& e : v) a.push_back(write(e));
            return a;
        } else if constexpr (is_ordered_map<T>::value) {
            Json a = Json::array();
            // A map is saved as a list of pairs because the keys of a JSON object can only be
            // texts. A map of 1 to 2 and 3 to 4 becomes [[1,2],[3,4]].
            for (auto& [k, val] : v) a.push_back(Json::array({write(k), write(val)}));
            return a;
        } else if constexpr (is_optional<T>::value) {
            return v ? write(*v) : Json(nullptr);
        } else if constexpr (is_shared_ptr<T>::value) {
            return write_record(std::static_pointer_cast<Record>(v));
        } else {
            // The condition depends on T, so it fails only when a type reaches this branch, and
            // the failure shows at compile time.
            static_assert(sizeof(T) == 0, "type cannot be saved");
        }
    }
    Json write_record(const std::shared_ptr<Record>& r);

    // ---- writing text
    void text_key(const char* key);
    void text_int(std::int64_t v);
    // Non-finite numbers are written as 0, as in the tree.
    void text_real(double v);
    void text_string(std::string_view s);
    void text_record(const std::shared_ptr<Record>& r);
    template <class T>
    void write_text(const T& v) {
        // Mirrors write() branch by branch, and read() has to understand both. A new type or a
        // changed shape must therefore go into all three. The caller makes sure that text is set.
        std::string& out = *ctx_->text;
        if constexpr (std::is_same_v<T, bool>) {
            out.append(v ? "true" : "false");
        } else if constexpr (std::is_integral_v<T>) {
            text_int(static_cast<std::int64_t>(v));
        } else if constexpr (std::is_floating_point_v<T>) {
            text_real(static_cast<double>(v));
        } else if constexpr (std::is_same_v<T, std::string>) {
            text_string(v);
        } else if constexpr (std::is_same_v<T, Vector2i> || std::is_same_v<T, Vector2>) {
            out.push_back('[');
            write_text(v.x);
            out.push_back(',');
            write_text(v.y);
            out.push_back(']');
        } else if constexpr (std::is_same_v<T, Color>) {
            out.push_back('[');
            write_text(v.r);
            out.push_back(',');
            write_text(v.g);
            out.push_back(',');
            write_text(v.b);
            out.push_back(',');
            write_text(v.a);
            out.push_back(']');
        } else if constexpr (is_vector<T>::value) {
            out.push_back('[');
            bool first = true;
            for (const auto& e : v) {
                if (!first) out.push_back(',');
                first = false;
                write_text(e);
            }
            out.push_back(']');
        } else if constexpr (is_ordered_map<T>::value) {
            out.push_back('[');
            bool first = true;
            for (auto& [k, val] : v) {
                // The separator travels with the opening bracket: the first pair adds "[" and
                // later ones ",[". An empty map leaves just [].
                out.append(first ? "[" : ",[");
                first = false;
                write_text(k);
                out.push_back(',');
                write_text(val);
                out.push_back(']');
            }
            out.push_back(']');
        } else if constexpr (is_optional<T>::value) {
            if (v)
                write_text(*v);
            else
                out.append("null");
        } else if constexpr (is_shared_ptr<T>::value) {
            text_record(std::static_pointer_cast<Record>(v));
        } else {
            static_assert(sizeof(T) == 0, "type cannot be saved");
        }
    }

    // ---- reading
    template <class T>
    bool read(const Json& j, T& out, const char* key) {
        // In each branch success sets out and returns true, while a fault is recorded and returns
        // false. Composite values are gathered in locals first, so out changes only once the whole
        // value is good. A truth value must be true or false; 0 and 1 are refused.
        if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean()) return fail_at(key, "expected a truth value"), false;
            out = j.get<bool>();
            return true;
        } else if constexpr (std::is_integral_v<T>) {
            if (!j.is_number()) return fail_at(key, "expected a number"), false;
            double d = j.get<double>();
            if (!std::isfinite(d)) return fail_at(key, "number out of range"), false;
            // The bounds are doubles so that one pair serves the three number forms below. For an
            // 8-bit unsigned T they are 0 and 255, so -1 and 256 are refused instead of wrapping.
            constexpr double lo = static_cast<double>(std::numeric_limits<T>::lowest());
            constexpr double hi = static_cast<double>(std::numeric_limits<T>::max());
            // Integers are fetched as 64-bit values and not taken from d, because a double holds
            // every integer exactly only up to 2^53 and larger ones could lose their low digits.
            if (j.is_number_integer()) {
                if (j.is_number_unsigned()) {
                    auto u = j.get<std::uint64_t>();
                    if (static_cast<double>(u) > hi) return fail_at(key, "number out of range"), false;
                    out = static_cast<T>(u);
                } else {
                    auto s = j.get<std::int64_t>();
                    if (static_cast<double>(s) < lo || static_cast<double>(s) > hi)
                        return fail_at(key, "number out of range"), false;
                    out = static_cast<T>(s);
                }
            } else {
                // A fraction is accepted and cut toward zero: 3.7 gives 3 and -3.7 gives -3 for a
                // signed T. The range test has to come first, since converting a double that does
                // not fit T is undefined.
                if (d < lo || d > hi) return fail_at(key, "number out of range"), false;
                out = static_cast<T>(d);
            }
            return true;
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!j.is_number()) return fail_at(key, "expected a number"), false;
            double d = j.get<double>();
            // The limit lies far below the largest float, so the cast below cannot overflow for a
            // float T.
            if (!std::isfinite(d) || std::fabs(d) > 1e15) return fail_at(key, "number out of range"), false;
            out = static_cast<T>(d);
            return true;
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!j.is_string()) return fail_at(key, "expected a text"), false;
            out = j.get<std::string>();
            return true;
        } else if constexpr (std::is_same_v<T, Vector2i> || std::is_same_v<T, Vector2>) {
            if (!j.is_array() || j.size() != 2) return fail_at(key, "expected a pair"), false;
            using E = decltype(out.x);
            // E is the type of the vector's own x, so both elements go through the checks for that
            // type.
            E x{}, y{};
            if (!read(j[0], x, key) || !read(j[1], y, key)) return false;
            out = T(x, y);
            return true;
        } else if constexpr (std::is_same_v<T, Color>) {
            if (!j.is_array() || j.size() != 4) return fail_at(key, "expected a colour"), false;
            float c[4];
            for (int i = 0; i < 4; ++i)
                if (!read(j[static_cast<std::size_t>(i)], c[i], key)) return false;
            out = Color(c[0], c[1], c[2], c[3]);
            return true;
        } else if constexpr (is_vector<T>::value) {
            if (!j.is_array()) return fail_at(key, "expected a list"), false;
            T list;
            list.reserve(j.size());
            for (auto& e : j) {
                // Each element starts value-initialised, so nothing carries over from the one
                // before.
                typename T::value_type v{};
                if (!read(e, v, key)) return false;
                list.push_back(std::move(v));
            }
            out = std::move(list);
            return true;
        } else if constexpr (is_ordered_map<T>::value) {
            if (!j.is_array()) return fail_at(key, "expected a table"), false;
            T m;
            for (auto& e : j) {
                if (!e.is_array() || e.size() != 2) return fail_at(key, "expected a table entry"), false;
                typename ordered_map_types<T>::key k{};
                typename ordered_map_types<T>::value v{};
                if (!read(e[0], k, key) || !read(e[1], v, key)) return false;
                m.set(k, std::move(v));
            }
            out = std::move(m);
            return true;
        } else if constexpr (is_optional<T>::value) {
            // null is used up here as the empty optional and is not passed on to read() for the
            // inner type.
            if (j.is_null()) {
                out.reset();
                return true;
            }
            typename T::value_type v{};
            if (!read(j, v, key)) return false;
            out = std::move(v);
            return true;
        } else if constexpr (is_shared_ptr<T>::value) {
            std::shared_ptr<Record> r;
            if (!read_record(j, r, key)) return false;
            // A null record after a successful read stands for a saved null, not for a fault.
            if (!r) {
                out.reset();
                return true;
            }
            // The file names the class and the field just sets a bound: a field holding a Door
            // pointer takes a Door or a class derived from it, and anything else is a fault.
            auto typed = std::dynamic_pointer_cast<typename T::element_type>(r);
            if (!typed) return fail_at(key, "record of the wrong class: " + r->class_name()), false;
            out = typed;
            return true;
        } else {
            static_assert(sizeof(T) == 0, "type cannot be loaded");
        }
    }
    bool read_record(const Json& j, std::shared_ptr<Record>& out, const char* key);

    // These traits let the if constexpr chains recognise a container whatever its element type.
    // They may stand below their uses because member function bodies are compiled with the whole
    // class known.
    template <class T>
    struct is_vector : std::false_type {};
    template <class E, class A>
    struct is_vector<std::vector<E, A>> : std::true_type {};
    template <class T>
    struct is_ordered_map : std::false_type {};
    template <class K, class V, class H>
    struct is_ordered_map<OrderedMap<K, V, H>> : std::true_type {};
    // Left undefined on purpose of the language rule that using it then fails to compile; just the
    // OrderedMap form below provides key and value.
    template <class T>
    struct ordered_map_types;
    template <class K, class V, class H>
    struct ordered_map_types<OrderedMap<K, V, H>> {
        using key = K;
        using value = V;
    };
    template <class T>
    struct is_optional : std::false_type {};
    template <class E>
    struct is_optional<std::optional<E>> : std::true_type {};
    template <class T>
    struct is_shared_ptr : std::false_type {};
    template <class E>
    struct is_shared_ptr<std::shared_ptr<E>> : std::true_type {};

    // Neither pointer is owned. ctx_ can be common to many Archives, while node_ is the place this
    // one reads from or writes to.
    Context* ctx_;
    Json* node_;
    // Writing text: no field of this record written yet.
    bool first_ = true;
};

}  // namespace fb
