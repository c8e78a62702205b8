// The size a window opens at when none is asked for: the largest window of
// exactly 2:3 that fits the screen with its decorations; and where its frame
// goes.
#pragma once

#include <optional>

namespace engine {

struct WindowSize {
    int width = 0, height = 0;
    bool operator==(const WindowSize&) const = default;
};

// What the window manager puts around a window, in screen units.
struct Decorations {
    int top = 0, left = 0, bottom = 0, right = 0;
    bool operator==(const Decorations&) const = default;
};

// A part of the screen, and a point on it, in screen units.
struct ScreenArea {
    int x = 0, y = 0, width = 0, height = 0;
};
struct ScreenPoint {
    int x = 0, y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

// Assumed where the window manager does not tell: a title bar and thin edges.
inline constexpr Decorations kAssumedDecorations{40, 4, 4, 4};
inline constexpr WindowSize kLargestDefaultWindow{640, 960};
// Below this the game is no longer legible; a smaller screen gets it anyway.
inline constexpr WindowSize kSmallestDefaultWindow{240, 360};

// The largest width:height of exactly 2:3 whose window, decorations
// included, fits `usable` (the display's area free of panels), between the
// smallest and the largest default window. Unknown decorations are assumed.
WindowSize defaultWindowSize(WindowSize usable, std::optional<Decorations> decorations);

// The top-left corner of the frame of a `window`-sized window with its
// `decorations`: the frame centred in `usable`, but never above or left of
// it, so that a frame too large for the area keeps its title bar on it.
ScreenPoint framePosition(ScreenArea usable, WindowSize window, Decorations decorations);

}  // namespace engine
