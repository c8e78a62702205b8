#include "window.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "picture.h"

namespace engine {

namespace {

// The decorations around the window, once the window manager has told SDL
// (a hidden window, or one with no window manager, has none to tell).
std::optional<Decorations> decorationsOf(SDL_Window* w) {
    Decorations d;
    if (SDL_GetWindowBordersSize(w, &d.top, &d.left, &d.bottom, &d.right) != 0) return std::nullopt;
    if (d.top == 0 && d.left == 0 && d.bottom == 0 && d.right == 0) return std::nullopt;
    return d;
}

struct Placement {
    WindowSize size;
    int x = 0, y = 0;
};

// The default window on a display: centred in its usable area, with the
// title bar inside it. Nothing when the display tells no usable area.
std::optional<Placement> placeOn(int display, std::optional<Decorations> decorations) {
    SDL_Rect usable{};
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) return std::nullopt;
    const WindowSize s = defaultWindowSize({usable.w, usable.h}, decorations);
    const Decorations d = decorations.value_or(kAssumedDecorations);
    return Placement{s, usable.x + d.left + std::max(0, (usable.w - d.left - d.right - s.width) / 2),
                     usable.y + d.top + std::max(0, (usable.h - d.top - d.bottom - s.height) / 2)};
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

Window::Window(std::optional<WindowSize> size, const ContentChooser& contentFor, const std::string& title) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("SDL video cannot start: ") + SDL_GetError());
    // Unless a size is asked for, the window opens on the primary display
    // with its decorations assumed (a window not yet shown has none to
    // tell); once shown, the window manager may tell the real ones, and the
    // window is fitted again by them.
    Placement opening{size.value_or(kLargestDefaultWindow), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED};
    if (!size)
        if (auto p = placeOn(0, std::nullopt)) opening = *p;
    window_ = SDL_CreateWindow(title.c_str(), opening.x, opening.y, opening.size.width, opening.size.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot open the window: " + why);
    }
    if (auto known = decorationsOf(window_); known && !size) {
        if (auto p = placeOn(SDL_GetWindowDisplayIndex(window_), known)) {
            SDL_SetWindowSize(window_, p->size.width, p->size.height);
            SDL_SetWindowPosition(window_, p->x, p->y);
        }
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

void Window::openRenderer() {
    // A renderer named in SDL_RENDER_DRIVER is taken as it comes.
    const bool named = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (sdl_ && !named && processorGl(sdl_)) {
        SDL_DestroyRenderer(sdl_);
        sdl_ = nullptr;
    }
    if (!sdl_ && named) sdl_ = SDL_CreateRenderer(window_, -1, 0);
    if (sdl_) {
        if (SDL_GetRendererOutputSize(sdl_, &outputWidth_, &outputHeight_) != 0)
            SDL_GetWindowSizeInPixels(window_, &outputWidth_, &outputHeight_);
        renderer_ = std::make_unique<Renderer>(sdl_, content_, outputWidth_, outputHeight_);
        return;
    }
    // The window's pixels go to the screen as they are: SDL would otherwise
    // upload them through an OpenGL texture, the cost this avoids.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    followSurface();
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
    // Without a window manager a size can change with no event to tell.
    followOutputSize();
    return open_;
}

// The output's size was followed by the pump or the wait before.
bool Window::present(const std::vector<SceneManager::Layer>& layers, const Group& overlay) {
    std::uint64_t picture = pictureSignature(layers, overlay, outputWidth_, outputHeight_);
    if (!renderer_ || (!stale_ && picture == presented_)) return false;
    renderer_->draw(layers, overlay);
    if (sdl_) {
        SDL_RenderPresent(sdl_);
    } else if (SDL_UpdateWindowSurface(window_) != 0) {
        // The surface went with a change of the window: the next frame
        // draws into its successor.
        outputWidth_ = outputHeight_ = 0;
        return false;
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

// SDL asks the window manager for fullscreen; where there is none, nothing
// would resize the window while SDL already draws at the screen's size. So
// the window is first given the screen's bounds itself, and its own size and
// place back afterwards.
void Window::toggleFullscreen() {
    bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (!full) {
        SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
        SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
        SDL_Rect screen;
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &screen) == 0) {
            SDL_SetWindowPosition(window_, screen.x, screen.y);
            SDL_SetWindowSize(window_, screen.w, screen.h);
        }
    }
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (full && windowedW_ > 0) {
        SDL_SetWindowSize(window_, windowedW_, windowedH_);
        SDL_SetWindowPosition(window_, windowedX_, windowedY_);
    }
    followOutputSize();
    stale_ = true;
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
