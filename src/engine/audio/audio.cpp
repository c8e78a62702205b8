/*
 * Names voices as text and limits volumes to the range from 0 to 1.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>

namespace engine {

const char* voiceName(Voice v) {
    switch (v) {
        case Voice::Music: return "music";
        case Voice::Jingle: return "jingle";
        case Voice::Effect: return "effect";
        case Voice::Event: return "event";
    }
    return "event";
}

double clampVolume(double v) {
    // Infinity gives 1; NaN and minus infinity give 0, since NaN > 0 is false.
    if (!std::isfinite(v)) return v > 0 ? 1.0 : 0.0;
    return std::clamp(v, 0.0, 1.0);
}

}  // namespace engine
