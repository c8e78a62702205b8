// Small building blocks of the sound synthesizer: sample buffers, noise,
// filters, envelopes, loudness normalisation and the WAV writer.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace synth {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// Interleaved audio, one or two channels, samples nominally in [-1, 1].
struct Buffer {
    int channels = 1;
    std::vector<double> samples;

    Buffer(int channelCount, std::size_t frames) : channels(channelCount), samples(frames * channelCount, 0.0) {}
    std::size_t frames() const { return samples.size() / channels; }
    double& at(std::size_t frame, int channel) { return samples[frame * channels + channel]; }
    double at(std::size_t frame, int channel) const { return samples[frame * channels + channel]; }
};

// Deterministic white noise in [-1, 1), so every build writes the same files.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state_;
};

// Topology-preserving state-variable filter: stable at every cutoff, so
// cutoffs may sweep freely from sample to sample.
class Svf {
public:
    struct Out {
        double low, band, high;
    };
    Out process(double x, double cutoffHz, double q) {
        const double g = std::tan(kPi * std::fmin(cutoffHz, 0.45 * kRate) / kRate);
        const double k = 1.0 / q;
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v3 = x - ic2_;
        const double v1 = a1 * ic1_ + a2 * v3;
        const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        return {v2, v1, x - k * v1 - v2};
    }

private:
    double ic1_ = 0.0;
    double ic2_ = 0.0;
};

inline double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

inline std::size_t secondsToFrames(double seconds) { return static_cast<std::size_t>(std::lround(seconds * kRate)); }

// Linear attack from 0, then exponential decay with time constant `tau`.
inline double pluck(double t, double attack, double tau) {
    if (t < 0.0) return 0.0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

// 0 before `start`, rising smoothly (raised cosine) to 1 over `length`.
inline double smoothRise(double t, double start, double length) {
    if (t <= start) return 0.0;
    if (t >= start + length) return 1.0;
    return 0.5 - 0.5 * std::cos(kPi * (t - start) / length);
}

// Fades the last `seconds` of every channel to silence along a raised cosine.
void fadeOut(Buffer& buffer, double seconds);

struct Levels {
    double peak;       // largest absolute sample
    double loudness;   // loudest RMS over any 50 ms window
};
Levels measure(const Buffer& buffer);

// Scales the buffer so that its loudest 50 ms reach `targetDb` (dBFS RMS), but
// never lets a sample rise above `ceilingDb` (dBFS): the quieter of the two
// gains wins, so nothing ever clips.
void normalise(Buffer& buffer, double targetDb, double ceilingDb);

// Writes 16-bit PCM at kRate; returns false when the file cannot be written.
bool writeWav(const std::string& path, const Buffer& buffer);

}  // namespace synth
