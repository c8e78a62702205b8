// A message box that a signal can take down, until SDL's video starts.
#pragma once

#include <SDL_messagebox.h>

#include <functional>
#include <string>

namespace engine {

// Shows SDL's simple message box with no parent window (it needs no
// SDL_Init) and waits until the player closes it, or until a signal that
// arrives meanwhile makes `stopRequested` true: then the box goes at once,
// with every process that shows it (SDL shows it from a child process of
// its own, which would outlive the program), and the call returns false.
// The box is shown from a process of its own, in a process group of its
// own, so that all of it can be ended. A handler that only notes a signal
// is enough: a signal interrupts the wait.
// Once SDL's video runs, no process forked from this one may run SDL (it
// would speak over this one's connection to the display): the box is then
// shown from this process, and a signal meanwhile counts once the player
// has closed it (false then too).
bool showMessageBox(SDL_MessageBoxFlags flags, const std::string& title, const std::string& text,
                    const std::function<bool()>& stopRequested);

}  // namespace engine
