/*
 * Plain arithmetic on screen units: one function takes the frame off the usable area to size the
 * window, the other adds it back to centre the whole.
 */
#include "engine/window/window_size.h"

#include <algorithm>

namespace engine {

WindowSize defaultWindowSize(WindowSize usable, std::optional<Decorations> decorations) {
    const Decorations d = decorations.value_or(kAssumedDecorations);
    const int width = usable.width - d.left - d.right;
    const int height = usable.height - d.top - d.bottom;
    // A window of 2k by 3k: the largest k that fits, within the bounds.
    int k = std::min(width / 2, height / 3);
    // Bounds k to 120..320; 1366 by 768 usable with the assumed frame gives min(679, 241) = 241,
    // so 482 by 723.
    k = std::clamp(k, kSmallestDefaultWindow.width / 2, kLargestDefaultWindow.width / 2);
    return {2 * k, 3 * k};
}

ScreenPoint framePosition(ScreenArea usable, WindowSize window, Decorations d) {
    const int width = window.width + d.left + d.right;
    const int height = window.height + d.top + d.bottom;
    // A frame 1000 high in 768 would start at -116; max makes that 0.
    return {usable.x + std::max(0, (usable.width - width) / 2), usable.y + std::max(0, (usable.height - height) / 2)};
}

}  // namespace engine
