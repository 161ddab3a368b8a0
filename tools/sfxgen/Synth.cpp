/*
 * Builds sounds by summing tones and filtered noise into a mono float buffer and saves the result
 * as 16-bit WAV or Ogg Vorbis. Each generator turns seconds into sample indexes, shapes its
 * samples with the shared envelope and mixes them in through add, so sounds may overlap and the
 * sum may pass 1 on the way. finish belongs after the last generator and before a writer: it sets
 * the level, while the writers only clamp and leave the buffer as it is. Noise comes from seeds
 * given by the caller, so the same calls give the same samples.
 */
#include "Synth.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include <vorbis/vorbisenc.h>

namespace sfxgen {

namespace {

// phase counts cycles, not radians, and only its fraction matters. The triangle starts at -1 and
// reaches 1 at p = 0.5.
double osc(Wave w, double phase) {
    double p = phase - std::floor(phase);
    switch (w) {
    case Wave::Sine:
        return std::sin(2 * M_PI * p);
    case Wave::Square:
        return p < 0.5 ? 0.8 : -0.8;
    case Wave::Triangle:
        return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    case Wave::Saw:
        return 2 * p - 1;
    }
    return 0;
}

// Rises in a straight line to 1 over attack, then decays exponentially: with decay 6, half a
// second after the attack about 5% is left, and decay 0 holds the level. The release takes the
// last 10 ms, or a fifth of a sound shorter than 50 ms.
double envelope(double t, double dur, double attack, double decay) {
    if (t < attack) {
        return t / attack;
    }
    double e = std::exp(-(t - attack) * decay);
    // A short release so nothing ends on a step.
    double rel = std::min(0.01, dur * 0.2);
    if (t > dur - rel) {
        e *= std::max(0.0, (dur - t) / rel);
    }
    return e;
}

} // namespace

void Track::add(size_t i, float v) {
    if (i < data_.size()) {
        data_[i] += v;
    } else if (wrap_) {
        // Needs a non-empty buffer. In a wrapped track of 44100 samples index 44110 lands on 10;
        // without wrap such samples are dropped.
        data_[i % data_.size()] += v;
    }
}

void Track::tone(double at, double dur, double f0, double f1, Wave wave, double amp, double attack,
                 double decay, double vibratoHz, double vibratoDepth) {
    size_t start = static_cast<size_t>(at * kRate), n = static_cast<size_t>(dur * kRate);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        // The pitch moves by equal ratios, so 200 to 800 passes 400 halfway. Both ends must be
        // above zero.
        double f = f0 * std::pow(f1 / f0, t / dur);
        if (vibratoHz > 0) {
            f *= 1 + vibratoDepth * std::sin(2 * M_PI * vibratoHz * t);
        }
        // Adding up the phase step by step keeps the wave unbroken while sweep and vibrato change
        // f.
        phase += f / kRate;
        add(start + i, static_cast<float>(amp * envelope(t, dur, attack, decay) * osc(wave, phase)));
    }
}

void Track::noise(double at, double dur, double amp, double lpHz, double hpHz, double attack, double decay,
                  std::uint32_t seed) {
    Noise rnd(seed);
    size_t start = static_cast<size_t>(at * kRate), n = static_cast<size_t>(dur * kRate);
    // A coefficient of 1 lets the low-pass follow its input exactly, and 0 below keeps hpLow at
    // zero, so either filter drops out when its frequency is 0.
    double lpA = lpHz > 0 ? 1 - std::exp(-2 * M_PI * lpHz / kRate) : 1;
    double hpA = hpHz > 0 ? 1 - std::exp(-2 * M_PI * hpHz / kRate) : 0;
    double lp = 0, hpLow = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        double x = rnd.next();
        lp += lpA * (x - lp);
        hpLow += hpA * (lp - hpLow);
        double y = lp - hpLow;
        add(start + i, static_cast<float>(amp * envelope(t, dur, attack, decay) * y));
    }
}

