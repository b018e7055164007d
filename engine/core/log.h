#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/format.h"

namespace fb::log {

enum class Level { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// Lines at or above `level` are written: warnings and errors by default,
// info lines only when asked for (set_level(Level::Info)). Error lines go to
// stderr and to the log file (once set_file has been called), the others to
// stdout. Listeners hear every line, whatever the level.
void set_level(Level level);
Level level();
void set_file(const std::string& path);
void set_stderr_enabled(bool on);

void write(Level level, std::string_view text);
inline void debug(std::string_view text) {
    write(Level::Debug, text);
}
inline void info(std::string_view text) {
    write(Level::Info, text);
}
inline void warning(std::string_view text) {
    write(Level::Warning, text);
}
inline void error(std::string_view text) {
    write(Level::Error, text);
}

// Tests listen to what was logged.
using Listener = std::function<void(Level, const std::string&)>;
int add_listener(Listener fn);
void remove_listener(int id);

}  // namespace fb::log
