// The last level's closing screen in the running game: the final-level flag
// from the touch to the end of the game, the closing timeline, its two ways
// out, and every way of leaving the level before or during the sequence.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "app/game.h"
#include "level_support.h"
#include "menu_support.h"
#include "menus/main_menu.h"

using namespace level_support;

namespace {

constexpr double kResultsDelay = 2000;  // the last level's results start this long after the touch
constexpr double kClosingAt = 7000;     // the closing sequence, from the results' start

// The closing screen's two buttons.
constexpr double kHome[2] = {134, 330};
constexpr double kLevels[2] = {160, 400};

const char* const kResultsButtons[] = {"menureplayButton", "levelselectButton", "nextlevelButton"};
const char* const kFourteen[] = {"levelcompletedtext", "underline",       "underline2",      "displaystar1",
                                 "displaystar2",       "displaystar3",    "starscoretext1",  "starscoretext2",
                                 "timescoretext1",     "timescoretext2",  "finalscoretext1", "finalscoretext2",
                                 "highscoretext1",     "highscoretext2"};

enum Phase { None = 0, Pending = 1, Running = 2, Complete = 3 };

std::string flagFile(LevelGame& g) { return testing_support::readFile(g.docs / "finallevelfile.txt"); }

int flagWrites(const LevelGame& g, const std::string& text) {
    int n = 0;
    for (const auto& w : g.writes.writes) n += w.first == "finallevelfile.txt" && w.second == text;
    return n;
}

bool consoleHas(LevelGame& g, const std::string& line) { return contains(g.s().consoleLines(), line); }

using testing_support::Where;
using testing_support::where;

// Nothing is left running: for a level left to a scene that starts nothing
// of its own (the start scene, or the level select but for its music).
void expectNothingPendingOf(LevelGame& g) {
    EXPECT_EQ(g.s().rt().timers().pending(), 0u);
    EXPECT_EQ(g.s().rt().tweens().pending(), 0u);
}

// Level 30 with the blocks far apart on the open row at y 250: they meet
// under the menu.
double winUnderOpenMenu(LevelGame& g) { return g.winUnderOpenMenu("level30", 90, 290, 250); }

}  // namespace

