// The game's screens in windows of every shape, drawn as the window draws
// them: at the launch shape, launched letterboxed wide and tall, and launched
// at 2:3 but shown fullscreen or resized wide and tall. The launch view is
// the game's screen: beyond it the margin is the same on every screen but
// for the dim layers, which cover it too; its edge is plain to see; no text
// is cut at it. Also the menus' labels and the top bar's glyphs.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>

#include "engine/core/ui.h"
#include "engine/render/render.h"
#include "engine/storage/assets.h"
#include "menu_support.h"

namespace {

using testing_support::TempDir;
using testing_support::shown;
using testing_support::tapObject;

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
    std::uint32_t at(int x, int y) const {
        return static_cast<const std::uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] & 0xFFFFFF;
    }
    // Every pixel of columns [x0, x1) and rows [y0, y1) passes.
    bool all(int x0, int x1, int y0, int y1, const std::function<bool(std::uint32_t)>& ok) const {
        for (int y = std::max(y0, 0); y < std::min(y1, s->h); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, s->w); ++x)
                if (!ok(at(x, y))) return false;
        return true;
    }
};

int channelDiff(std::uint32_t a, std::uint32_t b) {
    int d = 0;
    for (int shift : {0, 8, 16}) d = std::max(d, std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)));
    return d;
}

double luminance(std::uint32_t p) { return 0.299 * (p >> 16 & 0xFF) + 0.587 * (p >> 8 & 0xFF) + 0.114 * (p & 0xFF); }
bool light(std::uint32_t p) { return luminance(p) >= 160; }  // the backgrounds and the backdrop

// The game launched at a display size, on a fresh documents folder (the
// swipe tutorial dismissed), past its start-up.
struct Game {
    TempDir docs, temp;
    std::unique_ptr<quadrivo::Session> session;
    Game(int w, int h) {
        testing_support::writeFile(docs / "swipefile.txt", "1");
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

// The launch view's visible part on the output, in pixels, as the renderer rounds it.
SDL_Rect viewOf(quadrivo::Session& s, const Shape& c) {
    const engine::ContentMapping m = engine::mapContent(s.rt().content(), c.w, c.h);
    double x0, y0, x1, y1;
    m.toOutput(m.launchView.xMin, m.launchView.yMin, x0, y0);
    m.toOutput(m.launchView.xMax, m.launchView.yMax, x1, y1);
    const SDL_Rect view{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)),
                        static_cast<int>(std::lround(x1) - std::lround(x0)),
                        static_cast<int>(std::lround(y1) - std::lround(y0))};
    const SDL_Rect output{0, 0, c.w, c.h};
    SDL_Rect shownPart{};
    SDL_IntersectRect(&view, &output, &shownPart);
    return shownPart;
}

bool inView(const SDL_Rect& v, int x, int y) { return x >= v.x && x < v.x + v.w && y >= v.y && y < v.y + v.h; }

// The screens, each reached from a fresh game; `dims` when a dim layer
// covers the whole window.
struct Screen {
    const char* name;
    std::function<void(quadrivo::Session&)> reach;
    bool dims = false;
};

void toMainMenu(quadrivo::Session& s) { s.wait(8000); }

void toHelpPage(quadrivo::Session& s, int page) {
    toMainMenu(s);
    tapObject(s, "helpButton");
    s.wait(1000);
    for (int i = 1; i < page; ++i) {
        tapObject(s, "nextButton");
        s.wait(1000);
    }
}

// Level 1 won in its fewest moves, the results counted up.
void toResults(quadrivo::Session& s) {
    s.goTo("level1");
    s.wait(2500);
    for (const char* k : {"up", "right", "down", "left"}) {
        s.key(k);
        s.wait(1500);
    }
    s.wait(7000);
    ASSERT_TRUE(shown(s, "finalscoretext2"));
}

const std::vector<Screen>& screens() {
    static const std::vector<Screen> list = {
        {"the main menu", toMainMenu},
        {"help page 1", [](quadrivo::Session& s) { toHelpPage(s, 1); }},
        {"help page 2", [](quadrivo::Session& s) { toHelpPage(s, 2); }},
        {"help page 3", [](quadrivo::Session& s) { toHelpPage(s, 3); }},
        {"help page 4", [](quadrivo::Session& s) { toHelpPage(s, 4); }},
        {"help page 5", [](quadrivo::Session& s) { toHelpPage(s, 5); }},
        {"the settings",
         [](quadrivo::Session& s) {
             toMainMenu(s);
             tapObject(s, "settingsButton");
             s.wait(1000);
         }},
        {"the reset prompt",
         [](quadrivo::Session& s) {
             toMainMenu(s);
             tapObject(s, "settingsButton");
             s.wait(1000);
             tapObject(s, "resetgameButton");
             s.wait(1000);
             ASSERT_TRUE(shown(s, "prompttext"));
         },
         true},
        {"the level select",
         [](quadrivo::Session& s) {
             toMainMenu(s);
             tapObject(s, "playButton");
             s.wait(1500);
         }},
        {"level 2",
         [](quadrivo::Session& s) {
             s.goTo("level2");
             s.wait(1500);
         }},
        {"the pause menu",
         [](quadrivo::Session& s) {
             s.goTo("level2");
             s.wait(1500);
             s.key("back");
             s.wait(500);
             ASSERT_TRUE(shown(s, "pausescreenbg"));
         },
         true},
        {"the results", toResults},
        {"the closing screen", testing_support::toClosingScreen},
    };
    return list;
}

