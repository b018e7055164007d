#pragma once

#include "engine/core/ordered_map.h"

// Checks on values read back from a save file, which is outside input.
namespace save_checks {

// No stock or carried count of cards comes near this in play.
inline constexpr int MAX_CARD_COUNT = 1000000;

template <class K>
bool counts_in_range(const fb::OrderedMap<K, int>& counts) {
    for (auto& [key, n] : counts)
        if (n < 0 || n > MAX_CARD_COUNT) return false;
    return true;
}

}  // namespace save_checks
