/*
 * Sends log lines to listeners, the console and an optional file. The settings live in one State
 * reached through state(); write calls the listeners first and only then applies the level and
 * picks the output.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <utility>
#include <vector>

namespace fb::log {

namespace {
struct State {
    Level level = Level::Warning;
    bool to_stderr = true;
    std::string file_path;
    std::ofstream file;
    int next_listener = 1;
    std::vector<std::pair<int, Listener>> listeners;
};
// Built on first use, so logging also works from the constructors of other static objects.
State& state() {
    static State s;
    return s;
}
const char* tag(Level l) {
    switch (l) {
        case Level::Debug:
            return "DEBUG";
        case Level::Info:
            return "INFO";
        case Level::Warning:
            return "WARN";
        case Level::Error:
            return "ERROR";
    }
    return "";
}
}  // namespace

void set_level(Level l) {
    state().level = l;
}
Level level() {
    return state().level;
}
void set_stderr_enabled(bool on) {
    state().to_stderr = on;
}

void set_file(const std::string& path) {
    auto& s = state();
    // An ofstream that is open refuses a second open, so the old file is closed first. An empty
    // path just ends file logging.
    if (s.file.is_open()) s.file.close();
    s.file_path = path;
    if (!path.empty()) s.file.open(path, std::ios::app);
}

void write(Level l, std::string_view text) {
    auto& s = state();
    std::string line(text);
    // Loops over a copy, because a listener that adds or removes listeners would otherwise
    // invalidate the iteration.
    auto listeners = s.listeners;
    for (auto& e : listeners) e.second(l, line);
    if (l < s.level) return;
    if (l >= Level::Error) {
        if (s.to_stderr) std::cerr << "[" << tag(l) << "] " << line << '\n';
        if (s.file.is_open()) {
            s.file << "[" << tag(l) << "] " << line << '\n';
            // Flushed at once, so the line has left the stream's buffer if the program dies right
            // after.
            s.file.flush();
        }
    } else {
        std::cout << "[" << tag(l) << "] " << line << '\n';
    }
}

int add_listener(Listener fn) {
    auto& s = state();
    int id = s.next_listener++;
    s.listeners.emplace_back(id, std::move(fn));
    return id;
}
void remove_listener(int id) {
    auto& l = state().listeners;
    l.erase(std::remove_if(l.begin(), l.end(), [id](auto& e) { return e.first == id; }), l.end());
}

}  // namespace fb::log
