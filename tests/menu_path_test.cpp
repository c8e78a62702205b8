// The whole road of a new player: start-up, the main menu, the level select,
// level 1 through its loading screen, back out through the pause menu and the
// level select, and out of the game by the exit prompt.
#include <gtest/gtest.h>

#include "app/progress.h"
#include "menu_support.h"
#include "menus/loading_screen.h"
#include "menus/main_menu.h"

using namespace quadrivo;
using namespace testing_support;

TEST(MenuPath, FromStartUpIntoLevelOneAndOutThroughTheExitPrompt) {
    TempDir docs, temp;
    Session s(optionsFor(docs, temp));

    // Start-up hands over to the main menu; its buttons work from 4200 ms.
    double menuShown = runUntilShown(s, "mainmenu");
    EXPECT_FALSE(s.rt().scenes().loaded("main"));
    s.wait(menuShown + MainMenu::kShowContentMs + MainMenu::kEnableAfterContentMs + 50 - s.now());
    ASSERT_TRUE(enabled(s, "playButton"));

    // Play: the level select, level 1 alone open.
    tapObject(s, "playButton");
    ASSERT_EQ(s.sceneName(), "levelselectscene");
    EXPECT_FALSE(s.rt().scenes().loaded("mainmenu"));
    EXPECT_TRUE(enabled(s, "lev1screen"));
    EXPECT_FALSE(enabled(s, "lev2screen"));

    // Level 1's button: its loading screen, then the level, built once.
    tapObject(s, "lev1screen");
    ASSERT_EQ(s.sceneName(), "loadingscene");
    double loadingShown = s.now();
    EXPECT_FALSE(s.rt().scenes().loaded("levelselectscene"));
    s.wait(100);
    ASSERT_TRUE(s.rt().scenes().known("level1"));
    EXPECT_TRUE(s.rt().scenes().loaded("level1"));  // preloaded behind the gear
    EXPECT_EQ(s.sceneName(), "loadingscene");
    double levelShown = runUntilShown(s, "level1");
    EXPECT_NEAR(levelShown - loadingShown, LoadingScreen::kEntryMs, engine::Runtime::kFrameMs);
    EXPECT_FALSE(s.rt().scenes().loaded("loadingscene"));  // the level removed it

    // The pause menu's Level Select, once level 1's controls are unlocked.
    s.wait(2100);
    tapObject(s, "pauseButton");
    EXPECT_EQ(stateOf(s, "pausebtnval"), 1);
    ASSERT_TRUE(shown(s, "levelselectButton"));
    tapObject(s, "levelselectButton");
    s.step();
    ASSERT_EQ(s.sceneName(), "levelselectscene");
    EXPECT_FALSE(s.rt().scenes().loaded("level1"));

    // Back to the main menu: its later show, usable at once.
    tapObject(s, "backButton");
    ASSERT_EQ(s.sceneName(), "mainmenu");
    s.wait(50);
    EXPECT_TRUE(shown(s, "exitButton"));
    EXPECT_EQ(s.object("exitButton")->alpha, 1);

    // Exit, Yes: the game asks to end.
    tapObject(s, "exitButton");
    ASSERT_TRUE(shown(s, "yesButton"));
    EXPECT_FALSE(s.system().exitRequested());
    tapObject(s, "yesButton");
    EXPECT_TRUE(s.system().exitRequested());
}

TEST(MenuPath, ANewPlayerFinishesLevelOneAndFindsLevelTwoOpen) {
    TempDir docs, temp;
    Session s(optionsFor(docs, temp));
    double menuShown = runUntilShown(s, "mainmenu");
    s.wait(menuShown + MainMenu::kShowContentMs + MainMenu::kEnableAfterContentMs + 50 - s.now());
    tapObject(s, "playButton");
    tapObject(s, "lev1screen");
    s.wait(100);
    ASSERT_TRUE(s.rt().scenes().known("level1"));
    runUntilShown(s, "level1");

    // Up, right, down, left: the red block rests under the obstacle's end
    // and the blue block slides into it. Swipes work through the tutorial.
    s.wait(500);
    const struct {
        double x1, y1, x2, y2;
    } swipes[] = {{160, 300, 160, 200}, {100, 250, 200, 250}, {160, 200, 160, 300}, {200, 250, 100, 250}};
    for (const auto& w : swipes) {
        s.swipe(w.x1, w.y1, w.x2, w.y2);
        s.wait(1200);
    }
    ASSERT_EQ(stateOf(s, "pausebtnval"), 2) << "the blocks never met";

    // The results screen's Level Select, once it is active.
    s.wait(4000);
    ASSERT_TRUE(enabled(s, "levelselectButton"));
    tapObject(s, "levelselectButton");
    s.step();
    ASSERT_EQ(s.sceneName(), "levelselectscene");
    EXPECT_EQ(readFile(docs / "lev1starscore.txt"), "3000");
    EXPECT_TRUE(shown(s, "lev1star3"));
    EXPECT_TRUE(enabled(s, "lev2screen"));
    EXPECT_FALSE(shown(s, "lev2lock"));
    EXPECT_FALSE(enabled(s, "lev3screen"));
    EXPECT_EQ(s.game().shared().levStarScore[0], "3000");
}
