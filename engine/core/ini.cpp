/*
 * Reads and writes settings text as sections of typed values. load passes the file's text to
 * parse, which trims each line, tracks the current section and types the value with parse_value;
 * save writes what to_string builds with write_value. Both directions work on sections_, whose
 * insertion order becomes the order in the file. parse_value and write_value must stay in step, or
 * a saved value comes back as another type.
 */
#include "engine/core/ini.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/core/files.h"
#include "engine/core/format.h"

namespace fb {

namespace {
std::string trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Tries the types in turn: truth, quoted text, integer, real, and plain text last. So 10 becomes
// an integer, 10.0 a real, and 10px stays text.
Variant parse_value(const std::string& raw) {
    if (raw == "true") return true;
    if (raw == "false") return false;
    if (raw.size() >= 2 && raw.front() == '"' && raw.back() == '"') {
        std::string out;
        for (std::size_t i = 1; i + 1 < raw.size(); ++i) {
            // A backslash takes the next character with it: n becomes a line break, any other
            // stands for itself. The bound leaves out the closing quote, so a backslash right
            // before that quote is kept literally.
            if (raw[i] == '\\' && i + 2 < raw.size()) {
                char n = raw[++i];
                out += n == 'n' ? '\n' : n;
            } else {
                out += raw[i];
            }
        }
        return out;
    }
    if (!raw.empty()) {
        // A number the types cannot hold stays text, so the reader takes
        // its default as for any other value of the wrong kind.
        char* end = nullptr;
        // The strto functions set errno on failure but never reset it, so an old ERANGE has to be
        // wiped before each call.
        errno = 0;
        long long iv = std::strtoll(raw.c_str(), &end, 10);
        // The whole text must be consumed: 12.5 stops at the dot and falls through to the real.
        if (end && *end == '\0') return errno == ERANGE ? Variant(raw) : Variant(iv);
        errno = 0;
        double dv = std::strtod(raw.c_str(), &end);
        // ERANGE may also be set for tiny values that strtod still returns, so only a zero or
        // infinite result is refused.
        bool out_of_range = errno == ERANGE && (dv == 0 || !std::isfinite(dv));
        if (end && *end == '\0' && std::isfinite(dv) && !out_of_range) return dv;
    }
    return raw;
}

// The shortest text that reads back as the same real (and as a real, not an
// integer).
std::string write_real(double v) {
    if (!std::isfinite(v)) return format_real(v);
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, ec == std::errc() ? end : buf);
    // to_chars gives "3" for 3.0, which parse_value would read as an integer.
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return s;
}

std::string write_value(const Variant& v) {
    switch (v.type()) {
        case Variant::Type::Bool:
            return v.to_bool() ? "true" : "false";
        case Variant::Type::Int:
            return std::to_string(v.to_int());
        case Variant::Type::Real:
            return write_real(v.to_real());
        default: {
            std::string s = v.to_string();
            std::string out = "\"";
            for (char c : s) {
                // parse works line by line, so a raw line break would cut the value in two; it is
                // written as a backslash and n instead.
                if (c == '"' || c == '\\') out += '\\';
                if (c == '\n') {
                    out += "\\n";
                    continue;
                }
                out += c;
            }
            return out + "\"";
        }
    }
}
}  // namespace

bool IniFile::parse(const std::string& text) {
    sections_.clear();
    std::istringstream in(text);
    std::string line;
    std::string section;
    while (std::getline(in, line)) {
        line = trim(line);
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        // A single character cannot match both brackets, so the size - 2 below cannot wrap around.
        if (line.front() == '[' && line.back() == ']') {
            section = trim(line.substr(1, line.size() - 2));
            // The lookup alone creates the section, so a header without keys is kept and written
            // back.
            sections_[section];
            continue;
        }
        auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        // Only the first '=' splits, so a value may contain more. Keys before any header go to the
        // section with the empty name, and a repeated key takes the later value.
        sections_[section].set(trim(line.substr(0, eq)), parse_value(trim(line.substr(eq + 1))));
    }
    return true;
}

bool IniFile::load(const std::string& path) {
    auto text = files::read_file(path);
    // A failed read leaves the sections already held untouched, since only parse clears them.
    if (!text) return false;
    return parse(*text);
}

std::string IniFile::to_string() const {
    std::string out;
    for (auto& [name, keys] : sections_) {
        if (!out.empty()) out += "\n";
        out += "[" + name + "]\n\n";
        for (auto& [k, v] : keys) out += k + "=" + write_value(v) + "\n";
    }
    return out;
}

bool IniFile::save(const std::string& path) const {
    return files::write_file_atomic(path, to_string());
}

void IniFile::set_value(const std::string& section, const std::string& key, const Variant& value) {
    sections_[section].set(key, value);
}

Variant IniFile::get_value(const std::string& section, const std::string& key,
                           const Variant& fallback) const {
    auto* s = sections_.get_ptr(section);
    if (!s) return fallback;
    auto* v = s->get_ptr(key);
    return v ? *v : fallback;
}

bool IniFile::has_section_key(const std::string& section, const std::string& key) const {
    auto* s = sections_.get_ptr(section);
    return s && s->contains(key);
}

}  // namespace fb
