// The banner and the system events: console lines, where the banner is
// requested and hidden, and the one retry after an error.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/game.h"
#include "engine/audio/audio_recording.h"
#include "level_support.h"

using namespace level_support;

namespace {

// The windowed game's setting: a device, not the simulator.
struct DeviceGame {
    TempDir docs, temp;
    // Declaration order matters here: audio and system are built from the clock, and game comes
    // last so that it is destroyed first, while the parts it was given pointers to still exist.
    engine::VirtualClock clock;
    engine::RecordingAudio audio{clock};
    engine::DesktopSystem system{clock, engine::Environment::Device};
    engine::Storage storage{docs.path(), temp.path()};
    std::vector<std::string> console;
    // The ads library and the runtime append to the same list, so the order of their lines can be
    // checked. Both callbacks capture this, so the struct must stay where it was built.
    engine::Ads ads{[this](const std::string& line) { console.push_back(line); }};
    std::unique_ptr<quadrivo::Game> game;

    explicit DeviceGame(std::string adUnitId) {
        engine::RuntimeParts parts{&clock, &audio, &system, &storage, &ads,
                                   [this](const std::string& line) { console.push_back(line); }};
        game = std::make_unique<quadrivo::Game>(parts, quadrivo::contentSettingsFor(640, 960),
                                                quadrivo::BuildSettings{std::move(adUnitId), ""});
        game->start();
        wait(kAfterStartUp);
    }
    void wait(double ms) {
        // Runs only whole frames that end within ms; a remainder is dropped, and a wait shorter
        // than one frame runs none. The 1e-6 keeps rounding from losing a frame that ends exactly
        // on time.
        for (double end = clock.nowMs() + ms; clock.nowMs() + engine::Runtime::kFrameMs <= end + 1e-6;) {
            clock.advance(engine::Runtime::kFrameMs);
            game->frame();
        }
    }
    void go(const std::string& scene) {
        game->rt().scenes().gotoScene(scene, 0);
        wait(50);
    }
    void tap(double x, double y) {
        // Press and release are queued on either side of a wait so that they do not arrive
        // together.
        game->rt().queueInput(engine::TouchEvent{engine::TouchPhase::Began, x, y});
        wait(17);
        game->rt().queueInput(engine::TouchEvent{engine::TouchPhase::Ended, x, y});
        wait(17);
    }
    int count(const std::string& prefix) const {
        // Matches the start of a line only, and counts from construction on, so the expected
        // numbers in a test are running totals.
        return static_cast<int>(std::count_if(console.begin(), console.end(),
                                              [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
    }
};

}  // namespace

TEST(Banner, InTheSimulatorTheProviderIsSetUpButNoBannerRequested) {
    LevelGame g;
    g.enter("level1");
    g.s().wait(20000);
    const auto& lines = g.s().consoleLines();
    EXPECT_TRUE(contains(lines, "ads: init provider \"admob\" with ad unit \"\" (console provider, no network)"));
    for (const auto& l : lines) EXPECT_NE(l.rfind("ads: show", 0), 0u) << l;
}

TEST(Banner, OnADeviceEachLoadRequestsItBelowTheContentArea) {
    DeviceGame d("ca-unit-for-tests");
    d.go("level1");
    EXPECT_EQ(d.count("ads: init provider \"admob\" with ad unit \"ca-unit-for-tests\""), 1);
    EXPECT_EQ(d.count("ads: show banner at 0, 10500 with ad unit \"ca-unit-for-tests\", test mode off"), 1);
    // The provider's answer, whole, then the message line.
    const std::vector<std::string> answer = {"table: adsRequest {",
                                             "  [name] => \"adsRequest\"",
                                             "  [provider] => \"admob\"",
                                             "  [response] => \"banner shown (console provider)\"",
                                             "  [isError] => false",
                                             "  [phase] => \"shown\"",
                                             "  [type] => \"banner\"",
                                             "}",
                                             "",
                                             "Message received from the ads library: \tbanner shown (console provider)"};
    // The ten lines must stand together in this order; a line from elsewhere between them fails
    // the search.
    auto at = std::search(d.console.begin(), d.console.end(), answer.begin(), answer.end());
    EXPECT_NE(at, d.console.end());
    EXPECT_TRUE(d.ads.bannerShown());

    // Restart keeps it up; the reloaded level asks again.
    d.wait(2100);
    // The wait before this tap lets level 1's initial lock of its buttons pass.
    d.tap(210, 10);
    d.wait(400);
    EXPECT_EQ(d.game->rt().scenes().currentName(), "level1");
    EXPECT_EQ(d.count("ads: hide"), 0);
    // The scene name is level1 with or without a restart, so it is this second request that shows
    // the level was loaded again.
    EXPECT_EQ(d.count("ads: show banner"), 2);

    // Level Select hides it; the next level load requests it again.
    d.game->rt().queueInput(engine::KeyEvent{"back", engine::KeyPhase::Up});
    // The back key opens the pause menu, and the next tap lands on its Level Select button.
    d.wait(20);
    d.tap(90, 290);
    EXPECT_EQ(d.game->rt().scenes().currentName(), "levelselectscene");
    EXPECT_EQ(d.count("ads: hide"), 1);
    EXPECT_FALSE(d.ads.bannerShown());
    d.go("level2");
    // The third request in total: first load, restart, then level2.
    EXPECT_EQ(d.count("ads: show banner"), 3);
    EXPECT_TRUE(d.ads.bannerShown());
}

TEST(Banner, AnErrorWithoutAnAdUnitIsNotAskedAgain) {
    DeviceGame d("");
    d.go("level1");
    d.wait(1000);
    // The request is logged even though it fails, so one line means the first attempt alone; a
    // retry within the second waited would make it two.
    EXPECT_EQ(d.count("ads: show banner"), 1);
    EXPECT_TRUE(contains(d.console, "  [isError] => true"));
    EXPECT_EQ(d.count("Message received from the ads library: \tno ad unit identifier configured"), 1);
}

TEST(Banner, SystemEventsGoToTheConsoleWhileALevelIsShown) {
    LevelGame g;
    g.enter("level1");
    g.s().rt().queueInput(engine::SystemEvent{"system", "applicationResume"});
    // Queued input is handled in a frame, so one must run before the console is checked.
    g.s().step();
    EXPECT_TRUE(contains(g.s().consoleLines(), "System event name and type: system\tapplicationResume"));
    g.s().goTo("mainmenu");
    // A different event from the one above, because the console keeps its earlier lines and the
    // resume line would still be found.
    g.s().rt().queueInput(engine::SystemEvent{"system", "applicationSuspend"});
    g.s().step();
    EXPECT_FALSE(contains(g.s().consoleLines(), "System event name and type: system\tapplicationSuspend"));
}
