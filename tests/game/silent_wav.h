#pragma once

#include <cstdint>
#include <string>

// A valid PCM WAV of silence (22050 Hz, mono, 16 bit). Sound tests write it in
// place of the real effects: once the audio device is open (the dummy driver of
// an earlier test in the same process), a file that is not a real WAV fails to
// load and no effect starts.
inline std::string silent_wav(double seconds = 2.0) {
    const std::uint32_t rate = 22050;
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    const std::uint32_t data_bytes = samples * 2;
    std::string w;
    auto u32 = [&w](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) w.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&w](std::uint16_t v) {
        w.push_back(static_cast<char>(v & 0xff));
        w.push_back(static_cast<char>(v >> 8));
    };
    w += "RIFF";
    u32(36 + data_bytes);
    w += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);  // bytes per second
    u16(2);         // block align
    u16(16);        // bits per sample
    w += "data";
    u32(data_bytes);
    w.append(data_bytes, '\0');
    return w;
}
