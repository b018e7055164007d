// Sound effects and music, synthesised from oscillators, noise and plucked
// strings. Music is rendered on a ring buffer the length of the loop, so
// every note's tail and the reverb wrap around to the start: the end of the
// file flows into its beginning without a seam.

#include <lame/lame.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

#include "common.h"

namespace art {

namespace {

// Generators turn seconds into samples with this rate and the writers pass it on to their formats.
// The delay lines in reverb are counted in samples, so another rate would change their times.
constexpr int kRate = 44100;
constexpr float kTau = 6.2831853f;

// Sounds are built by adding voices into two channels of equal length. Without ring, samples past
// the end are dropped and a long tail is cut; with ring they land at the start of the loop.
struct Buffer {
    std::vector<float> l, r;
    bool ring = false;  // writes past the end wrap to the start
    explicit Buffer(size_t n, bool wrap = false) : l(n, 0.0f), r(n, 0.0f), ring(wrap) {}
    size_t size() const { return l.size(); }
    void add(size_t i, float vl, float vr) {
        if (i >= l.size()) {
            if (!ring) return;
            i %= l.size();
        }
        l[i] += vl;
        r[i] += vr;
    }
};

// Note 69 is 440 Hz and twelve steps double the frequency, so 81 gives 880 and 57 gives 220.
float note_hz(int midi) {
    return 440.0f * std::pow(2.0f, float(midi - 69) / 12.0f);
}

// Deterministic white noise.
struct Noise {
    // The state must not be zero, since shifts and XOR would keep it there for good. The users
    // below pass seed | 1 for that reason.
    uint32_t s;
    float next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return float(s & 0xFFFFFF) / float(0x7FFFFF) - 1.0f;
    }
};

// Attack and decay start at t = 0 and len marks where the release begins, so the whole note lasts
// len + r. The release scales whatever level is current, even when len falls inside the decay.
// With a = 0.01, d = 0.1 and s = 0.7 the level at 0.06 s is 1 - 0.3 * 0.5 = 0.85.
float env_adsr(float t, float len, float a, float d, float s, float r) {
    if (t < 0) return 0;
    float v;
    if (t < a)
        v = t / a;
    else if (t < a + d)
        v = 1.0f - (1.0f - s) * (t - a) / d;
    else
        v = s;
    if (t > len) v *= std::max(0.0f, 1.0f - (t - len) / r);
    return v;
}

enum class Wave { Sine, Tri, Saw, Square };

// The phase counts cycles, not radians, and only its fraction matters, so callers may let it grow.
// The triangle starts at its peak of 1 and reaches -1 at half a cycle.
float osc(Wave w, float ph) {
    ph -= std::floor(ph);
    switch (w) {
        case Wave::Sine:
            return std::sin(ph * kTau);
        case Wave::Tri:
            return 4.0f * std::fabs(ph - 0.5f) - 1.0f;
        case Wave::Saw:
            return 2.0f * ph - 1.0f;
        case Wave::Square:
            return ph < 0.5f ? 1.0f : -1.0f;
    }
    return 0;
}

// Equal-power stereo gains of a volume at a pan position (-1 left .. 1 right).
struct Gains {
    float l, r;
};
// The squares of both gains add up to vol squared, so loudness holds while a sound moves. The
// centre gives 0.707 of vol on each side. Pan must stay within -1..1, or a root turns negative.
Gains pan_gains(float vol, float pan) {
    return {vol * std::sqrt(0.5f * (1.0f - pan)), vol * std::sqrt(0.5f * (1.0f + pan))};
}

// Times are in seconds, while s is a level. The voices below use designated initialisers, which
// C++ accepts only in declaration order, so moving a field breaks them.
struct Voice {
    Wave wave = Wave::Sine;
    float a = 0.01f, d = 0.1f, s = 0.7f, r = 0.2f;
    float cutoff = 0;   // one-pole low-pass in Hz (0: none)
    float detune = 0;   // second oscillator, in cents
    float vibrato = 0;  // depth in semitones
    float pan = 0;      // -1 left .. 1 right
    float bend = 0;     // semitones over the note
};

void tone(Buffer& b, double start, float len, float hz, float vol, const Voice& v) {
    size_t s0 = size_t(std::max(0.0, start * kRate));
    // The release is rendered on top of the held length.
    size_t n = size_t((len + v.r) * kRate);
    float ph1 = 0, ph2 = 0, lp = 0;
    // Without a cutoff k is 1 and the filter passes the wave unchanged. A cutoff of 900 Hz gives
    // about 0.12, so each sample closes 12 percent of the gap to the input.
    float k = v.cutoff > 0 ? 1.0f - std::exp(-kTau * v.cutoff / kRate) : 1.0f;
    auto [gl, gr] = pan_gains(vol, v.pan);
    for (size_t i = 0; i < n; ++i) {
        float t = float(i) / kRate;
        // Vibrato swells in over the first half second. The bend grows in a straight line and
        // reaches its full value at len: 7 semitones over 0.08 s end at about 1.5 times the
        // starting pitch, and the climb goes on through the release.
        float f = hz * std::pow(2.0f, (v.vibrato * std::sin(kTau * 5.5f * t) * std::min(1.0f, t * 2) +
                                       v.bend * t / std::max(0.01f, len)) /
                                          12.0f);
        // Phase is summed from the momentary frequency. Computing it as f * t would make the pitch
        // jump whenever vibrato or bend changes f.
        ph1 += f / kRate;
        float x = osc(v.wave, ph1);
        if (v.detune != 0) {
            // 1200 cents are an octave, so 12 cents is a factor of about 1.007 and the two waves
            // beat slowly. Averaging them keeps the peak at 1.
            ph2 += f * std::pow(2.0f, v.detune / 1200.0f) / kRate;
            x = 0.5f * (x + osc(v.wave, ph2));
        }
        lp += (x - lp) * k;
        float e = env_adsr(t, len, v.a, v.d, v.s, v.r);
        b.add(s0 + i, lp * e * gl, lp * e * gr);
    }
}

// A plucked string (Karplus-Strong).
void pluck(Buffer& b, double start, float len, float hz, float vol, float pan, uint32_t seed,
           float damp = 0.996f) {
    size_t s0 = size_t(start * kRate);
    // The line length sets the pitch in whole samples: 220 Hz gives 200. At least two are kept, so
    // that the next sample differs from the current one.
    int period = std::max(2, int(kRate / hz));
    std::vector<float> line(static_cast<size_t>(period));
    Noise nz{seed | 1};
    for (auto& x : line) x = nz.next();
    // A softened excitation: a warmer pluck without a hiss at the attack.
    for (int pass = 0; pass < 3; ++pass)
        for (size_t i = 1; i < line.size(); ++i) line[i] = 0.5f * (line[i] + line[i - 1]);
    // Leaves room for the 0.8 s fade that follows len.
    size_t n = size_t((len + 0.8f) * kRate);
    auto [gl, gr] = pan_gains(vol, pan);
    size_t idx = 0;
    for (size_t i = 0; i < n; ++i) {
        size_t j = (idx + 1) % line.size();
        float y = line[idx];
        // Each pass through the line averages neighbours, so high partials die first, as on a real
        // string. Damp slightly below 1 sets how long the note rings; above 1 the string could
        // grow louder.
        line[idx] = damp * 0.5f * (line[idx] + line[j]);
        idx = j;
        float fade = float(i) / kRate > len ? std::max(0.0f, 1.0f - (float(i) / kRate - len) / 0.8f) : 1.0f;
        fade *= std::min(1.0f, float(i) / (0.003f * kRate));  // no click at the attack
        b.add(s0 + i, y * gl * fade, y * gr * fade);
    }
}

// A bell: two sine partials in an inharmonic ratio, long decay.
void bell(Buffer& b, double start, float hz, float vol, float decay, float pan) {
    size_t s0 = size_t(start * kRate);
    // After four decay times the main partial has dropped to about 2 percent, quiet enough to
    // stop.
    size_t n = size_t(decay * 4 * kRate);
    auto [gl, gr] = pan_gains(vol, pan);
    for (size_t i = 0; i < n; ++i) {
        float t = float(i) / kRate;
        // This term bends the phase of the main partial and fades within the first second, so the
        // strike is bright and the ringing tail is nearly pure.
        float mod = std::sin(kTau * hz * 3.5f * t) * 1.8f * std::exp(-t * 3.0f);
        float x = std::sin(kTau * hz * t + mod) * std::exp(-t / decay) +
                  0.3f * std::sin(kTau * hz * 2.76f * t) * std::exp(-t / (decay * 0.4f));
        // Rises over 2.5 ms, so the bell does not start with a click.
        float att = std::min(1.0f, t * 400.0f);
        b.add(s0 + i, x * gl * att, x * gr * att);
    }
}

void kick(Buffer& b, double start, float vol) {
    size_t s0 = size_t(start * kRate);
    float ph = 0;
    for (size_t i = 0; i < size_t(0.35f * kRate); ++i) {
        float t = float(i) / kRate;
        // The pitch drops from 165 Hz toward 45, reaching about 51 after 0.1 s. The phase is
        // summed for the same reason as in tone.
        float f = 45.0f + 120.0f * std::exp(-t * 30.0f);
        ph += f / kRate;
        float x = std::sin(ph * kTau) * std::exp(-t * 9.0f) * vol;
        b.add(s0 + i, x, x);
    }
}

void snare(Buffer& b, double start, float vol, uint32_t seed) {
    size_t s0 = size_t(start * kRate);
    Noise nz{seed | 1};
    float lp = 0;
    for (size_t i = 0; i < size_t(0.25f * kRate); ++i) {
        float t = float(i) / kRate;
        float n = nz.next();
        lp += (n - lp) * 0.5f;
        // Noise minus its low-passed copy leaves the bright rattle; a 190 Hz sine that dies faster
        // gives the drum its body.
        float x = ((n - lp) * 0.8f * std::exp(-t * 18.0f) +
                   std::sin(kTau * 190.0f * t) * 0.5f * std::exp(-t * 25.0f)) *
                  vol * std::min(1.0f, t * 1000.0f);
        b.add(s0 + i, x, x);
    }
}

void hat(Buffer& b, double start, float vol, float pan, uint32_t seed) {
    size_t s0 = size_t(start * kRate);
    Noise nz{seed | 1};
    float prev = 0;
    for (size_t i = 0; i < size_t(0.06f * kRate); ++i) {
        float t = float(i) / kRate;
        float n = nz.next();
        // The difference of successive noise samples removes the lows, which leaves a thin,
        // metallic tick.
        float x = (n - prev) * 0.5f * std::exp(-t * 70.0f) * vol * std::min(1.0f, t * 1000.0f);
        prev = n;
        // A plain linear pan rather than pan_gains: 0.4 gives factors of 0.42 on the left and 0.98
        // on the right.
        b.add(s0 + i, x * (1 - pan) * 0.7f, x * (1 + pan) * 0.7f);
    }
}

void noise_burst(Buffer& b, double start, float len, float vol, float cutoff, uint32_t seed, float decay) {
    size_t s0 = size_t(start * kRate);
    Noise nz{seed | 1};
    float lp = 0, k = 1.0f - std::exp(-kTau * cutoff / kRate);
    for (size_t i = 0; i < size_t(len * kRate); ++i) {
        float t = float(i) / kRate;
        lp += (nz.next() - lp) * k;
        float x = lp * vol * std::exp(-t * decay) * std::min(1.0f, t * 1000.0f);
        b.add(s0 + i, x, x);
    }
}

// A small stereo reverb: four combs and two all-passes per side. On a ring
// buffer the input is run twice so that the tail of the end feeds the start.
void reverb(Buffer& b, float mix, float room) {
    // The comb lengths differ, so their echoes do not pile up on one beat. The right side is 23
    // samples longer in each comb, which makes the two channels ring differently and widens the
    // sound.
    const int combs_l[4] = {1557, 1617, 1491, 1422}, combs_r[4] = {1580, 1640, 1514, 1445};
    const int aps[2] = {556, 441};
    auto process = [&](std::vector<float>& ch, const int* cl) {
        std::vector<std::vector<float>> c(4), a(2);
        for (int i = 0; i < 4; ++i) c[size_t(i)].assign(size_t(cl[i]), 0.0f);
        for (int i = 0; i < 2; ++i) a[size_t(i)].assign(size_t(aps[i]), 0.0f);
        std::vector<size_t> ci(4, 0), ai(2, 0);
        std::vector<float> out(ch.size());
        int passes = b.ring ? 2 : 1;
        // On a ring the first pass only fills the delay lines with the tail of the loop's end. The
        // output of the second pass is kept, so its first samples already carry that tail.
        for (int pass = 0; pass < passes; ++pass)
            for (size_t n = 0; n < ch.size(); ++n) {
                float x = ch[n] * 0.3f, y = 0;
                for (int i = 0; i < 4; ++i) {
                    auto& line = c[size_t(i)];
                    float o = line[ci[size_t(i)]];
                    // The oldest sample is read before its slot is overwritten. Room is the share
                    // fed back, so it must stay below 1 or the echoes would never die away.
                    line[ci[size_t(i)]] = x + o * room;
                    ci[size_t(i)] = (ci[size_t(i)] + 1) % line.size();
                    y += o;
                }
                // The all-passes take the summed combs and smear single echoes into a denser tail.
                for (int i = 0; i < 2; ++i) {
                    auto& line = a[size_t(i)];
                    float o = line[ai[size_t(i)]];
                    line[ai[size_t(i)]] = y + o * 0.5f;
                    ai[size_t(i)] = (ai[size_t(i)] + 1) % line.size();
                    y = o - y * 0.5f;
                }
                if (pass == passes - 1) out[n] = y;
            }
        // The wet signal is added only after both passes. Writing it earlier would feed the first
        // pass's reverb into the second.
        for (size_t n = 0; n < ch.size(); ++n) ch[n] += out[n] * mix;
    };
    process(b.l, combs_l);
    process(b.r, combs_r);
}

void normalise(Buffer& b, float peak) {
    // Starting above zero keeps the division valid for a silent buffer, which simply stays silent.
    float m = 1e-6f;
    for (size_t i = 0; i < b.size(); ++i) m = std::max({m, std::fabs(b.l[i]), std::fabs(b.r[i])});
    // One gain serves both channels, so the stereo balance is not pulled to one side.
    float k = peak / m;
    for (size_t i = 0; i < b.size(); ++i) {
        // The curve rounds off peaks and lifts quieter parts. With peak 0.8 the loudest sample
        // ends at tanh(0.88) / tanh(1.1), about 0.88; a peak of 1 would land exactly on 1.
        b.l[i] = std::tanh(b.l[i] * k * 1.1f) / std::tanh(1.1f);
        b.r[i] = std::tanh(b.r[i] * k * 1.1f) / std::tanh(1.1f);
    }
}

std::vector<int16_t> to_pcm(const Buffer& b, bool stereo) {
    std::vector<int16_t> out;
    out.reserve(b.size() * (stereo ? 2 : 1));
    // Clamping comes before the conversion, since a value beyond full scale would not fit into 16
    // bits.
    auto q = [](float v) { return int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)); };
    for (size_t i = 0; i < b.size(); ++i) {
        if (stereo) {
            out.push_back(q(b.l[i]));
            out.push_back(q(b.r[i]));
        } else {
            // Mono is the average of both sides, so it cannot exceed the louder channel.
            out.push_back(q(0.5f * (b.l[i] + b.r[i])));
        }
    }
    return out;
}

