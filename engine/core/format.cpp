/*
 * Turns numbers into text and fills "%s" and "%d" patterns. format_amount prints whole values
 * itself and hands the rest to format_real, while format only splices in texts that each FormatArg
 * already holds, so numbers are formatted before it runs. The two clamps stand apart and bring a
 * real into an integer type's range before casting.
 */
#include "engine/core/format.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace fb {

std::int64_t clamp_to_int64(double v) {
    if (std::isnan(v)) return 0;
    constexpr double lo = -9223372036854775808.0;  // -2^63, exact
    constexpr double hi = 9223372036854775808.0;   // 2^63, exact
    if (v <= lo) return std::numeric_limits<std::int64_t>::min();
    // The greatest int64, 2^63 - 1, has no exact double, so the test is against 2^63; a double
    // below that fits the cast.
    if (v >= hi) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(v);
}

int clamp_to_int(double v) {
    if (std::isnan(v)) return 0;
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

std::string format_real(double v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    char buf[64];
    // Shortest text that reads back to the same double, with at least one decimal.
    for (int prec = 1; prec <= 17; ++prec) {
        std::snprintf(buf, sizeof buf, "%.*g", prec, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    std::string s = buf;
    // 10.0 comes here too: precision 1 gives "1e+01", which reads back as 10, so it is reprinted
    // as "10.000000" and stripped to "10.0".
    if (s.find_first_of("e") != std::string::npos) {
        // Large or tiny magnitudes: print in fixed notation.
        std::snprintf(buf, sizeof buf, "%.6f", v);
        s = buf;
        while (s.size() > 1 && s.back() == '0') s.pop_back();
        if (s.back() == '.') s += '0';
        return s;
    }
    if (s.find('.') == std::string::npos) s += ".0";
    return s;
}

std::string format_amount(double v) {
    // Below 1e15 the cast cannot overflow. 1e15 itself goes to format_real and prints with ".0".
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15)
        return std::to_string(static_cast<long long>(v));
    return format_real(v);
}

std::string format(std::string_view pattern, const std::vector<FormatArg>& args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        // A '%' at the very end, or before any other character, is copied as it stands.
        if (c == '%' && i + 1 < pattern.size()) {
            char n = pattern[i + 1];
            if (n == '%') {
                out += '%';
                ++i;
                continue;
            }
            if (n == 's' || n == 'd') {
                if (next < args.size()) {
                    out += args[next++].text;
                } else {
                    out += '%';
                    out += n;
                }
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

}  // namespace fb
