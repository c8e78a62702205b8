// The window draws only where a frame changed (engine/render/damage.h). Over
// sessions that visit every screen, each frame is drawn that way into a
// picture kept from frame to frame, as in the window without a GPU, and
// beside it drawn whole into a picture cleared first: at every frame the two
// must be the same, pixel for pixel. At the launch size and fullscreen on a
// laptop's screen.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/render.h"
#include "menu_support.h"

namespace {

using testing_support::TempDir;
using testing_support::tapObject;

// One output size, drawn both ways.
class Twin {
public:
    Twin(const engine::ContentConfig& content, int w, int h)
        : damaged_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888)),
          whole_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888)),
          byDamage_(damaged_, content),
          afresh_(whole_, content) {
        SDL_FillRect(damaged_, nullptr, kUnset);
    }
    ~Twin() {
        SDL_FreeSurface(damaged_);
        SDL_FreeSurface(whole_);
    }
    Twin(const Twin&) = delete;
    Twin& operator=(const Twin&) = delete;

    // Draws the session's frame both ways and compares them; after a first
    // difference, only counts the frames.
    void check(quadrivo::Session& s) {
        const auto& layers = s.rt().scenes().layers();
        const engine::Group& overlay = s.rt().overlay();
        ++frames_;
        // As the window: a frame whose picture did not change is not drawn.
        const std::uint64_t picture = byDamage_.walk(layers, overlay);
        if (frames_ > 1 && picture == last_) return;
        last_ = picture;
        const std::vector<SDL_Rect>& parts = byDamage_.drawChanges();
        const SDL_Rect all{0, 0, damaged_->w, damaged_->h};
        if (!parts.empty() && !(parts.size() == 1 && SDL_RectEquals(&parts[0], &all))) ++inParts_;
        if (failed_) return;
        SDL_FillRect(whole_, nullptr, kUnset);
        afresh_.draw(layers, overlay);
        failed_ = !same(s);
    }

    int framesInParts() const { return inParts_; }

private:
    static constexpr Uint32 kUnset = 0xFFFF00FF;  // a colour no screen shows

    bool same(quadrivo::Session& s) const {
        const std::size_t row = static_cast<std::size_t>(damaged_->w) * 4;
        int differ = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < damaged_->h; ++y) {
            const auto* a = static_cast<const Uint32*>(damaged_->pixels) + y * damaged_->pitch / 4;
            const auto* b = static_cast<const Uint32*>(whole_->pixels) + y * whole_->pitch / 4;
            if (std::memcmp(a, b, row) == 0) continue;
            for (int x = 0; x < damaged_->w; ++x) {
                if (a[x] == b[x]) continue;
                if (differ++ == 0) firstX = x, firstY = y;
            }
        }
        if (differ == 0) return true;
        ADD_FAILURE() << damaged_->w << "x" << damaged_->h << ", frame " << frames_ << " at " << s.now()
                      << " ms on " << s.sceneName() << ": " << differ << " pixels drawn by damage differ, the first at ("
                      << firstX << ", " << firstY << ")";
        return false;
    }

    SDL_Surface* damaged_;
    SDL_Surface* whole_;
    engine::Renderer byDamage_, afresh_;
    std::uint64_t last_ = 0;
    int frames_ = 0, inParts_ = 0;
    bool failed_ = false;
};

// A game at the launch size 640x960 on a fresh documents folder, each frame
// checked at 640x960 and in fullscreen on a 1366x768 screen.
struct Checked {
    TempDir docs, temp;
    std::vector<std::unique_ptr<Twin>> twins;
    std::unique_ptr<quadrivo::Session> session;

    explicit Checked(bool tutorialSeen) {
        if (tutorialSeen) testing_support::writeFile(docs / "swipefile.txt", "1");
        auto o = testing_support::optionsFor(docs, temp);
        o.afterFrame = [this](quadrivo::Session& s) {
            if (twins.empty())
                for (auto [w, h] : {std::pair{640, 960}, std::pair{1366, 768}})
                    twins.push_back(std::make_unique<Twin>(s.rt().content(), w, h));
            for (auto& t : twins) t->check(s);
        };
        session = std::make_unique<quadrivo::Session>(o);
    }
};