bool write_wav(const Buffer& b, const std::string& path, bool stereo) {
    std::vector<int16_t> pcm = to_pcm(b, stereo);
    std::ofstream f(path, std::ios::binary);
    if (!f) return false;
    // Numbers are written in the byte order of the machine, which fits the little-endian WAV
    // layout on little-endian hosts.
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    uint16_t ch = stereo ? 2 : 1;
    uint32_t bytes = uint32_t(pcm.size() * 2);
    f.write("RIFF", 4);
    // The size field counts everything after itself: 36 more header bytes plus the samples. A
    // tenth of a second in mono has 4410 samples, 8820 bytes, so it holds 8856.
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(ch);
    u32(kRate);
    // Bytes per second, 88200 in mono; the next field is the bytes of one sample across all
    // channels.
    u32(kRate * ch * 2);
    u16(uint16_t(ch * 2));
    u16(16);
    f.write("data", 4);
    u32(bytes);
    f.write(reinterpret_cast<const char*>(pcm.data()), std::streamsize(bytes));
    return bool(f);
}

bool write_ogg(const Buffer& b, const std::string& path) {
    std::ofstream f(path, std::ios::binary);
    if (!f) return false;
    vorbis_info vi;
    vorbis_info_init(&vi);
    // A failed setup still has to clear vi, as initialising it may have allocated memory.
    if (vorbis_encode_init_vbr(&vi, 2, kRate, 0.45f) != 0) {
        vorbis_info_clear(&vi);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 0x46424731);  // fixed serial: the same input gives the same file
    ogg_packet h0, h1, h2;
    // The three header packets have to open the stream in this order. The flush below closes their
    // page, so audio starts on a fresh one as the format demands.
    vorbis_analysis_headerout(&vd, &vc, &h0, &h1, &h2);
    ogg_stream_packetin(&os, &h0);
    ogg_stream_packetin(&os, &h1);
    ogg_stream_packetin(&os, &h2);
    ogg_page og;
    auto write_page = [&](const ogg_page& p) {
        f.write(reinterpret_cast<const char*>(p.header), p.header_len);
        f.write(reinterpret_cast<const char*>(p.body), p.body_len);
    };
    while (ogg_stream_flush(&os, &og)) write_page(og);
    const size_t chunk = 4096;
    size_t pos = 0;
    bool eos = false;
    while (!eos) {
        // n never passes the samples left, so pos stops exactly at the end and the next round sees
        // 0.
        size_t n = std::min(chunk, b.size() - pos);
        if (n == 0) {
            // Submitting zero samples tells the encoder that the input is over, which lets it mark
            // the last packet as the end of the stream.
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buf = vorbis_analysis_buffer(&vd, int(n));
            std::memcpy(buf[0], b.l.data() + pos, n * sizeof(float));
            std::memcpy(buf[1], b.r.data() + pos, n * sizeof(float));
            vorbis_analysis_wrote(&vd, int(n));
            pos += n;
        }
        // One chunk may complete no block or several, so blocks, packets and pages are each
        // drained in a loop before more input goes in.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og)) {
                    write_page(og);
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
        // If no end page has come out after the last input, whatever is still buffered is flushed
        // and the loop is stopped here, so it cannot run forever.
        if (n == 0 && !eos) {
            while (ogg_stream_flush(&os, &og)) write_page(og);
            eos = true;
        }
    }
    // Taken down in reverse: the block before the encoder state it came from, and vi last because
    // that state refers to it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return bool(f);
}

