// The windowed front end: a resizable SDL window whose pixel size plays the
// display, its input turned into the runtime's events, and the drawing.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "render.h"
#include "runtime.h"
#include "window_size.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class Window {
public:
    // Opens the window at `size`, or with none at the default size for the
    // display it opens on (window_size.h), with an accelerated renderer
    // (vsync), or a software one where none is available. The content is
    // chosen by `contentFor` from the open window's pixel size. Throws
    // std::runtime_error when SDL video or the window cannot start.
    using ContentChooser = std::function<ContentConfig(int pixelWidth, int pixelHeight)>;
    Window(std::optional<WindowSize> size, const ContentChooser& contentFor, const std::string& title = "Quadrivo");
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Hands the pending input to `sink`, in content units, and follows the
    // output's size; false once the window has been closed or the
    // application asked to quit.
    bool pump(const std::function<void(Runtime::InputEvent)>& sink);

    void present(const std::vector<SceneManager::Layer>& layers, const Group& overlay);
    // The window's picture needs drawing again whatever the scenes do: it was
    // exposed or changed size (fullscreen included) since the last present.
    bool needsRedraw() const { return redraw_; }

    Renderer& renderer() { return *renderer_; }
    SDL_Window* sdlWindow() const { return window_; }

private:
    void handle(const SDL_Event& e, const std::function<void(Runtime::InputEvent)>& sink);
    void followOutputSize();
    void touch(TouchPhase phase, double px, double py, const std::function<void(Runtime::InputEvent)>& sink);
    void toggleFullscreen();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    int outputWidth_ = 0, outputHeight_ = 0;
    bool open_ = true;
    bool redraw_ = true;
    bool mouseDown_ = false;
    bool fingerDown_ = false;
    long long finger_ = 0;  // the finger that is the touch while fingerDown_
    int windowedX_ = 0, windowedY_ = 0, windowedW_ = 0, windowedH_ = 0;  // before fullscreen
};

}  // namespace engine
