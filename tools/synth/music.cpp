// "Carefree": the calm loop behind the menus and the levels. Sixteen bars of
// 4/4 in F major at 84 beats a minute, 45.7 s, with a pad, an electric-piano
// arpeggio, a round bass, a soft ocarina-like tune from bar 5, and a light
// kick and shaker in the middle.
//
// The loop is seamless by construction: every note is written into the loop
// buffer modulo its length, so a tail that rings past the end goes on at the
// start, and the reverb runs over the loop twice and keeps the second pass, so
// its state at the end is the one it has at the start. The last half bar
// breathes out, so a player that leaves a gap at the wrap (an MP3 decoder
// that ignores the encoder's padding) meets it where the music is quiet.
#include <array>
#include <cmath>
#include <vector>

#include "sounds.h"

namespace synth {
namespace {

constexpr std::size_t kBeat = kRate * 60 / 84;  // 31500 frames, exactly
constexpr std::size_t kEighth = kBeat / 2;
constexpr std::size_t kBar = 4 * kBeat;
constexpr int kBars = 16;
constexpr std::size_t kLoop = kBars * kBar;
constexpr double kBeatSeconds = static_cast<double>(kBeat) / kRate;

struct Chord {
    std::array<int, 3> pad;  // the held voicing
    std::array<int, 4> arp;  // the arpeggio's tones, bottom to top
    int root, second;        // the bass's two notes
};

const Chord F{{57, 60, 64}, {65, 69, 72, 76}, 41, 48};
const Chord Dm7{{57, 60, 65}, {62, 65, 69, 72}, 38, 45};
const Chord Bbmaj7{{57, 62, 65}, {58, 62, 65, 69}, 46, 41};
const Chord C{{55, 60, 64}, {60, 64, 67, 72}, 48, 43};
const Chord Am7{{55, 60, 64}, {64, 67, 69, 72}, 45, 40};
const Chord Gm7{{58, 62, 65}, {62, 65, 67, 70}, 43, 38};

const Chord* const kProgression[kBars] = {
    &F, &Dm7, &Bbmaj7, &C,  &F,   &Am7, &Bbmaj7, &C,
    &Dm7, &Am7, &Bbmaj7, &F, &Gm7, &Am7, &Bbmaj7, &C,
};

struct Note {
    int bar, eighth, eighths, midi;
};

// The tune enters at bar 5 (index 4) and comes to rest on the third of C.
const Note kTune[] = {
    {4, 0, 2, 72},  {4, 2, 1, 69},  {4, 3, 1, 72},  {4, 4, 4, 77},
    {5, 0, 3, 76},  {5, 3, 1, 74},  {5, 4, 4, 72},
    {6, 0, 1, 74},  {6, 1, 1, 72},  {6, 2, 2, 74},  {6, 4, 4, 77},
    {7, 0, 3, 76},  {7, 3, 1, 74},  {7, 4, 3, 72},
    {8, 0, 2, 77},  {8, 2, 1, 76},  {8, 3, 1, 74},  {8, 4, 4, 81},
    {9, 0, 2, 79},  {9, 2, 2, 76},  {9, 4, 4, 72},
    {10, 0, 2, 74}, {10, 2, 2, 77}, {10, 4, 2, 79}, {10, 6, 2, 77},
    {11, 0, 2, 76}, {11, 2, 6, 77},
    {12, 0, 1, 74}, {12, 1, 1, 77}, {12, 2, 2, 82}, {12, 4, 2, 81}, {12, 6, 2, 79},
    {13, 0, 2, 81}, {13, 2, 1, 79}, {13, 3, 1, 76}, {13, 4, 4, 72},
    {14, 0, 2, 74}, {14, 2, 2, 77}, {14, 4, 2, 72}, {14, 6, 2, 74},
    {15, 0, 5, 76},
};

constexpr int kArpPattern[8] = {0, 1, 2, 3, 2, 3, 1, 2};

// The dry mix and the reverb send, both stereo and one loop long.
struct Mix {
    Buffer dry{2, kLoop};
    Buffer send{2, kLoop};