// From the start to the main menu, once its intro has played and its title
// pulses.
void toMainMenu(quadrivo::Session& s) { s.wait(10000); }

// From the main menu to level `n` through the level select.
void toLevel(quadrivo::Session& s, int n) {
    tapObject(s, "playButton");
    s.wait(1500);
    tapObject(s, "lev" + std::to_string(n) + "screen");
    s.wait(3000);
}

// The four moves that win level 1 from its start.
void winLevelOne(quadrivo::Session& s) {
    for (const char* k : {"up", "right", "down", "left"}) {
        s.key(k);
        s.wait(1500);
    }
}

struct Session {
    const char* name;
    bool tutorialSeen;
    std::function<void(quadrivo::Session&)> play;
};

const Session kSessions[] = {
    {"TheMenusAndHelp", true,
     [](quadrivo::Session& s) {
         toMainMenu(s);
         tapObject(s, "settingsButton");
         s.wait(1000);
         tapObject(s, "soundsoffButton");
         s.wait(500);
         tapObject(s, "resetgameButton");
         s.wait(1000);
         tapObject(s, "noButton");
         s.wait(1000);
         s.key("back");
         s.wait(1000);
         tapObject(s, "helpButton");
         s.wait(1000);
         for (int page = 2; page <= 5; ++page) {
             tapObject(s, "nextButton");
             s.wait(1000);
         }
         s.key("back");
         s.wait(1500);
         tapObject(s, "playButton");
         s.wait(1500);
         s.key("back");
         s.wait(2500);
     }},
    {"LevelOneWithItsTutorial", false,
     [](quadrivo::Session& s) {
         toMainMenu(s);
         toLevel(s, 1);
         s.wait(3000);  // the gesture plays
         s.swipe(160, 200, 160, 300);
         s.wait(3000);  // the blocks slide and stop; the tutorial moves on under its cover
     }},
    {"ALevelItsPauseMenuAndTheResults", true,
     [](quadrivo::Session& s) {
         toMainMenu(s);
         toLevel(s, 1);
         tapObject(s, "pauseButton");
         s.wait(1000);
         tapObject(s, "resumeButton");
         s.wait(1000);
         winLevelOne(s);
         s.wait(7000);  // the results count up
         tapObject(s, "nextlevelButton");
         s.wait(3000);
         s.swipe(200, 250, 100, 250);
         s.wait(1500);
         s.key("back");  // the pause menu again
         s.wait(1500);
     }},
    {"ALevelWithMovingObstacles", true,
     [](quadrivo::Session& s) {
         s.wait(4100);
         s.goTo("level16");
         s.wait(4000);
         for (auto [x1, y1, x2, y2] : {std::tuple{160, 300, 160, 200}, std::tuple{100, 250, 200, 250}}) {
             s.swipe(x1, y1, x2, y2);
             s.wait(2500);
         }
     }},
    {"TheClosingScreen", true,
     [](quadrivo::Session& s) {
         s.wait(4100);
         testing_support::toClosingScreen(s);
         s.wait(3000);  // at rest
     }},
};

void PrintTo(const Session& s, std::ostream* os) { *os << s.name; }

class DrawnByDamage : public testing::TestWithParam<Session> {};

TEST_P(DrawnByDamage, EveryFrameEqualsTheWholeFrameDrawnAfresh) {
    Checked game(GetParam().tutorialSeen);
    GetParam().play(*game.session);
    // Damage drew some frames in parts, or the comparison showed nothing.
    for (const auto& t : game.twins) EXPECT_GT(t->framesInParts(), 30);
}

INSTANTIATE_TEST_SUITE_P(Sessions, DrawnByDamage, testing::ValuesIn(kSessions),
                         [](const testing::TestParamInfo<Session>& i) { return std::string(i.param.name); });

}  // namespace
