// quadrivo_synth: renders one of the game's sounds to a 16-bit PCM WAV file.
//   quadrivo_synth [--report] NAME OUTPUT.wav
// With --report it also prints the length, peak and loudness it wrote.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "sounds.h"

namespace {

// Ties a command-line name to the function that renders it.
struct Sound {
    const char* name;
    synth::Buffer (*render)();
};

// Names are matched exactly, case included. Two of them differ by little: "levelcompletesound4" is
// winnerWinner, "levelcompletedsound" is levelCompleted.
const Sound kSounds[] = {
    {"btnclicksound", synth::buttonClick},     {"movesound2", synth::moveWhoosh},
    {"expsound", synth::explosion},            {"levelcompletesound4", synth::winnerWinner},
    {"levelcompletedsound", synth::levelCompleted}, {"starsound", synth::starChime},
    {"Carefree", synth::carefree},
};

// Silence gives -200 instead of minus infinity; 0.5 gives about -6.0.
double db(double v) { return v > 0.0 ? 20.0 * std::log10(v) : -200.0; }

// Returns 2 for main() to pass on as the exit status, distinct from 1 for a failed write.
int usage() {
    std::fprintf(stderr, "usage: quadrivo_synth [--report] NAME OUTPUT.wav\nnames:");
    for (const Sound& s : kSounds) std::fprintf(stderr, " %s", s.name);
    std::fprintf(stderr, "\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int arg = 1;
    // The option counts only as the first argument.
    const bool report = arg < argc && std::strcmp(argv[arg], "--report") == 0;
    if (report) ++arg;
    // Exactly NAME and OUTPUT must remain: with the option, argc is 5 - 1 = 4 and arg is 2.
    if (argc - arg != 2) return usage();
    const std::string name = argv[arg], path = argv[arg + 1];
    for (const Sound& s : kSounds) {
        if (name != s.name) continue;
        const synth::Buffer buffer = s.render();
        if (!synth::writeWav(path, buffer)) {
            std::fprintf(stderr, "quadrivo_synth: cannot write %s\n", path.c_str());
            return 1;
        }
        if (report) {
            const synth::Levels levels = synth::measure(buffer);
            const std::size_t last = buffer.frames() - 1;
            double jump = 0.0;
            // The largest step, over the channels, from the last frame back to the first: the jump
            // heard when the sound loops. It is a plain sample difference, not decibels.
            for (int c = 0; c < buffer.channels; ++c) jump = std::fmax(jump, std::fabs(buffer.at(0, c) - buffer.at(last, c)));
            std::printf("%-20s %6.3f s  %d ch  peak %6.1f dBFS  loudest 50 ms %6.1f dBFS  wrap step %.5f\n", s.name,
                        static_cast<double>(buffer.frames()) / synth::kRate, buffer.channels, db(levels.peak),
                        db(levels.loudness), jump);
        }
        return 0;
    }
    // Reached when no name matched; nothing has been rendered or written.
    return usage();
}
