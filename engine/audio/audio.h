#pragma once

#include <string>

namespace fb::audio {

// Three buses, addressed by index or name: Master (0), SFX (1), BGM (2).
// Music plays on BGM, sound effects on SFX, both through Master. With no
// audio device (CI, headless) everything stays silent but keeps its state,
// so the rest of the game works the same.
enum Bus { kMaster = 0, kSfx = 1, kBgm = 2 };
constexpr int kBusCount = 3;

// Opens the audio device; false (and silent mode) when there is none.
bool init();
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

// Music streams loop by default; playing the track that already plays does
// nothing; another track switches.
bool play_music(const std::string& asset_rel_path, bool loop = true);
void stop_music();
const std::string& current_music();

// A sound effect by asset path; several may play at once. `start_offset`
// skips the start (seconds); `stop_after` > 0 cuts it after that long.
// Returns false when the file is missing or audio is off.
bool play_sfx(const std::string& asset_rel_path, double start_offset = 0.0, double stop_after = 0.0);
void stop_all_sfx();
// How many effects were started (for tests in silent mode too).
int sfx_started_count();
const std::string& last_sfx();

}  // namespace fb::audio