    // Writes `seconds` of `voice` from frame `start` on, wrapping at the loop's
    // end; `pan` from -1 (left) to 1 (right) at equal power.
    template <class Voice>
    void add(std::size_t start, double seconds, double pan, double gain, double sendGain, Voice&& voice) {
        const double angle = (pan + 1.0) * kPi / 4.0;
        const double left = std::cos(angle) * gain, right = std::sin(angle) * gain;
        const std::size_t frames = secondsToFrames(seconds);
        for (std::size_t i = 0; i < frames; ++i) {
            const double s = voice(static_cast<double>(i) / kRate);
            const std::size_t frame = (start + i) % kLoop;
            dry.at(frame, 0) += left * s;
            dry.at(frame, 1) += right * s;
            send.at(frame, 0) += sendGain * left * s;
            send.at(frame, 1) += sendGain * right * s;
        }
    }
};

// Release tail after a held note: a raised-cosine fall over `release` s.
double held(double t, double length, double attack, double release) {
    return smoothRise(t, 0.0, attack) * (1.0 - smoothRise(t, length, release));
}

void pad(Mix& mix, std::size_t start, double length, int midi) {
    for (double detune : {-0.04, 0.04}) {
        const double hz = midiHz(midi + detune);
        mix.add(start, length + 1.0, detune < 0 ? -0.6 : 0.6, 0.045, 0.55, [=](double t) {
            const double tone = std::sin(kTwoPi * hz * t) + 0.25 * std::sin(2.0 * kTwoPi * hz * t) +
                                0.08 * std::sin(3.0 * kTwoPi * hz * t);
            return tone * held(t, length, 0.6, 0.9);
        });
    }
}

void piano(Mix& mix, std::size_t start, double length, int midi, double velocity, double pan) {
    const double hz = midiHz(midi);
    mix.add(start, length + 0.4, pan, 0.09 * velocity, 0.4, [=](double t) {
        const double mod = 1.2 * velocity * std::exp(-t / 0.25) * std::sin(kTwoPi * hz * t);
        const double tine = 0.04 * std::sin(7.0 * kTwoPi * hz * t) * std::exp(-t / 0.015);
        return (std::sin(kTwoPi * hz * t + mod) + tine) * pluck(t, 0.003, 0.9) * (1.0 - smoothRise(t, length, 0.3));
    });
}

void bass(Mix& mix, std::size_t start, double length, int midi) {
    const double hz = midiHz(midi);
    mix.add(start, length + 0.15, 0.0, 0.22, 0.05, [=](double t) {
        const double tone = std::sin(kTwoPi * hz * t) + 0.25 * std::sin(2.0 * kTwoPi * hz * t) +
                            0.08 * std::sin(3.0 * kTwoPi * hz * t);
        return tone * pluck(t, 0.01, 1.2) * (1.0 - smoothRise(t, length, 0.1));
    });
}

void ocarina(Mix& mix, std::size_t start, double length, int midi) {
    const double hz = midiHz(midi);
    double phase = 0.0;
    mix.add(start, length + 0.35, 0.05, 0.16, 0.45, [=](double t) mutable {
        const double vibrato = 0.0035 * smoothRise(t, 0.25, 0.3) * std::sin(kTwoPi * 5.0 * t);
        phase += hz * (1.0 + vibrato) / kRate;
        const double tone = std::sin(kTwoPi * phase) + 0.12 * std::sin(2.0 * kTwoPi * phase) +
                            0.04 * std::sin(3.0 * kTwoPi * phase);
        const double swell = 0.7 + 0.3 * std::exp(-t / 0.5);
        return tone * swell * held(t, length, 0.04, 0.3);
    });
}

void kick(Mix& mix, std::size_t start) {
    double phase = 0.0;
    mix.add(start, 0.35, 0.0, 0.35, 0.05, [=](double t) mutable {
        phase += (50.0 + 70.0 * std::exp(-t / 0.03)) / kRate;
        return std::sin(kTwoPi * phase) * pluck(t, 0.002, 0.12);
    });
}

void shaker(Mix& mix, std::size_t start, double velocity, std::uint32_t seed) {
    Noise noise(seed);
    Svf filter;
    mix.add(start, 0.12, 0.25, 0.035 * velocity, 0.2, [=](double t) mutable {
        return filter.process(noise.next(), 6500.0, 0.8).high * pluck(t, 0.004, 0.03);
    });
}

// A small Schroeder-style room: parallel damped combs, then allpasses.
class Room {
public:
    explicit Room(int spread) {
        for (int d : {1116, 1188, 1277, 1356, 1422, 1491}) combs_.push_back({std::vector<double>(d + spread), 0, 0.0});
        for (int d : {556, 441, 341, 225}) passes_.push_back({std::vector<double>(d + spread), 0, 0.0});
    }
    double process(double x) {
        double out = 0.0;
        for (Line& c : combs_) {
            const double y = c.buffer[c.pos];
            c.store = y * 0.75 + c.store * 0.25;  // damping of the highs
            c.buffer[c.pos] = x + c.store * 0.86;
            c.pos = (c.pos + 1) % c.buffer.size();
            out += y;
        }
        out /= static_cast<double>(combs_.size());
        for (Line& a : passes_) {
            const double y = a.buffer[a.pos];
            a.buffer[a.pos] = out + y * 0.5;
            a.pos = (a.pos + 1) % a.buffer.size();
            out = y - out;
        }
        return out;
    }

private:
    struct Line {
        std::vector<double> buffer;
        std::size_t pos;
        double store;
    };
    std::vector<Line> combs_, passes_;
};

void arrange(Mix& mix) {
    std::uint32_t seed = 1;
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = *kProgression[bar];
        const std::size_t at = static_cast<std::size_t>(bar) * kBar;
        const bool last = bar == kBars - 1;
        const bool tune = bar >= 4;

        for (int note : chord.pad) pad(mix, at, (last ? 2.75 : 4.0) * kBeatSeconds, note);

        if (last) {
            bass(mix, at, 3.0 * kBeatSeconds, chord.root);
        } else {
            bass(mix, at, 2.0 * kBeatSeconds, chord.root);
            bass(mix, at + 2 * kBeat, 1.0 * kBeatSeconds, chord.second);
            bass(mix, at + 3 * kBeat, 1.0 * kBeatSeconds, chord.root);
        }

        // The last bar's arpeggio thins out and stops two eighths early.
        for (int e = 0; e < (last ? 6 : 8); ++e) {
            const double accent = e == 0 ? 1.0 : (e % 2 == 0 ? 0.8 : 0.65);
            const double fade = last ? 1.0 - e / 7.0 : 1.0;
            piano(mix, at + e * kEighth, 0.5 * kBeatSeconds, chord.arp[kArpPattern[e]], accent * fade * (tune ? 0.6 : 0.8),
                  e % 2 == 0 ? -0.35 : 0.35);
        }

        if (bar >= 4 && !last) {
            kick(mix, at);
            kick(mix, at + 2 * kBeat);
            for (int e = 0; e < 8; ++e) shaker(mix, at + e * kEighth, e % 2 == 0 ? 0.55 : 1.0, seed++);
        }
    }
    for (const Note& n : kTune)
        ocarina(mix, static_cast<std::size_t>(n.bar) * kBar + n.eighth * kEighth, n.eighths * 0.5 * kBeatSeconds, n.midi);
}

}  // namespace

Buffer carefree() {
    Mix mix;
    arrange(mix);

    Buffer out = mix.dry;
    for (int c = 0; c < 2; ++c) {
        Room room(c == 0 ? 0 : 23);
        for (int pass = 0; pass < 2; ++pass) {
            for (std::size_t i = 0; i < kLoop; ++i) {
                const double wet = room.process(mix.send.at(i, c));
                if (pass == 1) out.at(i, c) += 0.9 * wet;
            }
        }
    }
    normalise(out, -17.0, -1.0);
    return out;
}

}  // namespace synth