// Launch shape; letterboxed wide and tall; F11 from the default window on
// 1366x768 and 1920x1080; resized wide and tall.
const Shape kShapes[] = {{640, 960, 640, 960},   {1000, 800, 1000, 800}, {540, 960, 540, 960},
                         {480, 800, 480, 800},   {448, 672, 1366, 768},  {640, 960, 1920, 1080},
                         {640, 960, 1200, 700},  {640, 960, 400, 900}};

// The objects of the current scene and the overlay that draw text: texts,
// and buttons with a label.
std::vector<engine::DisplayObject*> textsOf(quadrivo::Session& s) {
    std::vector<engine::DisplayObject*> out;
    auto visit = [&](engine::DisplayObject& o) {
        if (o.kind() == engine::Kind::Text && !static_cast<engine::Text&>(o).text.empty()) out.push_back(&o);
        if (o.kind() == engine::Kind::Button && !static_cast<engine::Button&>(o).def.label.empty()) out.push_back(&o);
    };
    s.rt().scenes().current()->view().forEach(visit);
    s.rt().overlay().forEach(visit);
    return out;
}

// Draws the picture without `o`'s text and tells whether any pixel that
// changed lies on the view's outermost columns or rows.
bool touchesTheEdge(quadrivo::Session& s, const Shape& c, const SDL_Rect& v, const Picture& with,
                    engine::DisplayObject* o, int threshold = 24) {
    std::string label;
    auto* b = o->kind() == engine::Kind::Button ? static_cast<engine::Button*>(o) : nullptr;
    bool wasVisible = o->visible;
    if (b) std::swap(label, b->def.label);
    else o->visible = false;
    Picture without(s, c.w, c.h);
    if (b) std::swap(label, b->def.label);
    else o->visible = wasVisible;
    auto changed = [&](int x, int y) { return channelDiff(with.at(x, y), without.at(x, y)) > threshold; };
    for (int y = v.y; y < v.y + v.h; ++y)
        if (changed(v.x, y) || changed(v.x + v.w - 1, y)) return true;
    for (int x = v.x; x < v.x + v.w; ++x)
        if (changed(x, v.y) || changed(x, v.y + v.h - 1)) return true;
    return false;
}

TEST(WideWindow, EveryScreenAtEveryShapeIsTheGamesScreenWithOneEdgeAndWholeTexts) {
    for (const Shape& c : kShapes) {
        SCOPED_TRACE(nameOf(c));
        std::unique_ptr<Picture> menuMargin;  // the main menu's, the first screen
        for (const Screen& screen : screens()) {
            SCOPED_TRACE(screen.name);
            Game g(c.launchW, c.launchH);
            auto& s = g.s();
            screen.reach(s);
            if (testing::Test::HasFatalFailure()) return;
            const SDL_Rect v = viewOf(s, c);
            auto p = std::make_unique<Picture>(s, c.w, c.h);
            ASSERT_NE(p->s, nullptr);
            const bool margin = v.w < c.w || v.h < c.h;
            if (!margin) {
                // At the launch shape the view is the whole window.
                EXPECT_EQ(c.launchW * c.h, c.launchH * c.w);
            } else if (!menuMargin) {
                menuMargin = std::move(p);
                p = std::make_unique<Picture>(s, c.w, c.h);
            } else {
                // Beyond the view, the main menu's margin; under a dim layer, darker.
                int differs = 0, notDarker = 0;
                for (int y = 0; y < c.h; ++y)
                    for (int x = 0; x < c.w; ++x) {
                        if (inView(v, x, y)) continue;
                        const std::uint32_t got = p->at(x, y), want = menuMargin->at(x, y);
                        differs += got != want;
                        notDarker += luminance(got) > 0.8 * luminance(want);
                    }
                if (screen.dims)
                    EXPECT_EQ(notDarker, 0);
                else
                    EXPECT_EQ(differs, 0);
            }
            if (margin) {
                // The edge is plain: the first column (row) beyond the view
                // differs from the last inside it, on average and by far.
                auto edge = [&](int x0, int y0, int x1, int y1, int dx, int dy) {
                    const int n = std::max(x1 - x0, y1 - y0);
                    long sum = 0;
                    for (int i = 0; i < n; ++i) {
                        const int x = x0 + (dx ? 0 : i), y = y0 + (dy ? 0 : i);
                        sum += channelDiff(p->at(x, y), p->at(x + dx, y + dy));
                    }
                    EXPECT_GT(sum, 16L * n) << "at " << x0 << "," << y0;
                };
                if (v.x > 0) edge(v.x - 1, v.y, v.x - 1, v.y + v.h, 1, 0);
                if (v.x + v.w < c.w) edge(v.x + v.w, v.y, v.x + v.w, v.y + v.h, -1, 0);
                if (v.y > 0) edge(v.x, v.y - 1, v.x + v.w, v.y - 1, 0, 1);
                if (v.y + v.h < c.h) edge(v.x, v.y + v.h, v.x + v.w, v.y + v.h, 0, -1);
            }
            // No text is cut at the view's edge: none of its pixels lies there.
            for (engine::DisplayObject* o : textsOf(s)) {
                if (!o->visible) continue;
                EXPECT_FALSE(touchesTheEdge(s, c, v, *p, o)) << o->name;
            }
        }
    }
}

