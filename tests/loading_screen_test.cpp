/*
 * Drives a session through the main menu and the level select to the loading screen, and checks
 * when that screen preloads its level, when it enters it and what it leaves behind. Visit
 * registers a FakeLevel under the level's scene name, and the fake writes its calls and their
 * times into the log that Visit owns. A test calls enter to tap the level's button, takes the
 * returned time as its zero and moves the session's clock on from there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

#include "app/progress.h"
#include "engine/core/runtime.h"
#include "levels/level_spec.h"
#include "menu_support.h"
#include "menus/level_select.h"
#include "menus/loading_screen.h"

using namespace quadrivo;
using namespace testing_support;

namespace {

// Stands in for a level: counts its load steps, creates and shows, and, like
// a level, may remove its loading screen once it is on screen.
struct FakeLevelLog {
    int loads = 0, creates = 0, shows = 0;
    // Both times stay at -1 until the call comes, so a missing load cannot pass for one at time 0.
    double loadedAt = -1, shownAt = -1;
};

class FakeLevel : public engine::Scene {
public:
    FakeLevel(engine::Runtime& rt, const std::string& name, FakeLevelLog& log, std::string loading)
        : Scene(rt, name), log_(log), loading_(std::move(loading)) {}
    void load() override {
        ++log_.loads;
        log_.loadedAt = rt().now();
    }
    void create() override { ++log_.creates; }
    void show(engine::Phase phase) override {
        // A show can come in more than one phase; counting Did alone keeps it at one count a show.
        if (phase != engine::Phase::Did) return;
        ++log_.shows;
        log_.shownAt = rt().now();
        if (!loading_.empty()) rt().scenes().remove(loading_);
    }

private:
    FakeLevelLog& log_;
    std::string loading_;
};

struct Visit {
    // Declared before the session so that the folders outlive it: members are destroyed in reverse
    // order.
    TempDir docs, temp;
    std::unique_ptr<Session> session;
    FakeLevelLog log;

    // Fakes `levelN` (removing its loading screen when it shows, or not) and
    // runs on to the level select.
    Visit(int level, bool levelRemovesLoading) {
        // A level opens through the star score of the one before: for level 7 this writes level
        // 6's file, and a score of 0 is enough for the button to take the tap.
        if (level > 1) writeFile(docs / starScoreFile(level - 1), "0");
        SessionOptions o = optionsFor(docs, temp);
        o.beforeStart = [&, level, levelRemovesLoading](Session& s) {
            std::string loading = levelRemovesLoading ? sceneNamesOf(level).loadingScene : "";
            // The factory keeps `this`, so a Visit must stay where it was built. The fakes it
            // makes share one log, and their counts add up over several visits.
            s.rt().scenes().add("level" + std::to_string(level),
                                [this, loading](engine::Runtime& rt, const std::string& name) {
                                    return std::make_unique<FakeLevel>(rt, name, log, loading);
                                });
        };
        session = std::make_unique<Session>(o);
        runUntilShown(*session, "mainmenu");
        session->goTo("levelselectscene");
    }
    Session& s() { return *session; }
    // Taps the level's button; returns the loading screen's show.
    double enter(int level) {
        tapObject(s(), "lev" + std::to_string(level) + "screen");
        EXPECT_EQ(s().sceneName(), sceneNamesOf(level).loadingScene);
        return s().now();
    }
    // Finds the scene by name, so the angle can still be read once level1 is on screen. The result
    // is used unchecked: the loading screen must still be loaded.
    double gear() { return s().rt().scenes().find(sceneNamesOf(1).loadingScene)->view().find("gear")->rotation; }
};

}  // namespace

TEST(LoadingScreen, PreloadsTwoTicksAfterShowAndEntersAt2000ms) {
    Visit v(1, false);
    Session& s = v.s();
    double shown = v.enter(1);
    EXPECT_FALSE(s.rt().scenes().loaded("levelselectscene"));
    EXPECT_EQ(v.gear(), 0);
    EXPECT_EQ(s.object("gear")->x, 160);
    EXPECT_EQ(s.object("gear")->y, 220);
    EXPECT_EQ(s.object("text")->y, 250);
    EXPECT_EQ(s.object("background")->y, 180);

    // The first tick turns the gear but loads nothing; load and create come together on the
    // second.
    s.step();
    EXPECT_EQ(v.log.loads, 0);
    EXPECT_EQ(v.gear(), 5);
    s.step();
    EXPECT_EQ(v.log.loads, 1);
    EXPECT_EQ(v.log.creates, 1);
    EXPECT_NEAR(v.log.loadedAt - shown, 2 * engine::Runtime::kFrameMs, 1e-6);
    EXPECT_EQ(v.log.shows, 0);
    EXPECT_EQ(s.sceneName(), "loadingscene");

    // Touches and the back key change nothing meanwhile.
    s.audio().drain();  // the last look
    // This is the gear's own position, so the tap meets an object of the screen.
    s.tap(160, 220);
    s.key("back");
    EXPECT_EQ(clicksSinceLastLook(s), 0);
    EXPECT_TRUE(s.consoleLines().empty());

    // Stops one frame short of the entry time, so that the single step below has to make the
    // change.
    s.wait(shown + LoadingScreen::kEntryMs - engine::Runtime::kFrameMs - s.now());
    EXPECT_EQ(s.sceneName(), "loadingscene");
    s.step();
    EXPECT_EQ(s.sceneName(), "level1");
    EXPECT_NEAR(v.log.shownAt - shown, LoadingScreen::kEntryMs, 1e-6);
    EXPECT_EQ(v.log.creates, 1);  // shown as the preload built it
    EXPECT_EQ(v.log.loads, 1);

    // The gear turned once a frame and stops with the hide; nothing of the
    // loading screen fires afterwards.
    double atHide = v.gear();
    // The tolerance of 5 is one frame's turn.
    EXPECT_NEAR(atHide, 5 * std::round(LoadingScreen::kEntryMs / engine::Runtime::kFrameMs), 5);
    EXPECT_EQ(s.rt().timers().pending(), 0u);
    s.wait(3000);
    EXPECT_EQ(v.gear(), atHide);
    EXPECT_EQ(s.sceneName(), "level1");
    EXPECT_EQ(v.log.creates, 1);
    EXPECT_EQ(v.log.shows, 1);
}

TEST(LoadingScreen, EveryVisitBuildsANewOne) {
    Visit v(1, true);
    Session& s = v.s();
    v.enter(1);
    s.wait(LoadingScreen::kEntryMs + 50);
    ASSERT_EQ(s.sceneName(), "level1");
    EXPECT_FALSE(s.rt().scenes().loaded("loadingscene"));

    s.goTo("levelselectscene");
    EXPECT_FALSE(s.rt().scenes().loaded("level1"));  // the level select removed it
    v.enter(1);
    // A reused screen would still hold the angle of the first visit, and the counts below would
    // stay at 1.
    EXPECT_EQ(v.gear(), 0);
    s.wait(LoadingScreen::kEntryMs + 50);
    EXPECT_EQ(s.sceneName(), "level1");
    EXPECT_EQ(v.log.loads, 2);
    EXPECT_EQ(v.log.creates, 2);
}

TEST(LoadingScreen, NumberedScreensLeadToTheirOwnLevel) {
    // The fake leaves the loading screen loaded, because the test looks it up after level7 is
    // entered.
    Visit v(7, false);
    Session& s = v.s();
    double shown = v.enter(7);
    s.wait(100);
    EXPECT_EQ(v.log.loads, 1);
    s.wait(shown + LoadingScreen::kEntryMs + 1 - s.now());
    EXPECT_EQ(s.sceneName(), "level7");
    // The cast gives null for a missing scene and for one of another type, so the assertion covers
    // both.
    auto* screen = dynamic_cast<LoadingScreen*>(s.rt().scenes().find("loadingscene7"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->levelScene(), "level7");
}
