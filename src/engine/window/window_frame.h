// What the window manager, where one runs, tells about the frame it puts
// around a window: asked of it through X11's desktop conventions (EWMH).
// Only the window uses it. On any other video driver, or an X display with
// no such window manager, nothing is told and nothing is asked.
#pragma once

#include <optional>

#include "engine/window/window_size.h"

struct SDL_Window;

namespace engine {

// True when a window manager that follows the desktop conventions runs on
// the window's X display: the root window names its check window, and that
// window names itself.
bool windowManagerRuns(SDL_Window* window);

// The frame's extents as the window manager has set them on the window.
// For a window not yet shown they are first asked for, where the window
// manager offers that. Waits up to `waitMs` for them; nothing when none
// come by then.
std::optional<Decorations> frameExtents(SDL_Window* window, int waitMs);

// The frame around a shown window as the windows on the X display show it:
// for a window manager that frames windows without telling. Nothing when
// the window has no frame.
std::optional<Decorations> measuredFrame(SDL_Window* window);

// Asks for the top-left corner of the window's frame at (x, y), in screen
// coordinates. A window manager takes a window's own position as that of
// its frame's corner (the default gravity), before the window shows and
// after.
void moveFrame(SDL_Window* window, int x, int y);

}  // namespace engine
