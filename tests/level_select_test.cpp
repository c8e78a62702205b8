/*
 * Checks the level select scene of a running game: which levels are open, which star badge each
 * one shows, where things are placed, and what touches, keys and sounds do. Most tests put star
 * score texts into a temporary documents folder, start a game on it and step it through the main
 * menu to the level select. They then look up scene objects by name and compare their state. Saved
 * files must be in place before the game starts, so each saved state needs a launch of its own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

#include "app/progress.h"
#include "levels/level_spec.h"
#include "menu_support.h"
#include "menus/level_select.h"

using namespace quadrivo;
using namespace testing_support;

namespace {

// A launch whose star files hold the given texts, run on to the level select.
struct AtLevelSelect {
    // Declared before the session, so destroyed after it: the folders outlive the game that was
    // given them.
    TempDir docs, temp;
    std::unique_ptr<Session> session;

    explicit AtLevelSelect(const std::map<int, std::string>& stars = {},
                           const std::function<void(const TempDir&)>& prepare = {}) {
        // Everything is written before the session is built. `prepare` runs after the star files,
        // so it can also replace one of them.
        for (const auto& [level, text] : stars) writeFile(docs / starScoreFile(level), text);
        if (prepare) prepare(docs);
        session = std::make_unique<Session>(optionsFor(docs, temp));
        runUntilShown(*session, "mainmenu");
        session->goTo("levelselectscene");
        runUntilShown(*session, "levelselectscene");
    }
    Session& s() { return *session; }
};

// The number is not padded: `lev(7, "screen")` gives "lev7screen", although that button's label
// reads "07".
std::string lev(int n, const char* what) { return "lev" + std::to_string(n) + what; }

// Which badge level N shows: 0 for none, else the star count.
int badgeOf(Session& s, int n) {
    // Looks at all three badges instead of stopping at the first, so that two shown at once fail
    // the test. In that case the higher star count is returned.
    int seen = 0, count = 0;
    const char* names[] = {"star", "star2", "star3"};
    for (int stars = 1; stars <= 3; ++stars)
        if (shown(s, lev(n, names[stars - 1]))) {
            seen = stars;
            ++count;
        }
    EXPECT_LE(count, 1) << "level " << n;
    return seen;
}

}  // namespace

TEST(LevelSelect, NumberValueReadsWholeDecimalTexts) {
    EXPECT_EQ(numberValue("3000"), 3000.0);
    EXPECT_EQ(numberValue("3000.0"), 3000.0);
    EXPECT_EQ(numberValue("-1"), -1.0);
    EXPECT_EQ(numberValue(" 0\n"), 0.0);
    EXPECT_EQ(numberValue("1.5e3"), 1500.0);
    // The whole text has to be a finite number: trailing letters, a second point, a lone sign and
    // blank text give no value, and neither do "nan" and "inf", which the C library's own parser
    // would accept.
    for (const char* no : {"", "  ", "abc", "12abc", "3000.0.0", "-", "nan", "inf"})
        EXPECT_FALSE(numberValue(no).has_value()) << no;
    // Level 1's scene name carries no number; the others end in theirs.
    EXPECT_EQ(sceneNamesOf(1).loadingScene, "loadingscene");
    EXPECT_EQ(sceneNamesOf(2).loadingScene, "loadingscene2");
    EXPECT_EQ(sceneNamesOf(30).loadingScene, "loadingscene30");
}

TEST(LevelSelect, BadgeAndUnlockRule) {
    struct Case {
        std::string saved;
        int badge;
        bool opensNext;
    };
    // Scores count by value, not by spelling, so "3000.0" earns three stars like "3000". Just the
    // exact values 0, 1000, 2000 and 3000 open the next level, and 0 does so without a badge; 500
    // or 3000.5 gives neither.
    const Case cases[] = {
        {"-1", 0, false},   {"0", 0, true},       {"1000", 1, true}, {"2000", 2, true},  {"3000", 3, true},
        {"3000.0", 3, true}, {"500", 0, false},   {"1500", 0, false}, {"word", 0, false}, {"", 0, false},
        {"3000.5", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("saved \"" + c.saved + "\"");
        // Level 3 opens level 4; level 4 holds the case.
        AtLevelSelect at({{1, "0"}, {2, "0"}, {3, "1000"}, {4, c.saved}});
        Session& s = at.s();
        EXPECT_EQ(badgeOf(s, 4), c.badge);
        EXPECT_TRUE(enabled(s, "lev4screen"));  // its own button depends on level 3 only
        EXPECT_FALSE(shown(s, "lev4lock"));
        EXPECT_EQ(enabled(s, "lev5screen"), c.opensNext);
        EXPECT_EQ(shown(s, "lev5lock"), !c.opensNext);
        // The array counts from zero, so index 3 is level 4.
        EXPECT_EQ(s.game().shared().levStarScore[3], c.saved);  // kept as read
        EXPECT_EQ(readFile(at.docs / starScoreFile(4)), c.saved);  // never rewritten
        // Level 5 has no star file here, so level 6 stays closed even where the case opens level
        // 5.
        EXPECT_FALSE(enabled(s, "lev6screen"));
    }
}

TEST(LevelSelect, FirstLaunchOpensLevelOneAlone) {
    AtLevelSelect at;
    Session& s = at.s();
    EXPECT_TRUE(enabled(s, "lev1screen"));
    // Level 1 has no lock object at all, not a hidden one, which is why the loop below checks
    // locks from level 2 on.
    EXPECT_EQ(s.object("lev1lock"), nullptr);
    for (int n = 1; n <= kLevelCount; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(badgeOf(s, n), 0);
        EXPECT_TRUE(shown(s, lev(n, "screen")));
        if (n > 1) {
            EXPECT_FALSE(enabled(s, lev(n, "screen")));
            EXPECT_TRUE(shown(s, lev(n, "lock")));
        }
        EXPECT_EQ(s.game().shared().levStarScore[n - 1], "-1");
    }
}

TEST(LevelSelect, GridPlacesButtonsAndBadges) {
    AtLevelSelect at;
    Session& s = at.s();
    auto at_ = [&](const std::string& name) { return std::pair{s.object(name)->x, s.object(name)->y}; };
    using P = std::pair<double, double>;
    // Five buttons to a row, 60 units apart both ways. Level 30 is the fifth in the sixth row: x =
    // 40 + 4 * 60 = 280, y = 30 + 5 * 60 = 330. Badges sit 12 units below their button's centre
    // and locks 10.
    EXPECT_EQ(at_("lev1screen"), (P{40, 30}));
    EXPECT_EQ(at_("lev5screen"), (P{280, 30}));
    EXPECT_EQ(at_("lev6screen"), (P{40, 90}));
    EXPECT_EQ(at_("lev30screen"), (P{280, 330}));
    EXPECT_EQ(at_("lev1star"), (P{25, 42}));
    EXPECT_EQ(at_("lev1star2"), (P{32.5, 42}));
    EXPECT_EQ(at_("lev1star3"), (P{40, 42}));
    EXPECT_EQ(at_("lev30lock"), (P{280, 340}));
    EXPECT_EQ(at_("backButton"), (P{40, 460}));
    auto* b = dynamic_cast<engine::Button*>(s.object("lev7screen"));
    EXPECT_EQ(b->def.label, "07");
    EXPECT_EQ(b->def.labelYOffset, -10);
}

TEST(LevelSelect, LockIsDrawnOverTheBadgeOfALevelStillLocked) {
    // A level's badge comes from its own score and its lock from the score before it, so level 2
    // has both here.
    AtLevelSelect at({{1, "-1"}, {2, "1000"}});
    Session& s = at.s();
    EXPECT_FALSE(enabled(s, "lev2screen"));
    EXPECT_TRUE(shown(s, "lev2star"));
    EXPECT_TRUE(shown(s, "lev2lock"));
    EXPECT_TRUE(enabled(s, "lev3screen"));
    EXPECT_FALSE(shown(s, "lev3lock"));
    const auto& children = s.rt().scenes().current()->view().children();
    // A child's place in the drawing order, where later children cover earlier ones; a name not
    // found gives the child count.
    auto index = [&](const std::string& name) {
        for (std::size_t i = 0; i < children.size(); ++i)
            if (children[i]->name == name) return i;
        return children.size();
    };
    EXPECT_LT(index("lev2star"), index("lev2lock"));
    EXPECT_LT(index("lev30screen"), index("lev1star"));
}

TEST(LevelSelect, LevelThirtyOnlyShowsItsOwnBadge) {
    AtLevelSelect at({{30, "3000"}});
    Session& s = at.s();
    EXPECT_EQ(badgeOf(s, 30), 3);
    for (int n = 2; n <= kLevelCount; ++n) EXPECT_FALSE(enabled(s, lev(n, "screen"))) << n;
}

TEST(LevelSelect, LockedButtonsTakeNoTouch) {
    AtLevelSelect at;
    Session& s = at.s();
    s.audio().drain();  // the last look
    // The centre of level 2's button, one column right of level 1's. The touch is sent in separate
    // phases so that the pressed state can be checked while the finger is down.
    s.touch(engine::TouchPhase::Began, 100, 30);
    s.step();
    EXPECT_FALSE(dynamic_cast<engine::Button*>(s.object("lev2screen"))->pressed);
    s.touch(engine::TouchPhase::Ended, 100, 30);
    s.wait(100);
    EXPECT_EQ(clicksSinceLastLook(s), 0);
    EXPECT_EQ(s.sceneName(), "levelselectscene");
}

TEST(LevelSelect, LevelButtonsLeadToTheirLoadingScreens) {
    for (int n : {1, 2, 17}) {
        SCOPED_TRACE(n);
        std::map<int, std::string> stars;
        // A score of "0" on the level before is enough: level 17 needs just level 16's file.
        if (n > 1) stars[n - 1] = "0";
        AtLevelSelect at(stars);
        Session& s = at.s();
        s.audio().drain();  // the last look
        tapObject(s, lev(n, "screen"));
        EXPECT_EQ(clicksSinceLastLook(s), 1);
        EXPECT_EQ(s.sceneName(), sceneNamesOf(n).loadingScene);
        EXPECT_FALSE(s.audio().musicPlaying());  // stopped as the level select hid
    }
}

TEST(LevelSelect, BackButtonAndBackKeyReturnToTheMainMenu) {
    for (bool key : {false, true}) {
        SCOPED_TRACE(key ? "back key" : "Back button");
        AtLevelSelect at;
        Session& s = at.s();
        s.audio().drain();  // the last look
        // The back key acts on release: pressing it down leaves the scene and the console as they
        // were.
        if (key) {
            s.keyPhase("back", engine::KeyPhase::Down);
            s.step();
            EXPECT_EQ(s.sceneName(), "levelselectscene");
            EXPECT_TRUE(s.consoleLines().empty());
            s.keyPhase("back", engine::KeyPhase::Up);
            s.step();
            EXPECT_EQ(s.consoleLines(), std::vector<std::string>{"Back pressed"});
        } else {
            tapObject(s, "backButton");
        }
        EXPECT_EQ(clicksSinceLastLook(s), 1);
        EXPECT_EQ(s.sceneName(), "mainmenu");
        EXPECT_EQ(s.rt().keys.size(), 2u);  // the start scene's and the menu's first handler
    }
}

TEST(LevelSelect, ShowRemovesTheMenuAndStartsTheMusic) {
    for (bool muted : {false, true}) {
        SCOPED_TRACE(muted ? "muted" : "audible");
        AtLevelSelect at({}, [&](const TempDir& docs) {
            writeFile(docs / kMusicOnFile, muted ? "1" : "0");
            writeFile(docs / kMusicOffFile, muted ? "0" : "1");
        });
        Session& s = at.s();
        EXPECT_FALSE(s.rt().scenes().loaded("mainmenu"));
        // Ends up at the last music play recorded, since scenes before this one may have played
        // music too.
        const engine::AudioRecord* music = nullptr;
        for (const auto& r : s.audio().records())
            if (r.action == "play" && r.voice == engine::Voice::Music) music = &r;
        ASSERT_NE(music, nullptr);
        EXPECT_EQ(music->file, "Carefree.mp3");
        EXPECT_EQ(music->fadeMs, 0);
        // Muting works through the master volume: the track is started either way.
        EXPECT_EQ(s.audio().masterVolume(), muted ? 0 : 1);
    }
}

TEST(LevelSelect, EffectsOffMeansNoClick) {
    // With these two values the click is silent, yet the button still leads on to the loading
    // scene.
    AtLevelSelect at({}, [](const TempDir& docs) {
        writeFile(docs / kSoundOnFile, "1");
        writeFile(docs / kSoundOffFile, "0");
    });
    Session& s = at.s();
    tapObject(s, "lev1screen");
    EXPECT_EQ(playsOf(s, "btnclicksound.wav"), 0);
    EXPECT_EQ(s.sceneName(), "loadingscene");
}
