#pragma once

#include <cstdint>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/ordered_map.h"

namespace fb {

// A random generator. The game has one global generator (random()), seeded
// unpredictably; tests seed it. Further independent generators can be made.
class Random {
  public:
    Random();  // unpredictable seed
    explicit Random(std::uint64_t seed) : eng_(seed) {}

    void seed(std::uint64_t s) { eng_.seed(s); }
    void randomize();

    // Uniform integer in [lo, hi] (inclusive, either order).
    std::int64_t range(std::int64_t lo, std::int64_t hi);
    int randi_range(int lo, int hi) { return static_cast<int>(range(lo, hi)); }
    // Uniform real in [0, 1).
    double randf();
    double randf_range(double lo, double hi) { return lo + (hi - lo) * randf(); }

    // Index of a uniform pick, or -1 for an empty list.
    std::int64_t pick_index(std::size_t size) {
        if (size == 0) return -1;
        return range(0, static_cast<std::int64_t>(size) - 1);
    }
    template <class T>
    const T* pick(const std::vector<T>& v) {
        auto i = pick_index(v.size());
        return i < 0 ? nullptr : &v[static_cast<std::size_t>(i)];
    }
    template <class K, class V, class H>
    const K* pick_key(const OrderedMap<K, V, H>& m) {
        auto i = pick_index(m.size());
        if (i < 0) return nullptr;
        auto it = m.begin();
        std::advance(it, i);
        return &it->first;
    }
    template <class T>
    void shuffle(std::vector<T>& v) {
        for (std::size_t i = v.size(); i > 1; --i) {
            auto j = static_cast<std::size_t>(range(0, static_cast<std::int64_t>(i) - 1));
            std::swap(v[i - 1], v[j]);
        }
    }

    std::mt19937_64& engine() { return eng_; }

  private:
    std::mt19937_64 eng_;
};

// The engine's global generator.
Random& random();
// The generator of draws only the screen sees (which of several heroes a
// cell shows, a floating label's drift). The rules never draw from it, so
// their draws for a seed stay the same however often the screen redraws.
Random& cosmetic_random();

}  // namespace fb
