#include "engine/window/window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "engine/storage/assets.h"
#include "engine/window/window_frame.h"

namespace engine {

namespace {

// The most the window waits for the window manager to tell its frame, to
// move it when asked, and to show the fullscreen state asked for.
constexpr int kFrameWaitMs = 300;
constexpr Uint64 kMoveWaitMs = 1000;
constexpr Uint64 kFullscreenAnswerMs = 1000;

struct Placement {
    WindowSize size;
    ScreenPoint frame;  // the top-left corner of the frame
};

// The window on a display, `size` or else the default size there by the
// decorations `d`, its frame placed in the display's usable area. Nothing
// when the display tells no usable area.
std::optional<Placement> placeOn(int display, std::optional<WindowSize> size, Decorations d) {
    SDL_Rect usable{};
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) return std::nullopt;
    const WindowSize s = size.value_or(defaultWindowSize({usable.w, usable.h}, d));
    return Placement{s, framePosition({usable.x, usable.y, usable.w, usable.h}, s, d)};
}

// Moves a window that no window manager of the desktop conventions frames.
// One that frames it all the same may put its frame where the window was
// asked to go: the window is then moved on by what it missed.
void moveUnmanaged(SDL_Window* w, int x, int y) {
    SDL_SetWindowPosition(w, x, y);
    int atX = x, atY = y;
    SDL_GetWindowPosition(w, &atX, &atY);
    if (atX != x || atY != y) SDL_SetWindowPosition(w, 2 * x - atX, 2 * y - atY);
}

// Gives the window its size and puts its frame in place: as the desktop
// conventions have it where a window manager follows them (the window's
// position is its frame's, asked for `shift` away from the place meant),
// else by moving the window inside its frame. Gives where the frame was
// meant to go.
std::optional<Placement> place(SDL_Window* w, std::optional<WindowSize> size, Decorations d, bool managed,
                               ScreenPoint shift = {}) {
    const std::optional<Placement> p = placeOn(SDL_GetWindowDisplayIndex(w), size, d);
    if (!p) return std::nullopt;
    int width = 0, height = 0;
    SDL_GetWindowSize(w, &width, &height);
    if (width != p->size.width || height != p->size.height) SDL_SetWindowSize(w, p->size.width, p->size.height);
    if (managed)
        moveFrame(w, p->frame.x + shift.x, p->frame.y + shift.y);
    else
        moveUnmanaged(w, p->frame.x + d.left, p->frame.y + d.top);
    return p;
}

// What the frame of a shown window missed the corner `asked` by, once the
// window manager has moved it from `before`, where it was when asked (or
// after kMoveWaitMs, in case it will not). A window manager may read the
// asked corner as that of the window inside the frame, which puts the frame
// up and left of it by the frame's top and left (fvwm does, for a window
// already shown). A miss larger than the frame itself is the window
// manager's own placement, not a reading of the asked place, and is left
// to it.
ScreenPoint missed(SDL_Window* w, ScreenPoint asked, std::optional<ScreenPoint> before, Decorations d) {
    const Uint64 end = SDL_GetTicks64() + kMoveWaitMs;
    std::optional<ScreenPoint> at = frameCorner(w, d);
    while (at && before && *at == *before && *at != asked && SDL_GetTicks64() < end) {
        SDL_Delay(5);
        at = frameCorner(w, d);
    }
    if (!at) return {};
    const ScreenPoint miss{asked.x - at->x, asked.y - at->y};
    if (std::abs(miss.x) > d.left + d.right || std::abs(miss.y) > d.top + d.bottom) return {};
    return miss;
}

// The window manager's icon for the window, from the image `name` in the
// data folder; none where it is missing.
void setIcon(SDL_Window* w, const std::string& name) {
    SDL_Surface* icon = IMG_Load(assetPath(name).string().c_str());
    if (!icon) return;
    SDL_SetWindowIcon(w, icon);
    SDL_FreeSurface(icon);
}

// True when the renderer is OpenGL drawn by the processor: Mesa's llvmpipe,
// softpipe or classic software rasteriser. Its context is current right
// after the renderer was made.
bool processorGl(SDL_Renderer* r) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    constexpr unsigned int kGlRenderer = 0x1F01;
    const char* name = reinterpret_cast<const char*>(getString(kGlRenderer));
    if (!name) return false;
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (std::strstr(name, soft)) return true;
    return false;
}

}  // namespace

