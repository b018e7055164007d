/*
 * Plays music and sound effects through SDL_mixer, which is loaded at run time. init() notes that
 * sound is wanted; open_device() then loads the library and opens the device, called directly or
 * by the first play request. All settings live in one State: setters store a value and then push
 * it to the mixer if the device is open, so levels set earlier take effect on opening. Without a
 * device, play calls still check that the file exists and record its name. The state has no lock,
 * so calls belong on one thread.
 */
#include "engine/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace fb::audio {

namespace {

// The floor of the scale. A level at or below it converts to exactly 0, not to the 0.0001 that -80
// dB would give.
constexpr double kSilenceDb = -80.0;

// The mixer library is opened with the device rather than linked: it brings a
// synthesiser and the libraries that one needs, and loading them all before
// main would cost every start-up several milliseconds, sound or not.
struct Mixer {
    // Set after every pointer below has been found. A failed load can leave some of them filled,
    // so test this flag and not a single pointer.
    bool loaded = false;
    // decltype takes the signature from the header without using the function, so no link to the
    // library arises.
    decltype(&Mix_Init) Init = nullptr;
    decltype(&Mix_Quit) Quit = nullptr;
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_LoadMUS) LoadMUS = nullptr;
    decltype(&Mix_FreeMusic) FreeMusic = nullptr;
    decltype(&Mix_PlayMusic) PlayMusic = nullptr;
    decltype(&Mix_HaltMusic) HaltMusic = nullptr;
    decltype(&Mix_VolumeMusic) VolumeMusic = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
};

Mixer& mix() {
    static Mixer m;
    return m;
}

// F is deduced from the member passed in, so the cast always matches the declared signature.
template <class F>
bool find(void* lib, const char* name, F& f) {
    f = reinterpret_cast<F>(SDL_LoadFunction(lib, name));
    return f != nullptr;
}

// Opens the mixer library once; false (logged) when it or a function of it
// is missing.
bool load_mixer() {
    // A static initialiser runs once, so a failure is remembered as well: later calls answer false
    // without searching again.
    static const bool ok = [] {
        void* lib = nullptr;
        for (const char* name :
             {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so", "SDL2_mixer.dll", "libSDL2_mixer-2.0.0.dylib"})
            if ((lib = SDL_LoadObject(name)) != nullptr) break;
        if (!lib) {
            log::info(std::string("音频不可用: ") + SDL_GetError());
            return false;
        }
        Mixer& m = mix();
        // The chain stops at the first missing function, so the SDL error logged below is about
        // that one.
        bool all = find(lib, "Mix_Init", m.Init) && find(lib, "Mix_Quit", m.Quit) &&
                   find(lib, "Mix_OpenAudio", m.OpenAudio) && find(lib, "Mix_CloseAudio", m.CloseAudio) &&
                   find(lib, "Mix_AllocateChannels", m.AllocateChannels) &&
                   find(lib, "Mix_QuerySpec", m.QuerySpec) && find(lib, "Mix_LoadWAV_RW", m.LoadWAV_RW) &&
                   find(lib, "Mix_QuickLoad_RAW", m.QuickLoad_RAW) &&
                   find(lib, "Mix_FreeChunk", m.FreeChunk) && find(lib, "Mix_LoadMUS", m.LoadMUS) &&
                   find(lib, "Mix_FreeMusic", m.FreeMusic) && find(lib, "Mix_PlayMusic", m.PlayMusic) &&
                   find(lib, "Mix_HaltMusic", m.HaltMusic) && find(lib, "Mix_VolumeMusic", m.VolumeMusic) &&
                   find(lib, "Mix_Volume", m.Volume) &&
                   find(lib, "Mix_PlayChannelTimed", m.PlayChannelTimed) &&
                   find(lib, "Mix_HaltChannel", m.HaltChannel) && find(lib, "Mix_Playing", m.Playing);
        if (!all) {
            log::info(std::string("音频不可用: ") + SDL_GetError());
            return false;
        }
        m.loaded = true;
        return true;
    }();
    return ok;
}

// Frees through the loaded function pointer. Chunks and music have to be released while the mixer
// is still open, which shutdown() sees to by its order.
struct ChunkDeleter {
    void operator()(Mix_Chunk* c) const {
        if (c && mix().loaded) mix().FreeChunk(c);
    }
};
struct MusicDeleter {
    void operator()(Mix_Music* m) const {
        if (m && mix().loaded) mix().FreeMusic(m);
    }
};

struct State {
    bool open = false;
    // Asked for by init() and not opened yet (see open_device).
    bool wanted = false;
    bool sdl_audio_inited = false;
    // Master starts at half amplitude, about -6.02 dB; the other two buses start at full level.
    double db[kBusCount] = {linear_to_db(0.5), 0.0, 0.0};
    bool mute[kBusCount] = {false, false, false};
    std::string music_path;
    double player_db = 0.0;
    std::unique_ptr<Mix_Music, MusicDeleter> music;
    // Decoded effects by asset path, kept until shutdown() so that a repeat does not read the file
    // again.
    std::unordered_map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks;
    // Partial chunks made for start offsets; freed when their channel ends.
    std::vector<std::unique_ptr<Mix_Chunk, ChunkDeleter>> offset_chunks;
    int sfx_count = 0;
    std::string last_sfx;
    std::unordered_map<std::string, bool> reported_missing;
};

State& st() {
    static State s;
    return s;
}

// Linear gain of a bus with Master applied; a muted Master silences all buses. Levels in dB add
// up, so their linear gains multiply: Master and SFX both at -6.02 dB give 0.5 * 0.5 = 0.25.
double effective(int bus) {
    auto& s = st();
    if (s.mute[kMaster] || s.mute[bus]) return 0.0;
    double v = db_to_linear(s.db[kMaster]);
    if (bus != kMaster) v *= db_to_linear(s.db[bus]);
    return std::clamp(v, 0.0, 1.0);
}

void apply_volumes() {
    auto& s = st();
    if (!s.open) return;
    double music = effective(kBgm) * db_to_linear(s.player_db);
    mix().VolumeMusic(static_cast<int>(std::lround(music * MIX_MAX_VOLUME)));
    mix().Volume(-1, static_cast<int>(std::lround(effective(kSfx) * MIX_MAX_VOLUME)));
}

// Logs each path once, so an effect requested again and again does not flood the log.
void report_missing(const std::string& path) {
    auto& s = st();
    if (s.reported_missing[path]) return;
    s.reported_missing[path] = true;
    log::error("文件路径错误: " + path);
}

}  // namespace

// 0.1 gives -20 dB. 0.00001 would give -100 and is raised to -80, so the result is always finite.
double linear_to_db(double linear) {
    if (!(linear > 0.0)) return kSilenceDb;  // also NaN
    if (linear > 1.0) linear = 1.0;
    double db = 20.0 * std::log10(linear);
    return std::max(db, kSilenceDb);
}

double db_to_linear(double db) {
    if (std::isnan(db) || db <= kSilenceDb) return 0.0;
    if (db > 0.0) db = 0.0;
    return std::pow(10.0, db / 20.0);
}

bool init() {
    auto& s = st();
    if (s.open || s.wanted) return true;
    // Starts the audio subsystem only if nobody has yet, and remembers having done so: shutdown()
    // then ends just what was started here.
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            log::info(std::string("音频不可用: ") + SDL_GetError());
            return false;
        }
        s.sdl_audio_inited = true;
    }
    s.wanted = true;
    return true;
}

