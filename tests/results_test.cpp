// The results sequence: its timeline from the touch, the scores it saves
// and does not save, what leaving cuts short, and the last level's branches.
#include <gtest/gtest.h>

#include "level_support.h"

using namespace level_support;

namespace {

using Writes = std::vector<std::pair<std::string, std::string>>;

// Only the saves of scores and flags, in order.
Writes levelWrites(const LevelGame& g) {
    Writes out;
    for (const auto& w : g.writes.writes)
        if (w.first.find("score") != std::string::npos || w.first == "finallevelfile.txt") out.push_back(w);
    return out;
}

// The moves' own sounds left out.
std::vector<std::string> withoutMoves(std::vector<std::string> plays) {
    std::erase(plays, "event:movesound2.wav");
    return plays;
}

bool consoleHas(quadrivo::Session& s, const std::string& line) {
    return contains(s.consoleLines(), line);
}

}  // namespace

// Walks one win on level 1 through a table of moments and checks at each what is shown, what can
// be pressed and what has sounded since the moment before. Neighbouring rows close in on an event
// from both sides: replayButton is enabled at T 2650 and disabled at T 2750, so it locks between S
// 1150 and S 1250.
TEST(Results, TimelineFromTheTouch) {
    LevelGame g;
    g.enter("level1");
    g.s().wait(2100);  // past level 1's lock of Restart and Pause
    const double t0 = g.winNow();

    // T is the time since the touch; the results start at T 1500 (S 0).
    struct Row {
        double t;
        // An empty list of names checks nothing, but an empty played list is a check: no sound
        // except the moves' own may fall in that stretch.
        std::vector<std::string> seen, unseen, enabled, disabled;
        std::vector<std::string> played;  // since the row before
    };
    const std::vector<Row> rows = {
        {100, {"explosion"}, {"rect", "rect2", "scorebgfirsthalf", "menureplayButton", "levelcompletedtext"},
         {"replayButton"}, {"pauseButton"}, {"effect:expsound.wav"}},
        {600, {}, {}, {}, {}, {"jingle:levelcompletesound4.wav"}},
        {980, {}, {"explosion", "scorebgfirsthalf", "scorebgsecondhalf"}, {}, {}, {}},
        {1100, {"scorebgfirsthalf", "scorebgsecondhalf"}, {}, {}, {}, {}},
        {1600, {}, {"menureplayButton", "levelselectButton", "nextlevelButton", "levelcompletedtext", "displaystar1"},
         {}, {"menureplayButton", "levelselectButton", "nextlevelButton"}, {}},
        {2650, {}, {}, {"replayButton"}, {}, {}},
        {2750, {}, {}, {}, {"replayButton"}, {}},
        {3050, {}, {"levelcompletedtext", "displaystar2"}, {}, {}, {"event:levelcompletedsound.wav", "effect:starsound.wav"}},
        {3300, {"levelcompletedtext"}, {}, {}, {}, {}},
        {3400, {}, {}, {}, {}, {"effect:starsound.wav"}},
        {3750, {}, {}, {}, {}, {"effect:starsound.wav"}},
        {3950, {}, {}, {}, {"menureplayButton"}, {}},
        {4050, {"menureplayButton", "levelselectButton", "nextlevelButton", "displaystar1"},
         {"starscoretext1", "displaystar2"}, {"menureplayButton", "levelselectButton", "nextlevelButton"}, {}, {}},
        {4800, {"starscoretext1", "starscoretext2", "displaystar2", "displaystar3"},
         {"timescoretext1", "timescoretext2"}, {}, {}, {}},
        {5550, {"timescoretext1", "timescoretext2"}, {"finalscoretext1"}, {}, {}, {}},
        {6300, {"finalscoretext1", "finalscoretext2"}, {"highscoretext1", "highscoretext2"}, {}, {}, {}},
        {7050, {"highscoretext1", "highscoretext2"}, {}, {}, {}, {}},
        {12000, {}, {}, {}, {}, {}},
    };
    // Starting 1 ms early makes the first row ask for plays since t0 itself, so the explosion
    // sound of the touch counts. After a row, from is the time of that check, and the next stretch
    // starts 1 ms later, so no sound is counted in two rows.
    double from = t0 - 1;
    for (const Row& r : rows) {
        SCOPED_TRACE("T " + std::to_string(static_cast<int>(r.t)));
        g.until(t0 + r.t);
        for (const auto& n : r.seen) EXPECT_TRUE(g.seen(n)) << n;
        for (const auto& n : r.unseen) EXPECT_FALSE(g.seen(n)) << n;
        for (const auto& n : r.enabled) EXPECT_TRUE(g.button(n).enabled) << n;
        for (const auto& n : r.disabled) EXPECT_FALSE(g.button(n).enabled) << n;
        EXPECT_EQ(withoutMoves(g.playsSince(from + 1)), r.played);
        from = g.s().now();
    }
    // The buttons in their places, the underlines grown, the values shown.
    EXPECT_EQ(g.obj("menureplayButton").x, 160);
    EXPECT_EQ(g.obj("levelselectButton").x, 70);
    EXPECT_EQ(g.obj("nextlevelButton").x, 250);
    EXPECT_EQ(g.obj("nextlevelButton").y, 390);
    auto u = g.obj("underline").bounds();
    EXPECT_NEAR(u.xMax - u.xMin, 275, 1e-6);
    EXPECT_EQ(g.obj("scorebgfirsthalf").x, 176);
    EXPECT_EQ(g.obj("scorebgsecondhalf").x, 160);
    EXPECT_EQ(g.text("starscoretext2"), "3000");
    EXPECT_EQ(g.text("finalscoretext2"), std::to_string(3000 + static_cast<long long>(g.state("timescore"))));
    EXPECT_TRUE(consoleHas(g.s(), "endtransval = 9"));
    EXPECT_EQ(g.state("endtransval"), 9);
}

