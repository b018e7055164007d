#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace fb {

using Json = nlohmann::ordered_json;

// Parses without throwing: nullopt (and `error` set) for malformed text.
std::optional<Json> parse_json(const std::string& text, std::string* error = nullptr);
std::optional<Json> load_json_file(const std::string& path, std::string* error = nullptr);

}  // namespace fb
