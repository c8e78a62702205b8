#include "engine/window/window_frame.h"

#include <SDL.h>

#include "engine/window/window.h"

#if defined(QUADRIVO_WITH_X11)
#include <SDL_syswm.h>
#endif

#if defined(QUADRIVO_WITH_X11) && defined(SDL_VIDEO_DRIVER_X11)

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace engine {

namespace {

struct XWindow {
    Display* display = nullptr;
    ::Window window = 0;
    ::Window root = 0;
};

std::optional<XWindow> x11Of(SDL_Window* w) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!w || !SDL_GetWindowWMInfo(w, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    Display* d = info.info.x11.display;
    return XWindow{d, info.info.x11.window, DefaultRootWindow(d)};
}

// Xlib reports a failed request to one handler for the whole program (from
// the window's creation on, goPastError below). While a trap stands, a
// failure is only noted, for the request to give no answer: a check window
// left behind by a window manager that is gone may name no window. The
// trap then gives the handler before it its place back.
class ErrorTrap {
public:
    explicit ErrorTrap(Display* d) : display_(d) {
        XSync(display_, False);
        failed() = false;
        previous_ = XSetErrorHandler(&ErrorTrap::note);
    }
    ~ErrorTrap() {
        XSync(display_, False);
        XSetErrorHandler(previous_);
    }
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

    bool caught() {
        XSync(display_, False);
        return failed();
    }

private:
    // Xlib's handler takes no context of ours, so the note is kept here.
    static bool& failed() {
        static bool flag = false;
        return flag;
    }
    static int note(Display*, XErrorEvent*) {
        failed() = true;
        return 0;
    }
    Display* display_;
    XErrorHandler previous_ = nullptr;
};

// A property of 32-bit values (CARDINAL, WINDOW, ATOM) of `type`, or none
// when it is not set as such.
std::vector<unsigned long> property(Display* d, ::Window w, const char* name, Atom type) {
    const Atom atom = XInternAtom(d, name, True);
    if (atom == None) return {};
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, atom, 0, 1024, False, type, &actualType, &format, &count, &after, &data) !=
            Success ||
        !data)
        return {};
    std::vector<unsigned long> values;
    // Xlib hands 32-bit values over as longs.
    if (actualType == type && format == 32) {
        const auto* longs = reinterpret_cast<const unsigned long*>(data);
        values.assign(longs, longs + count);
    }
    XFree(data);
    return values;
}

