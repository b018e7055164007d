#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/core/ordered_map.h"
#include "engine/core/variant.h"

// Something the event bus can call by method name. A page or record that
// enrols on the bus derives from it (beside its Object base) and answers
// the names it enrolled with.
class EventReceiver {
  public:
    virtual ~EventReceiver() = default;
    // Runs the named method with the argument list; false when this receiver
    // has no method of that name.
    virtual bool call_method(const std::string& method, const fb::VariantArray& args) = 0;
};

// A per-class table of callable methods, so call_method stays one line:
//   static EventMethods<MainPage> m{{"open_main_land", [](MainPage& p, auto&) { p.open_main_land(); }}};
//   return m.call(*this, method, args);
template <class T>
class EventMethods {
  public:
    using Method = std::function<void(T&, const fb::VariantArray&)>;

    EventMethods(std::initializer_list<std::pair<std::string, Method>> methods) {
        for (auto& [name, fn] : methods) methods_.set(name, fn);
    }
    bool call(T& self, const std::string& method, const fb::VariantArray& args) const {
        auto* fn = methods_.get_ptr(method);
        if (!fn) return false;
        (*fn)(self, args);
        return true;
    }

  private:
    fb::OrderedMap<std::string, Method> methods_;
};