// The two scores are judged apart, each against its own saved value, and equality is enough.
// Example: 5 taps bring 2000 against a saved 2000, so the star score is written, while the final
// score stays under 99999 and is not.
TEST(Results, SavesTheHighScoreThenTheStarScoreEachWhenAtLeastTheSavedValue) {
    // Level 1 is won at once, at a level clock of 0: time bonus 2967.
    struct Case {
        const char* what;
        std::string savedStars, savedHigh;
        int taps;  // moves before the winning one
        std::vector<std::string> written;  // "high" and "star", in order
        const char* highShown;  // empty: the new final score
    };
    // More taps cost stars: 0 taps keep three, 5 leave two, 11 one and 16 none. A saved -1 means
    // not yet completed, so even a result without a star is written over it. In the last row 3000
    // plus the time bonus of 2967 is exactly the saved 5967.
    const Case cases[] = {
        {"first completion, three stars", "-1", "0", 0, {"high", "star"}, ""},
        {"first completion, no star", "-1", "0", 16, {"high", "star"}, ""},
        {"best 2000, one star, high above", "2000", "99999", 11, {}, "99999"},
        {"best 2000, two stars, high above", "2000", "99999", 5, {"star"}, "99999"},
        {"final score equal to the high score", "3000", "5967", 0, {"high", "star"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelGame g({{"lev1starscore.txt", c.savedStars}, {"lev1highscore.txt", c.savedHigh},
                     {"lev2highscore.txt", "777"}});
        g.enter("level1");
        for (int i = 0; i < c.taps; ++i) {
            g.tapField();
            g.s().wait(260);
        }
        double t0 = g.winNow();
        g.until(t0 + 1450);
        EXPECT_TRUE(levelWrites(g).empty()) << "nothing is saved before the results start";
        g.until(t0 + 1550);
        long long stars = static_cast<long long>(g.state("starscore"));
        long long final = static_cast<long long>(g.state("finalscore"));
        Writes expected;
        for (const auto& w : c.written)
            expected.emplace_back(w == "high" ? "lev1highscore.txt" : "lev1starscore.txt",
                                  std::to_string(w == "high" ? final : stars));
        EXPECT_EQ(levelWrites(g), expected);
        g.until(t0 + 7100);
        // highShown may point to an empty string; its first character is then the terminating
        // zero, and the new final score is expected instead.
        EXPECT_EQ(g.text("highscoretext2"), *c.highShown ? c.highShown : std::to_string(final));
        EXPECT_EQ(levelWrites(g), expected) << "nothing more is saved";
    }
}

// Restart comes 300 ms into the results, after the saves at T 1500 and before the first star
// sound, so what was still to come must be dropped while the files keep both scores.
TEST(Results, RestartAtT1800CancelsWhatIsPendingAfterTheSaves) {
    LevelGame g;
    g.enter("level1");
    g.s().wait(2100);
    const double t0 = g.winNow();
    g.until(t0 + 1800);
    ASSERT_TRUE(g.button("replayButton").enabled);
    const double pressed = g.s().now();
    g.s().tap(210, 10);
    EXPECT_EQ(g.state("endtransval"), 0);
    g.s().wait(400);
    EXPECT_EQ(g.s().sceneName(), "level1");
    EXPECT_EQ(g.state("count"), 0);
    EXPECT_EQ(levelWrites(g).size(), 2u);  // both saved at T 1500
    // With the 400 ms above this reaches about T 10200 on the old timeline, well past its last
    // step at about T 7050, so a leftover timer would have shown itself.
    g.s().wait(8000);
    for (const auto& p : g.playsSince(pressed)) {
        EXPECT_NE(p, "effect:starsound.wav");
        EXPECT_NE(p, "event:levelcompletedsound.wav");
        EXPECT_NE(p, "jingle:levelcompletesound4.wav");
    }
    EXPECT_FALSE(g.visible("scorebgfirsthalf"));
    EXPECT_EQ(g.state("pausebtnval"), 0);
}

// Restart at T 1000 comes 500 ms before the saves, and the wait carries the clock to about T 4000,
// so the empty list shows that the saves were cancelled and not merely late.
TEST(Results, LeavingBeforeTheResultsSavesNothingButNextLevelIsOfferedAfter) {
    LevelGame g;
    g.enter("level1");
    g.s().wait(2100);
    const double t0 = g.winNow();
    g.until(t0 + 1000);
    g.s().tap(210, 10);  // top-bar Restart
    g.s().wait(3000);
    EXPECT_TRUE(levelWrites(g).empty());
    EXPECT_EQ(g.s().sceneName(), "level1");
    // The win is known in memory though no file holds it: the entry reads "0", a completion
    // without a star, where -1 would mean no completion.
    EXPECT_EQ(g.s().game().shared().levStarScore[0], "0");
    g.s().key("back");
    EXPECT_TRUE(g.button("nextlevelButton").enabled);
    EXPECT_EQ(g.obj("nextlevelButton").alpha, 1);
}

TEST(Results, SoundsFollowTheirFlags) {
    struct Case {
        const char* what;
        // The pair "0", "1" is the one that sounds and "1", "0" the silent one, whatever the names
        // suggest: with soundison.txt at 0 the effects are heard. levelcompletedsound.wav follows
        // the sound pair, and the jingle follows the music pair.
        const char *soundOn, *soundOff, *musicOn, *musicOff;
        std::vector<std::string> played;  // from the touch to the end of the results
    };
    const Case cases[] = {
        {"music muted", "0", "1", "1", "0",
         {"effect:expsound.wav", "event:levelcompletedsound.wav", "effect:starsound.wav", "effect:starsound.wav",
          "effect:starsound.wav"}},
        {"effects off", "1", "0", "0", "1", {"jingle:levelcompletesound4.wav"}},
        {"both off", "1", "0", "1", "0", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelGame g({{"soundison.txt", c.soundOn},
                     {"soundisoff.txt", c.soundOff},
                     {"musicison.txt", c.musicOn},
                     {"musicisoff.txt", c.musicOff}});
        g.enter("level1");
        const double t0 = g.winNow();
        g.until(t0 + 8000);
        EXPECT_EQ(withoutMoves(g.playsSince(t0)), c.played);
    }
}

TEST(Results, ResultsButtonsLeadOnward) {
    {
        LevelGame g;
        g.enter("level1");
        const double t0 = g.winNow();
        g.until(t0 + 4100);
        g.s().tap(250, 390);  // Next Level
        EXPECT_EQ(g.s().sceneName(), "level2");
        EXPECT_FALSE(g.s().rt().scenes().loaded("level1"));  // level 2 removed it
    }
    {
        LevelGame g;
        g.enter("level1");
        const double t0 = g.winNow();
        g.until(t0 + 4500);  // Level Select 3000 ms into the results
        g.s().tap(70, 390);
        EXPECT_EQ(g.s().sceneName(), "levelselectscene");
        EXPECT_TRUE(consoleHas(g.s(), "ads: hide"));
        const double left = g.s().now();
        // The score lines would go on appearing until about T 7050; the wait runs to about T 9500,
        // and an empty timer list shows that leaving cancelled the rest.
        g.s().wait(5000);
        EXPECT_EQ(g.playsSince(left + 1), std::vector<std::string>{});
        EXPECT_EQ(g.s().rt().timers().pending(), 0u);
    }
}

// finallevel moves from 0 to 1 at the winning touch and to 2 once the closing sequence starts. The
// 1 is saved at the touch, ahead of the scores, so it is first in the list.
TEST(Results, LastLevelFirstCompletionSetsTheFlagAtTheTouchAndShowsNoButtons) {
    LevelGame g;
    g.enter("level30");
    EXPECT_EQ(g.state("finallevel"), 0);
    const double t0 = g.winNow();
    EXPECT_EQ(g.state("finallevel"), 1);
    ASSERT_FALSE(levelWrites(g).empty());
    EXPECT_EQ(levelWrites(g).front(), std::make_pair(std::string("finallevelfile.txt"), std::string("1")));

    g.until(t0 + 600);
    EXPECT_TRUE(contains(g.playsSince(t0), "effect:levelcompletesound4.wav"));  // the jingle on the effect voice
    // The last level's results start at T 2000, not T 1500, so S 2600 is T 4600. On level 1 the
    // buttons are up by S 2550, so here they would have shown.
    g.until(t0 + 2000 + 2600);  // S 2600
    for (const char* b : {"menureplayButton", "levelselectButton", "nextlevelButton"})
        EXPECT_FALSE(g.obj(b).visible) << b;
    g.until(t0 + 2000 + 6900);  // just before the closing sequence
    EXPECT_EQ(g.state("finallevel"), 1);
    g.until(t0 + 2000 + 7500);  // past its start
    EXPECT_EQ(g.countPlays("levelcompletedsound.wav"), 0);
    EXPECT_EQ(g.state("finallevel"), 2);
}

TEST(Results, LastLevelAfterTheClosingScreenShowsButtonsWithNextLevelDimmed) {
    LevelGame g(LevelGame::Files{{"finallevelfile.txt", "2"}});
    g.enter("level30");
    const double t0 = g.winNow();
    g.until(t0 + 2000 + 100);
    EXPECT_NEAR(g.obj("nextlevelButton").alpha, 0.3, 1e-9);
    g.until(t0 + 2000 + 2600);
    EXPECT_TRUE(g.seen("menureplayButton"));
    EXPECT_TRUE(g.button("menureplayButton").enabled);
    EXPECT_TRUE(g.button("levelselectButton").enabled);
    EXPECT_FALSE(g.button("nextlevelButton").enabled);
    EXPECT_NEAR(g.obj("nextlevelButton").alpha, 0.3, 1e-9);
    g.s().tap(250, 390);
    EXPECT_EQ(g.s().sceneName(), "level30");
    for (const auto& w : levelWrites(g)) EXPECT_NE(w.first, "finallevelfile.txt");
    EXPECT_EQ(g.state("finallevel"), 2);
}

// On the last level the jingle uses the effect voice and so obeys the sound flags: with effects
// off it is still recorded as played, at volume 0.
TEST(Results, LastLevelJingleIsSilentWithEffectsOff) {
    LevelGame g({{"soundison.txt", "1"}, {"soundisoff.txt", "0"}});
    g.enter("level30");
    const double t0 = g.winNow();
    g.until(t0 + 600);
    // The expectations in the loop run only on a match, so without this flag a jingle that was not
    // played would pass.
    bool found = false;
    for (const auto& r : g.s().audio().records()) {
        if (r.t > t0 && r.action == "play" && r.file == "levelcompletesound4.wav") {
            found = true;
            EXPECT_EQ(r.voice, engine::Voice::Effect);
            EXPECT_EQ(r.volume, 0);
        }
    }
    EXPECT_TRUE(found);
}
