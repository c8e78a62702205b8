// The pause menu, its toggles, the back key and the exits.
#include <gtest/gtest.h>

#include "level_support.h"

using namespace level_support;

namespace {

// The four sound and music toggles are left out: which one of each pair shows depends on the saved
// flags, so the tests check those separately.
const char* const kMenuObjects[] = {"pausescreen",     "pausescreenbg",     "resumeButton", "menureplayButton",
                                    "nextlevelButton", "levelselectButton"};
// Both buttons of each toggle pair are listed, so the check after closing catches a toggle left on
// screen whichever way the flags stand.
const char* const kAllEightButtons[] = {"resumeButton",      "menureplayButton", "nextlevelButton",
                                        "levelselectButton", "audioButton",      "audioButton2",
                                        "playmusicButton",   "musicoffButton"};

// Picks the sound and music entries out of the game's whole write log by file name and keeps their
// order. Comparing the result with an expected list therefore pins the files, the texts and the
// sequence at once, and a stray settings write made before the toggle would fail it too.
std::vector<std::pair<std::string, std::string>> settingsWrites(const LevelGame& g) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& w : g.writes.writes)
        if (w.first.find("sound") != std::string::npos || w.first.find("music") != std::string::npos) out.push_back(w);
    return out;
}

// Arguments follow the file order. The texts read opposite to the file names: sound is on when
// soundison.txt holds "0" and soundisoff.txt holds "1", and the music pair works the same way.
// flags("0", "1", "0", "1") is therefore everything on, and a pair must hold one "0" and one "1".
LevelGame::Files flags(const char* soundon, const char* soundoff, const char* musicon, const char* musicoff) {
    return {{"soundison.txt", soundon}, {"soundisoff.txt", soundoff}, {"musicison.txt", musicon},
            {"musicisoff.txt", musicoff}};
}

// Level 1 with the blocks far apart on one row: they meet under the menu.
double winUnderOpenMenu(LevelGame& g) { return g.winUnderOpenMenu("level1", 30, 290, 250); }

}  // namespace

TEST(PauseMenu, OpensAndClosesWithEverythingItShowsAndSets) {
    LevelGame g;
    g.enter("level2");
    auto& audio = g.s().audio();
    double opened = g.s().now() + 1;  // after what the entry played
    press(g, kPause);
    EXPECT_EQ(g.state("pausebtnval"), 1);
    for (const char* n : kMenuObjects) EXPECT_TRUE(g.visible(n)) << n;
    EXPECT_TRUE(g.visible("audioButton"));
    EXPECT_FALSE(g.visible("audioButton2"));
    EXPECT_TRUE(g.visible("playmusicButton"));
    EXPECT_FALSE(g.visible("musicoffButton"));
    // Level 2 never completed: Next Level dimmed and disabled.
    EXPECT_NEAR(g.obj("nextlevelButton").alpha, 0.3, 1e-9);
    EXPECT_FALSE(g.button("nextlevelButton").enabled);
    EXPECT_FALSE(g.button("replayButton").enabled);
    EXPECT_FALSE(g.button("pauseButton").enabled);
    // Both channels drop to half while the menu is open and return to 1 on resume.
    EXPECT_EQ(audio.masterVolume(), 0.5);
    EXPECT_EQ(audio.effectVolume(), 0.5);
    EXPECT_TRUE(audio.musicPlaying());
    // The whole list is compared, so opening the menu must play one click and nothing else.
    EXPECT_EQ(g.playsSince(opened), std::vector<std::string>{"event:btnclicksound.wav"});
    EXPECT_EQ(g.state("touchinput"), 0);
    // A tap on the field under the menu must not count as a move; the same tap after resume brings
    // the count to 1.
    g.tapField();
    EXPECT_EQ(g.state("count"), 0);

    press(g, kResume);
    EXPECT_EQ(g.state("pausebtnval"), 0);
    for (const char* n : kMenuObjects) EXPECT_FALSE(g.visible(n)) << n;
    for (const char* n : kAllEightButtons) EXPECT_FALSE(g.visible(n)) << n;
    EXPECT_TRUE(g.button("replayButton").enabled);
    EXPECT_TRUE(g.button("pauseButton").enabled);
    EXPECT_EQ(audio.masterVolume(), 1);
    EXPECT_EQ(audio.effectVolume(), 1);
    EXPECT_EQ(g.state("touchinput"), 1);
    // Still counted from before the menu opened: one click for Pause and one for Resume.
    EXPECT_EQ(g.countPlays("btnclicksound.wav", opened), 2);
    g.tapField();
    EXPECT_EQ(g.state("count"), 1);
}

