// The arrow keys: in a level each press is one swipe its way, taken where a
// finished touch is taken, and ignored wherever such a touch would be.
#include <gtest/gtest.h>

#include <sstream>

#include "driver/script.h"
#include "level_support.h"
#include "menu_support.h"

using namespace level_support;
using testing_support::playsOf;

namespace {

struct Way {
    const char* key;
    char swipe;  // LevelGame::move's letter
};
constexpr Way kWays[] = {{"left", 'l'}, {"right", 'r'}, {"up", 'u'}, {"down", 'd'}};

// The press of an arrow key on its own, then one frame: the move's frame.
void press(quadrivo::Session& s, const std::string& key) {
    s.keyPhase(key, engine::KeyPhase::Down);
    s.step();
}

// Runs frames until touch input is back; the time it took.
double untilRearmed(LevelGame& g) {
    const double from = g.s().now();
    for (int i = 0; i < 120 && g.state("touchinput") != 1; ++i) g.s().step();
    return g.s().now() - from;
}

}  // namespace

TEST(ArrowKeys, LevelOneIsWonWithTheArrowKeysAlone) {
    TempDir docs, temp;
    quadrivo::Session s(testing_support::optionsFor(docs, temp));
    std::istringstream script(
        "wait 4200\ngoto level1\n"
        "key up\nwait 1500\nkey right\nwait 1500\nkey down\nwait 1500\nkey left\nwait 1500\ndump\n");
    std::ostringstream out, err;
    ASSERT_EQ(quadrivo::runScript(script, s, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("\"scene\":\"level1\""), std::string::npos);
    EXPECT_NE(out.str().find("\"pausebtnval\":2"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("\"count\":4"), std::string::npos) << out.str();
    EXPECT_EQ(playsOf(s, "movesound2.wav"), 4);
}

TEST(ArrowKeys, APressIsTheSwipeOfItsWay) {
    for (const Way& w : kWays) {
        SCOPED_TRACE(w.key);
        // Both right after the level shows, within level 1's lock of its
        // buttons, which does not lock swipes.
        LevelGame byKey, bySwipe;
        byKey.enter("level1");
        bySwipe.enter("level1");

        press(byKey.s(), w.key);
        bySwipe.move(w.swipe);  // the move is made in its second frame
        for (LevelGame* g : {&byKey, &bySwipe}) {
            EXPECT_EQ(g->state("count"), 1);
            EXPECT_EQ(g->text("counttext"), "1");
            EXPECT_EQ(g->state("touchinput"), 0);
            EXPECT_EQ(g->state("swipeval"), 1);
            EXPECT_TRUE(g->visible("bg2"));  // the tutorial is covered
            EXPECT_FALSE(g->visible("swipetext"));
            EXPECT_EQ(playsOf(g->s(), "movesound2.wav"), 1);
        }
        EXPECT_DOUBLE_EQ(untilRearmed(byKey), untilRearmed(bySwipe));
        byKey.s().keyPhase(w.key, engine::KeyPhase::Up);  // the release does nothing
        byKey.s().wait(1500);
        bySwipe.s().wait(1500);
        const auto k = byKey.blocks(), t = bySwipe.blocks();
        EXPECT_NEAR(k.bx, t.bx, 0.5);
        EXPECT_NEAR(k.by, t.by, 0.5);
        EXPECT_NEAR(k.rx, t.rx, 0.5);
        EXPECT_NEAR(k.ry, t.ry, 0.5);
        EXPECT_EQ(byKey.state("count"), 1);
    }
}

TEST(ArrowKeys, IgnoredWhereASwipeIsIgnored) {
    struct Case {
        const char* what;
        std::function<void(LevelGame&)> before;
    };
    const Case cases[] = {
        {"the pause menu open", [](LevelGame& g) { g.s().key("back"); }},
        {"touch input off until the re-arm", [](LevelGame& g) { g.move('d'); }},
        {"the blocks have touched", [](LevelGame& g) { g.winNow(); }},
        {"won under the pause menu, then resumed",
         [](LevelGame& g) {
             g.placeBlocks(140, 250, 180, 250);
             g.move('r');
             g.s().key("back");
             g.waitForWin();
             g.s().key("back");
             g.s().wait(500);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelGame g;
        g.enter("level1");
        c.before(g);
        const double count = g.state("count");
        const int sounds = playsOf(g.s(), "movesound2.wav");
        for (const Way& w : kWays) press(g.s(), w.key);
        EXPECT_EQ(g.state("count"), count);
        EXPECT_EQ(playsOf(g.s(), "movesound2.wav"), sounds);
    }
}

TEST(ArrowKeys, DoNothingOnEveryOtherScreen) {
    // Each screen twice, once with the arrows pressed and once left alone
    // for as many frames: everything dumped must agree. On the loading
    // screen a press must not wait for the level either.
    for (const char* scene : {"mainmenu", "levelselectscene", "loadingscene"}) {
        SCOPED_TRACE(scene);
        LevelGame pressed, left;
        pressed.s().goTo(scene);
        left.s().goTo(scene);
        for (const Way& w : kWays) {
            pressed.s().key(w.key);
            left.s().step();
            left.s().step();
        }
        EXPECT_EQ(pressed.s().sceneName(), scene);
        EXPECT_EQ(pressed.s().dump(), left.s().dump());
        if (std::string(scene) == "loadingscene") {
            pressed.s().wait(3000);
            left.s().wait(3000);
            EXPECT_EQ(pressed.s().sceneName(), "level1");
            EXPECT_EQ(pressed.s().dump(), left.s().dump());
        }
    }
}
