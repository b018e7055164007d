/*
 * Turns JSON table rows into ints, doubles, texts and lists. The functions in table convert and
 * clamp single values, while the TableRow methods look up a key, check the kind of its value and
 * pass it on to them. A fault goes to fail(), which keeps the first one, and the method still
 * returns, so a loader can read a whole row before testing ok().
 */
#include "global/ItemManager/table_reader.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/format.h"
#include "engine/core/log.h"

namespace table {

std::vector<std::string> split_commas(const std::string& s) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        auto comma = s.find(',', start);
        if (comma == std::string::npos) {
            // Whatever follows the last comma is an item too, so "a," gives {"a", ""} and the
            // result is never empty.
            out.push_back(s.substr(start));
            return out;
        }
        out.push_back(s.substr(start, comma - start));
        start = comma + 1;
    }
}

int item_to_int(const std::string& item) {
    std::size_t i = 0;
    bool negative = false;
    // Moves past either sign, but only a minus sets the flag. Spaces are not skipped, so " 5"
    // gives 0.
    if (i < item.size() && (item[i] == '-' || item[i] == '+')) negative = item[i++] == '-';
    std::int64_t value = 0;
    // One above the int maximum, because the int minimum has that magnitude: "-2147483648" comes
    // through exactly, while "2147483648" is cut to 2147483647 below.
    constexpr std::int64_t cap = static_cast<std::int64_t>(std::numeric_limits<int>::max()) + 1;
    for (; i < item.size() && item[i] >= '0' && item[i] <= '9'; ++i) {
        value = value * 10 + (item[i] - '0');
        if (value > cap) value = cap;  // keeps the arithmetic in range; clamped below
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

int json_to_int(const fb::Json& v) {
    // Tested first because is_number_integer() also accepts unsigned values, and one beyond the
    // int64 range would turn negative if read as signed.
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        return u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                   ? std::numeric_limits<int>::max()
                   : static_cast<int>(u);
    }
    if (v.is_number_integer()) {
        auto s = v.get<std::int64_t>();
        if (s > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
        if (s < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
        return static_cast<int>(s);
    }
    return fb::clamp_to_int(v.get<double>());
}

std::string number_text(const fb::Json& v) {
    // Integers are written out directly, since a double would lose digits of values beyond 2^53.
    if (v.is_number_integer()) return v.dump();
    return fb::format_amount(v.get<double>());
}

const fb::Json* rows_of(const std::optional<fb::Json>& doc, const std::string& table) {
    if (!doc) return nullptr;
    auto it = doc->find("data");
    if (it == doc->end() || !it->is_array()) {
        fb::log::warning(fb::fmt("数据表 %s 缺少 data 列表", table));
        return nullptr;
    }
    // Points into the caller's document, which must outlive every use of the rows.
    return &*it;
}

void log_bad_row(const std::string& table, std::size_t index, const std::string& why) {
    // The index counts from 0 and the message from 1, so index 0 is logged as row 1.
    fb::log::error(fb::fmt("数据表 %s 第 %s 行有误（%s），该表其后各行不再读取", table, index + 1, why));
}

}  // namespace table

int TableRow::integer(const char* key) {
    // The comma operator records the fault and yields the default in one statement. The has() test
    // must precede the lookup, because [] on a const Json needs a key that exists.
    if (!has(key)) return fail(std::string("缺少 ") + key), 0;
    const auto& v = row_[key];
    if (!v.is_number()) return fail(std::string(key) + " 不是数字"), 0;
    return table::json_to_int(v);
}

double TableRow::real(const char* key) {
    if (!has(key)) return fail(std::string("缺少 ") + key), 0.0;
    const auto& v = row_[key];
    if (!v.is_number()) return fail(std::string(key) + " 不是数字"), 0.0;
    double d = v.get<double>();
    if (!std::isfinite(d)) return fail(std::string(key) + " 不是有限的数"), 0.0;
    return d;
}

std::string TableRow::text(const char* key) {
    if (!has(key)) return fail(std::string("缺少 ") + key), std::string();
    const auto& v = row_[key];
    if (!v.is_string()) return fail(std::string(key) + " 不是文本"), std::string();
    return v.get<std::string>();
}

int TableRow::integer_or(const char* key, int fallback) {
    // Only an absent key gives the fallback. A key holding null or text goes on to integer(),
    // which records a fault and returns 0.
    if (!has(key)) return fallback;
    return integer(key);
}

bool TableRow::boolean_or(const char* key, bool fallback) {
    if (!has(key)) return fallback;
    const auto& v = row_[key];
    if (!v.is_boolean()) return fail(std::string(key) + " 不是真假值"), fallback;
    return v.get<bool>();
}

// Shared first step of the four list readers. True means out holds text to split; false tells the
// caller to leave its list alone, and ok() shows whether a fault was the cause.
bool TableRow::text_value(const char* key, bool loose, std::string& out) {
    if (!has(key)) return false;
    const auto& v = row_[key];
    if (v.is_string()) {
        out = v.get<std::string>();
    } else if (loose && v.is_number()) {
        out = table::number_text(v);
    } else {
        fail(std::string(key) + " 不是文本");
        return false;
    }
    // A strict list lets empty text through, to be split into one empty item; a loose one stops
    // here and keeps its default.
    if (loose && out.empty()) return false;
    return true;
}

void TableRow::text_list(const char* key, std::vector<std::string>& out) {
    std::string s;
    if (text_value(key, false, s)) out = table::split_commas(s);
}

void TableRow::int_list(const char* key, std::vector<int>& out) {
    std::string s;
    if (!text_value(key, false, s)) return;
    // Cleared only once the value has proved usable, so defaults survive an absent key or a fault.
    // "3,,5" then gives {3, 0, 5}.
    out.clear();
    for (auto& item : table::split_commas(s)) out.push_back(table::item_to_int(item));
}

void TableRow::text_list_loose(const char* key, std::vector<std::string>& out) {
    std::string s;
    if (text_value(key, true, s)) out = table::split_commas(s);
}

// A bare 12 in the table becomes the text "12" and so the list {12}, where int_list() would record
// a fault.
void TableRow::int_list_loose(const char* key, std::vector<int>& out) {
    std::string s;
    if (!text_value(key, true, s)) return;
    out.clear();
    for (auto& item : table::split_commas(s)) out.push_back(table::item_to_int(item));
}
