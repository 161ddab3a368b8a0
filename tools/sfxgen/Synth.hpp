#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sfxgen {

constexpr int kRate = 44100;

enum class Wave { Sine, Square, Triangle, Saw };

// Seeded noise of our own so every build writes the same bytes.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : s_(seed ? seed : 1) {}
    float next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return static_cast<float>(static_cast<int32_t>(s_) / 2147483648.0);
    }
    double uniform() { return (next() + 1.0) * 0.5; }

private:
    std::uint32_t s_;
};

// A mono buffer that sounds are mixed into; times are in seconds.
class Track {
public:
    explicit Track(double seconds) : data_(static_cast<size_t>(seconds * kRate), 0.0f) {}

    // A tone sweeping exponentially from f0 to f1 with attack and exponential decay.
    void tone(double at, double dur, double f0, double f1, Wave wave, double amp, double attack = 0.005,
              double decay = 6.0, double vibratoHz = 0, double vibratoDepth = 0);
    // Filtered noise: one-pole low-pass at lpHz (0 = none) and high-pass at hpHz (0 = none).
    void noise(double at, double dur, double amp, double lpHz, double hpHz, double attack, double decay,
               std::uint32_t seed);
    // A noise band whose centre sweeps from f0 to f1 (whooshes, scrapes).
    void sweepNoise(double at, double dur, double f0, double f1, double amp, double attack, double decay,
                    std::uint32_t seed);

    // Mix that wraps past the end into the start: content made this way loops without a seam.
    void setWrap(bool wrap) { wrap_ = wrap; }
    void add(size_t i, float v);
    size_t size() const { return data_.size(); }
    std::vector<float>& samples() { return data_; }

    // Peak to `peak`, short fades at both ends unless the track loops.
    void finish(double peak, bool loops);
    bool writeWav(const std::string& path) const;
    // Ogg Vorbis at the given quality (-0.1 to 1). The stream's serial number is `serial`, so the
    // same track always gives the same bytes.
    bool writeOgg(const std::string& path, float quality, int serial) const;

private:
    std::vector<float> data_;
    bool wrap_ = false;
};

} // namespace sfxgen