Window::Window(std::optional<WindowSize> size, const ContentChooser& contentFor, const std::string& title,
               const std::string& icon) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("SDL video cannot start: ") + SDL_GetError());
    // Where no display answers, SDL falls back to drawing off screen: a game
    // that runs where nobody can see it. A driver without a screen is taken
    // only when it is asked for by name (as the tests do).
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if ((driver == "offscreen" || driver == "dummy") && !(asked && SDL_strcasecmp(asked, driver.c_str()) == 0)) {
        const char* display = std::getenv("DISPLAY");
        throw std::runtime_error("no display to show the window on" +
                                 (display && *display ? std::string(" (DISPLAY is ") + display + ")" : std::string()));
    }
    goPastDisplayErrors();
    // Unless a size is asked for, the window opens at the default size for
    // the primary display; either way placed there by its decorations,
    // assumed until told, so that even an asked size too large for the
    // display keeps its frame's corner on it where nothing places the
    // window again. It opens hidden, to be shown once placed.
    WindowSize opening = size.value_or(kLargestDefaultWindow);
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (auto p = placeOn(0, size, kAssumedDecorations)) {
        opening = p->size;
        x = p->frame.x + kAssumedDecorations.left;
        y = p->frame.y + kAssumedDecorations.top;
    }
    window_ = SDL_CreateWindow(title.c_str(), x, y, opening.width, opening.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!window_) {
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot open the window: " + why);
    }
    // SDL makes the window anew for an OpenGL renderer: the renderer is
    // chosen before the window is given its icon, placed and shown.
    chooseRenderer();
    setIcon(window_, icon);
    if (windowManagerRuns(window_)) {
        // A window manager puts a frame around the window. The window is
        // fitted and placed by that frame, as the window manager tells it
        // before the window shows (or else as assumed), and once more if it
        // tells another when the window has shown.
        const std::optional<Decorations> told = frameExtents(window_, kFrameWaitMs);
        std::optional<Placement> asked = place(window_, size, told.value_or(kAssumedDecorations), true);
        SDL_ShowWindow(window_);
        std::optional<Decorations> known = told;
        std::optional<ScreenPoint> before;  // where the frame was when last asked to move
        if (auto framed = frameExtents(window_, told ? 0 : kFrameWaitMs); framed && framed != told) {
            known = framed;
            before = frameCorner(window_, *framed);
            asked = place(window_, size, *framed, true);
        }
        // Where the frame landed elsewhere than asked, the window manager's
        // reading of the asked place is learned from it, and the place asked
        // again for what it missed by, once.
        if (asked && known) {
            if (const ScreenPoint miss = missed(window_, asked->frame, before, *known); miss != ScreenPoint{})
                place(window_, size, *known, true, miss);
        }
    } else {
        SDL_ShowWindow(window_);
        // A window manager that follows none of the conventions tells
        // nothing, but may frame the window all the same: the window is then
        // fitted and placed again by the frame it has.
        if (auto framed = measuredFrame(window_)) place(window_, size, *framed, false);
    }
    int pixelWidth = 0, pixelHeight = 0;
    SDL_GetWindowSizeInPixels(window_, &pixelWidth, &pixelHeight);
    content_ = contentFor(pixelWidth, pixelHeight);
    openRenderer();
    if (!renderer_) {
        std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot draw into the window: " + why);
    }
}

Window::~Window() {
    renderer_.reset();  // its textures go before the SDL renderer
    if (sdl_) SDL_DestroyRenderer(sdl_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::chooseRenderer() {
    // A renderer named in SDL_RENDER_DRIVER is taken as it comes.
    const bool named = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (sdl_ && !named && processorGl(sdl_)) {
        SDL_DestroyRenderer(sdl_);
        sdl_ = nullptr;
    }
    if (!sdl_ && named) sdl_ = SDL_CreateRenderer(window_, -1, 0);
    // Without one, the window's pixels go to the screen as they are: SDL
    // would otherwise upload them through an OpenGL texture, the cost this
    // avoids.
    if (!sdl_) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

void Window::openRenderer() {
    if (!sdl_) {
        followSurface();
        return;
    }
    if (SDL_GetRendererOutputSize(sdl_, &outputWidth_, &outputHeight_) != 0)
        SDL_GetWindowSizeInPixels(window_, &outputWidth_, &outputHeight_);
    renderer_ = std::make_unique<Renderer>(sdl_, content_, outputWidth_, outputHeight_);
}

bool Window::followSurface() {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    if (renderer_ && w == outputWidth_ && h == outputHeight_) return false;
    // The renderer draws into the old surface until it goes: it goes first.
    renderer_.reset();
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return true;
    renderer_ = std::make_unique<Renderer>(surface, content_);
    outputWidth_ = surface->w;
    outputHeight_ = surface->h;
    return true;
}

std::string Window::drawing() const {
    if (!sdl_) return "drawn by the processor straight into the window's pixels";
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdl_, &info) != 0) return "drawn through SDL's renderer";
    return std::string("drawn through SDL's ") + info.name + " renderer" +
           (info.flags & SDL_RENDERER_PRESENTVSYNC ? " with vsync" : "");
}

bool Window::pump(const std::function<void(Runtime::InputEvent)>& sink) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, sink);
    if (askedFullscreen_) {
        if (const std::optional<bool> full = fullscreenState(window_))
            askFullscreenAsWanted(*full);
        else
            askedFullscreen_ = wantedFullscreen_ = std::nullopt;  // no window manager to ask any more
    }
    // Without a window manager a size can change with no event to tell.
    followOutputSize();
    return open_;
}

