#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fb::files {

// The packaged data root: $FOGBOUND_ASSETS, else the assets folder next to
// the executable, else the build's assets folder.
const std::string& assets_root();
void set_assets_root(std::string path);
// The user data folder: $FOGBOUND_USER_DIR, else $XDG_DATA_HOME/fogbound,
// else ~/.local/share/fogbound. Created on first use.
const std::string& user_dir();
void set_user_dir(std::string path);

// Paths relative to the roots ("res://"-style relative paths, UTF-8).
std::string asset_path(std::string_view rel);
std::string user_path(std::string_view rel);

bool exists(const std::string& path);
std::optional<std::string> read_file(const std::string& path);
// Writes the whole file atomically: a temporary file in the same folder,
// flushed to disk, then renamed over the target. A crash leaves the old file
// or the new one, never a torn one.
bool write_file_atomic(const std::string& path, std::string_view data);
bool remove_file(const std::string& path);

// The same atomic write, done by a background thread so the caller does not
// wait for the disk. A newer write of a path replaces an older one that has
// not started yet; writes finish in the order they were handed over.
// read_file, exists, write_file_atomic and remove_file of a path first wait
// for its background write, so what they see follows the order of the
// calls. Waiting writes are finished before the process ends.
void write_file_atomic_in_background(const std::string& path, std::string data);
// Waits until every background write handed over so far has finished.
void finish_background_writes();
// The paths whose background writes have failed since the last call (the
// old file, if any, is left whole); does not wait for writes in progress.
std::vector<std::string> take_failed_background_writes();
bool make_dirs(const std::string& path);
// Removes the temporary files that atomic writes interrupted by a crash left
// in `folder` (not its subfolders); returns how many. Run at start, before
// anything is written there.
int remove_interrupted_writes(const std::string& folder);

// Test hook: when set, write_file_atomic stops right before the rename (as
// if the process died there) and reports failure. A background write takes
// the setting in force when it was handed over.
void set_crash_before_rename(bool on);

}  // namespace fb::files
