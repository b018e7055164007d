#pragma once

#include <cmath>
#include <string>

#include "figures.h"
#include "jobs.h"
#include "paint.h"
#include "text.h"

namespace art {

inline Color rgb(unsigned v) {
    return {float((v >> 16) & 255) / 255.0f, float((v >> 8) & 255) / 255.0f, float(v & 255) / 255.0f, 1};
}

inline std::string str_of(const Json& j, const char* key, const std::string& fallback = "") {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return std::to_string(it->get<long long>());
    return fallback;
}

// The array under `key`, or an empty one.
inline const Json& list_of(const Json& j, const char* key) {
    static const Json empty = Json::array();
    auto it = j.find(key);
    return it != j.end() && it->is_array() ? *it : empty;
}

inline int int_of(const Json& j, const char* key, int fallback = 0) {
    auto it = j.find(key);
    return (it != j.end() && it->is_number_integer()) ? it->get<int>() : fallback;
}

// A painted backdrop: family colours, clouds, a lit ground.
void backdrop(Image& img, const Family& fam, uint32_t seed, bool ground = true);
// A gilded frame around the whole image, with rounded corners cut out.
void card_frame(Image& img, Color trim, float radius, float width);
// A dark ribbon with a name in light gold.
void name_banner(Image& img, const std::string& name, Vec center, float width, float height, Color accent);
// Renders a figure into its own layer and gives the box that holds it.
Rect figure_bounds(const Look& look, uint32_t seed);
void fit_figure(Image& img, const Look& look, uint32_t seed, Rect target, bool bust);

}  // namespace art