// A first completion, flag 0, from the touch to the standing closing screen.
TEST(Closing, FirstCompletionTimeline) {
    LevelGame g;
    g.enter("level30");
    EXPECT_EQ(flagFile(g), "0");
    const double t0 = g.winNow();
    EXPECT_EQ(flagFile(g), "1") << "written at the touch";
    EXPECT_EQ(g.state("finallevel"), 1);
    EXPECT_EQ(g.state("closingphase"), None);

    // S is the time since the results started.
    struct Row {
        double s;
        const char* file;
        Phase phase;
        std::vector<std::string> seen, unseen;
        Where results, halves, texts;  // levelcompletedtext's way down, the halves parting, the texts' fade
        std::optional<Where> buttons;  // the closing buttons' growth; none: hidden
    };
    using enum Where;
    const std::vector<Row> rows = {
        {100, "1", Pending, {}, {"menureplayButton", "levelselectButton", "nextlevelButton"}, Start, Start, Start, {}},
        {2600, "1", Pending, {"levelcompletedtext", "displaystar1"}, {"menureplayButton", "congratstext"},
         Start, Start, Start, {}},
        {6950, "1", Pending, {"highscoretext1", "highscoretext2", "scorebgsecondhalf"}, {"secondbg", "homeButton"},
         Start, Start, Start, {}},
        {7050, "2", Running, {"scorebgsecondhalf"}, {"secondbg"}, Between, Start, Start, Start},
        {8050, "2", Running, {}, {"secondbg"}, End, Start, Start, Start},
        {8150, "2", Running, {"secondbg"}, {"congratstext"}, End, Start, Start, Start},
        {8450, "2", Running, {"secondbg"}, {}, End, Between, Start, Start},
        {8950, "2", Running, {"secondbg"}, {"congratstext", "homeButton"}, End, End, Between, Start},
        {9250, "2", Running, {"congratstext", "congratstext2"}, {"homeButton", "levelsButton"}, End, End, End,
         Between},
        {9550, "2", Complete, {"secondbg", "congratstext", "congratstext2", "homeButton", "levelsButton"}, {},
         End, End, End, End},
        {20000, "2", Complete, {"secondbg", "congratstext", "congratstext2", "homeButton", "levelsButton"}, {},
         End, End, End, End},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("S " + std::to_string(static_cast<int>(r.s)));
        g.until(t0 + kResultsDelay + r.s);
        EXPECT_EQ(flagFile(g), r.file);
        EXPECT_EQ(g.state("closingphase"), r.phase);
        for (const auto& n : r.seen) EXPECT_TRUE(g.seen(n)) << n;
        for (const auto& n : r.unseen) EXPECT_FALSE(g.seen(n)) << n;
        for (const char* b : kResultsButtons) EXPECT_FALSE(g.visible(b)) << b;
        EXPECT_EQ(where(g.obj("levelcompletedtext").y, 60, 1000), r.results);
        EXPECT_EQ(where(g.obj("scorebgfirsthalf").x, 176, -176), r.halves);
        EXPECT_EQ(where(g.obj("scorebgsecondhalf").x, 160, 476), r.halves);
        EXPECT_EQ(where(g.obj("congratstext").alpha, 0, 1), r.texts);
        EXPECT_EQ(where(g.obj("congratstext2").alpha, 0, 1), r.texts);
        for (const char* b : {"homeButton", "levelsButton"}) {
            if (!r.buttons) {
                EXPECT_FALSE(g.visible(b)) << b;
                continue;
            }
            EXPECT_TRUE(g.visible(b)) << b;
            EXPECT_EQ(where(g.obj(b).xScale, 0.001, 1), *r.buttons) << b;
            EXPECT_EQ(g.obj(b).yScale, g.obj(b).xScale) << b;
        }
    }
    // Every results object went below the screen, "2" was written once, and
    // the results never played the level-completed sound.
    for (const char* n : kFourteen) {
        EXPECT_EQ(g.obj(n).x, 160) << n;
        EXPECT_EQ(g.obj(n).y, 1000) << n;
    }
    EXPECT_EQ(flagWrites(g, "1"), 1);
    EXPECT_EQ(flagWrites(g, "2"), 1);
    EXPECT_EQ(g.countPlays("levelcompletedsound.wav"), 0);
    EXPECT_EQ(g.state("finallevel"), 2);
    EXPECT_EQ(g.state("pausebtnval"), 2);
    EXPECT_FALSE(g.button("replayButton").enabled);
    EXPECT_FALSE(g.button("pauseButton").enabled);
    // The back key does nothing on the closing screen; the movers keep going.
    g.s().key("back");
    EXPECT_EQ(g.state("pausebtnval"), 2);
    EXPECT_FALSE(g.visible("pausescreen"));
    const double x = g.obj("mover1").x;
    g.s().wait(1600);
    EXPECT_NE(g.obj("mover1").x, x);
}

