#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/ordered_map.h"

// Reading the rows of the game's JSON tables. A row's reader collects the
// first fault (a required key missing, a value of the wrong kind); the
// loader then stops reading that table and logs which row ended it.
//
// Conventions of the tables:
//  - a number for an integer field keeps its whole part (toward zero), and
//    one that does not fit an int is clamped instead of overflowing;
//  - a list is one text with items separated by commas alone, so "" is a
//    list of one empty item (an empty id, or the count 0);
//  - an optional key may be absent and the field keeps its default.
class TableRow {
  public:
    explicit TableRow(const fb::Json& row) : row_(row) {}

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    bool is_object() const { return row_.is_object(); }
    bool has(const char* key) const { return row_.is_object() && row_.contains(key); }

    // Required values; on a fault the result is the default and ok() turns false.
    int integer(const char* key);
    double real(const char* key);
    std::string text(const char* key);

    // Optional values: absent keys give the fallback.
    int integer_or(const char* key, int fallback);
    bool boolean_or(const char* key, bool fallback);
    // Comma lists of a text value; an absent key leaves `out` alone.
    void text_list(const char* key, std::vector<std::string>& out);
    void int_list(const char* key, std::vector<int>& out);
    // The same, where a bare number stands for its text and empty text
    // counts as absent.
    void text_list_loose(const char* key, std::vector<std::string>& out);
    void int_list_loose(const char* key, std::vector<int>& out);

    void fail(const std::string& why) {
        if (error_.empty()) error_ = why;
    }

  private:
    bool text_value(const char* key, bool loose, std::string& out);

    const fb::Json& row_;
    std::string error_;
};

namespace table {

// Splits on commas alone: "a,b" -> {"a","b"}; "" -> {""}.
std::vector<std::string> split_commas(const std::string& s);
// A whole number from a list item: an optional sign and the leading digits
// ("12" -> 12, "1.9" -> 1, "" or "x" -> 0), clamped to the int range.
int item_to_int(const std::string& item);
// A JSON number's whole part, clamped to the int range (NaN gives 0).
int json_to_int(const fb::Json& v);
// The text form of a JSON number (whole numbers without a fraction).
std::string number_text(const fb::Json& v);

// The rows of a loaded table, or null (logged) when it has no "data" array.
const fb::Json* rows_of(const std::optional<fb::Json>& doc, const std::string& table);
// Logs the row that ended a table's reading.
void log_bad_row(const std::string& table, std::size_t index, const std::string& why);

}  // namespace table
