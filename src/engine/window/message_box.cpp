#include "engine/window/message_box.h"

#include <SDL.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace engine {

namespace {

// A descriptor that becomes readable once the process `pid` has ended; -1
// where the system offers none.
int watchEnd(pid_t pid) {
#ifdef SYS_pidfd_open
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    return -1;
#endif
}

}  // namespace

bool showMessageBox(SDL_MessageBoxFlags flags, const std::string& title, const std::string& text,
                    const std::function<bool()>& stopRequested) {
    // Shown from this process, to its end.
    auto shownHere = [&] {
        if (stopRequested()) return false;
        SDL_ShowSimpleMessageBox(flags, title.c_str(), text.c_str(), nullptr);
        return !stopRequested();
    };
    // Once SDL's video runs, the program holds a connection to the X display
    // (and threads): SDL run in a process forked from it would speak over
    // that same connection (it raises the game's window once the box is
    // closed), and the program's next request would find it broken.
    if (SDL_WasInit(SDL_INIT_VIDEO)) return shownHere();
    // Signals wait, blocked, until the wait below lets them in: one that
    // comes between a look at stopRequested and the wait still ends the wait.
    sigset_t all, before;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &before);
    const pid_t box = stopRequested() ? -1 : ::fork();
    if (box == 0) {
        ::setpgid(0, 0);
        pthread_sigmask(SIG_SETMASK, &before, nullptr);
        SDL_ShowSimpleMessageBox(flags, title.c_str(), text.c_str(), nullptr);
        ::_exit(0);  // nothing of the program's is run down here: it is the parent's
    }
    if (box < 0) {
        pthread_sigmask(SIG_SETMASK, &before, nullptr);
        return shownHere();  // no process to show it from
    }
    ::setpgid(box, box);  // as the box's process does itself, whichever comes first
    const int ended = watchEnd(box);
    bool stopped = false;
    for (;;) {
        const pid_t done = ::waitpid(box, nullptr, WNOHANG);
        if (done == box || (done < 0 && errno != EINTR)) break;
        if (stopRequested()) {
            ::kill(-box, SIGKILL);
            while (::waitpid(box, nullptr, 0) < 0 && errno == EINTR) {
            }
            stopped = true;
            break;
        }
        // Until the box's process ends or a signal comes; where the system
        // cannot tell the end, a look ten times a second.
        pollfd end{ended, POLLIN, 0};
        const timespec tick{0, 100'000'000};
        ::ppoll(&end, 1, ended >= 0 ? nullptr : &tick, &before);
    }
    if (ended >= 0) ::close(ended);
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return !stopped;
}

}  // namespace engine
