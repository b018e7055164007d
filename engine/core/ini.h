#pragma once

#include <string>

#include "engine/core/ordered_map.h"
#include "engine/core/variant.h"

namespace fb {

// An INI settings file: [section] headers and key=value lines. Values are
// reals, truths, integers or texts; missing keys give the default asked for.
class IniFile {
  public:
    bool load(const std::string& path);        // false when missing or unreadable
    bool save(const std::string& path) const;  // whole file, atomically
    bool parse(const std::string& text);
    std::string to_string() const;

    void set_value(const std::string& section, const std::string& key, const Variant& value);
    Variant get_value(const std::string& section, const std::string& key, const Variant& fallback = {}) const;
    bool has_section_key(const std::string& section, const std::string& key) const;
    bool has_section(const std::string& section) const { return sections_.contains(section); }
    void erase_section(const std::string& section) { sections_.erase(section); }
    void clear() { sections_.clear(); }

  private:
    OrderedMap<std::string, OrderedMap<std::string, Variant>> sections_;
};

}  // namespace fb
