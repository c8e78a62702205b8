/*
 * Finishes synthesized sound held as doubles and stores it as a WAV file. The level functions
 * change the buffer in place, and normalising relies on the measured peak and loudness to pick one
 * gain for all samples. A fade applied after normalising can lower the loudness again, while
 * samples beyond full scale are clamped only on writing.
 */
#include "dsp.h"

#include <algorithm>
#include <fstream>

namespace synth {

void fadeOut(Buffer& buffer, double seconds) {
    const std::size_t frames = buffer.frames();
    const std::size_t length = std::min(frames, secondsToFrames(seconds));
    // The gain uses i + 1 so that the very last frame reaches exactly 0: over 4 frames it runs
    // about 0.85, 0.5, 0.15, 0. A fade longer than the buffer covers all of it.
    for (std::size_t i = 0; i < length; ++i) {
        const std::size_t frame = frames - length + i;
        const double gain = 0.5 + 0.5 * std::cos(kPi * static_cast<double>(i + 1) / static_cast<double>(length));
        for (int c = 0; c < buffer.channels; ++c) buffer.at(frame, c) *= gain;
    }
}

Levels measure(const Buffer& buffer) {
    Levels levels{0.0, 0.0};
    for (double s : buffer.samples) levels.peak = std::max(levels.peak, std::fabs(s));

    // Running sum of squares over a sliding 50 ms window of frames.
    const std::size_t frames = buffer.frames();
    // 2205 frames at 44100 Hz; a shorter buffer is measured as one window of its own length.
    const std::size_t window = std::min(frames, secondsToFrames(0.05));
    if (window == 0) return levels;
    double sum = 0.0;
    const auto energy = [&](std::size_t frame) {
        double e = 0.0;
        for (int c = 0; c < buffer.channels; ++c) e += buffer.at(frame, c) * buffer.at(frame, c);
        // Averaging over the channels keeps a stereo buffer with two equal sides as loud as the
        // same sound in mono.
        return e / buffer.channels;
    };
    for (std::size_t i = 0; i < window; ++i) sum += energy(i);
    double loudest = sum;
    for (std::size_t i = window; i < frames; ++i) {
        // The window moves by one frame: the new one enters and the oldest leaves, so the cost
        // does not grow with the window's length.
        sum += energy(i) - energy(i - window);
        loudest = std::max(loudest, sum);
    }
    levels.loudness = std::sqrt(std::max(0.0, loudest) / static_cast<double>(window));
    return levels;
}

void normalise(Buffer& buffer, double targetDb, double ceilingDb) {
    const Levels levels = measure(buffer);
    // A silent or empty buffer stays as it is; its gain would divide by zero.
    if (levels.peak <= 0.0) return;
    const double byLoudness = std::pow(10.0, targetDb / 20.0) / levels.loudness;
    const double byPeak = std::pow(10.0, ceilingDb / 20.0) / levels.peak;
    // With a target of -20 dB (0.1) and loudness 0.02 the first gain is 5; with a ceiling of 0 dB
    // (1.0) and peak 0.5 the second is 2, so 2 is used.
    const double gain = std::min(byLoudness, byPeak);
    for (double& s : buffer.samples) s *= gain;
}

namespace {

// WAV numbers are stored low byte first, and splitting them by hand gives that order on every
// host.
void put16(std::ofstream& out, std::uint16_t v) {
    const char bytes[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    out.write(bytes, 2);
}

void put32(std::ofstream& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xffff));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

bool writeWav(const std::string& path, const Buffer& buffer) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    const auto channels = static_cast<std::uint16_t>(buffer.channels);
    const auto dataBytes = static_cast<std::uint32_t>(buffer.samples.size() * 2);
    out.write("RIFF", 4);
    // The 36 counts the header bytes after this field: 4 for WAVE, 24 for the format chunk and 8
    // for the data chunk's head.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);             // size of the format chunk
    put16(out, 1);              // PCM
    put16(out, channels);
    put32(out, kRate);
    put32(out, kRate * channels * 2);
    put16(out, static_cast<std::uint16_t>(channels * 2));
    put16(out, 16);             // bits per sample
    out.write("data", 4);
    put32(out, dataBytes);
    for (double s : buffer.samples) {
        const double clamped = std::clamp(s, -1.0, 1.0);
        put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clamped * 32767.0))));
    }
    return static_cast<bool>(out);
}

}  // namespace synth