bool write_mp3(const Buffer& b, const std::string& path) {
    lame_t gf = lame_init();
    if (!gf) return false;
    lame_set_in_samplerate(gf, kRate);
    lame_set_num_channels(gf, 2);
    lame_set_brate(gf, 160);
    lame_set_quality(gf, 3);
    lame_set_bWriteVbrTag(gf, 1);  // the info frame carries the encoder delay, for gapless loops
    // From here each early return must close gf first.
    if (lame_init_params(gf) < 0) {
        lame_close(gf);
        return false;
    }
    std::vector<int16_t> pcm = to_pcm(b, true);
    std::vector<unsigned char> out;
    // LAME's documented worst case is 1.25 bytes per sample plus 7200, counted per channel pair
    // and not per single value. The whole piece is encoded in one call, so the buffer must hold it
    // all.
    std::vector<unsigned char> tmp(size_t(1.25 * double(b.size()) + 7200));
    int n = lame_encode_buffer_interleaved(gf, pcm.data(), int(b.size()), tmp.data(), int(tmp.size()));
    if (n < 0) {
        lame_close(gf);
        return false;
    }
    out.insert(out.end(), tmp.begin(), tmp.begin() + n);
    // Fetches the frames the encoder still holds. It reuses tmp, so the first part had to be
    // copied out before.
    n = lame_encode_flush(gf, tmp.data(), int(tmp.size()));
    if (n > 0) out.insert(out.end(), tmp.begin(), tmp.begin() + n);
    // The info frame is the first frame of the stream; write its final form.
    std::vector<unsigned char> tag(8192);
    // The tag is complete only after the flush and lives in the encoder, so it is fetched between
    // lame_encode_flush and lame_close.
    size_t tn = lame_get_lametag_frame(gf, tag.data(), tag.size());
    lame_close(gf);
    // Overwrites the placeholder frame at the start without moving later data. A tag of size 0, or
    // one longer than the output, is not copied.
    if (tn > 0 && tn <= out.size()) std::copy(tag.begin(), tag.begin() + long(tn), out.begin());
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
    return bool(f);
}