bool managed(const XWindow& x) {
    const std::vector<unsigned long> check = property(x.display, x.root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    if (check.empty()) return false;
    ErrorTrap trap(x.display);
    const std::vector<unsigned long> self = property(x.display, check[0], "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    return !trap.caught() && !self.empty() && self[0] == check[0];
}

bool supports(const XWindow& x, const char* name) {
    const Atom atom = XInternAtom(x.display, name, True);
    if (atom == None) return false;
    const std::vector<unsigned long> supported = property(x.display, x.root, "_NET_SUPPORTED", XA_ATOM);
    return std::find(supported.begin(), supported.end(), atom) != supported.end();
}

std::optional<Decorations> extentsOf(const XWindow& x) {
    const std::vector<unsigned long> v = property(x.display, x.window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    if (v.size() < 4) return std::nullopt;
    // Left, right, top, bottom; a frame wider than any screen is no frame.
    constexpr unsigned long kMost = 4096;
    auto side = [&](int i) { return static_cast<int>(std::min(v[i], kMost)); };
    return Decorations{side(2), side(0), side(3), side(1)};
}

bool mapped(const XWindow& x) {
    XWindowAttributes a;
    return XGetWindowAttributes(x.display, x.window, &a) && a.map_state != IsUnmapped;
}

}  // namespace

bool windowManagerRuns(SDL_Window* window) {
    const std::optional<XWindow> x = x11Of(window);
    return x && managed(*x);
}

std::optional<Decorations> frameExtents(SDL_Window* window, int waitMs) {
    const std::optional<XWindow> x = x11Of(window);
    if (!x || !managed(*x)) return std::nullopt;
    if (auto known = extentsOf(*x)) return known;
    if (!mapped(*x)) {
        // A window not yet shown has its frame told only when asked.
        if (!supports(*x, "_NET_REQUEST_FRAME_EXTENTS")) return std::nullopt;
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = x->window;
        e.xclient.message_type = XInternAtom(x->display, "_NET_REQUEST_FRAME_EXTENTS", False);
        e.xclient.format = 32;
        XSendEvent(x->display, x->root, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
        XFlush(x->display);
    }
    // Each look is a round trip to the server, in which the window manager
    // gets its turn.
    const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(std::max(0, waitMs));
    for (;;) {
        if (auto told = extentsOf(*x)) return told;
        if (SDL_GetTicks64() >= end) return std::nullopt;
        SDL_Delay(5);
    }
}

std::optional<Decorations> measuredFrame(SDL_Window* window) {
    const std::optional<XWindow> x = x11Of(window);
    if (!x) return std::nullopt;
    // The frame and its ancestors are the window manager's: one may go
    // between two requests (a window manager that reframes the window, or
    // ends), which gives no answer.
    ErrorTrap trap(x->display);
    // The frame is the window's ancestor that is a child of the root.
    ::Window frame = x->window;
    for (int depth = 0; depth < 16; ++depth) {
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(x->display, frame, &root, &parent, &children, &count)) return std::nullopt;
        if (children) XFree(children);
        if (!parent || parent == root) break;
        frame = parent;
    }
    XWindowAttributes f, c;
    ::Window child = 0;
    int cx = 0, cy = 0;
    if (frame == x->window || !XGetWindowAttributes(x->display, frame, &f) ||
        !XGetWindowAttributes(x->display, x->window, &c) ||
        !XTranslateCoordinates(x->display, x->window, x->root, 0, 0, &cx, &cy, &child) || trap.caught())
        return std::nullopt;
    // The frame's outer edges, its own border included.
    const int right = f.x + f.width + 2 * f.border_width, bottom = f.y + f.height + 2 * f.border_width;
    auto side = [](int d) { return std::max(0, d); };
    return Decorations{side(cy - f.y), side(cx - f.x), side(bottom - cy - c.height), side(right - cx - c.width)};
}

void moveFrame(SDL_Window* window, int x, int y) {
    const std::optional<XWindow> w = x11Of(window);
    if (!w) return;
    XMoveWindow(w->display, w->window, x, y);
    XFlush(w->display);
}

std::optional<ScreenPoint> frameCorner(SDL_Window* window, Decorations d) {
    const std::optional<XWindow> x = x11Of(window);
    if (!x) return std::nullopt;
    ::Window child = 0;
    ScreenPoint at;
    if (!XTranslateCoordinates(x->display, x->window, x->root, 0, 0, &at.x, &at.y, &child)) return std::nullopt;
    return ScreenPoint{at.x - d.left, at.y - d.top};
}

std::optional<bool> fullscreenState(SDL_Window* window) {
    const std::optional<XWindow> x = x11Of(window);
    if (!x || !managed(*x) || !supports(*x, "_NET_WM_STATE_FULLSCREEN")) return std::nullopt;
    const Atom full = XInternAtom(x->display, "_NET_WM_STATE_FULLSCREEN", False);
    const std::vector<unsigned long> state = property(x->display, x->window, "_NET_WM_STATE", XA_ATOM);
    return std::find(state.begin(), state.end(), full) != state.end();
}

void askFullscreen(SDL_Window* window, bool fullscreen) {
    const std::optional<XWindow> x = x11Of(window);
    if (!x) return;
    constexpr long kRemove = 0, kAdd = 1, kFromAnApplication = 1;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = x->window;
    e.xclient.message_type = XInternAtom(x->display, "_NET_WM_STATE", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = fullscreen ? kAdd : kRemove;
    e.xclient.data.l[1] = static_cast<long>(XInternAtom(x->display, "_NET_WM_STATE_FULLSCREEN", False));
    e.xclient.data.l[3] = kFromAnApplication;
    XSendEvent(x->display, x->root, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XFlush(x->display);
}

namespace {

std::function<void()>& displayLostAction() {
    static std::function<void()> action;
    return action;
}

// Xlib calls this once a connection to the display fails, from the thread
// whose request found it, and ends the program when it returns: it ends it
// here instead, the program's own way. SDL holds two connections, which can
// fail at once: the first to come ends the program, the other waits for it.
int endOnDisplayLost(Display*) {
    static std::atomic<bool> ending{false};
    if (ending.exchange(true))
        for (;;) pause();
    std::fflush(nullptr);
    if (const auto& action = displayLostAction()) action();
    std::fflush(nullptr);
    std::_Exit(kDisplayLostExitCode);
}

}  // namespace

void endWhenDisplayLost(std::function<void()> beforeEnd) {
    displayLostAction() = std::move(beforeEnd);
    XSetIOErrorHandler(&endOnDisplayLost);
}

namespace {

std::function<void(const std::string&)>& displayErrorConsole() {
    static std::function<void(const std::string&)> console;
    return console;
}

// Xlib calls this for every failed request that no trap stands over, on any
// of the program's connections; its default would print the failure and
// end the program. The first is told, and the program goes on.
int goPastError(Display* d, XErrorEvent* e) {
    static std::atomic<bool> told{false};
    if (told.exchange(true)) return 0;
    char error[160] = "", request[80] = "", number[16] = "", resource[24] = "";
    XGetErrorText(d, e->error_code, error, sizeof error);
    std::snprintf(number, sizeof number, "%d", e->request_code);
    XGetErrorDatabaseText(d, "XRequest", number, number, request, sizeof request);
    std::snprintf(resource, sizeof resource, "0x%lx", e->resourceid);
    const std::string line = std::string("the X display refused a request (") + request + " on " + resource +
                             ": " + error + "); play goes on, and no later refusal is told";
    if (const auto& console = displayErrorConsole())
        console(line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
    return 0;
}

}  // namespace

void tellDisplayErrors(std::function<void(const std::string&)> console) {
    displayErrorConsole() = std::move(console);
}

void goPastDisplayErrors() { XSetErrorHandler(&goPastError); }

}  // namespace engine

#else  // built without Xlib: there is no X window manager to ask

namespace engine {

bool windowManagerRuns(SDL_Window*) { return false; }
std::optional<Decorations> frameExtents(SDL_Window*, int) { return std::nullopt; }
std::optional<Decorations> measuredFrame(SDL_Window*) { return std::nullopt; }
void moveFrame(SDL_Window*, int, int) {}
std::optional<ScreenPoint> frameCorner(SDL_Window*, Decorations) { return std::nullopt; }
std::optional<bool> fullscreenState(SDL_Window*) { return std::nullopt; }
void askFullscreen(SDL_Window*, bool) {}
void endWhenDisplayLost(std::function<void()>) {}
void tellDisplayErrors(std::function<void(const std::string&)>) {}
void goPastDisplayErrors() {}

}  // namespace engine

#endif
