/*
 * Seeds Random, makes its basic draws and holds the two shared generators. Each is a separate
 * static with its own seed, so drawing from one does not advance the other.
 */
#include "engine/core/random.h"

#include <chrono>

namespace fb {

namespace {
std::uint64_t fresh_seed() {
    std::random_device rd;
    auto t = static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    // The clock is mixed in because random_device may be deterministic on some platforms.
    return (static_cast<std::uint64_t>(rd()) << 32) ^ rd() ^ t;
}
}  // namespace

Random::Random() : eng_(fresh_seed()) {}

void Random::randomize() {
    eng_.seed(fresh_seed());
}

std::int64_t Random::range(std::int64_t lo, std::int64_t hi) {
    if (lo > hi) std::swap(lo, hi);
    std::uniform_int_distribution<std::int64_t> d(lo, hi);
    return d(eng_);
}

double Random::randf() {
    // 53 random bits: exactly uniform over [0,1).
    return static_cast<double>(eng_() >> 11) * (1.0 / 9007199254740992.0);
}

Random& random() {
    static Random r;
    return r;
}

Random& cosmetic_random() {
    static Random r;
    return r;
}

}  // namespace fb