// The move turns swipes off for a short time. The menu opens 100 ms into that time and stays open
// past its end, so the re-arm must not switch input on behind the menu; closing the menu has to do
// it instead.
TEST(PauseMenu, ARearmDueUnderTheMenuLeavesSwipesOffUntilResume) {
    LevelGame g;
    g.enter("level2");
    g.move('d');
    g.s().wait(100);
    g.s().key("back");
    g.s().wait(400);  // the re-arm fell due under the menu
    EXPECT_EQ(g.state("touchinput"), 0);
    g.s().key("back");
    EXPECT_EQ(g.state("touchinput"), 1);
}

TEST(PauseMenu, VolumesAndTogglesFollowTheFlags) {
    struct Case {
        const char* what;
        LevelGame::Files files;
        // Master volume follows the music flag and effect volume the sound flag, each on its own.
        // With music muted, master is 0 both under the menu and after it, while effects still go
        // from 0.5 to 1.
        double masterOpen, effectOpen, masterAfter, effectAfter;
        const char *soundShown, *musicShown;
    };
    const Case cases[] = {
        {"all on", flags("0", "1", "0", "1"), 0.5, 0.5, 1, 1, "audioButton", "playmusicButton"},
        {"music muted", flags("0", "1", "1", "0"), 0, 0.5, 0, 1, "audioButton", "musicoffButton"},
        {"effects off", flags("1", "0", "0", "1"), 0.5, 0, 1, 0, "audioButton2", "playmusicButton"},
        {"both off", flags("1", "0", "1", "0"), 0, 0, 0, 0, "audioButton2", "musicoffButton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelGame g(c.files);
        g.enter("level2");
        auto& audio = g.s().audio();
        EXPECT_TRUE(audio.musicPlaying());  // muted music runs silently
        g.s().key("back");
        EXPECT_EQ(audio.masterVolume(), c.masterOpen);
        EXPECT_EQ(audio.effectVolume(), c.effectOpen);
        EXPECT_TRUE(g.visible(c.soundShown));
        EXPECT_TRUE(g.visible(c.musicShown));
        g.s().key("back");
        EXPECT_EQ(audio.masterVolume(), c.masterAfter);
        EXPECT_EQ(audio.effectVolume(), c.effectAfter);
    }
}

// The two pairs differ in write order. The sound toggle first writes the file that receives "1",
// so the order flips with the direction; the music toggle writes musicison.txt first both ways.
TEST(PauseMenu, EachToggleWritesBothFilesOfItsPairInOrder) {
    using W = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        const char* what;
        LevelGame::Files files;
        // Points at an x, y pair, tapped below as at[0], at[1].
        const double* at;
        W written;
        const char *hidden, *shown;
        double master;  // after the toggle, with the menu open
        // On this level only the music toggles click; the sound toggle is silent in both
        // directions.
        bool click;
    };
    const Case cases[] = {
        {"sound off", flags("0", "1", "0", "1"), kSoundToggle, W{{"soundison.txt", "1"}, {"soundisoff.txt", "0"}},
         "audioButton", "audioButton2", 0.5, false},
        {"sound on", flags("1", "0", "0", "1"), kSoundToggle, W{{"soundisoff.txt", "1"}, {"soundison.txt", "0"}},
         "audioButton2", "audioButton", 0.5, false},
        {"music off", flags("0", "1", "0", "1"), kMusicToggle, W{{"musicison.txt", "1"}, {"musicisoff.txt", "0"}},
         "playmusicButton", "musicoffButton", 0, true},
        {"music on", flags("0", "1", "1", "0"), kMusicToggle, W{{"musicison.txt", "0"}, {"musicisoff.txt", "1"}},
         "musicoffButton", "playmusicButton", 0.5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelGame g(c.files);
        g.enter("level2");
        g.s().key("back");
        // One millisecond past now, so a click from opening the menu is not counted as the
        // toggle's.
        double before = g.s().now() + 1;
        g.s().tap(c.at[0], c.at[1]);
        EXPECT_EQ(settingsWrites(g), c.written);
        EXPECT_FALSE(g.visible(c.hidden));
        EXPECT_TRUE(g.visible(c.shown));
        EXPECT_EQ(g.s().audio().masterVolume(), c.master);
        EXPECT_EQ(g.countPlays("btnclicksound.wav", before), c.click ? 1 : 0);
        // The log shows what was asked for; reading the files back shows what reached the disk.
        for (const auto& [name, text] : c.written) EXPECT_EQ(testing_support::readFile(g.docs / name), text);
        const auto& sound = g.s().game().shared().sound;
        // Exactly one flag of a pair may be set, in memory as in the files.
        EXPECT_EQ(sound.soundon + sound.soundoff, 1);
        EXPECT_EQ(sound.musicon + sound.musicoff, 1);
        // The new flags hold after the menu closes, and for the run.
        g.s().key("back");
        EXPECT_EQ(g.s().audio().effectVolume(), sound.effectsOn() ? 1 : 0);
        EXPECT_EQ(g.s().audio().masterVolume(), sound.musicOn() ? 1 : 0);
    }
}

TEST(PauseMenu, EffectsSwitchedOnInTheMenuAreHeardAtFullVolumeAfterResume) {
    LevelGame g(flags("1", "0", "0", "1"));
    g.enter("level2");
    g.s().key("back");
    press(g, kSoundToggle);
    g.s().key("back");
    const double t0 = g.winNow();
    for (const auto& r : g.s().audio().records()) {
        if (r.t >= t0 && r.file == "expsound.wav") {
            EXPECT_EQ(r.voice, engine::Voice::Effect);
            EXPECT_EQ(r.volume, 1);
        }
    }
    // Without this count the loop above would pass even if no explosion sound had been played.
    EXPECT_EQ(g.countPlays("expsound.wav", t0), 1);
}

TEST(PauseMenu, TheLastLevelNeverOffersNextLevelAndItsSoundToggleClicks) {
    LevelGame g(flags("1", "0", "0", "1"));
    // Scores are indexed by level number minus one, so this is level 30's own slot. A stored score
    // there would enable Next Level on an earlier level, which shows that the button stays off
    // because no level follows.
    g.s().game().shared().levStarScore[29] = "3000";
    g.enter("level30");
    g.s().key("back");
    EXPECT_NEAR(g.obj("nextlevelButton").alpha, 0.3, 1e-9);
    EXPECT_FALSE(g.button("nextlevelButton").enabled);
    double before = g.s().now() + 1;
    press(g, kSoundToggle);
    EXPECT_EQ(g.countPlays("btnclicksound.wav", before), 1);
    EXPECT_TRUE(g.s().game().shared().sound.effectsOn());
}

// pausebtnval takes three values here: 0 while playing, 1 with the menu open, 2 once won. The back
// key switches between 0 and 1 and leaves 2 alone.
TEST(PauseMenu, TheBackKeyActsByTheLevelState) {
    LevelGame g;
    g.enter("level2");
    EXPECT_EQ(g.state("pausebtnval"), 0);
    g.s().keyPhase("back", engine::KeyPhase::Down);
    g.s().step();
    EXPECT_EQ(g.state("pausebtnval"), 0) << "only the release counts";
    g.s().keyPhase("back", engine::KeyPhase::Up);
    g.s().step();
    EXPECT_EQ(g.state("pausebtnval"), 1);
    g.s().key("back");
    EXPECT_EQ(g.state("pausebtnval"), 0);
    g.winNow();
    g.s().key("back");
    EXPECT_EQ(g.state("pausebtnval"), 2);
    EXPECT_FALSE(g.visible("pausescreen"));
}

TEST(PauseMenu, BlocksThatMeetUnderTheOpenMenuWinTheLevel) {
    LevelGame g;
    const double t0 = winUnderOpenMenu(g);
    EXPECT_EQ(g.state("endtransval"), 1);
    for (const char* n : kMenuObjects) EXPECT_TRUE(g.visible(n)) << n;
    EXPECT_TRUE(g.button("resumeButton").enabled);
    EXPECT_TRUE(g.visible("audioButton"));
    g.s().key("back");  // does nothing once won
    EXPECT_EQ(g.state("pausebtnval"), 2);
    EXPECT_TRUE(g.visible("pausescreen"));

    // The results take the menu's Restart, Level Select and Next Level over.
    g.until(t0 + 1500 + 2600);
    EXPECT_TRUE(g.seen("menureplayButton"));
    EXPECT_EQ(g.obj("menureplayButton").y, 390);
    EXPECT_TRUE(g.visible("resumeButton"));
    EXPECT_TRUE(g.button("resumeButton").enabled);

    // Resume after such a win: state 0, the top bar back, swipes still off.
    press(g, kResume);
    EXPECT_EQ(g.state("pausebtnval"), 0);
    // The win is still recorded although pausebtnval is back at 0, which is why swipes stay off
    // here, unlike after an ordinary resume.
    EXPECT_GT(g.state("endtransval"), 0);
    for (const char* n : kAllEightButtons) EXPECT_FALSE(g.visible(n)) << n;
    EXPECT_TRUE(g.button("replayButton").enabled);
    EXPECT_TRUE(g.button("pauseButton").enabled);
    EXPECT_EQ(g.state("touchinput"), 0);
    // Taken as the baseline, so the moves that led to the win do not matter.
    int moves = static_cast<int>(g.state("count"));
    g.tapField();
    g.s().wait(300);
    EXPECT_EQ(g.state("count"), moves);
    // The pause button and the back key open the menu again.
    g.s().key("back");
    EXPECT_EQ(g.state("pausebtnval"), 1);
}

TEST(PauseMenu, ResumeAfterAWinBeforeTheResultsHidesTheButtonsTheyTakeOver) {
    LevelGame g;
    const double t0 = winUnderOpenMenu(g);
    // Resume falls between the shrinking of the buttons and their growth, so growth steps still to
    // come must not bring the hidden buttons back.
    g.until(t0 + 1500 + 500);  // the results have started and shrunk the buttons
    press(g, kResume);
    g.until(t0 + 1500 + 3000);  // past their growth and enabling
    for (const char* n : {"menureplayButton", "levelselectButton", "nextlevelButton"})
        EXPECT_FALSE(g.visible(n)) << n;
    EXPECT_EQ(g.s().sceneName(), "level1");
}

// Each pause is the difference of two clock readings cut down to whole seconds, not the time that
// really passed. From 13900 to 14100 ms counts 14 - 13 = 1 though only 200 ms went by, and from
// 15200 to 15600 ms counts 15 - 15 = 0. The total is 5 + 1 + 0 = 6.
TEST(PauseMenu, PausedWholeSecondsAreLeftOutOfTheLevelClock) {
    LevelGame g;
    g.enter("level1");  // clock reading 4
    g.until(5200);
    g.s().key("back");  // pauseid 5
    g.until(10200);
    g.s().key("back");  // pauseid2 10: 5 seconds
    EXPECT_EQ(g.state("pausedseconds"), 5);
    g.until(13900);
    g.s().key("back");
    g.until(14100);
    g.s().key("back");  // across a whole second: 1
    g.until(15200);
    g.s().key("back");
    g.until(15600);
    g.s().key("back");  // within one: 0
    EXPECT_EQ(g.state("pausedseconds"), 6);
    EXPECT_EQ(g.text("scoreText"), "0000006");
    g.until(16300);
    g.winNow();
    // Won at 16300 ms, so the reading is 16; less the entry reading 4 and the 6 paused seconds, 6
    // remain.
    EXPECT_EQ(g.state("finaltime"), 16 - 4 - 6);
}

TEST(PauseMenu, OnceOneExitIsReleasedTheOthersDoNothing) {
    LevelGame g;
    g.enter("level2");
    g.s().key("back");
    press(g, kMenuRestart);
    EXPECT_FALSE(g.visible("pausescreenbg"));  // the dim layer goes at once
    EXPECT_TRUE(g.visible("pausescreen"));     // the panel waits for the restart scene
    press(g, kMenuLevelSelect);                // within the 100 ms
    g.s().wait(400);
    // The restarted level has the same scene name as the one left, so the cleared pause state and
    // hidden panel checked below are what prove that the restart took place.
    EXPECT_EQ(g.s().sceneName(), "level2");
    EXPECT_FALSE(contains(g.s().consoleLines(), "ads: hide"));
    EXPECT_EQ(g.state("pausebtnval"), 0);
    EXPECT_FALSE(g.visible("pausescreen"));
}

TEST(PauseMenu, APendingRestartDiesWithTheScene) {
    LevelGame g;
    g.enter("level2");
    g.s().tap(210, 10);       // top-bar Restart: the restart scene is due in 100 ms
    g.s().goTo("levelselectscene");  // the level is left another way first
    g.s().wait(500);
    EXPECT_EQ(g.s().sceneName(), "levelselectscene");
    // The wait outlasts the 100 ms delay, and the empty timer list shows that nothing is left to
    // fire later.
    EXPECT_EQ(g.s().rt().timers().pending(), 0u);
}

TEST(PauseMenu, OnlyLevelSelectHidesTheBanner) {
    {
        LevelGame g;
        g.enter("level2");
        g.s().key("back");
        press(g, kMenuLevelSelect);
        EXPECT_EQ(g.s().sceneName(), "levelselectscene");
        EXPECT_TRUE(contains(g.s().consoleLines(), "ads: hide"));
    }
    {
        LevelGame g;
        // Level 1's own slot: a stored score there is what enables Next Level in its menu.
        g.s().game().shared().levStarScore[0] = "1000";
        g.enter("level1");
        g.s().key("back");
        EXPECT_TRUE(g.button("nextlevelButton").enabled);
        g.s().tap(90, 215);  // Next Level
        EXPECT_EQ(g.s().sceneName(), "level2");
        g.s().key("back");
        press(g, kMenuRestart);
        g.s().wait(400);
        EXPECT_EQ(g.s().sceneName(), "level2");
        // Checked once at the end, since the console log covers both the Next Level and the
        // Restart exit of this run.
        EXPECT_FALSE(contains(g.s().consoleLines(), "ads: hide"));
    }
}
