/*
 * Converts colours to and from hex text, two digits per channel, mapping 0..255 to 0..1 and back.
 */
#include "engine/core/math.h"

#include <cstdio>

namespace fb {

namespace {
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

Color Color::html(std::string_view hex) {
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    // Only full lengths pass, so a short form such as "#fff" also ends as the default colour.
    if (hex.size() != 6 && hex.size() != 8) return {};
    int v[4] = {255, 255, 255, 255};
    for (std::size_t i = 0; i < hex.size() / 2; ++i) {
        int hi = hex_digit(hex[i * 2]);
        int lo = hex_digit(hex[i * 2 + 1]);
        if (hi < 0 || lo < 0) return {};
        v[i] = hi * 16 + lo;
    }
    return rgba8(v[0], v[1], v[2], v[3]);
}

std::string Color::to_html(bool with_alpha) const {
    auto c = [](float f) {
        // Rounds, then clamps: 0.5 gives 127.5, so 128 or "80", while 1.2 gives 306, cut to 255 or
        // "ff".
        int v = static_cast<int>(std::lround(f * 255.0f));
        return v < 0 ? 0 : (v > 255 ? 255 : v);
    };
    char buf[16];
    if (with_alpha) {
        std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", c(r), c(g), c(b), c(a));
    } else {
        std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c(r), c(g), c(b));
    }
    return buf;
}

}  // namespace fb
