#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace fb {

// Clamps a real into the int64 range (NaN becomes 0) instead of converting
// with undefined behaviour.
std::int64_t clamp_to_int64(double v);
int clamp_to_int(double v);

// A real as the game prints it: 10.0 -> "10.0", 12.5 -> "12.5", 0.1 -> "0.1".
std::string format_real(double v);
// A real as an amount: a whole value without decimals (2.0 -> "2"), any
// other as format_real (2.5 -> "2.5").
std::string format_amount(double v);

// One argument of format(): numbers keep their kind, so an integer 10 prints
// "10" and a real 10.0 prints "10.0".
struct FormatArg {
    std::string text;
    FormatArg(const char* s) : text(s ? s : "") {}
    FormatArg(std::string s) : text(std::move(s)) {}
    FormatArg(std::string_view s) : text(s) {}
    FormatArg(bool b) : text(b ? "true" : "false") {}
    FormatArg(char c) : text(1, c) {}
    template <class T,
              std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>,
                               int> = 0>
    FormatArg(T v) : text(std::to_string(v)) {}
    template <class T, std::enable_if_t<std::is_floating_point_v<T>, int> = 0>
    FormatArg(T v) : text(format_real(static_cast<double>(v))) {}
};

// Replaces each "%s" (and "%d") of `pattern` in order by the next argument;
// "%%" is a literal percent sign. The arguments are data: they are inserted
// as they are and never read as a pattern. Missing arguments leave "%s".
std::string format(std::string_view pattern, const std::vector<FormatArg>& args);

template <class... A>
std::string fmt(std::string_view pattern, A&&... args) {
    return format(pattern, std::vector<FormatArg>{FormatArg(std::forward<A>(args))...});
}

}  // namespace fb
