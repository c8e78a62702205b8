// The windowed front end: a resizable SDL window whose pixel size plays the
// display, its input turned into the runtime's events, the drawing (only of
// frames whose picture changed), and the wait between frames.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/runtime.h"
#include "engine/render/render.h"
#include "engine/window/window_size.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

// The exit code of a program that ended because its X display went away.
inline constexpr int kDisplayLostExitCode = 3;

// Once the connection to the X display is lost (a logout, the X server
// ended), the program cannot go on: `beforeEnd` runs (it says why, and
// removes what the program would leave behind), and the program exits with
// kDisplayLostExitCode at once, unwinding nothing. It runs on the thread
// whose request to the display failed; only the window makes such
// requests, never while the game writes a save, so no save is cut short.
// Nothing on other video drivers.
void endWhenDisplayLost(std::function<void()> beforeEnd);

// From the window's creation to the end of the program, a request to the X
// display that fails ends nothing, SDL's own included: its event pump asks
// where the window manager's frame is, and the window manager may just have
// replaced that frame (metacity does, on the way into fullscreen and out of
// it). The first such failure is told to `console` (standard error when
// none is given), later ones are not, and the program goes on. Nothing on
// other video drivers.
void tellDisplayErrors(std::function<void(const std::string&)> console);

class Window {
public:
    // Opens the window at `size`, or with none at the default size for the
    // display it opens on (window_size.h). Where a window manager frames it,
    // the window is fitted and placed by its frame: the whole frame inside
    // the display's usable area, or at least its top-left corner where an
    // asked size is too large for it. `icon` names the window's icon, an
    // image in the data folder. The content is chosen by
    // `contentFor` from the open window's pixel size. The window draws with
    // an accelerated renderer (vsync); where that is OpenGL drawn by the
    // processor (Mesa's llvmpipe or softpipe: no GPU), or where there is
    // none, the renderer's pixel path draws straight into the window's
    // surface instead, the cheapest drawing there (render.h tells by how
    // much). SDL_RENDER_DRIVER, when set, names
    // SDL's renderer to use. Throws std::runtime_error when SDL video or the
    // window cannot start.
    using ContentChooser = std::function<ContentConfig(int pixelWidth, int pixelHeight)>;
    Window(std::optional<WindowSize> size, const ContentChooser& contentFor, const std::string& title,
           const std::string& icon = "icon.png");
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Hands the pending input to `sink`, in content units, and follows the
    // output's size; false once the window has been closed or the
    // application asked to quit.
    bool pump(const std::function<void(Runtime::InputEvent)>& sink);

    // Draws and presents the frame when the picture differs from the last one
    // presented, or the window asks for it (shown, exposed, resized,
    // fullscreen); true when it did. Into the window's pixels, only the
    // parts that changed are drawn and presented (Renderer::drawChanges),
    // unless the window asked for it. At the size the last pump or wait
    // found.
    bool present(const std::vector<SceneManager::Layer>& layers, const Group& overlay);

    // Sleeps until `clock` reaches dueMs, taking the input that arrives
    // meanwhile; false once the window has been closed.
    bool waitUntil(const Clock& clock, double dueMs, const std::function<void(Runtime::InputEvent)>& sink);

    // How the window is drawn, in words for the console.
    std::string drawing() const;

    Renderer& renderer() { return *renderer_; }
    SDL_Window* sdlWindow() const { return window_; }

private:
    void handle(const SDL_Event& e, const std::function<void(Runtime::InputEvent)>& sink);
    void chooseRenderer();
    void openRenderer();
    bool followSurface();
    void followOutputSize();
    void touch(TouchPhase phase, double px, double py, const std::function<void(Runtime::InputEvent)>& sink);
    void toggleFullscreen();
    void askFullscreenAsWanted(bool shown);

    SDL_Window* window_ = nullptr;
    ContentConfig content_;
    SDL_Renderer* sdl_ = nullptr;  // null: drawing into the window's surface
    std::unique_ptr<Renderer> renderer_;
    int outputWidth_ = 0, outputHeight_ = 0;
    bool open_ = true;
    bool stale_ = true;  // the window needs a frame whatever the picture
    std::uint64_t presented_ = 0;  // the signature of the picture on screen
    bool mouseDown_ = false;
    bool fingerDown_ = false;
    long long finger_ = 0;  // the finger that is the touch while fingerDown_
    // Where the game last took the window to the whole screen from, where no
    // window manager does it.
    ScreenArea windowed_;
    // Where a window manager does it: the fullscreen state that F11 presses
    // want while the window manager has not shown it yet, and the request on
    // its way to it, with when it was sent (SDL's ticks).
    std::optional<bool> wantedFullscreen_, askedFullscreen_;
    std::uint64_t askedAtMs_ = 0;
};

}  // namespace engine