void Track::sweepNoise(double at, double dur, double f0, double f1, double amp, double attack, double decay,
                       std::uint32_t seed) {
    Noise rnd(seed);
    size_t start = static_cast<size_t>(at * kRate), n = static_cast<size_t>(dur * kRate);
    // Two-pole resonant band-pass (state-variable filter) tuned along the sweep.
    double low = 0, band = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        double f = f0 * std::pow(f1 / f0, t / dur);
        // The cap keeps k at or below about 1.08; with the damping of 0.7 used below this filter
        // runs away once k passes about 1.4.
        double k = 2 * std::sin(M_PI * std::min(f, 8000.0) / kRate);
        double x = rnd.next();
        low += k * band;
        double high = x - low - 0.7 * band;
        band += k * high;
        add(start + i, static_cast<float>(amp * envelope(t, dur, attack, decay) * band));
    }
}

void Track::finish(double peak, bool loops) {
    float m = 0;
    for (float v : data_) {
        m = std::max(m, std::abs(v));
    }
    if (m > 0) {
        // tanh rounds off the loud parts after the gain and lifts the quieter ones: with peak 0.85
        // the loudest sample ends near 0.92. Silence skips this, as m would divide by zero.
        float g = static_cast<float>(peak / m);
        for (float& v : data_) {
            v = std::tanh(v * g * 1.1f) / std::tanh(1.1f);
        }
    }
    if (!loops) {
        // At most 220 samples (5 ms) are faded, the last one to exactly 0, so a sound cut off by
        // the end of the track does not click.
        size_t f = std::min<size_t>(data_.size() / 4, kRate / 200);
        for (size_t i = 0; i < f; ++i) {
            float k = float(i) / f;
            data_[data_.size() - 1 - i] *= k;
        }
    }
}

bool Track::writeWav(const std::string& path) const {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.put(v & 0xFF).put((v >> 8) & 0xFF).put((v >> 16) & 0xFF).put(v >> 24); };
    auto u16 = [&](uint16_t v) { out.put(v & 0xFF).put(v >> 8); };
    uint32_t bytes = static_cast<uint32_t>(data_.size() * 2);
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (float v : data_) {
        int s = static_cast<int>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767));
        u16(static_cast<uint16_t>(static_cast<int16_t>(s)));
    }
    return static_cast<bool>(out);
}

bool Track::writeOgg(const std::string& path, float quality, int serial) const {
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        return false;
    }
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, kRate, quality) != 0) {
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);

    ogg_page page;
    auto writePage = [&] {
        out.write(reinterpret_cast<const char*>(page.header), page.header_len);
        out.write(reinterpret_cast<const char*>(page.body), page.body_len);
    };
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    // The audio starts on a fresh page, as decoders expect.
    while (ogg_stream_flush(&stream, &page) != 0) {
        writePage();
    }

    constexpr std::size_t kChunk = 4096;
    std::size_t at = 0;
    bool ended = false;
    while (!ended) {
        const std::size_t n = std::min(kChunk, data_.size() - at);
        if (n == 0) {
            vorbis_analysis_wrote(&dsp, 0); // the end of the stream
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (std::size_t i = 0; i < n; ++i) {
                buffer[0][i] = std::clamp(data_[at + i], -1.0f, 1.0f);
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            at += n;
        }
        // The encoder buffers samples, so a chunk may yield no block or several; all are drained
        // before the next chunk is fed.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    writePage();
                    if (ogg_page_eos(&page)) {
                        ended = true;
                    }
                }
            }
        }
        // Ends the loop even if no page carried the end mark yet; the flush below writes what is
        // left.
        if (n == 0) {
            ended = true;
        }
    }
    while (ogg_stream_flush(&stream, &page) != 0) {
        writePage();
    }
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return static_cast<bool>(out);
}

} // namespace sfxgen
