// Every sound and tune of the game, each rendered whole and normalised.
#pragma once

#include "dsp.h"

namespace synth {

Buffer buttonClick();     // soft click of every button
Buffer moveWhoosh();      // short whoosh of a move
Buffer explosion();       // the blocks meeting
Buffer winnerWinner();    // victory jingle after a win
Buffer levelCompleted();  // fanfare of the results screen
Buffer starChime();       // one star of the results
Buffer carefree();        // the looping music, stereo, a whole number of bars

// Adds `voice(t)` (t in seconds from the voice's start), times `gain`, into
// channel 0 of a mono buffer from `startSeconds` to the buffer's end.
template <class Voice>
void addMono(Buffer& buffer, double startSeconds, Voice&& voice, double gain) {
    const std::size_t start = secondsToFrames(startSeconds);
    for (std::size_t i = start; i < buffer.frames(); ++i)
        buffer.at(i, 0) += gain * voice(static_cast<double>(i - start) / kRate);
}

}  // namespace synth