// --- effects ------------------------------------------------------------------

Buffer sfx(const std::string& look) {
    if (look == "click") {
        Buffer b(size_t(0.08f * kRate));
        const Voice v{.a = 0.001f, .d = 0.03f, .s = 0.0f, .r = 0.02f};
        tone(b, 0, 0.02f, 1800, 0.6f, v);
        tone(b, 0, 0.015f, 900, 0.4f, v);
        noise_burst(b, 0, 0.02f, 0.3f, 6000, 7, 200);
        return b;
    }
    if (look == "energy") {
        Buffer b(size_t(0.2f * kRate));
        // The bend of 7 semitones makes both tones rise by a fifth during their 0.08 s, and they
        // already lie a fifth apart.
        const Voice v{.wave = Wave::Tri, .a = 0.002f, .d = 0.05f, .s = 0.3f, .r = 0.08f, .bend = 7};
        tone(b, 0, 0.08f, note_hz(84), 0.6f, v);
        tone(b, 0, 0.08f, note_hz(91), 0.3f, v);
        return b;
    }
    if (look == "upgrade") {
        Buffer b(size_t(1.6f * kRate));
        // A rising C major chord, one bell each 0.07 s, moving from pan -0.4 to 0.4.
        int notes[] = {72, 76, 79, 84, 88};
        for (int i = 0; i < 5; ++i)
            bell(b, 0.07 * i, note_hz(notes[i]), 0.35f, 0.35f, -0.4f + 0.2f * float(i));
        const Voice pad{.wave = Wave::Saw, .a = 0.05f, .r = 0.5f, .cutoff = 2500, .detune = 12};
        for (int m : {60, 64, 67}) tone(b, 0.2, 0.5f, note_hz(m), 0.12f, pad);
        reverb(b, 0.35f, 0.8f);
        return b;
    }
    if (look == "hit") {
        Buffer b(size_t(0.35f * kRate));
        kick(b, 0, 0.9f);
        noise_burst(b, 0, 0.18f, 0.7f, 3500, 13, 22);
        // Bending down by 12 semitones drops the tone from 220 to 110 Hz over its length, under
        // the kick and the noise.
        const Voice v{
            .wave = Wave::Square, .a = 0.001f, .d = 0.06f, .s = 0, .r = 0.04f, .cutoff = 1200, .bend = -12};
        tone(b, 0, 0.08f, 220, 0.3f, v);
        return b;
    }
    if (look == "heal") {
        Buffer b(size_t(1.3f * kRate));
        int notes[] = {79, 83, 86, 91};
        for (int i = 0; i < 4; ++i)
            bell(b, 0.09 * i, note_hz(notes[i]), 0.28f, 0.4f, 0.3f * float(i % 2 ? 1 : -1));
        const Voice pad{.wave = Wave::Sine, .a = 0.15f, .r = 0.4f, .vibrato = 0.1f};
        for (int m : {67, 71, 74}) tone(b, 0, 0.5f, note_hz(m), 0.15f, pad);
        reverb(b, 0.4f, 0.82f);
        return b;
    }
    // Both looks share the roll and the first seven notes; "clear" adds four more and a longer
    // chord, which is why its buffer is about twice as long.
    if (look == "victory" || look == "clear") {
        bool clear = look == "clear";
        float len = clear ? 7.0f : 3.4f;
        Buffer b(size_t(len * kRate));
        // A drum roll swells up to 0.85 s, where the fanfare begins.
        for (int i = 0; i < 16; ++i) snare(b, 0.05 * i, 0.15f + 0.03f * float(i), uint32_t(30 + i));
        const Voice brass{
            .wave = Wave::Saw, .a = 0.03f, .d = 0.15f, .s = 0.75f, .r = 0.25f, .cutoff = 2200, .detune = 8};
        struct N {
            double t;
            float len;
            int m;
        };
        std::vector<N> tune = {{0.85, 0.18f, 67}, {1.05, 0.18f, 67}, {1.25, 0.18f, 67}, {1.45, 0.9f, 72},
                               {2.4, 0.22f, 71},  {2.65, 0.22f, 72}, {2.9, 0.5f, 76}};
        if (clear) {
            for (N n : std::vector<N>{{3.5, 0.3f, 74}, {3.85, 0.3f, 76}, {4.2, 0.3f, 79}, {4.6, 1.6f, 84}})
                tune.push_back(n);
        }
        for (auto& n : tune) {
            tone(b, n.t, n.len, note_hz(n.m), 0.3f, brass);
            // The same note an octave lower and quieter gives the tune weight.
            tone(b, n.t, n.len, note_hz(n.m - 12), 0.18f, brass);
        }
        kick(b, 0.85, 0.8f);
        kick(b, 1.45, 0.8f);
        kick(b, 2.9, 0.9f);
        Voice pad = brass;
        pad.a = 0.2f;
        pad.cutoff = 1500;
        // The chord enters with the long note at 1.45 s. In the "clear" version it holds until
        // 6.45 s and then releases inside the 7 s buffer.
        for (int m : {48, 55, 60, 64}) tone(b, 1.45, clear ? 5.0f : 1.8f, note_hz(m), 0.1f, pad);
        for (int i = 0; i < 6; ++i)
            bell(b, 2.9 + 0.06 * i, note_hz(84 + (i % 3) * 4), 0.15f, 0.5f, 0.5f * float(i % 2 ? 1 : -1));
        reverb(b, 0.35f, 0.84f);
        return b;
    }
    if (look == "defeat") {
        Buffer b(size_t(3.0f * kRate));
        const Voice v{.wave = Wave::Saw,
                      .a = 0.05f,
                      .d = 0.3f,
                      .s = 0.6f,
                      .r = 0.6f,
                      .cutoff = 1100,
                      .detune = 10,
                      .vibrato = 0.15f};
        int notes[] = {67, 65, 63, 60};
        // Notes are 0.42 s apart and the fourth, at 1.26 s, is held longest; the chord and the
        // kick below start at that same moment.
        for (int i = 0; i < 4; ++i) tone(b, 0.42 * i, i == 3 ? 1.2f : 0.38f, note_hz(notes[i]), 0.3f, v);
        for (int m : {48, 51, 55}) tone(b, 1.26, 1.3f, note_hz(m), 0.12f, v);
        kick(b, 1.26, 0.6f);
        reverb(b, 0.45f, 0.86f);
        return b;
    }
    // An unknown look gives a tenth of a second of silence instead of an error, so a file is still
    // written.
    return Buffer(size_t(0.1f * kRate));
}