// The output's size was followed by the pump or the wait before.
bool Window::present(const std::vector<SceneManager::Layer>& layers, const Group& overlay) {
    if (!renderer_) return false;
    const std::uint64_t picture = renderer_->walk(layers, overlay);
    if (!stale_ && picture == presented_) return false;
    if (sdl_) {
        renderer_->drawWalked();
        SDL_RenderPresent(sdl_);
    } else {
        int shown = 0;
        if (stale_) {
            // The window asks for all of it.
            renderer_->drawWalked();
            shown = SDL_UpdateWindowSurface(window_);
        } else if (const std::vector<SDL_Rect>& parts = renderer_->drawChanges(); !parts.empty()) {
            // Only what changed is drawn and shown.
            shown = SDL_UpdateWindowSurfaceRects(window_, parts.data(), static_cast<int>(parts.size()));
        }
        if (shown != 0) {
            // The surface went with a change of the window: the next frame
            // draws into its successor.
            outputWidth_ = outputHeight_ = 0;
            return false;
        }
    }
    presented_ = picture;
    stale_ = false;
    return true;
}

bool Window::waitUntil(const Clock& clock, double dueMs, const std::function<void(Runtime::InputEvent)>& sink) {
    for (double left = dueMs - clock.nowMs(); open_ && left > 0; left = dueMs - clock.nowMs()) {
        SDL_Event e;
        // Rounded up: a frame a fraction of a millisecond late, never a spin.
        if (SDL_WaitEventTimeout(&e, static_cast<int>(std::ceil(left)))) handle(e, sink);
    }
    return open_;
}

void Window::followOutputSize() {
    if (!sdl_) {
        if (followSurface()) stale_ = true;
        return;
    }
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0 || (w == outputWidth_ && h == outputHeight_)) return;
    outputWidth_ = w;
    outputHeight_ = h;
    renderer_->setOutputSize(w, h);
    stale_ = true;
}

void Window::touch(TouchPhase phase, double px, double py, const std::function<void(Runtime::InputEvent)>& sink) {
    if (!renderer_) return;
    TouchEvent t;
    t.phase = phase;
    renderer_->mapping().toContent(px, py, t.x, t.y);
    sink(t);
}

// A window manager takes the window to the whole screen and back to where
// and how large it was. Its own controls and other programs can do the
// same, so each press goes by the state the window manager holds now, read
// from the window: SDL's own fullscreen flag would not follow a change made
// outside the game. Only a press that comes before the window manager has
// shown what the game asked it for goes by the state asked for instead
// (askFullscreenAsWanted). Where no window manager does it, the game does:
// the window goes to the screen's bounds, and back to the place and size it had
// before. It is fullscreen while it covers the screen exactly, which is
// again read at each press. SDL's own fullscreen call is not made, because
// it moves the pointer along with the window: a pointer left outside the
// window would take the focus away from it where the focus follows the
// mouse.
void Window::toggleFullscreen() {
    if (const std::optional<bool> full = fullscreenState(window_)) {
        wantedFullscreen_ = !wantedFullscreen_.value_or(*full);
        askFullscreenAsWanted(*full);
        return;
    }
    SDL_Rect screen;
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &screen) != 0) return;
    SDL_Rect now{};
    SDL_GetWindowPosition(window_, &now.x, &now.y);
    SDL_GetWindowSize(window_, &now.w, &now.h);
    if (now.x != screen.x || now.y != screen.y || now.w != screen.w || now.h != screen.h) {
        windowed_ = {now.x, now.y, now.w, now.h};
        moveUnmanaged(window_, screen.x, screen.y);
        SDL_SetWindowSize(window_, screen.w, screen.h);
    } else if (windowed_.width > 0) {
        SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
        moveUnmanaged(window_, windowed_.x, windowed_.y);
    }
    followOutputSize();
    stale_ = true;
}