bool open_device() {
    auto& s = st();
    if (s.open || !s.wanted) return s.open;
    // Cleared before the attempt, so a device that will not open is tried once and not again at
    // every sound. Another init() allows a new attempt.
    s.wanted = false;
    if (!load_mixer()) return false;
    mix().Init(MIX_INIT_OGG);
    // A buffer of 1024 frames at 44100 Hz is about 23 ms of sound.
    if (mix().OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        log::info(std::string("音频不可用: ") + SDL_GetError());
        return false;
    }
    mix().AllocateChannels(16);
    // Must come before apply_volumes(), which returns early while this is false.
    s.open = true;
    apply_volumes();
    return true;
}

void shutdown() {
    auto& s = st();
    // Playback stops first, then the samples are freed, and the mixer closes last, since freeing
    // needs it. Bus levels, mutes and the effect count survive.
    if (s.open) {
        mix().HaltChannel(-1);
        mix().HaltMusic();
    }
    s.music.reset();
    s.chunks.clear();
    s.offset_chunks.clear();
    if (s.open) {
        mix().CloseAudio();
        mix().Quit();
    }
    s.open = false;
    s.wanted = false;
    if (s.sdl_audio_inited) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s.sdl_audio_inited = false;
    }
    s.music_path.clear();
}

// Also true between init() and the opening of the device; false once opening has failed.
bool available() {
    return st().open || st().wanted;
}

// The -1 for an unknown name can be passed straight on: the bus setters ignore it and
// bus_volume_db answers silence.
int bus_index(const std::string& name) {
    if (name == "Master") return kMaster;
    if (name == "SFX") return kSfx;
    if (name == "BGM") return kBgm;
    return -1;
}

std::string bus_name(int bus) {
    switch (bus) {
        case kMaster:
            return "Master";
        case kSfx:
            return "SFX";
        case kBgm:
            return "BGM";
        default:
            return "";
    }
}

void set_bus_volume_db(int bus, double db) {
    if (bus < 0 || bus >= kBusCount) return;
    if (std::isnan(db)) db = kSilenceDb;
    // Clamping at 0 dB means that a bus can lower the sound but not amplify it.
    st().db[bus] = std::clamp(db, kSilenceDb, 0.0);
    apply_volumes();
}

double bus_volume_db(int bus) {
    return bus >= 0 && bus < kBusCount ? st().db[bus] : kSilenceDb;
}