// --- music --------------------------------------------------------------------

// Exploration: a calm, misty piece in A minor. Pads, a plucked arpeggio and
// a slow bell melody; 16 bars at 76 beats a minute.
Buffer explore_music() {
    const float beat = 60.0f / 76.0f;
    const int bars = 16;
    // Sixteen bars of four beats at 0.789 s make about 50.5 s. The ring is what lets the last
    // bar's release and bells sound over the first bar.
    Buffer b(size_t(double(bars * 4 * beat) * kRate), true);
    int chords[4][4] = {{57, 60, 64, 69}, {53, 57, 60, 65}, {48, 55, 60, 64}, {55, 59, 62, 67}};  // Am F C G
    const Voice pad{
        .wave = Wave::Saw, .a = 1.2f, .d = 0.5f, .s = 0.8f, .r = 1.5f, .cutoff = 900, .detune = 14};
    for (int bar = 0; bar < bars; ++bar) {
        auto& ch = chords[bar % 4];
        double t0 = double(bar) * 4 * beat;
        for (int i = 0; i < 4; ++i) {
            Voice pv = pad;
            pv.pan = -0.5f + 0.33f * float(i);
            // Pads sit an octave below the chord and are spread from left to right. Their 1.5 s
            // release runs well into the next bar, so the chords melt together.
            tone(b, t0, 4 * beat - 0.3f, note_hz(ch[i] - 12), 0.06f, pv);
        }
        // Arpeggio in eighths.
        int order[8] = {0, 1, 2, 3, 2, 1, 2, 3};
        for (int k = 0; k < 8; ++k)
            pluck(b, t0 + double(k) * beat * 0.5, beat * 0.5f, note_hz(ch[order[k]] + 12), 0.16f,
                  k % 2 ? 0.35f : -0.35f, uint32_t(bar * 8 + k + 1), 0.994f);
        // Bass.
        const Voice bass{.wave = Wave::Tri, .a = 0.02f, .s = 0.6f, .r = 0.3f};
        tone(b, t0, 2 * beat, note_hz(ch[0] - 24), 0.22f, bass);
        // The second half of the bar moves up 7 semitones, to the fifth of the chord, and is
        // played softer.
        tone(b, t0 + 2 * beat, 2 * beat, note_hz(ch[0] - 24 + 7), 0.16f, bass);
    }
    // Melody on bells, A minor pentatonic.
    int melody[] = {76, 0, 74, 72, 69, 0, 72, 74, 76, 79, 76, 0, 74, 72, 74, 0,
                    81, 0, 79, 76, 74, 0, 76, 72, 74, 76, 69, 0, 72, 0,  69, 0};
    // 32 steps of two beats fill the 64 beats of the loop exactly; a 0 is a rest that still takes
    // its two beats.
    for (int i = 0; i < 32; ++i) {
        if (melody[i] == 0) continue;
        double t = double(i) * 2 * beat + 16 * beat * 0;  // two beats a note, over the 16 bars
        bell(b, t, note_hz(melody[i]), 0.09f, 0.9f, 0.2f * float((i % 3) - 1));
    }
    // Reverb raises the level, so normalising has to come after it.
    reverb(b, 0.5f, 0.86f);
    normalise(b, 0.8f);
    return b;
}

