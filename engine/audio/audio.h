#pragma once

#include <string>

namespace fb::audio {

// Three buses, addressed by index or name: Master (0), SFX (1), BGM (2).
// Music plays on BGM, sound effects on SFX, both through Master. With no
// audio device (CI, headless) everything stays silent but keeps its state,
// so the rest of the game works the same.
enum Bus { kMaster = 0, kSfx = 1, kBgm = 2 };
constexpr int kBusCount = 3;

// Readies audio; false (and silent mode) when there is none. The device
// itself opens with open_device(): the window calls it once its first frame
// is shown, and the first music or effect played opens it too. A device
// once open is only closed by waiting for what it has queued to drain, so a
// process that ends before playing anything never waits on one.
bool init();
// Opens the device init() readied; true when it is open. A device that will
// not open leaves audio silent.
bool open_device();
void shutdown();
bool available();

int bus_index(const std::string& name);  // -1 for an unknown name
std::string bus_name(int bus);

// Volumes are kept in decibels. Linear 0..1 converts to dB (0 is silence,
// -80 dB; never NaN); out-of-range values are clamped.
double linear_to_db(double linear);
double db_to_linear(double db);
void set_bus_volume_db(int bus, double db);
double bus_volume_db(int bus);
void set_bus_volume_linear(int bus, double linear);
double bus_volume_linear(int bus);
void set_bus_mute(int bus, bool mute);
bool is_bus_mute(int bus);

// Music streams loop by default. Playing a track always starts it from the
// beginning, also when it was already playing. A track that cannot be loaded
// leaves the current music alone and answers false.
bool play_music(const std::string& asset_rel_path, bool loop = true);
// The music player's own level in dB, on top of the BGM and Master buses.
void set_music_player_db(double db);
double music_player_db();
void stop_music();
const std::string& current_music();

// A sound effect by asset path; several may play at once. `start_offset`
// skips the start (seconds); `stop_after` > 0 cuts it after that long.
// Returns a handle for stop_sfx (0 in silent mode), or -1 when the file is missing.
int play_sfx(const std::string& asset_rel_path, double start_offset = 0.0, double stop_after = 0.0);
void stop_sfx(int handle);
bool is_sfx_playing(int handle);
void stop_all_sfx();
// How many effects were started (for tests in silent mode too).
int sfx_started_count();
const std::string& last_sfx();

}  // namespace fb::audio
