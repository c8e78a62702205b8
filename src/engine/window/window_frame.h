// What the window manager, where one runs, tells about the frame it puts
// around a window, and the window's fullscreen state it keeps: asked of it
// through X11's desktop conventions (EWMH). Only the window uses it. On any
// other video driver, or an X display with no such window manager, nothing
// is told and nothing is asked. Every request on a window that is not the
// game's own (the window manager's frame and check windows) stands under an
// error trap: one that went away meanwhile gives no answer, not an end.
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
// after. One that reads it as the corner of the window inside the frame
// (fvwm) has it corrected by the window, which learns where the frame
// landed from frameCorner.
void moveFrame(SDL_Window* window, int x, int y);

// Where the top-left corner of the frame of `decorations` lies around the
// window: the window's own place on the screen less the frame's left and
// top. Nothing on another video driver.
std::optional<ScreenPoint> frameCorner(SDL_Window* window, Decorations decorations);

// Whether the window manager holds the window fullscreen, as it has set the
// window's state (_NET_WM_STATE) by now, whoever asked for it: the game, the
// window manager's own controls or another program. Nothing where no window
// manager that offers the fullscreen state runs.
std::optional<bool> fullscreenState(SDL_Window* window);

// Asks the window manager to take the window to the whole screen, or back.
void askFullscreen(SDL_Window* window, bool fullscreen);

// Puts the program's own handler of failed X requests in the place of
// SDL's, which ends the program (see tellDisplayErrors in window.h). The
// error trap around the requests on windows that are not the game's stands
// over it while it stands, and then gives it its place back.
void goPastDisplayErrors();

}  // namespace engine