// The three ways the last level's results can go, by the flag at the build
// and what happens during the results.
TEST(Closing, TheFlagDecidesAsTheResultsStart) {
    struct Case {
        const char* what;
        const char* savedFlag;
        double restartAtS;  // the top-bar Restart, this long into the results; 0: none
        bool closes;
        const char* fileAfter;
    };
    const Case cases[] = {
        {"flag 0: the closing screen", "0", 0, true, "2"},
        {"flag 1 (a first completion left early): the closing screen", "1", 0, true, "2"},
        {"flag 2: ordinary results", "2", 0, false, "2"},
        {"flag 0, left by Restart at S 500: the flag stays 1", "0", 500, false, "1"},
        // A value the flag cannot hold reads 0, so the file is mended.
        {"flag 3: read 0, the closing screen", "3", 0, true, "2"},
        {"flag -1: read 0, the closing screen", "-1", 0, true, "2"},
        {"flag \" 3000 \": read 0, the closing screen", " 3000 ", 0, true, "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelGame g(LevelGame::Files{{"finallevelfile.txt", c.savedFlag}});
        g.enter("level30");
        const double t0 = g.winNow();
        const double s0 = t0 + kResultsDelay;
        if (c.restartAtS > 0) {
            g.until(s0 + c.restartAtS);
            ASSERT_TRUE(g.button("replayButton").enabled);
            press(g, kTopRestart);
            EXPECT_EQ(g.state("closingphase"), None);
            g.s().wait(400);
            ASSERT_EQ(g.s().sceneName(), "level30");
            EXPECT_EQ(g.state("count"), 0) << "built anew";
            EXPECT_EQ(g.state("finallevel"), 1) << "read again from its file";
        }
        g.until(s0 + 2600);
        for (const char* b : kResultsButtons) EXPECT_EQ(g.visible(b), !c.closes && c.restartAtS == 0) << b;
        g.until(s0 + 12000);
        EXPECT_EQ(g.state("closingphase"), c.closes ? Complete : None);
        EXPECT_EQ(g.visible("secondbg"), c.closes);
        EXPECT_EQ(g.visible("homeButton"), c.closes);
        EXPECT_EQ(flagFile(g), c.fileAfter);
        EXPECT_EQ(flagWrites(g, "2"), c.closes ? 1 : 0);
        EXPECT_EQ(g.countPlays("levelcompletedsound.wav"), 0);
        if (!c.closes && c.restartAtS == 0) {
            EXPECT_TRUE(g.seen("menureplayButton"));
            EXPECT_TRUE(g.button("levelselectButton").enabled);
            EXPECT_FALSE(g.button("nextlevelButton").enabled);
            EXPECT_NEAR(g.obj("nextlevelButton").alpha, 0.3, 1e-9);
        }
        if (c.restartAtS > 0) {
            // The next completion closes.
            const double t1 = g.winNow();
            g.until(t1 + kResultsDelay + kClosingAt + 2600);
            EXPECT_EQ(g.state("closingphase"), Complete);
            EXPECT_EQ(flagFile(g), "2");
        }
    }
}

// Reset Game brings the closing screen back at the next build of the level,
// though the flag in memory still said 2 until then.
TEST(Closing, ResetGameBringsTheClosingScreenBack) {
    LevelGame g(LevelGame::Files{{"finallevelfile.txt", "2"}});
    g.enter("level30");
    EXPECT_EQ(g.state("finallevel"), 2);
    g.s().game().progress().resetGame();
    EXPECT_EQ(flagFile(g), "0");
    EXPECT_EQ(g.state("finallevel"), 2) << "no value in memory changes";
    g.s().goTo("mainmenu");  // which removes the level, so that it is built anew
    EXPECT_FALSE(g.s().rt().scenes().loaded("level30"));
    g.enter("level30");
    EXPECT_EQ(g.state("finallevel"), 0);
    const double t0 = g.winNow();
    EXPECT_EQ(flagFile(g), "1");
    g.until(t0 + kResultsDelay + kClosingAt + 2600);
    EXPECT_EQ(g.state("closingphase"), Complete);
    EXPECT_EQ(flagFile(g), "2");
}

// Won under the open pause menu: the menu stays over the results and under
// the closing screen, and its exits end the closing sequence.
TEST(Closing, WinUnderTheOpenPauseMenu) {
    struct Case {
        const char* what;
        const double* button;  // null: nothing pressed
        double atS;
        const char* scene;
        const char* fileAfter;
    };
    const Case cases[] = {
        {"Restart before the closing", kMenuRestart, 3000, "level30", "1"},
        {"Level Select just before the closing", kMenuLevelSelect, 6900, "levelselectscene", "1"},
        {"Level Select on the closing screen", kMenuLevelSelect, 9600, "levelselectscene", "2"},
        {"nothing pressed", nullptr, 0, "level30", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelGame g;
        const double s0 = winUnderOpenMenu(g) + kResultsDelay;
        g.until(s0 + 2600);
        for (const char* b : {"menureplayButton", "levelselectButton", "resumeButton"}) {
            EXPECT_TRUE(g.seen(b)) << b;
            EXPECT_TRUE(g.button(b).enabled) << b;
        }
        EXPECT_EQ(g.obj("menureplayButton").y, 215) << "in its place in the menu";
        EXPECT_EQ(g.state("closingphase"), Pending);
        if (c.button) {
            g.until(s0 + c.atS);
            g.s().tap(c.button[0], c.button[1]);
            g.s().wait(400);
            EXPECT_EQ(g.s().sceneName(), c.scene);
            const bool stays = std::string(c.scene) == "level30";
            if (stays) {
                EXPECT_EQ(g.state("finallevel"), 1);
            }
            g.s().wait(12000);
            if (!stays) expectNothingPendingOf(g);
            EXPECT_EQ(flagFile(g), c.fileAfter);
            continue;
        }
        g.until(s0 + 9600);
        EXPECT_EQ(g.state("closingphase"), Complete);
        // The sequence leaves the menu open, between the second background
        // and the halves beneath it and the closing texts above it.
        for (const char* n : {"pausescreen", "pausescreenbg", "resumeButton", "menureplayButton"})
            EXPECT_TRUE(g.visible(n)) << n;
        const auto& children = g.s().rt().scenes().current()->view().children();
        auto index = [&](const char* n) {
            for (std::size_t i = 0; i < children.size(); ++i)
                if (children[i]->name == n) return static_cast<int>(i);
            return -1;
        };
        EXPECT_LT(index("pausescreenbg"), index("secondbg"));
        EXPECT_EQ(g.obj("secondbg").x, g.obj("background").x);  // right over the level's own
        EXPECT_EQ(g.obj("secondbg").y, g.obj("background").y);
        EXPECT_LT(index("secondbg"), index("scorebgfirsthalf"));
        EXPECT_LT(index("scorebgsecondhalf"), index("resumeButton"));
        EXPECT_LT(index("levelcompletedtext"), index("congratstext"));
        EXPECT_LT(index("musicoffButton"), index("congratstext"));
        EXPECT_LT(index("congratstext2"), index("homeButton"));
        // Resume still closes the menu on the closing screen.
        press(g, kResume);
        EXPECT_EQ(g.state("pausebtnval"), 0);
        EXPECT_FALSE(g.visible("pausescreen"));
        EXPECT_TRUE(g.seen("homeButton"));
        EXPECT_EQ(flagFile(g), c.fileAfter);
    }
}

// The two ways out, pressed while the buttons still grow: the level is left
// at once, and their growth goes no further even on buttons kept alive past
// the level.
TEST(Closing, ReturnHomeAndReturnToLevelsLeaveAtOnce) {
    struct Case {
        const char* what;
        const double* button;
        const char* scene;
        bool bannerHidden;
    };
    const Case cases[] = {
        {"Return Home", kHome, "mainmenu", false},
        {"Return to Levels", kLevels, "levelselectscene", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelGame g;
        g.enter("level30");
        const double s0 = g.winNow() + kResultsDelay;
        g.until(s0 + kClosingAt + 2250);
        const auto home = g.obj("homeButton").shared_from_this();
        const auto levels = g.obj("levelsButton").shared_from_this();
        ASSERT_EQ(where(home->xScale, 0.001, 1), Where::Between);
        const double pressed = g.s().now() + 1;
        g.s().tap(c.button[0], c.button[1]);
        EXPECT_EQ(g.s().sceneName(), c.scene);
        EXPECT_FALSE(g.s().rt().scenes().loaded("level30")) << "the next screen removed it";
        const double scale = home->xScale;
        EXPECT_EQ(levels->xScale, scale);
        EXPECT_EQ(g.playsSince(pressed).front(), "event:btnclicksound.wav");
        EXPECT_EQ(consoleHas(g, "ads: hide"), c.bannerHidden);
        g.s().wait(3000);
        for (const auto& o : {home, levels}) {
            EXPECT_EQ(o->xScale, scale) << o->name << " grown no further";
            EXPECT_EQ(o->yScale, scale) << o->name;
        }
        // The level's effect voice is silent from the press on.
        for (const auto& r : g.s().audio().records()) {
            if (r.t > pressed && r.action == "play") {
                EXPECT_NE(r.voice, engine::Voice::Effect) << r.file;
            }
        }
        EXPECT_EQ(flagFile(g), "2");
    }
}

// Leaving by any means at any moment of the sequence ends it; the scene
// removed after that leaves nothing behind that could touch its objects.
TEST(Closing, LeavingAtAnyMomentEndsTheSequence) {
    for (double atS : {500.0, 6975.0, 7010.0, 8120.0, 8700.0, 9400.0, 9600.0}) {
        SCOPED_TRACE("left at S " + std::to_string(static_cast<int>(atS)));
        LevelGame g;
        g.enter("level30");
        const double s0 = g.winNow() + kResultsDelay;
        g.until(s0 + atS);
        g.s().goTo("main");  // the scene hides, one frame later, for a scene that starts nothing
        expectNothingPendingOf(g);
        g.s().rt().scenes().remove("level30");
        g.s().wait(4000);
        EXPECT_EQ(flagFile(g), atS < kClosingAt ? "1" : "2");
    }
}

// The sound rules the last level shares with every level: Resume sets the
// effect voice from the flag, start-up writes the flag file only to create
// it, and the results play no level-completed sound on either branch.
TEST(Closing, SoundRulesOfTheLastLevel) {
    for (bool effects : {true, false}) {
        SCOPED_TRACE(effects ? "effects on" : "effects off");
        LevelGame g({{"soundison.txt", effects ? "0" : "1"}, {"soundisoff.txt", effects ? "1" : "0"}});
        g.enter("level30");
        g.s().key("back");
        EXPECT_EQ(g.s().audio().effectVolume(), effects ? 0.5 : 0);
        g.s().key("back");
        EXPECT_EQ(g.s().audio().effectVolume(), effects ? 1 : 0);
    }
    for (const char* saved : {"", "1", "2"}) {
        SCOPED_TRACE(std::string("saved flag \"") + saved + "\"");
        LevelGame::Files files;
        if (*saved) files.push_back({"finallevelfile.txt", saved});
        LevelGame g(files);
        const std::string flag = *saved ? saved : "0";
        EXPECT_EQ(flagFile(g), flag) << "start-up only creates the file";
        g.enter("level30");
        EXPECT_EQ(g.state("finallevel"), std::stod(flag)) << "the level reads it as it is built";
        const double t0 = g.winNow();
        g.until(t0 + kResultsDelay + 6000);
        EXPECT_EQ(g.countPlays("levelcompletedsound.wav"), 0);
        EXPECT_EQ(g.countPlays("starsound.wav"), 3);
    }
}

// The road through the real screens: level 30 from the level select, its
// closing screen, Return Home, and back through Play and the level select to
// a level 30 built anew, whose results now carry their buttons.
TEST(Closing, TheRoadOnFromTheClosingScreen) {
    using testing_support::enabled;
    using testing_support::runUntilShown;
    using testing_support::tapObject;
    LevelGame g(LevelGame::Files{{"lev29starscore.txt", "0"}});
    auto& s = g.s();
    s.goTo("levelselectscene");
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        ASSERT_TRUE(enabled(s, "lev30screen"));
        tapObject(s, "lev30screen");
        runUntilShown(s, "level30");
        EXPECT_EQ(g.state("finallevel"), visit == 1 ? 0 : 2);
        const double s0 = g.winNow() + kResultsDelay;
        g.until(s0 + kClosingAt + 2600);
        if (visit == 2) {
            EXPECT_EQ(g.state("closingphase"), None);
            EXPECT_TRUE(g.seen("levelselectButton"));
            EXPECT_FALSE(g.visible("homeButton"));
            break;
        }
        ASSERT_EQ(g.state("closingphase"), Complete);
        press(g, kHome);
        ASSERT_EQ(s.sceneName(), "mainmenu");
        EXPECT_FALSE(s.rt().scenes().loaded("level30"));
        // The menu's buttons work once its content has come in.
        s.wait(quadrivo::MainMenu::kShowContentMs + quadrivo::MainMenu::kEnableAfterContentMs + 50);
        ASSERT_TRUE(enabled(s, "playButton"));
        tapObject(s, "playButton");
        ASSERT_EQ(s.sceneName(), "levelselectscene");
    }
    EXPECT_EQ(flagFile(g), "2");
}
