// The game's screens in windows of another shape than a phone's, drawn as
// the window draws them: launched letterboxed at 1000x800 and 1920x1080, and
// launched at 640x960 but shown at 1920x1080 (fullscreen). Beyond the launch
// view nothing parked shows and the dim layers reach the window's edges; the
// menus' bottom buttons lie inside the window; the main menu's labels keep
// their size.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "engine/storage/assets.h"
#include "engine/render/render.h"
#include "engine/core/ui.h"
#include "menu_support.h"

namespace {

using testing_support::TempDir;

// A frame drawn into a surface of its own.
struct Picture {
    SDL_Surface* s = nullptr;
    Picture(quadrivo::Session& session, int w, int h)
        : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {
        if (!s) return;
        engine::Renderer r(s, session.rt().content());
        r.draw(session.rt().scenes().layers(), session.rt().overlay());
    }
    ~Picture() { SDL_FreeSurface(s); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    std::uint32_t at(int x, int y) const { return static_cast<const std::uint32_t*>(s->pixels)[y * (s->pitch / 4) + x]; }
    // Every pixel of columns [x0, x1) and rows [y0, y1) passes.
    bool all(int x0, int x1, int y0, int y1, const std::function<bool(std::uint32_t)>& ok) const {
        for (int y = std::max(y0, 0); y < std::min(y1, s->h); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, s->w); ++x)
                if (!ok(at(x, y))) return false;
        return true;
    }
};

double luminance(std::uint32_t p) { return 0.299 * (p >> 16 & 0xFF) + 0.587 * (p >> 8 & 0xFF) + 0.114 * (p & 0xFF); }
bool light(std::uint32_t p) { return luminance(p) >= 160; }  // the backgrounds and the backdrop
bool dimmed(std::uint32_t p) { return std::max({p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF}) <= 0x80; }

// The game launched at a display size, on a fresh documents folder, past
// its start-up.
struct Game {
    TempDir docs, temp;
    std::unique_ptr<quadrivo::Session> session;
    Game(int w, int h) {
        auto o = testing_support::optionsFor(docs, temp);
        o.displayWidth = w;
        o.displayHeight = h;
        session = std::make_unique<quadrivo::Session>(o);
        session->wait(4100);
    }
    quadrivo::Session& s() { return *session; }
};

// A window shape: the launch size and the size it is drawn at.
struct Shape {
    int launchW, launchH, w, h;
};

std::string nameOf(const Shape& c) {
    return std::to_string(c.w) + "x" + std::to_string(c.h) + " launched at " + std::to_string(c.launchW) + "x" +
           std::to_string(c.launchH);
}

// The launch view's columns on the output, [first, end).
std::pair<int, int> viewColumns(quadrivo::Session& s, const Shape& c) {
    const engine::ContentMapping m = engine::mapContent(s.rt().content(), c.w, c.h);
    double x0, x1, y;
    m.toOutput(m.launchView.xMin, 0, x0, y);
    m.toOutput(m.launchView.xMax, 0, x1, y);
    return {static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(x1))};
}

const Shape kBeyondTheView[] = {{1000, 800, 1000, 800}, {640, 960, 1920, 1080}};

TEST(WideWindow, TheClosingScreenShowsNothingParkedBeyondTheLaunchView) {
    for (const Shape& c : kBeyondTheView) {
        SCOPED_TRACE(nameOf(c));
        Game g(c.launchW, c.launchH);
        auto& s = g.s();
        s.goTo("level30");
        s.wait(500);
        auto* blue = s.object("rect");
        auto* red = s.object("rect2");
        ASSERT_TRUE(blue && red);
        blue->x = 140;
        blue->y = red->y = 250;
        red->x = 180;
        s.step();
        s.swipe(100, 250, 200, 250);
        s.wait(2000 + 7000 + 2600);  // the touch, the results, the closing sequence
        ASSERT_TRUE(testing_support::shown(s, "homeButton"));
        // The results halves parked at x -176 and 476 stay slivers inside the view.
        Picture p(s, c.w, c.h);
        ASSERT_NE(p.s, nullptr);
        auto [first, end] = viewColumns(s, c);
        EXPECT_TRUE(p.all(0, first, 0, c.h, light));
        EXPECT_TRUE(p.all(end, c.w, 0, c.h, light));
        EXPECT_FALSE(p.all(first, end, 0, c.h, light));  // the closing screen itself is there
    }
}