// Battle: driving drums, a D minor bass ostinato, brass stabs and a lead;
// 16 bars at 138 beats a minute.
Buffer battle_music() {
    const float beat = 60.0f / 138.0f;
    const int bars = 16;
    Buffer b(size_t(double(bars * 4 * beat) * kRate), true);
    int roots[4] = {50, 46, 48, 45};  // Dm Bb C A
    const Voice bass{.wave = Wave::Saw, .a = 0.005f, .d = 0.1f, .s = 0.5f, .r = 0.05f, .cutoff = 700};
    const Voice brass{
        .wave = Wave::Saw, .a = 0.02f, .d = 0.2f, .s = 0.55f, .r = 0.15f, .cutoff = 1800, .detune = 10};
    for (int bar = 0; bar < bars; ++bar) {
        double t0 = double(bar) * 4 * beat;
        int root = roots[bar % 4];
        for (int k = 0; k < 4; ++k) {
            kick(b, t0 + k * beat, k % 2 ? 0.55f : 0.75f);
            // k counts from 0, so the snare falls on the second and fourth beats.
            if (k % 2 == 1) snare(b, t0 + k * beat, 0.45f, uint32_t(bar * 4 + k + 3));
        }
        // Each fourth bar ends in a fill: four quarter-beat hits over its last beat, growing from
        // 0.25 to 0.40.
        if (bar % 4 == 3) {
            for (int k = 0; k < 4; ++k)
                snare(b, t0 + 3 * beat + k * beat * 0.25, 0.25f + 0.05f * float(k),
                      uint32_t(500 + bar * 4 + k));
        }
        for (int k = 0; k < 8; ++k)
            hat(b, t0 + k * beat * 0.5, k % 2 ? 0.25f : 0.4f, k % 2 ? 0.4f : -0.4f,
                uint32_t(900 + bar * 8 + k));
        // Semitones above the bass root for each eighth: mostly the root, with an octave, a fifth
        // and a minor seventh between.
        int pattern[8] = {0, 0, 12, 0, 0, 7, 0, 10};
        for (int k = 0; k < 8; ++k)
            tone(b, t0 + k * beat * 0.5, beat * 0.4f, note_hz(root - 12 + pattern[k]), 0.3f, bass);
        // Stabs on 1 and the and of 2.
        bool minor = bar % 4 != 3;
        // Comes to 3 only in the first bar of each four, making that chord minor; the other three
        // get 4 and are major.
        int third = minor && bar % 4 != 1 && bar % 4 != 2 ? 3 : 4;
        for (double at : {0.0, 1.5}) {
            for (int iv : {0, third, 7}) {
                Voice v = brass;
                v.pan = iv == 0 ? -0.3f : (iv == 7 ? 0.3f : 0.0f);
                tone(b, t0 + at * beat, beat * 0.6f, note_hz(root + 12 + iv), 0.09f, v);
            }
        }
    }
    // Lead melody over the second half.
    const Voice lead{
        .wave = Wave::Square, .a = 0.01f, .d = 0.1f, .s = 0.6f, .r = 0.1f, .cutoff = 2600, .vibrato = 0.2f};
    int mel[] = {74, 77, 81, 79, 77, 76, 74, 72, 70, 74, 77, 74, 72, 76, 79, 76,
                 74, 77, 81, 84, 82, 81, 79, 77, 76, 73, 76, 79, 81, 0,  76, 0};
    for (int i = 0; i < 32; ++i) {
        if (mel[i] == 0) continue;
        // The offset of 32 beats skips eight bars, and 32 steps of one beat then run to the end of
        // the loop.
        tone(b, double(32 + i) * beat, beat * 0.9f, note_hz(mel[i]), 0.12f, lead);
    }
    reverb(b, 0.25f, 0.8f);
    normalise(b, 0.85f);
    return b;
}

// The look decides the format, not the file extension: one piece becomes Ogg Vorbis, the other
// MP3, and everything else a mono WAV. The music functions normalise their own output, so only
// effects are normalised here.
bool make_sound(const std::string& look, const std::string& path) {
    if (look == "music_explore") return write_ogg(explore_music(), path);
    if (look == "music_battle") return write_mp3(battle_music(), path);
    Buffer b = sfx(look);
    normalise(b, 0.8f);
    return write_wav(b, path, false);
}

}  // namespace

// Only queues work: nothing is rendered until a job's function is called with a path. Entries
// without a file are skipped.
void add_sound_jobs(const Json& m, std::vector<Job>& jobs) {
    for (const Json& e : list_of(m, "sounds")) {
        std::string look = str_of(e, "look"), file = str_of(e, "file");
        if (file.empty()) continue;
        // The look is captured by copy because the local string is gone by the time the job runs.
        // rfind from position 0 tests whether the name starts with "music".
        jobs.push_back({file, look.rfind("music", 0) == 0 ? "music" : "sound",
                        [look](const std::string& p) { return make_sound(look, p); }});
    }
}

}  // namespace art
