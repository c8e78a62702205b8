// The restart scene: the round trip from a level through its restart scene
// back to the level, freshly loaded and built.
#include <gtest/gtest.h>

#include "level/restart_scene.h"
#include "level_row.h"
#include "level_support.h"

using namespace level_support;

// Three rounds in one session, so anything a round leaves behind shows in the next.
TEST(Restart, RoundTripReturnsToAFreshLevelEveryTime) {
    LevelGame g;
    g.enter("level1");
    // Waits out the time in which level 1 keeps its buttons locked; the restart tap needs them.
    g.s().wait(2100);
    auto& scenes = g.s().rt().scenes();
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        g.moves("dddddd", 300);  // six moves: one star out
        ASSERT_FALSE(g.visible("star1"));
        // Taken before the tap, so the checks below stand at fixed distances from the press: still
        // the level at 60 ms, the restart scene at 150, the level again by 260.
        const double pressed = g.s().now();
        g.s().tap(210, 10);
        g.until(pressed + 60);
        EXPECT_EQ(g.s().sceneName(), "level1");
        g.until(pressed + 150);
        EXPECT_EQ(g.s().sceneName(), "level1replay");
        EXPECT_EQ(g.obj("background").y, 180);
        // The level is unloaded while its restart scene shows, so the return has to build it anew.
        EXPECT_FALSE(scenes.loaded("level1"));
        g.until(pressed + 260);
        EXPECT_EQ(g.s().sceneName(), "level1");
        EXPECT_FALSE(scenes.loaded("level1replay"));
        // The six moves are forgotten, and the star they cost is back.
        EXPECT_EQ(g.state("count"), 0);
        EXPECT_EQ(g.text("counttext"), "0");
        for (const char* s : {"star1", "star2", "star3", "rect", "rect2"}) EXPECT_TRUE(g.visible(s)) << s;
        EXPECT_EQ(g.obj("rect").x, 80);
        EXPECT_EQ(g.obj("rect").y, 150);
        EXPECT_EQ(g.state("pausebtnval"), 0);
        EXPECT_EQ(g.s().audio().musicFile(), "Carefree.mp3");
        g.s().wait(2100);  // the reloaded level 1 locks its buttons again
    }
}

TEST(Restart, TheReturnedLevelStartsItsClockAndReadsItsFilesAnew) {
    LevelGame g;
    g.enter("level2");
    const double t0 = g.winNow();
    g.until(t0 + 1600);  // the results have saved the scores
    const std::string saved = testing_support::readFile(g.docs / "lev2highscore.txt");
    // A score of "0" would match a fresh level's text too, and the comparison after the return
    // would prove nothing.
    ASSERT_NE(saved, "0");
    g.until(t0 + 4100);
    // The times below are absolute, so the tap must come early enough for level 2 to be back by
    // 8600 ms.
    ASSERT_LT(g.s().now(), 8500);
    g.s().tap(160, 390);  // the results' Restart
    g.until(8600);        // back in level 2, loaded at about 8.4 s
    ASSERT_EQ(g.s().sceneName(), "level2");
    EXPECT_EQ(g.text("highscoretext2"), saved);
    g.until(11700);
    g.winNow();
    // From the load at about 8.4 s to the win at 11.7 s is some 3.3 s, which counts as 3. A clock
    // still running from the first visit, which began before 4.4 s, would give at least 7.
    EXPECT_EQ(g.state("finaltime"), 3);
}

TEST(Restart, TheReturnedLevelSetsTheMusicVolumeFromItsFlag) {
    struct Case {
        const char* what;
        const char *musicon, *musicoff;
        double master;
    };
    // The flags read against their names: "0" in musicison.txt with "1" in musicisoff.txt is music
    // on, at volume 1.
    const Case cases[] = {{"music on", "0", "1", 1}, {"music muted", "1", "0", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelGame g({{"musicison.txt", c.musicon}, {"musicisoff.txt", c.musicoff}});
        g.enter("level2");
        g.s().key("back");
        g.s().tap(160, 215);  // the pause menu's Restart
        g.s().wait(150);
        EXPECT_EQ(g.s().sceneName(), "level2replay");
        // Full volume during the restart scene even when muted, so the 0 expected afterwards has
        // to be set by the returned level.
        EXPECT_EQ(g.s().audio().masterVolume(), 1);
        g.s().wait(150);
        EXPECT_EQ(g.s().sceneName(), "level2");
        EXPECT_EQ(g.s().audio().masterVolume(), c.master);
        EXPECT_EQ(g.state("pausebtnval"), 0);
    }
}

TEST(Restart, EachRestartSceneReturnsToItsOwnLevelWithItsBackground) {
    struct Case {
        int level;
        double y;
    };
    const Case cases[] = {{1, 180}, {2, 150}, {5, 150}, {6, 180}, {7, 180}, {8, 180}, {9, 150}, {29, 150}, {30, 150}};
    for (const Case& c : cases) {
        const std::string level = "level" + std::to_string(c.level);
        SCOPED_TRACE(level);
        // The table and the built scene are checked apart, which tells a wrong row from a scene
        // that does not use it.
        EXPECT_EQ(quadrivo::levelRow(c.level).restartBackgroundY, c.y);
        LevelGame g;
        // Entered directly, without playing the level first: the scene finds its way back by its
        // own number.
        g.enter(level + "replay");
        EXPECT_EQ(g.obj("background").y, c.y);
        EXPECT_EQ(g.obj("background").x, 160);
        g.s().wait(150);
        EXPECT_EQ(g.s().sceneName(), level);
    }
}

TEST(Restart, TouchesAndTheBackKeyDuringTheRestartSceneChangeNothing) {
    LevelGame g;
    g.enter("level2");
    g.s().tap(210, 10);
    // At 110 ms the restart scene is showing, so the touch and the key below reach it and not the
    // level.
    g.s().wait(110);
    ASSERT_EQ(g.s().sceneName(), "level2replay");
    g.tapField();
    g.s().key("back");
    g.s().wait(200);
    EXPECT_EQ(g.s().sceneName(), "level2");
    EXPECT_EQ(g.state("count"), 0);
    EXPECT_EQ(g.state("pausebtnval"), 0);
    // A handler left by the first visit or by the restart scene would make this more than 1.
    EXPECT_EQ(g.s().rt().touch.size(), 1u);  // the level's own swipe handler only
}
