// The game's pictures at rest, as the windowed loop judges them by the
// picture's signature: the main menu's title pulses every frame, a level at
// rest changes nothing, and level 1 rests once its first swipe has covered
// its tutorial, which moves on under the cover.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "engine/render/render.h"
#include "support.h"

namespace {

using testing_support::TempDir;

// How many of `frames` frames changed the picture of a w x h window.
int changedFrames(quadrivo::Session& s, int frames, int w = 640, int h = 960) {
    auto& rt = s.rt();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    int changed = 0;
    {
        engine::Renderer renderer(surface, rt.content());
        std::uint64_t last = renderer.walk(rt.scenes().layers(), rt.overlay());
        for (int i = 0; i < frames; ++i) {
            s.step();
            std::uint64_t now = renderer.walk(rt.scenes().layers(), rt.overlay());
            changed += now != last;
            last = now;
        }
    }
    SDL_FreeSurface(surface);
    return changed;
}

TEST(PictureAtRest, TheMenuPulsesAndALevelRests) {
    TempDir docs, temp;
    testing_support::writeFile(docs / "swipefile.txt", "1");  // the swipe tutorial was dismissed
    quadrivo::Session s(testing_support::optionsFor(docs, temp));
    s.wait(12000);
    ASSERT_EQ(s.sceneName(), "mainmenu");
    EXPECT_EQ(changedFrames(s, 120), 120);  // the title's pulse

    s.tap(100, 170);
    s.wait(3000);
    s.tap(40, 30);
    s.wait(6000);
    ASSERT_EQ(s.sceneName(), "level1");
    EXPECT_EQ(changedFrames(s, 600), 0);

    s.goTo("level2");
    s.wait(3000);
    EXPECT_EQ(changedFrames(s, 600), 0);
    EXPECT_EQ(changedFrames(s, 600, 1920, 1080), 0);
}

// The pixels of one frame drawn as the window draws without a GPU.
class Frame {
public:
    Frame(const engine::ContentConfig& content, int w, int h)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888)),
          renderer_(surface_, content) {}
    ~Frame() { SDL_FreeSurface(surface_); }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    std::string draw(quadrivo::Session& s) {
        renderer_.draw(s.rt().scenes().layers(), s.rt().overlay());
        return {static_cast<const char*>(surface_->pixels), static_cast<std::size_t>(surface_->pitch) * surface_->h};
    }

private:
    SDL_Surface* surface_;
    engine::Renderer renderer_;
};

TEST(PictureAtRest, LevelOneRestsOnceTheFirstSwipeHasCoveredItsTutorial) {
    TempDir docs, temp;  // a new player: the tutorial shows
    quadrivo::Session s(testing_support::optionsFor(docs, temp));
    s.wait(4200);
    s.goTo("level1");
    s.wait(3000);
    ASSERT_TRUE(s.object("finger")->visible);
    EXPECT_GT(changedFrames(s, 120), 60);  // the gesture plays

    s.swipe(160, 200, 160, 300);
    s.wait(3000);  // the blocks have slid and stopped
    ASSERT_TRUE(s.object("bg2")->visible);
    EXPECT_EQ(changedFrames(s, 600), 0);
    EXPECT_EQ(changedFrames(s, 600, 1920, 1080), 0);  // fullscreen: the tutorial's dim layer is under the cover too

    // Under its cover the tutorial moves on, and the picture does not change.
    Frame tall(s.rt().content(), 640, 960), wide(s.rt().content(), 1920, 1080);
    const std::string tallFirst = tall.draw(s), wideFirst = wide.draw(s);
    std::set<double> fingerAt, arrowAt;
    for (int i = 0; i < 8; ++i) {
        s.wait(350);
        fingerAt.insert(s.object("finger")->y);
        arrowAt.insert(s.object("arrow1")->y);
        EXPECT_TRUE(tall.draw(s) == tallFirst) << "at " << s.now() << " ms";
        EXPECT_TRUE(wide.draw(s) == wideFirst) << "at " << s.now() << " ms";
    }
    EXPECT_GT(fingerAt.size(), 3u);
    EXPECT_GT(arrowAt.size(), 3u);
}

}  // namespace
