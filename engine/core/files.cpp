/*
 * Finds the asset and user folders, reads whole files, and replaces files either on the caller's
 * thread or on one worker thread. Both ways end in write_atomic_now(), which fills a temporary
 * file, flushes it and renames it over the target. Writer keeps background jobs in a queue under
 * its mutex, and background_pending counts the unfinished ones. Reading, testing, writing or
 * removing a path first waits for its background job, so callers see their own earlier writes.
 * Failures on the worker are kept until take_failed_background_writes() collects them.
 */
#include "engine/core/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <utility>

#include "engine/core/log.h"

namespace fs = std::filesystem;

namespace fb::files {

namespace {
// Empty means not resolved yet. A function-local static is built on first use, so static
// initialisers elsewhere can already call this.
std::string& assets_slot() {
    static std::string s;
    return s;
}
std::string& user_slot() {
    static std::string s;
    return s;
}
// Background writes queued or being written. Plain and constant-initialised,
// so a check made while the process is ending never touches a writer that
// is gone.
std::atomic<int> background_pending{0};
// Stays true after the first background write. Until then, asking for failures does not create the
// Writer.
std::atomic<bool> background_used{false};
void wait_for_background(const std::string& path);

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

// Leading slashes are dropped before joining: "/ui/a.png" under "data" gives "data/ui/a.png". An
// empty rel gives the root with no slash added.
std::string join(const std::string& root, std::string_view rel) {
    while (!rel.empty() && rel.front() == '/') rel.remove_prefix(1);
    if (root.empty()) return std::string(rel);
    if (rel.empty()) return root;
    return root + "/" + std::string(rel);
}
}  // namespace

const std::string& assets_root() {
    auto& s = assets_slot();
    // The lookup runs only while the slot is empty, so later changes to the environment have no
    // effect, and setting an empty root brings the lookup back. A variable that is set but empty
    // counts as unset.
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
    wait_for_background(path);
    std::error_code ec;
    return fs::exists(fs::u8path(path), ec);
}

std::optional<std::string> read_file(const std::string& path) {
    wait_for_background(path);
    std::ifstream in(fs::u8path(path), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    // An empty file sets the fail bit on ss, not on in, so it is returned as an empty string and
    // not as nullopt.
    if (in.bad()) return std::nullopt;
    return ss.str();
}

bool make_dirs(const std::string& path) {
    std::error_code ec;
    fs::create_directories(fs::u8path(path), ec);
    // ec decides, because create_directories also returns false when the folder already exists.
    return !ec;
}

namespace {

// The rename is only on disk once the folder that holds the name is: without
// this a power cut can bring back the old file, or no file at all.
bool sync_folder_of(const fs::path& target) {
    std::string dir = target.has_parent_path() ? target.parent_path().string() : std::string(".");
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;  // folders some systems cannot flush
    ::close(fd);
    return ok;
}

bool write_atomic_now(const std::string& path, std::string_view data, bool crash_before_rename) {
    fs::path target = fs::u8path(path);
    if (target.has_parent_path()) make_dirs(target.parent_path().string());
    // In the target's folder, so the rename stays on one file system. The name is the same for
    // each write of a path, so two writes of one path must not overlap.
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        // write() may take fewer bytes than asked: if it takes 6 of 10, p moves by 6 and the next
        // round writes 4. Empty data skips the loop and gives an empty file.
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
    if (crash_before_rename) return false;  // as if the process died before the rename
    // Comes after the flush, since a power cut could otherwise leave the final name on incomplete
    // content.
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    return sync_folder_of(target);
}

// The background writer: one thread, started on the first background
// write, that finishes its queue before the process ends.
class Writer {
  public:
    static Writer& instance() {
        static Writer w;
        return w;
    }
    ~Writer() {
        {
            std::unique_lock lock(mu_);
            // Set under the lock, so the worker cannot miss it between testing its condition and
            // going to sleep. Jobs still queued are written before join() returns.
            stop_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    void add(const std::string& path, std::string data, bool crash) {
        std::unique_lock lock(mu_);
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
        // Only waiting jobs can be replaced; the one being written has left the queue. If version
        // 1 is being written and 2 waits, version 3 takes the place of 2, and the disk gets 1,
        // then 3. The pending count stays, as no job was added.
        for (auto& job : queue_) {
            if (job.path == path) {
                job.data = std::move(data);  // the newer snapshot supersedes
                job.crash = crash;
                return;
            }
        }
        queue_.push_back({path, std::move(data), crash});
        background_pending.fetch_add(1, std::memory_order_release);
        wake_.notify_all();
    }

    // Until nothing for `path` waits or is being written.
    void wait_for(const std::string& path) {
        std::unique_lock lock(mu_);
        done_.wait(lock, [&] {
            // A job being written is no longer in the queue, so busy_ and writing_ have to stand
            // for it.
            if (busy_ && writing_ == path) return false;
            for (auto& job : queue_)
                if (job.path == path) return false;
            return true;
        });
    }

    void wait_all() {
        std::unique_lock lock(mu_);
        done_.wait(lock, [&] { return queue_.empty() && !busy_; });
    }

    std::vector<std::string> take_failed() {
        std::unique_lock lock(mu_);
        return std::exchange(failed_, {});
    }

  private:
    struct Job {
        std::string path, data;
        bool crash = false;
    };

    void run() {
        std::unique_lock lock(mu_);
        for (;;) {
            wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping with nothing left
            Job job = std::move(queue_.front());
            queue_.pop_front();
            busy_ = true;
            writing_ = job.path;
            // The disk work runs without the lock, so add() can queue more in the meantime.
            lock.unlock();
            bool ok = write_atomic_now(job.path, job.data, job.crash);
            lock.lock();
            if (!ok) failed_.push_back(job.path);
            busy_ = false;
            writing_.clear();
            // Lowered only after the write, so a count of 0 means that no job is waiting or
            // running.
            background_pending.fetch_sub(1, std::memory_order_release);
            done_.notify_all();
        }
    }

    std::mutex mu_;
    std::condition_variable wake_, done_;
    std::deque<Job> queue_;
    std::vector<std::string> failed_;
    std::string writing_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
};

void wait_for_background(const std::string& path) {
    // At zero the Writer is not touched at all. write_atomic_now() must not call this function,
    // since the worker would then wait for its own job.
    if (background_pending.load(std::memory_order_acquire) == 0) return;
    Writer::instance().wait_for(path);
}

}  // namespace

bool write_file_atomic(const std::string& path, std::string_view data) {
    // An older background write could otherwise land after this one and replace the newer data.
    wait_for_background(path);
    return write_atomic_now(path, data, crash_flag());
}

void write_file_atomic_in_background(const std::string& path, std::string data) {
    background_used.store(true, std::memory_order_release);
    Writer::instance().add(path, std::move(data), crash_flag());
}

void finish_background_writes() {
    if (background_pending.load(std::memory_order_acquire) == 0) return;
    Writer::instance().wait_all();
}

std::vector<std::string> take_failed_background_writes() {
    if (!background_used.load(std::memory_order_acquire)) return {};
    return Writer::instance().take_failed();
}

bool remove_file(const std::string& path) {
    // Without the wait, a queued write could bring the file back after its removal.
    wait_for_background(path);
    std::error_code ec;
    return fs::remove(fs::u8path(path), ec);
}

int remove_interrupted_writes(const std::string& folder) {
    // The temporary file of a running background write looks just like a leftover, so the queue
    // must be finished first.
    finish_background_writes();
    int removed = 0;
    std::error_code ec;
    // The error_code forms do not throw: a folder that cannot be opened ends the loop at once and
    // the result is 0.
    for (fs::directory_iterator it(fs::u8path(folder), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        if (it->path().extension() != ".tmp" || !it->is_regular_file(kind)) continue;
        std::error_code gone;
        if (fs::remove(it->path(), gone)) {
            ++removed;
            log::info("已删除中断写入留下的临时文件: " + it->path().string());
        }
    }
    return removed;
}

void set_crash_before_rename(bool on) {
    crash_flag() = on;
}

}  // namespace fb::files