// At the peak of its pulse, the title's letters lie wholly inside the view at
// every letterboxed launch.
TEST(WideWindow, TheTitleIsWholeAtThePeakOfItsPulse) {
    for (const Shape& c : {Shape{1000, 800, 1000, 800}, Shape{800, 600, 800, 600}, Shape{540, 960, 540, 960},
                           Shape{480, 800, 480, 800}}) {
        SCOPED_TRACE(nameOf(c));
        Game g(c.launchW, c.launchH);
        auto& s = g.s();
        toMainMenu(s);
        auto* title = s.object("title");
        ASSERT_NE(title, nullptr);
        for (int i = 0; i < 240 && title->xScale < 0.999; ++i) s.step();
        ASSERT_GE(title->xScale, 0.999);
        Picture p(s, c.w, c.h);
        // Its letters, not the faint glow around them (an eighth opaque at most there).
        EXPECT_FALSE(touchesTheEdge(s, c, viewOf(s, c), p, title, 64));
    }
}

TEST(WideWindow, TheMenusBottomRowsHoldNoPartOfAButton) {
    for (const Shape& c : {Shape{1000, 800, 1000, 800}, Shape{1920, 1080, 1920, 1080}}) {
        SCOPED_TRACE(nameOf(c));
        Game g(c.launchW, c.launchH);
        auto& s = g.s();
        const SDL_Rect v = viewOf(s, c);
        auto bottomRowsLight = [&](const char* screen, const char* lowest) {
            SCOPED_TRACE(screen);
            ASSERT_TRUE(shown(s, lowest));
            Picture p(s, c.w, c.h);
            ASSERT_NE(p.s, nullptr);
            EXPECT_TRUE(p.all(v.x, v.x + v.w, v.y + v.h - 3, v.y + v.h, light));
        };
        toMainMenu(s);
        bottomRowsLight("the main menu", "exitButton");
        tapObject(s, "helpButton");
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

// The white of an image's glyph: its box in the image's pixels, and the image's size.
struct Glyph {
    SDL_Rect box;
    int width, height;
};
std::optional<Glyph> whiteBox(const std::string& file) {
    SDL_Surface* loaded = IMG_Load(engine::assetPath(file).string().c_str());
    EXPECT_NE(loaded, nullptr) << IMG_GetError();
    if (!loaded) return std::nullopt;
    SDL_Surface* img = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    int x0 = img->w, y0 = img->h, x1 = -1, y1 = -1;
    for (int y = 0; y < img->h; ++y)
        for (int x = 0; x < img->w; ++x) {
            std::uint32_t p = static_cast<const std::uint32_t*>(img->pixels)[y * (img->pitch / 4) + x];
            if ((p >> 24) > 0xC0 && (p >> 16 & 0xFF) > 0xE0 && (p >> 8 & 0xFF) > 0xE0 && (p & 0xFF) > 0xE0) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    const int w = img->w, h = img->h;
    SDL_FreeSurface(img);
    if (x1 < 0) return std::nullopt;
    return Glyph{{x0, y0, x1 - x0 + 1, y1 - y0 + 1}, w, h};
}

// The top bar's Restart and Pause are centred at y 10, so the screen never
// shows their upper part: the white of their glyphs lies wholly below it, in
// every image variant and both states. Where the pause menu shows Restart
// whole, its glyph is centred on it.
TEST(WideWindow, TheTopBarsGlyphsLieInThePartOfTheButtonThatShowsAndRestartIsCentred) {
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
                auto glyph = whiteBox(variant);
                ASSERT_TRUE(glyph);
                EXPECT_GT(glyph->box.y, hidden * glyph->height);
            }
    }
    auto* menu = dynamic_cast<engine::Button*>(g.s().object("menureplayButton"));
    ASSERT_NE(menu, nullptr);
    for (int level : {0, 1, 2}) {
        const std::string variant = engine::withVariantSuffix(menu->def.defaultFile, level);
        SCOPED_TRACE(variant);
        auto glyph = whiteBox(variant);
        ASSERT_TRUE(glyph);
        EXPECT_NEAR((glyph->box.x + glyph->box.w / 2.0) / glyph->width, 0.5, 0.04);
        EXPECT_NEAR((glyph->box.y + glyph->box.h / 2.0) / glyph->height, 0.5, 0.04);
    }
}

}  // namespace
