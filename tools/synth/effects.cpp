// The short sound effects. Levels are set by normalise(): the loudest 50 ms of
// each effect reaches its target, with a ceiling that keeps every peak clear
// of clipping. The click sits lowest, since it is heard most often.
#include <cmath>

#include "sounds.h"
#include "voices.h"

namespace synth {

// Layers four bursts whose last pluck argument shortens as the pitch rises, from 0.018 at 420 Hz
// to 0.004 at 2900 Hz, so the bright edge goes first and the low body stays longest. The noise
// grain is shorter still, at 0.0025.
Buffer buttonClick() {
    Buffer b(1, secondsToFrames(0.09));
    Noise noise(11);
    Svf tick;
    addMono(b, 0.0, [&](double t) {
        const double body = 0.35 * std::sin(kTwoPi * 420.0 * t) * pluck(t, 0.001, 0.018);
        const double knock = 0.55 * std::sin(kTwoPi * 1150.0 * t) * pluck(t, 0.0005, 0.010);
        const double edge = 0.25 * std::sin(kTwoPi * 2900.0 * t) * pluck(t, 0.0003, 0.004);
        const double grain = 0.8 * tick.process(noise.next(), 3200.0, 1.5).band * pluck(t, 0.0002, 0.0025);
        return body + knock + edge + grain;
    }, 1.0);
    // Fading before normalise() means the level is measured on the samples that are returned.
    fadeOut(b, 0.015);
    normalise(b, -22.0, -8.0);
    return b;
}

Buffer moveWhoosh() {
    const double length = 0.34;
    Buffer b(1, secondsToFrames(length));
    Noise noise(23);
    Svf first, second, body;
    addMono(b, 0.0, [&](double t) {
        const double u = t / length;
        // The sweep peaks where u^0.7 = 0.5, at u of about 0.37 or 0.126 s.
        const double sweep = std::sin(kPi * std::pow(u, 0.7));   // rises quickly, falls slowly
        // Runs from 320 Hz up to 320 * 6 = 1920 Hz and back, in equal ratios rather than equal
        // steps.
        const double cutoff = 320.0 * std::pow(6.0, sweep);
        const double n = noise.next();
        // Two band-passes in series at the same cutoff narrow the noise more than one would. Each
        // needs its own Svf, since a filter carries state from sample to sample.
        const double air = second.process(first.process(n, cutoff, 1.1).band, cutoff, 1.1).band;
        const double low = body.process(n, 250.0, 0.7).low;
        // Starts at zero and returns to it at u = 1, so this effect needs no fadeOut(). It peaks
        // at about 0.107 s, just ahead of the cutoff.
        const double envelope = std::pow(std::sin(kPi * std::pow(u, 0.6)), 2.0);
        return (air + 0.5 * low) * envelope;
    }, 1.0);
    normalise(b, -17.0, -2.0);
    return b;
}

Buffer explosion() {
    const double length = 0.95;
    Buffer b(1, secondsToFrames(length));
    Noise noise(37);
    Svf blast, rumble, crackle;
    double phase = 0.0;
    addMono(b, 0.0, [&](double t) {
        // Adds up phase frame by frame because the pitch falls from 108 Hz towards 38 Hz;
        // sin(kTwoPi * f(t) * t) would bend the pitch wrongly. This relies on addMono() calling
        // once per frame, in order.
        phase += (38.0 + 70.0 * std::exp(-t / 0.07)) / kRate;
        const double thump = 0.9 * std::sin(kTwoPi * phase) * pluck(t, 0.002, 0.16);
        const double n = noise.next();
        const double cloud = blast.process(n, 180.0 + 5200.0 * std::exp(-t / 0.10), 0.7).low * pluck(t, 0.003, 0.22);
        const double roll = 0.6 * rumble.process(n, 300.0, 0.8).low * pluck(t, 0.01, 0.35);
        const double sparkChance = 0.02 * std::exp(-t / 0.15);
        // If the noise is spread evenly over -1 to 1, this passes with probability sparkChance: at
        // t = 0 the threshold is 0.96, a chance of 2%. A hit draws a further value, so changing
        // the odds shifts all the later noise too.
        const double spark = (noise.next() > 1.0 - 2.0 * sparkChance) ? noise.next() : 0.0;
        // The filter also runs on the zero samples, so that each spark rings on after its single
        // frame.
        const double sparks = 0.4 * crackle.process(spark, 2500.0, 2.0).band * std::exp(-t / 0.2);
        // tanh rounds off the summed layers and holds them within -1 to 1 before the level is set.
        return std::tanh(1.4 * (thump + cloud + roll + sparks));
    }, 1.0);
    fadeOut(b, 0.15);
    normalise(b, -13.0, -1.0);
    return b;
}

Buffer winnerWinner() {
    // "Win-ner, win-ner": two rising fourths, then the bright chord.
    struct Hit {
        double at, note, gain, tau;
    };
    const Hit hits[] = {
        {0.00, 79, 0.8, 0.25}, {0.10, 84, 0.9, 0.25}, {0.24, 79, 0.8, 0.25}, {0.34, 84, 0.9, 0.3},
        {0.50, 72, 0.45, 0.55}, {0.50, 76, 0.45, 0.55}, {0.50, 79, 0.45, 0.55}, {0.50, 84, 0.5, 0.6},
        {0.50, 88, 0.3, 0.5}, {0.56, 96, 0.12, 0.3}, {0.62, 100, 0.1, 0.3},
    };
    Buffer b(1, secondsToFrames(1.25));
    // Each bell sounds from its start to the buffer's end, so the hits overlap and ring into each
    // other.
    for (const Hit& h : hits) addMono(b, h.at, Bell(midiHz(h.note), 4.0, 1.2, 0.05, h.tau), h.gain);
    addMono(b, 0.50, [](double t) { return std::sin(kTwoPi * midiHz(48) * t) * pluck(t, 0.005, 0.4); }, 0.5);
    fadeOut(b, 0.2);
    normalise(b, -15.0, -1.0);
    return b;
}

Buffer levelCompleted() {
    // Ta-ta-ta-taa on G and C, with the C major chord under the long note.
    struct Blow {
        double at, note, length, gain;
    };
    const Blow blows[] = {
        {0.00, 67, 0.08, 0.8}, {0.11, 67, 0.08, 0.8}, {0.22, 67, 0.08, 0.8},
        {0.33, 72, 0.55, 1.0}, {0.33, 64, 0.55, 0.55}, {0.33, 60, 0.55, 0.5}, {0.33, 48, 0.55, 0.35},
    };
    Buffer b(1, secondsToFrames(1.05));
    // Brass accumulates phase, so every blow gets a new object.
    for (const Blow& blow : blows) addMono(b, blow.at, Brass(midiHz(blow.note), blow.length), blow.gain);
    fadeOut(b, 0.12);
    normalise(b, -15.0, -1.0);
    return b;
}

Buffer starChime() {
    struct Partial {
        double ratio, gain, tau;
    };
    const Partial partials[] = {{1.0, 1.0, 0.30}, {2.0, 0.35, 0.18}, {2.76, 0.3, 0.12}, {4.07, 0.12, 0.07}, {5.4, 0.08, 0.05}};
    Buffer b(1, secondsToFrames(0.5));
    const auto ring = [&](double hz) {
        // hz must be captured by value, since it is a parameter that ends when ring() returns;
        // partials outlives both addMono() calls.
        return [&partials, hz](double t) {
            double sum = 0.0;
            for (const Partial& p : partials) sum += p.gain * std::sin(kTwoPi * hz * p.ratio * t) * pluck(t, 0.001, p.tau);
            return sum;
        };
    };
    addMono(b, 0.0, ring(midiHz(88)), 1.0);
    addMono(b, 0.06, ring(midiHz(95)), 0.5);
    double phase = 0.0;
    addMono(b, 0.0, [&](double t) {
        // Glides from 2600 to 4200 Hz in the first 50 ms, then holds.
        phase += (2600.0 + 1600.0 * std::fmin(t / 0.05, 1.0)) / kRate;
        return std::sin(kTwoPi * phase) * pluck(t, 0.001, 0.03);
    }, 0.25);
    fadeOut(b, 0.08);
    normalise(b, -16.0, -1.0);
    return b;
}

}  // namespace synth
