// The level scene on the virtual clock: moves, stars, the level clock and
// time bonus, the completion test, the win, and what a left level leaves
// behind.
#include <gtest/gtest.h>

#include <cmath>

#include "level/level_scene.h"
#include "level_cases.h"
#include "level_support.h"

using namespace level_support;
using quadrivo::cases::Rest;

namespace {

constexpr double kNear = 0.5;

}  // namespace

TEST(LevelScene, FirstMovesOfLevelOneComeToRestWhereTheyShould) {
    for (const auto& c : quadrivo::cases::kMoveCases) {
        if (c.level != 1) continue;
        SCOPED_TRACE(c.swipes);
        LevelGame g;
        g.enter("level1");
        const std::string dir = c.swipes;
        g.moves(dir == "down" ? "d" : dir == "up" ? "u" : dir == "left" ? "l" : "r", 3000);
        ASSERT_EQ(c.blue.kind, Rest::At);
        ASSERT_EQ(c.red.kind, Rest::At);
        EXPECT_NEAR(g.obj("rect").x, *c.blue.x, kNear);
        EXPECT_NEAR(g.obj("rect").y, *c.blue.y, kNear);
        EXPECT_NEAR(g.obj("rect2").x, *c.red.x, kNear);
        EXPECT_NEAR(g.obj("rect2").y, *c.red.y, kNear);
    }
}

