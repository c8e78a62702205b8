// The instruments shared by the sound effects and the music. Each voice is a
// small object asked for one sample at a time, in order, from the note's start
// (t in seconds); it keeps its own oscillator phases.
#pragma once

#include "dsp.h"

namespace synth {

// Frequency-modulated bell or mallet: the modulation index fades faster than
// the tone, so the attack is bright and the ring pure.
class Bell {
public:
    Bell(double hz, double ratio, double index, double indexTau, double tau)
        : hz_(hz), ratio_(ratio), index_(index), indexTau_(indexTau), tau_(tau) {}
    double operator()(double t) const {
        const double mod = index_ * std::exp(-t / indexTau_) * std::sin(kTwoPi * hz_ * ratio_ * t);
        return std::sin(kTwoPi * hz_ * t + mod) * pluck(t, 0.002, tau_);
    }

private:
    double hz_, ratio_, index_, indexTau_, tau_;
};

// Soft brass: harmonics whose reach grows with the attack and settles, a small
// scoop into the pitch and a late vibrato on long notes.
class Brass {
public:
    Brass(double hz, double length) : hz_(hz), length_(length) {}
    double operator()(double t) {
        const double vibrato = 0.004 * smoothRise(t, 0.25, 0.2) * std::sin(kTwoPi * 5.5 * t);
        const double hz = hz_ * (1.0 - 0.012 * std::exp(-t / 0.03)) * (1.0 + vibrato);
        phase_ += hz / kRate;
        const double bright = 0.9 + 3.0 * smoothRise(t, 0.0, 0.05) - 1.2 * smoothRise(t, 0.05, 0.25);
        double sum = 0.0;
        for (int n = 1; n <= 14 && n * hz < 9000.0; ++n)
            sum += std::exp(-(n - 1) / bright) * std::sin(kTwoPi * n * phase_) / std::sqrt(static_cast<double>(n));
        const double envelope = smoothRise(t, 0.0, 0.025) * (1.0 - smoothRise(t, length_, 0.08));
        return 0.4 * sum * envelope;
    }

private:
    double hz_, length_;
    double phase_ = 0.0;
};

}  // namespace synth
