// Helpers for the level scene's scenario tests: a game on a fresh documents
// folder, entered straight into a level once start-up has handed over, and
// small readers of the level's objects, state and sounds.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ui.h"
#include "engine/physics/physics.h"
#include "levels/level_spec.h"
#include "support.h"

namespace level_support {

using testing_support::TempDir;

// Start-up hands over to the main menu 3000 ms after launch, with a fade
// of 1000 ms.
inline constexpr double kAfterStartUp = 4100;


struct LevelGame {
    TempDir docs, temp;
    testing_support::WriteLog writes;
    std::unique_ptr<quadrivo::Session> session;

    // Files to put in place before start-up runs, as (name, text).
    using Files = std::vector<std::pair<std::string, std::string>>;
    explicit LevelGame(Files files = {}) {
        for (const auto& [name, text] : files) testing_support::writeFile(docs / name, text);
        auto o = testing_support::optionsFor(docs, temp);
        session = std::make_unique<quadrivo::Session>(o);
        session->wait(kAfterStartUp);
        writes.attach(session->storage());
    }

    quadrivo::Session& s() { return *session; }

    void enter(const std::string& level) {
        session->goTo(level);
        EXPECT_EQ(session->sceneName(), level);
    }

    engine::DisplayObject& obj(const std::string& name) {
        engine::DisplayObject* o = session->object(name);
        EXPECT_NE(o, nullptr) << name;
        static engine::RectShape none(0, 0);
        return o ? *o : none;
    }
    engine::Button& button(const std::string& name) { return static_cast<engine::Button&>(obj(name)); }
    std::string text(const std::string& name) { return static_cast<engine::Text&>(obj(name)).text; }
    bool visible(const std::string& name) { return obj(name).visible; }

    double state(const std::string& key) {
        engine::Scene* scene = session->rt().scenes().current();
        if (!scene) return -999;
        auto st = scene->state();
        auto it = st.find(key);
        return it == st.end() ? -999 : it->second;
    }

    // Runs frames until the blocks have touched (or the limit passes);
    // returns the time of the touch.
    double waitForWin(double limitMs = 10000) {
        double end = session->now() + limitMs;
        while (state("pausebtnval") != 2 && session->now() < end) session->step();
        EXPECT_EQ(state("pausebtnval"), 2) << "the blocks never touched";
        return session->now();
    }

    // Leaves the level for its restart scene and runs frames until the
    // level, built anew, is back on screen.
    void restart() {
        const std::string level = session->sceneName();
        session->goTo(level + "replay");
        for (int i = 0; i < 120 && session->sceneName() != level; ++i) session->step();
        EXPECT_EQ(session->sceneName(), level);
    }

    // Runs frames until t (content ms).
    void until(double t) { session->wait(t - session->now()); }

    // A swipe in one direction, from the middle of the field (clear of
    // every button): 'u', 'd', 'l' or 'r'.
    void move(char d) {
        switch (d) {
            case 'u': session->swipe(160, 300, 160, 200); break;
            case 'd': session->swipe(160, 200, 160, 300); break;
            case 'l': session->swipe(200, 250, 100, 250); break;
            case 'r': session->swipe(100, 250, 200, 250); break;
        }
    }
    // The centres of the blue and the red block.
    struct Centres {
        double bx, by, rx, ry;
    };
    Centres blocks() {
        auto& blue = obj("rect");
        auto& red = obj("rect2");
        return {blue.x, blue.y, red.x, red.y};
    }
    bool won() { return state("pausebtnval") == 2; }

    // Runs frames until both blocks have stood still for a few frames and
    // touch input is back (or the blocks have touched), calling eachFrame
    // after every frame. False when limitMs passed first.
    bool settle(const std::function<void()>& eachFrame = {}, double limitMs = 5000) {
        constexpr int kStillFrames = 4;
        constexpr double kStill = 1e-3;
        const double end = session->now() + limitMs;
        Centres last = blocks();
        int still = 0;
        while (session->now() < end) {
            session->step();
            if (eachFrame) eachFrame();
            const Centres c = blocks();
            const double moved = std::max({std::abs(c.bx - last.bx), std::abs(c.by - last.by),
                                           std::abs(c.rx - last.rx), std::abs(c.ry - last.ry)});
            last = c;
            still = moved < kStill ? still + 1 : 0;
            if (still >= kStillFrames && (state("touchinput") == 1 || won())) return true;
        }
        return false;
    }

    // Moves one after the other, each made once the blocks are at rest and
    // touch input is back: "udlr" letters.
    void play(std::string_view ds, const std::function<void()>& eachFrame = {}) {
        for (char d : ds) {
            if (won()) return;
            move(d);
            if (eachFrame) eachFrame();  // after the swipe's two frames, taken as one
            settle(eachFrame);
        }
    }

    // Moves one after the other, each once the blocks have come to rest.
    void moves(const std::string& ds, double restMs = 1200) {
        for (char d : ds) {
            move(d);
            session->wait(restMs);
        }
    }
    // A tap on the field: a down move.
    void tapField() { session->tap(160, 250); }

