/*
 * Makes JSON failures come back as nullopt: load_json_file reads the text and hands it to
 * parse_json, which turns the library's exceptions into a message for the caller.
 */
#include "engine/core/json.h"

#include "engine/core/files.h"

namespace fb {

std::optional<Json> parse_json(const std::string& text, std::string* error) {
    try {
        return Json::parse(text);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

std::optional<Json> load_json_file(const std::string& path, std::string* error) {
    auto text = files::read_file(path);
    if (!text) {
        if (error) *error = "cannot read " + path;
        return std::nullopt;
    }
    return parse_json(*text, error);
}

}  // namespace fb
