#include "engine/core/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace fs = std::filesystem;

namespace fb::files {

namespace {
std::string& assets_slot() {
    static std::string s;
    return s;
}
std::string& user_slot() {
    static std::string s;
    return s;
}
bool& crash_flag() {
    static bool b = false;
    return b;
}

std::string exe_dir() {
    std::error_code ec;
    auto p = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return ".";
    return p.parent_path().string();
}

std::string join(const std::string& root, std::string_view rel) {
    while (!rel.empty() && rel.front() == '/') rel.remove_prefix(1);
    if (root.empty()) return std::string(rel);
    if (rel.empty()) return root;
    return root + "/" + std::string(rel);
}
}  // namespace

const std::string& assets_root() {
    auto& s = assets_slot();
    if (s.empty()) {
        if (const char* env = std::getenv("FOGBOUND_ASSETS"); env && *env) {
            s = env;
        } else if (auto near = exe_dir() + "/assets"; fs::exists(near)) {
            s = near;
        } else {
#ifdef FOGBOUND_DEFAULT_ASSETS
            s = FOGBOUND_DEFAULT_ASSETS;
#else
            s = "assets";
#endif
        }
    }
    return s;
}

void set_assets_root(std::string path) {
    assets_slot() = std::move(path);
}

const std::string& user_dir() {
    auto& s = user_slot();
    if (s.empty()) {
        if (const char* env = std::getenv("FOGBOUND_USER_DIR"); env && *env) {
            s = env;
        } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
            s = std::string(xdg) + "/fogbound";
        } else if (const char* home = std::getenv("HOME"); home && *home) {
            s = std::string(home) + "/.local/share/fogbound";
        } else {
            s = "./fogbound-data";
        }
        make_dirs(s);
    }
    return s;
}

void set_user_dir(std::string path) {
    user_slot() = std::move(path);
    make_dirs(user_slot());
}

std::string asset_path(std::string_view rel) {
    return join(assets_root(), rel);
}
std::string user_path(std::string_view rel) {
    return join(user_dir(), rel);
}

bool exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::u8path(path), ec);
}

std::optional<std::string> read_file(const std::string& path) {
    std::ifstream in(fs::u8path(path), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

bool make_dirs(const std::string& path) {
    std::error_code ec;
    fs::create_directories(fs::u8path(path), ec);
    return !ec;
}

bool write_file_atomic(const std::string& path, std::string_view data) {
    fs::path target = fs::u8path(path);
    if (target.has_parent_path()) make_dirs(target.parent_path().string());
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    if (crash_flag()) return false;  // as if the process died before the rename
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

bool remove_file(const std::string& path) {
    std::error_code ec;
    return fs::remove(fs::u8path(path), ec);
}

void set_crash_before_rename(bool on) {
    crash_flag() = on;
}

}  // namespace fb::files