// One request at a time goes to the window manager, and the next only once
// it shows the state asked for (looked at each frame meanwhile): with
// several on their way, the state shown could not tell which it has
// answered. So presses quicker than the window manager are not lost: each
// turns the state wanted, and the last one wanted is asked for in the end.
// A window manager that does not answer within kFullscreenAnswerMs has
// refused: what it shows rules again, and the presses meanwhile are dropped.
void Window::askFullscreenAsWanted(bool shown) {
    if (askedFullscreen_) {
        const bool answered = shown == *askedFullscreen_;
        if (!answered && SDL_GetTicks64() < askedAtMs_ + kFullscreenAnswerMs) return;
        askedFullscreen_.reset();
        if (!answered) wantedFullscreen_.reset();
    }
    if (!wantedFullscreen_ || *wantedFullscreen_ == shown) {
        wantedFullscreen_.reset();
        return;
    }
    askFullscreen(window_, *wantedFullscreen_);
    askedFullscreen_ = wantedFullscreen_;
    askedAtMs_ = SDL_GetTicks64();
}

void Window::handle(const SDL_Event& e, const std::function<void(Runtime::InputEvent)>& sink) {
    // Mouse positions are in window coordinates, which differ from pixels on
    // a high-density display.
    auto mousePixels = [&](int x, int y, double& px, double& py) {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        px = x * static_cast<double>(outputWidth_) / std::max(1, ww);
        py = y * static_cast<double>(outputHeight_) / std::max(1, wh);
    };
    double px = 0, py = 0;
    switch (e.type) {
        case SDL_QUIT:
            open_ = false;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    open_ = false;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    followOutputSize();
                    stale_ = true;
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    stale_ = true;  // what the window showed may be lost
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    sink(SystemEvent{"system", "applicationResume"});
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // A touch in progress will see no end: it is cancelled.
                    if (mouseDown_ || fingerDown_) {
                        mouseDown_ = fingerDown_ = false;
                        sink(TouchEvent{TouchPhase::Cancelled, 0, 0});
                    }
                    break;
                default:
                    break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            stale_ = true;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            sink(SystemEvent{"system", "applicationResume"});
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            sink(SystemEvent{"system", "applicationSuspend"});
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Touches arrive as finger events; SDL's mouse copies of them are dropped.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerDown_) break;
            mouseDown_ = true;
            mousePixels(e.button.x, e.button.y, px, py);
            touch(TouchPhase::Began, px, py, sink);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            mousePixels(e.motion.x, e.motion.y, px, py);
            touch(TouchPhase::Moved, px, py, sink);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            mousePixels(e.button.x, e.button.y, px, py);
            touch(TouchPhase::Ended, px, py, sink);
            break;
        case SDL_FINGERDOWN:
            // One finger is the touch; others that land meanwhile are ignored.
            if (fingerDown_ || mouseDown_) break;
            fingerDown_ = true;
            finger_ = e.tfinger.fingerId;
            touch(TouchPhase::Began, e.tfinger.x * outputWidth_, e.tfinger.y * outputHeight_, sink);
            break;
        case SDL_FINGERMOTION:
            if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
            touch(TouchPhase::Moved, e.tfinger.x * outputWidth_, e.tfinger.y * outputHeight_, sink);
            break;
        case SDL_FINGERUP:
            if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
            fingerDown_ = false;
            touch(TouchPhase::Ended, e.tfinger.x * outputWidth_, e.tfinger.y * outputHeight_, sink);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;
            KeyPhase phase = e.type == SDL_KEYDOWN ? KeyPhase::Down : KeyPhase::Up;
            SDL_Scancode sc = e.key.keysym.scancode;
            if (sc == SDL_SCANCODE_F11) {
                if (phase == KeyPhase::Down) toggleFullscreen();
                break;
            }
            if (sc == SDL_SCANCODE_ESCAPE || sc == SDL_SCANCODE_AC_BACK) {
                sink(KeyEvent{kKeyBack, phase});
                break;
            }
            // The arrows by their place on the keyboard, whatever its layout
            // calls them.
            if (const char* arrow = sc == SDL_SCANCODE_LEFT    ? kKeyLeft
                                    : sc == SDL_SCANCODE_RIGHT ? kKeyRight
                                    : sc == SDL_SCANCODE_UP    ? kKeyUp
                                    : sc == SDL_SCANCODE_DOWN  ? kKeyDown
                                                               : nullptr) {
                sink(KeyEvent{arrow, phase});
                break;
            }
            std::string name = SDL_GetKeyName(e.key.keysym.sym);
            if (name.empty()) break;
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
            sink(KeyEvent{name, phase});
            break;
        }
        default:
            break;
    }
}

}  // namespace engine