void set_bus_volume_linear(int bus, double linear) {
    set_bus_volume_db(bus, linear_to_db(linear));
}

double bus_volume_linear(int bus) {
    return db_to_linear(bus_volume_db(bus));
}

void set_bus_mute(int bus, bool m) {
    if (bus < 0 || bus >= kBusCount) return;
    st().mute[bus] = m;
    apply_volumes();
}

bool is_bus_mute(int bus) {
    return bus >= 0 && bus < kBusCount && st().mute[bus];
}

bool play_music(const std::string& rel, bool loop) {
    auto& s = st();
    std::string full = files::asset_path(rel);
    if (!files::exists(full)) {
        report_missing(full);
        return false;
    }
    // In silent mode the track counts as playing: its name is kept and the caller gets true.
    if (!open_device()) {
        s.music_path = rel;
        return true;
    }
    // Loaded before the old track is halted, so a file that cannot be read leaves the current
    // music running.
    std::unique_ptr<Mix_Music, MusicDeleter> next(mix().LoadMUS(full.c_str()));
    if (!next) {
        log::error("文件读写错误: " + full);
        return false;
    }
    mix().HaltMusic();
    s.music = std::move(next);
    s.music_path = rel;
    apply_volumes();
    return mix().PlayMusic(s.music.get(), loop ? -1 : 1) == 0;
}

void set_music_player_db(double db) {
    if (std::isnan(db)) db = kSilenceDb;
    st().player_db = std::clamp(db, kSilenceDb, 0.0);
    apply_volumes();
}

double music_player_db() {
    return st().player_db;
}

void stop_music() {
    auto& s = st();
    if (s.open) mix().HaltMusic();
    s.music.reset();
    s.music_path.clear();
}

const std::string& current_music() {
    return st().music_path;
}

int play_sfx(const std::string& rel, double start_offset, double stop_after) {
    auto& s = st();
    std::string full = files::asset_path(rel);
    if (!files::exists(full)) {
        report_missing(full);
        return -1;
    }
    // Counted before the device is needed, so silent mode counts too. An effect that fails further
    // down has been counted as well.
    ++s.sfx_count;
    s.last_sfx = rel;
    if (!open_device()) return 0;
    auto it = s.chunks.find(rel);
    if (it == s.chunks.end()) {
        Mix_Chunk* c = mix().LoadWAV_RW(SDL_RWFromFile(full.c_str(), "rb"), 1);
        if (!c) {
            log::error("文件读写错误: " + full);
            return -1;
        }
        it = s.chunks.emplace(rel, std::unique_ptr<Mix_Chunk, ChunkDeleter>(c)).first;
    }
    Mix_Chunk* chunk = it->second.get();
    if (start_offset > 0.0) {
        int freq = 0, channels = 0;
        Uint16 format = 0;
        mix().QuerySpec(&freq, &format, &channels);
        int frame_bytes = channels * (SDL_AUDIO_BITSIZE(format) / 8);
        // Rounds to whole frames before turning them into bytes, so the cut never falls inside a
        // sample. At 44100 Hz in 16-bit stereo, 0.5 s is 22050 frames of 4 bytes, 88200 bytes.
        auto skip = static_cast<Uint32>(start_offset * freq) * static_cast<Uint32>(frame_bytes);
        // An offset at or past the end leaves nothing to play.
        if (skip >= chunk->alen) return -1;
        // Quick chunks point into the cached chunk's samples; they only own the header.
        Mix_Chunk* part = mix().QuickLoad_RAW(chunk->abuf + skip, chunk->alen - skip);
        if (!part) return -1;
        s.offset_chunks.emplace_back(part);
        // Beyond 64 parts the oldest is freed; the mixer stops a chunk that is still sounding when
        // it is freed.
        if (s.offset_chunks.size() > 64) s.offset_chunks.erase(s.offset_chunks.begin());
        chunk = part;
    }
    int ticks = stop_after > 0.0 ? static_cast<int>(stop_after * 1000.0) : -1;
    apply_volumes();
    // -1 takes any free channel. With all 16 busy the call fails and the effect is dropped.
    int channel = mix().PlayChannelTimed(-1, chunk, 0, ticks);
    if (channel < 0) return -1;
    // Handles are channel + 1 so that 0 stays the silent-mode handle.
    return channel + 1;
}

void stop_sfx(int handle) {
    // Handle 0 must not get through: it would become channel -1, which halts every effect. A
    // handle names a channel, so an old one refers to whatever plays there now.
    if (!st().open || handle <= 0) return;
    mix().HaltChannel(handle - 1);
}

bool is_sfx_playing(int handle) {
    if (!st().open || handle <= 0) return false;
    return mix().Playing(handle - 1) != 0;
}

void stop_all_sfx() {
    if (st().open) mix().HaltChannel(-1);
}

int sfx_started_count() {
    return st().sfx_count;
}
const std::string& last_sfx() {
    return st().last_sfx;
}

}  // namespace fb::audio