TEST(LevelScene, SwipeDirectionFollowsTheLargerDistanceAndTiesGoVertical) {
    struct Case {
        const char* what;
        double x1, y1, x2, y2;
        int bx, by;  // the sign of the blue block's motion
    };
    const Case cases[] = {
        {"tap", 160, 250, 160, 250, 0, 1},
        {"30 right, 30 up: a tie, vertical", 130, 280, 160, 250, 0, -1},
        {"31 right, 30 up", 129, 280, 160, 250, 1, 0},
        {"left", 200, 250, 100, 240, -1, 0},
        {"up", 160, 300, 165, 200, 0, -1},
        {"down", 160, 200, 150, 300, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelGame g;
        g.enter("level1");
        // From the middle of the field every direction is open to the blue
        // block; move it there first by putting it there.
        g.placeBlocks(160, 250, 200, 310);
        g.s().swipe(c.x1, c.y1, c.x2, c.y2);
        g.s().wait(50);
        double dx = g.obj("rect").x - 160, dy = g.obj("rect").y - 250;
        EXPECT_EQ((dx > 1) - (dx < -1), c.bx);
        EXPECT_EQ((dy > 1) - (dy < -1), c.by);
        // The red block goes the opposite way.
        double rdx = g.obj("rect2").x - 200, rdy = g.obj("rect2").y - 310;
        EXPECT_EQ((rdx > 1) - (rdx < -1), -c.bx);
        EXPECT_EQ((rdy > 1) - (rdy < -1), -c.by);
        EXPECT_EQ(g.state("count"), 1);
    }
}

TEST(LevelScene, StarsGoOutOnceTheCountPassesEachThreshold) {
    LevelGame g;
    g.enter("level1");
    // Level 1's thresholds are 4, 10 and 15. Taps are down moves: after the
    // first the blocks are pinned and nothing meets.
    struct Row {
        int count;
        bool star1, star2, star3;
    };
    const Row rows[] = {{1, true, true, true},   {4, true, true, true},    {5, false, true, true},
                        {10, false, true, true}, {11, false, false, true}, {15, false, false, true},
                        {16, false, false, false}, {20, false, false, false}};
    int made = 0;
    for (const Row& r : rows) {
        while (made < r.count) {
            g.tapField();
            g.s().wait(260);
            ++made;
        }
        SCOPED_TRACE(r.count);
        EXPECT_EQ(g.state("count"), r.count);
        EXPECT_EQ(g.text("counttext"), std::to_string(r.count));
        EXPECT_EQ(g.visible("star1"), r.star1);
        EXPECT_EQ(g.visible("star2"), r.star2);
        EXPECT_EQ(g.visible("star3"), r.star3);
    }
    EXPECT_EQ(g.countPlays("movesound2.wav"), 20);
}

TEST(LevelScene, TouchesDuringTheRearmAreIgnoredAndTheLastStartPointIsKept) {
    LevelGame g;
    g.enter("level1");
    g.s().swipe(160, 200, 160, 300);  // down; starts at (160, 200)
    EXPECT_EQ(g.state("touchinput"), 0);
    g.s().wait(100);
    g.s().swipe(100, 250, 200, 250);  // inside the 250 ms: nothing
    EXPECT_EQ(g.state("count"), 1);
    g.s().wait(300);
    EXPECT_EQ(g.state("touchinput"), 1);

    // A touch that begins while input is off and ends after it came back
    // is judged from the start point before it: (160, 200) to (260, 205)
    // is a move right (from its own start, (260, 100), it would be down).
    g.s().swipe(160, 200, 160, 300);
    g.s().wait(100);
    g.s().touch(engine::TouchPhase::Began, 260, 100);
    g.s().wait(300);
    g.s().touch(engine::TouchPhase::Ended, 260, 205);
    g.s().wait(1500);
    EXPECT_EQ(g.state("count"), 3);
    EXPECT_NEAR(g.obj("rect").x, 295, kNear);
}

TEST(LevelScene, AMoveAgainstTheSlideStopsBothBlocks) {
    LevelGame g;
    g.enter("level1");
    // Far from the walls they slide towards, so both still slide when the
    // re-arm lets the next move through.
    g.placeBlocks(30, 200, 290, 300);
    g.move('r');
    g.s().wait(260);
    double bx = g.obj("rect").x, rx = g.obj("rect2").x;
    ASSERT_GT(bx, 150);
    ASSERT_LT(bx, 285);
    ASSERT_LT(rx, 170);
    g.move('l');
    double bx2 = g.obj("rect").x, rx2 = g.obj("rect2").x;
    g.s().wait(500);
    EXPECT_NEAR(g.obj("rect").x, bx2, 1);
    EXPECT_NEAR(g.obj("rect2").x, rx2, 1);
    EXPECT_EQ(g.state("count"), 2);
}

TEST(LevelScene, TimeBonusByWholeSecondsOnTheLevelClock) {
    // Level 1, par 30. The level is entered at 4.1 s (clock reading 4) and
    // won a fraction after the given whole second.
    struct Case {
        int seconds;
        long long bonus;
    };
    const Case cases[] = {{0, 2967}, {20, 989}, {25, 495}, {29, 99}, {30, 0}, {31, 0}, {45, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        LevelGame g;
        g.enter("level1");
        g.until((4 + c.seconds) * 1000.0 + 300);
        g.winNow();
        EXPECT_EQ(g.state("finaltime"), c.seconds);
        EXPECT_EQ(g.state("timescore"), c.bonus);
        EXPECT_EQ(g.text("timescoretext2"), std::to_string(c.bonus));
    }
    // The rounding, halves up: 5 s under par is 494.5.
    EXPECT_EQ(quadrivo::timeBonus(30, 25), 495);
    EXPECT_EQ(quadrivo::timeBonus(30, 29), 99);
    EXPECT_EQ(quadrivo::timeBonus(30, 40), 0);
}

TEST(LevelScene, TheLevelClockStartsAtLoadSoAPreloadCounts) {
    LevelGame g;
    g.s().rt().scenes().preload("level1");  // at 4.1 s, clock reading 4
    g.s().wait(2000);
    g.enter("level1");
    g.until(10300);
    g.winNow();
    EXPECT_EQ(g.state("finaltime"), 6);
}

TEST(LevelScene, TheCompletionTestCountsBoxesThatOnlyTouch) {
    auto box = [](double x, double y) {
        auto r = std::make_shared<engine::RectShape>(20, 20);
        r->x = x;
        r->y = y;
        return r;
    };
    struct Case {
        const char* what;
        double x, y;
        bool touching;
    };
    const Case cases[] = {
        {"overlapping", 110, 105, true},         {"sharing the right edge", 120, 100, true},
        {"sharing the left edge", 80, 100, true}, {"corner to corner", 120, 120, true},
        {"sharing the bottom edge", 100, 120, true}, {"a hair apart", 120.01, 100, false},
        {"apart vertically", 100, 121, false},    {"same place", 100, 100, true},
    };
    auto blue = box(100, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto red = box(c.x, c.y);
        EXPECT_EQ(quadrivo::hasCollided(blue.get(), red.get()), c.touching);
        EXPECT_EQ(quadrivo::hasCollided(red.get(), blue.get()), c.touching);
    }
    EXPECT_FALSE(quadrivo::hasCollided(blue.get(), nullptr));
}

TEST(LevelScene, LevelOneIsWonByPlayAndTheWinTakesEffectAtOnce) {
    LevelGame g;
    g.enter("level1");
    g.moves("urd");
    g.move('l');
    double t0 = g.waitForWin(2000);

    EXPECT_EQ(g.state("endtransval"), 1);
    EXPECT_FALSE(g.visible("rect"));
    EXPECT_FALSE(g.visible("rect2"));
    auto& ex = g.obj("explosion");
    EXPECT_TRUE(ex.visible);
    EXPECT_EQ(ex.x, g.obj("rect").x);  // where the blue block met the red one
    EXPECT_EQ(ex.y, g.obj("rect").y);
    EXPECT_FALSE(g.button("pauseButton").enabled);
    EXPECT_EQ(g.s().game().shared().levStarScore[0], "0");  // set at the touch
    EXPECT_EQ(g.state("touchinput"), 0);
    EXPECT_FALSE(g.s().audio().musicPlaying());
    EXPECT_TRUE(contains(g.playsSince(t0), "effect:expsound.wav"));

    // Touches make no moves any more, and hidden blocks that go on
    // colliding change nothing.
    g.s().wait(400);
    g.tapField();
    g.s().wait(400);
    EXPECT_EQ(g.state("count"), 4);
    EXPECT_EQ(g.state("touchinput"), 0);
    g.until(t0 + 800);
    EXPECT_FALSE(g.obj("explosion").visible);
}

TEST(LevelScene, AReArmThatFallsAfterTheWinLeavesInputOff) {
    LevelGame g;
    g.enter("level1");
    g.placeRedBesideBlue();
    g.move('r');  // the blocks meet within a frame or two, the re-arm is due 250 ms later
    g.waitForWin(100);
    g.s().wait(400);
    EXPECT_EQ(g.state("touchinput"), 0);
}

TEST(LevelScene, LevelOneLocksRestartAndPauseForTwoSeconds) {
    LevelGame g;
    g.enter("level1");
    double shown = g.s().now();
    EXPECT_FALSE(g.button("replayButton").enabled);
    EXPECT_FALSE(g.button("pauseButton").enabled);
    g.until(shown + 1950);
    EXPECT_FALSE(g.button("pauseButton").enabled);
    g.until(shown + 2050);
    EXPECT_TRUE(g.button("replayButton").enabled);
    EXPECT_TRUE(g.button("pauseButton").enabled);

    // Level 2 has no lock.
    LevelGame g2;
    g2.enter("level2");
    EXPECT_TRUE(g2.button("replayButton").enabled);
    EXPECT_TRUE(g2.button("pauseButton").enabled);
}

TEST(LevelScene, TheBackKeyOpensThePauseMenuDuringTheLockAndTheButtonsWaitForResume) {
    LevelGame g;
    g.enter("level1");
    g.s().wait(500);
    g.s().key("back");
    EXPECT_EQ(g.state("pausebtnval"), 1);
    g.s().wait(2000);  // the lock ends under the menu
    EXPECT_FALSE(g.button("replayButton").enabled);
    EXPECT_FALSE(g.button("pauseButton").enabled);
    g.s().key("back");
    EXPECT_EQ(g.state("pausebtnval"), 0);
    EXPECT_TRUE(g.button("replayButton").enabled);
    EXPECT_TRUE(g.button("pauseButton").enabled);
}

TEST(LevelScene, ShowAndHideStartAndEndExactlyWhatTheyShould) {
    LevelGame g;
    auto& rt = g.s().rt();
    // Beside the level's own handlers stands only the start scene's back-key
    // handler, which stays for the whole run (the main menu's go with it).
    const std::size_t touch = 0, keys = 1, system = 0;
    g.enter("level1");
    EXPECT_EQ(rt.touch.size(), touch + 1);
    EXPECT_EQ(rt.keys.size(), keys + 1);
    EXPECT_EQ(rt.systemEvents.size(), system + 1);
    EXPECT_EQ(g.s().audio().musicFile(), "Carefree.mp3");

    // A win with every results timer pending, then away to another scene.
    g.winNow();
    g.s().wait(1600);  // the results sequence has started
    double left = g.s().now();
    g.s().goTo("main");  // a scene that installs, starts and plays nothing
    EXPECT_EQ(rt.touch.size(), touch);
    EXPECT_EQ(rt.keys.size(), keys);
    EXPECT_EQ(rt.systemEvents.size(), system);
    EXPECT_EQ(rt.timers().pending(), 0u);
    EXPECT_EQ(rt.tweens().pending(), 0u);
    g.s().wait(8000);
    EXPECT_TRUE(g.playsSince(left).empty());
}

TEST(LevelScene, EveryNamedObjectAndStateIsInTheDump) {
    LevelGame g;
    g.enter("level1");
    std::string dump = g.s().dump();
    for (const char* name :
         {"background", "rect", "rect2", "wall1", "wall5", "explosion", "movestext", "counttext", "star1", "star2",
          "star3", "replayButton", "pauseButton", "pausescreen", "pausescreenbg", "scorebgfirsthalf",
          "scorebgsecondhalf", "resumeButton", "menureplayButton", "nextlevelButton", "levelselectButton",
          "audioButton", "audioButton2", "playmusicButton", "musicoffButton", "displaystar1", "displaystar2",
          "displaystar3", "starscoretext1", "starscoretext2", "timescoretext1", "timescoretext2", "finalscoretext1",
          "finalscoretext2", "highscoretext1", "highscoretext2", "underline", "underline2", "levelcompletedtext",
          "scoreText", "startscreen", "swipecirc", "swipecirc2", "swipeline", "swipetext", "finger", "arrow1",
          "arrow2", "dontshowButton", "bg2"}) {
        EXPECT_NE(dump.find(std::string("\"") + name + "\":{"), std::string::npos) << name;
    }
    for (const char* key : {"pausebtnval", "endtransval", "count", "swipeval"})
        EXPECT_NE(dump.find(std::string("\"") + key + "\":0"), std::string::npos) << key;
}

TEST(LevelScene, TheDrawingOrderPutsTheResultsAboveThePlayField) {
    LevelGame g;
    g.enter("level1");
    const auto& children = g.s().rt().scenes().current()->view().children();
    auto at = [&](const std::string& name) {
        for (std::size_t i = 0; i < children.size(); ++i)
            if (children[i]->name == name) return static_cast<int>(i);
        return -1;
    };
    const char* order[] = {"background", "startscreen", "bg2", "rect", "rect2", "wall1", "explosion",
                           "movestext", "star3", "replayButton", "pauseButton", "pausescreen", "pausescreenbg",
                           "scorebgfirsthalf", "scorebgsecondhalf", "resumeButton", "musicoffButton",
                           "displaystar1", "starscoretext1", "highscoretext2", "underline", "underline2",
                           "levelcompletedtext", "scoreText"};
    for (std::size_t i = 1; i < std::size(order); ++i)
        EXPECT_LT(at(order[i - 1]), at(order[i])) << order[i - 1] << " before " << order[i];
}