    // Puts the red block `dx` units right of the blue block, so that a move
    // right brings them together.
    void placeRedBesideBlue(double dx = 40) {
        auto& blue = obj("rect");
        auto& red = obj("rect2");
        red.x = blue.x + dx;
        red.y = blue.y;
    }
    // Puts the blocks where a test wants them (their bodies follow at the
    // next step, which this runs).
    void placeBlocks(double bx, double by, double rx, double ry) {
        auto& blue = obj("rect");
        auto& red = obj("rect2");
        blue.x = bx;
        blue.y = by;
        red.x = rx;
        red.y = ry;
        session->step();
    }

    // The quickest win: both blocks put in the open middle of the field,
    // side by side, and one move right.
    double winNow() {
        placeBlocks(140, 250, 180, 250);
        move('r');
        return waitForWin();
    }

    // For any level: where two blocks fit side by side, 40 apart, on the
    // first strip of the field that no wall crosses (the left one's centre).
    std::optional<quadrivo::Point> openStrip() {
        const std::string scene = session->sceneName();
        const quadrivo::LevelSpec* spec =
            scene.rfind("level", 0) == 0 ? quadrivo::findLevel(std::atoi(scene.c_str() + 5)) : nullptr;
        if (!spec) return std::nullopt;
        std::vector<quadrivo::WallRect> walls = spec->walls;
        for (const quadrivo::Mover& m : spec->movers) walls.push_back(m.obstacle);
        auto clear = [&](double left, double top, double right, double bottom) {
            for (const quadrivo::WallRect& w : walls) {
                if (left < w.centreX + w.width / 2 + 1 && right > w.centreX - w.width / 2 - 1 &&
                    top < w.centreY + w.height / 2 + 1 && bottom > w.centreY - w.height / 2 - 1)
                    return false;
            }
            return true;
        };
        for (double y = 100; y <= 400; y += 5)
            for (double x = 20; x <= 260; x += 5)
                if (clear(x - 10, y - 10, x + 50, y + 10)) return quadrivo::Point{x, y};
        return std::nullopt;
    }

    // The quickest win in any level: both blocks put on the open strip and
    // one move right.
    double winInTheOpen() {
        const std::optional<quadrivo::Point> at = openStrip();
        if (!at) {
            ADD_FAILURE() << session->sceneName() << " has no open strip";
            return session->now();
        }
        placeBlocks(at->x, at->y, at->x + 40, at->y);
        move('r');
        return waitForWin();
    }

    // Enters the level with the blocks far apart on one open row, makes a
    // move right and opens the pause menu by the back key at once: the
    // blocks meet under the open menu. Returns the time of the touch.
    double winUnderOpenMenu(const std::string& level, double blueX, double redX, double y) {
        enter(level);
        placeBlocks(blueX, y, redX, y);
        move('r');
        session->key("back");
        EXPECT_EQ(state("pausebtnval"), 1);
        return waitForWin(1000);
    }

    // Whether an object is fully on screen: drawn, opaque and full size.
    bool seen(const std::string& name) {
        auto& o = obj(name);
        return o.effectivelyVisible() && o.alpha >= 0.999 && o.xScale >= 0.999;
    }

    // The plays recorded since `from` (content ms), as voice:file.
    std::vector<std::string> playsSince(double from) {
        std::vector<std::string> out;
        for (const auto& r : session->audio().records())
            if (r.t >= from && r.action == "play") out.push_back(std::string(engine::voiceName(r.voice)) + ":" + r.file);
        return out;
    }
    int countPlays(const std::string& file, double from = 0) {
        int n = 0;
        for (const auto& r : session->audio().records())
            if (r.t >= from && r.action == "play" && r.file == file) ++n;
        return n;
    }
};

// "down,up,left" as the move letters "dul"; a tap is a down move.
inline std::string moveLetters(std::string_view swipes) {
    std::string out;
    std::size_t i = 0;
    while (i < swipes.size()) {
        std::size_t end = swipes.find(',', i);
        if (end == std::string_view::npos) end = swipes.size();
        const std::string_view word = swipes.substr(i, end - i);
        out += word == "tap" ? 'd' : word.front();
        i = end + 1;
    }
    return out;
}

// Places of the top bar, the pause menu and the results screen, for press().
inline constexpr double kTopRestart[2] = {210, 10};
inline constexpr double kPause[2] = {278, 10};
inline constexpr double kResume[2] = {230, 215};
inline constexpr double kMenuRestart[2] = {160, 215};
inline constexpr double kMenuNextLevel[2] = {90, 215};
inline constexpr double kMenuLevelSelect[2] = {90, 290};
inline constexpr double kSoundToggle[2] = {160, 290};
inline constexpr double kMusicToggle[2] = {230, 290};
inline constexpr double kResultsRestart[2] = {160, 390};
inline constexpr double kResultsLevelSelect[2] = {70, 390};
inline constexpr double kResultsNextLevel[2] = {250, 390};

inline void press(LevelGame& g, const double (&at)[2]) { g.s().tap(at[0], at[1]); }

inline bool contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

}  // namespace level_support
