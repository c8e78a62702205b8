// F11 where no window manager takes the window to the whole screen (SDL's
// dummy video driver has none): the game moves and sizes the window itself,
// going by the window's place and size at each press.
#include <SDL.h>

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

#include "engine/core/mapping.h"
#include "engine/window/window.h"

namespace engine {
namespace {

constexpr ContentConfig kLaunch{320, 480, true, 400, 600};

class WindowFullscreen : public testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "dummy", 1);
        window_ = std::make_unique<Window>(WindowSize{400, 600}, [](int, int) { return kLaunch; }, "fullscreen");
        ASSERT_EQ(SDL_GetDisplayBounds(0, &screen_), 0);
        pump();
    }
    void pump() {
        window_->pump([](Runtime::InputEvent) {});
    }
    void pressF11() {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = SDL_SCANCODE_F11;
        SDL_PushEvent(&e);
        e.type = SDL_KEYUP;
        SDL_PushEvent(&e);
        pump();
    }
    SDL_Rect rect() const {
        SDL_Rect r{};
        SDL_GetWindowPosition(window_->sdlWindow(), &r.x, &r.y);
        SDL_GetWindowSize(window_->sdlWindow(), &r.w, &r.h);
        return r;
    }
    std::unique_ptr<Window> window_;
    SDL_Rect screen_{};
};

void expectRect(const SDL_Rect& got, const SDL_Rect& want, const char* when) {
    EXPECT_EQ(got.x, want.x) << when;
    EXPECT_EQ(got.y, want.y) << when;
    EXPECT_EQ(got.w, want.w) << when;
    EXPECT_EQ(got.h, want.h) << when;
}

TEST_F(WindowFullscreen, F11TakesTheWindowToTheScreenAndBackWithoutSdlsFullscreen) {
    const SDL_Rect windowed = rect();
    for (int round = 1; round <= 3; ++round) {
        pressF11();
        expectRect(rect(), screen_, "fullscreen");
        // SDL's own fullscreen is never asked for: it moves the pointer.
        EXPECT_FALSE(SDL_GetWindowFlags(window_->sdlWindow()) & SDL_WINDOW_FULLSCREEN);
        // The picture follows the window's size.
        EXPECT_NEAR(window_->renderer().mapping().scale, mapContent(kLaunch, screen_.w, screen_.h).scale, 1e-9);
        pressF11();
        expectRect(rect(), windowed, "back");
    }
}

TEST_F(WindowFullscreen, EachPressGoesByTheWindowsStateThen) {
    const SDL_Rect windowed = rect();
    pressF11();
    // Something else gives the fullscreen window another size: it no longer
    // covers the screen, so the next press takes it there again, from there.
    SDL_SetWindowSize(window_->sdlWindow(), 500, 700);
    pump();
    const SDL_Rect resized = rect();
    pressF11();
    expectRect(rect(), screen_, "fullscreen again");
    pressF11();
    expectRect(rect(), resized, "back to the new size");
    // A window that covers the screen by itself is taken as fullscreen: F11
    // brings it back to where it last went fullscreen from.
    SDL_SetWindowPosition(window_->sdlWindow(), screen_.x, screen_.y);
    SDL_SetWindowSize(window_->sdlWindow(), screen_.w, screen_.h);
    pump();
    pressF11();
    expectRect(rect(), resized, "from a window the size of the screen");
    EXPECT_NE(resized.w, windowed.w);
}

}  // namespace
}  // namespace engine