TEST(WideWindow, ThePauseMenuAndThePromptsDimTheWholeWindow) {
    for (const Shape& c : kBeyondTheView) {
        SCOPED_TRACE(nameOf(c));
        auto dimsAll = [&](quadrivo::Session& s) {
            Picture p(s, c.w, c.h);
            ASSERT_NE(p.s, nullptr);
            auto [first, end] = viewColumns(s, c);
            EXPECT_TRUE(p.all(0, first, 0, c.h, dimmed));
            EXPECT_TRUE(p.all(end, c.w, 0, c.h, dimmed));
        };
        {
            Game g(c.launchW, c.launchH);
            g.s().goTo("level2");
            g.s().wait(500);
            g.s().key("back");
            ASSERT_TRUE(testing_support::shown(g.s(), "pausescreenbg"));
            SCOPED_TRACE("the pause menu");
            dimsAll(g.s());
        }
        {
            Game g(c.launchW, c.launchH);
            g.s().wait(6000);  // the main menu's first show
            testing_support::tapObject(g.s(), "settingsButton");
            g.s().wait(500);
            testing_support::tapObject(g.s(), "resetgameButton");
            g.s().wait(500);
            ASSERT_TRUE(testing_support::shown(g.s(), "prompttext"));
            SCOPED_TRACE("the reset prompt");
            dimsAll(g.s());
        }
    }
}

TEST(WideWindow, TheMenusBottomRowsHoldNoPartOfAButton) {
    for (const Shape& c : {Shape{1000, 800, 1000, 800}, Shape{1920, 1080, 1920, 1080}}) {
        SCOPED_TRACE(nameOf(c));
        Game g(c.launchW, c.launchH);
        auto& s = g.s();
        auto bottomRowsLight = [&](const char* screen, const char* lowest) {
            SCOPED_TRACE(screen);
            ASSERT_TRUE(testing_support::shown(s, lowest));
            Picture p(s, c.w, c.h);
            ASSERT_NE(p.s, nullptr);
            EXPECT_TRUE(p.all(0, c.w, c.h - 3, c.h, light));
        };
        s.wait(6000);
        bottomRowsLight("the main menu", "exitButton");
        testing_support::tapObject(s, "helpButton");
        s.wait(1000);
        bottomRowsLight("the help page", "nextButton");
    }
}

// The four labels lie beside their buttons: none shrinks to its button's width.
TEST(WideWindow, SettingsIsDrawnAsTallAsPlay) {
    Game g(640, 960);
    auto& s = g.s();
    s.wait(6000);
    // Each label alone on the backdrop: the other objects hidden, its button's image not drawn.
    auto litRows = [&](const std::string& name) {
        s.rt().scenes().current()->view().forEach([&](engine::DisplayObject& o) { o.visible = o.name == name; });
        auto* b = dynamic_cast<engine::Button*>(s.object(name));
        EXPECT_NE(b, nullptr) << name;
        if (!b) return 0;
        b->def.imageWidth = b->def.imageHeight = 0;
        Picture p(s, 640, 960);
        const std::uint32_t backdrop = p.at(0, 0);
        int top = -1, bottom = -1;
        for (int y = 0; y < 960; ++y)
            if (!p.all(0, 640, y, y + 1, [&](std::uint32_t px) { return px == backdrop; })) {
                if (top < 0) top = y;
                bottom = y;
            }
        return bottom - top + 1;
    };
    const int play = litRows("playButton"), settings = litRows("settingsButton");
    EXPECT_GT(play, 40);
    EXPECT_NEAR(settings, play, 2);
}

// The top bar's Restart and Pause are centred at y 10, so the window never
// shows their upper part: the white of their glyphs lies wholly below it, in
// every image variant and both states.
TEST(WideWindow, TheTopBarsGlyphsLieInThePartOfTheButtonThatShows) {
    Game g(640, 960);
    g.s().goTo("level2");
    for (const char* name : {"replayButton", "pauseButton"}) {
        auto* b = dynamic_cast<engine::Button*>(g.s().object(name));
        ASSERT_NE(b, nullptr) << name;
        const double hidden = (b->def.height / 2 - b->y) / b->def.height;  // the share above y 0
        ASSERT_GT(hidden, 0.2) << name;
        for (const std::string& file : {b->def.defaultFile, b->def.overFile})
            for (int level : {0, 1, 2}) {
                const std::string variant = engine::withVariantSuffix(file, level);
                SCOPED_TRACE(variant);
                SDL_Surface* loaded = IMG_Load(engine::assetPath(variant).string().c_str());
                ASSERT_NE(loaded, nullptr) << IMG_GetError();
                SDL_Surface* img = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
                SDL_FreeSurface(loaded);
                ASSERT_NE(img, nullptr);
                int firstWhite = -1;
                for (int y = 0; y < img->h && firstWhite < 0; ++y)
                    for (int x = 0; x < img->w; ++x) {
                        std::uint32_t p = static_cast<const std::uint32_t*>(img->pixels)[y * (img->pitch / 4) + x];
                        if ((p >> 24) > 0xC0 && (p >> 16 & 0xFF) > 0xE0 && (p >> 8 & 0xFF) > 0xE0 && (p & 0xFF) > 0xE0) {
                            firstWhite = y;
                            break;
                        }
                    }
                EXPECT_GT(firstWhite, hidden * img->h);
                SDL_FreeSurface(img);
            }
    }
}

}  // namespace
