// Level 1's swipe tutorial and its flag.
#include <gtest/gtest.h>

#include "level_support.h"

using namespace level_support;

namespace {

const char* const kTutorialObjects[] = {"startscreen", "swipecirc", "swipecirc2", "swipeline", "swipetext",
                                        "finger",      "arrow1",    "arrow2",     "dontshowButton"};
constexpr double kDontShow[2] = {85, 310};

}  // namespace

TEST(Tutorial, ShownWhileTheFlagReadsZero) {
    struct Case {
        const char* flag;
        bool shown;
    };
    // A flag that holds no number reads as its default, 0.
    const Case cases[] = {{"0", true}, {"1", false}, {"2", false}, {"abc", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        LevelGame g(LevelGame::Files{{"swipefile.txt", c.flag}});
        g.enter("level1");
        for (const char* n : kTutorialObjects) EXPECT_EQ(g.visible(n), c.shown) << n;
        EXPECT_EQ(g.visible("bg2"), !c.shown);
        g.s().wait(1000);
        EXPECT_EQ(g.obj("finger").y, c.shown ? 265 : 220);  // the animation runs only when shown
    }
}

TEST(Tutorial, TheFirstMoveCoversItForThisVisitOnly) {
    LevelGame g;
    g.enter("level1");
    EXPECT_EQ(g.state("swipeval"), 0);
    g.move('d');
    EXPECT_EQ(g.state("count"), 1);
    EXPECT_TRUE(g.visible("bg2"));
    EXPECT_FALSE(g.visible("swipetext"));
    EXPECT_EQ(g.state("swipeval"), 1);
    EXPECT_TRUE(g.writes.writes.empty());

    g.s().wait(2100);
    g.s().tap(210, 10);  // Restart
    g.s().wait(300);
    ASSERT_EQ(g.s().sceneName(), "level1");
    EXPECT_FALSE(g.visible("bg2"));
    EXPECT_TRUE(g.visible("swipetext"));
    EXPECT_EQ(g.state("swipeval"), 0);
}

TEST(Tutorial, DontShowAgainWritesTheFlagAndCoversItForGood) {
    LevelGame g;
    g.enter("level1");
    const double shown = g.s().now();
    g.s().tap(kDontShow[0], kDontShow[1]);
    EXPECT_EQ(g.writes.writes, (std::vector<std::pair<std::string, std::string>>{{"swipefile.txt", "1"}}));
    EXPECT_EQ(testing_support::readFile(g.docs / "swipefile.txt"), "1");
    EXPECT_TRUE(g.visible("bg2"));
    EXPECT_EQ(g.state("count"), 0);  // no move
    EXPECT_EQ(g.state("swipeval2"), 1);
    EXPECT_FALSE(g.button("replayButton").enabled);  // the lock runs regardless
    g.until(shown + 2050);
    EXPECT_TRUE(g.button("replayButton").enabled);

    // The covered button takes no touch: a tap there is a move.
    g.s().tap(kDontShow[0], kDontShow[1]);
    EXPECT_EQ(g.state("count"), 1);
    EXPECT_EQ(g.writes.writes.size(), 1u);

    g.s().wait(300);
    g.s().tap(210, 10);
    g.s().wait(300);
    ASSERT_EQ(g.s().sceneName(), "level1");
    EXPECT_TRUE(g.visible("bg2"));
    for (const char* n : kTutorialObjects) EXPECT_FALSE(g.visible(n)) << n;
}

TEST(Tutorial, TheGestureAndArrowsRunOnTheirCycles) {
    LevelGame g;
    g.enter("level1");
    const double shown = g.s().now();
    struct Row {
        double t;  // since the scene showed
        double finger, line;
        bool lineVisible, circ2Visible;
    };
    // The finger is lowest from 750 to 2000 ms of each 2750 ms cycle and
    // back from 2500; the end point shows from 750 (from the start in the
    // first cycle), everything but the finger goes at 1000.
    const Row rows[] = {
        {100, 220, 205, true, true},    {900, 265, 230, true, true},    {1110, 265, 230, false, false},
        {1900, 265, 205, false, false}, {2600, 220, 205, false, false}, {2850, 220, 205, true, false},
        {3650, 265, 230, true, true},   {4600, 265, 205, false, false}, {5300, 220, 205, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.t);
        g.until(shown + r.t);
        EXPECT_NEAR(g.obj("finger").y, r.finger, 1e-6);
        EXPECT_NEAR(g.obj("swipeline").y, r.line, 1e-6);
        EXPECT_EQ(g.visible("swipeline"), r.lineVisible);
        EXPECT_EQ(g.visible("swipecirc2"), r.circ2Visible);
        EXPECT_TRUE(g.visible("finger"));
    }
}

TEST(Tutorial, TheArrowsBobInLegsOf550Ms) {
    LevelGame g;
    g.enter("level1");
    const double shown = g.s().now();
    for (int leg = 1; leg <= 6; ++leg) {
        SCOPED_TRACE(leg);
        g.until(shown + 550 * leg + 20);  // each leg ends with a 50 ms rest
        bool up = leg % 2 == 1;
        EXPECT_NEAR(g.obj("arrow1").y, up ? 190 : 181, 1e-6);
        EXPECT_NEAR(g.obj("arrow2").y, up ? 270 : 279, 1e-6);
    }
}

TEST(Tutorial, LeavingStopsTheAnimation) {
    LevelGame g;
    g.enter("level1");
    g.s().tap(kDontShow[0], kDontShow[1]);  // covered for good: the cycles go on beneath
    g.s().wait(1000);
    g.s().goTo("levelselectscene");
    EXPECT_EQ(g.s().rt().timers().pending(), 0u);
    EXPECT_EQ(g.s().rt().tweens().pending(), 0u);
}
