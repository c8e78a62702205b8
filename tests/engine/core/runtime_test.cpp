/*
 * Drives a Runtime with a virtual clock and no real devices, to check how queued touches, keys,
 * system events and timers reach buttons, scenes and handlers. The fixture shows one empty scene
 * with a single button and also listens to raw touches. Input is queued first and takes effect in
 * the next frame, so the touch helper queues and then runs one. A touch the button takes does not
 * reach the raw listener, which is how the tests tell the two paths apart.
 */
#include "engine/core/runtime.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/ui.h"

using namespace engine;

namespace {

class Plain : public Scene {
public:
    using Scene::Scene;
};

struct RuntimeFixture : ::testing::Test {
    VirtualClock clock;
    // The runtime holds a pointer to the clock, so the clock is declared first and outlives it.
    Runtime rt{RuntimeParts{&clock, nullptr, nullptr, nullptr, nullptr, [](const std::string&) {}},
               ContentConfig{}};
    std::vector<TouchPhase> sceneTouches;
    int releases = 0;
    std::shared_ptr<Button> button;
    Handle touchHandler;

    RuntimeFixture() {
        rt.scenes().add("s", [](Runtime& r, const std::string& n) { return std::make_unique<Plain>(r, n); });
        rt.scenes().gotoScene("s");
        // A scene change is applied by a frame, so without this one there would be no current
        // scene whose view could hold the button.
        frame();
        ButtonDef def;
        def.width = 50;
        def.height = 50;
        def.onRelease = [this] { ++releases; };
        // Centred at (100, 100) and 50 wide and high, the button covers 75 to 125 on both axes:
        // (110, 110) is on it, (300, 300) is off it.
        button = newButton(&rt.scenes().current()->view(), def, 100, 100);
        touchHandler = rt.touch.add(this, [this](const TouchEvent& t) { sceneTouches.push_back(t.phase); });
    }
    void frame() {
        clock.advance(Runtime::kFrameMs);
        rt.frame();
    }
    void touch(TouchPhase p, double x, double y) {
        rt.queueInput(TouchEvent{p, x, y});
        frame();
    }
};

}  // namespace

TEST_F(RuntimeFixture, AButtonTakesItsTouchAndReleasesOnlyWhenLiftedOnIt) {
    touch(TouchPhase::Began, 100, 100);
    EXPECT_TRUE(button->pressed);
    touch(TouchPhase::Moved, 300, 300);
    EXPECT_FALSE(button->pressed);
    touch(TouchPhase::Ended, 300, 300);
    EXPECT_EQ(releases, 0);
    touch(TouchPhase::Began, 100, 100);
    touch(TouchPhase::Ended, 110, 110);
    EXPECT_EQ(releases, 1);
    EXPECT_TRUE(sceneTouches.empty());
}

TEST_F(RuntimeFixture, TouchesThatNoButtonTakesReachTheScene) {
    struct Case {
        const char* what;
        bool enabled, visible;
        double alpha;
    };
    // Each case breaks one condition and keeps the other two, so each alone must make the button
    // let the touch through.
    for (const Case& c : {Case{"disabled", false, true, 1}, Case{"hidden", true, false, 1},
                          Case{"transparent", true, true, 0}}) {
        SCOPED_TRACE(c.what);
        sceneTouches.clear();
        button->setEnabled(c.enabled);
        button->visible = c.visible;
        button->alpha = c.alpha;
        touch(TouchPhase::Began, 100, 100);
        touch(TouchPhase::Ended, 100, 100);
        EXPECT_EQ(sceneTouches, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}));
        EXPECT_FALSE(button->pressed);
        EXPECT_EQ(releases, 0);
    }
}

TEST_F(RuntimeFixture, EveryKeyHandlerReceivesTheEventInOrder) {
    std::vector<int> order;
    // The first argument identifies the handler's owner: the later add under &order installs
    // nothing, so 9 is never recorded.
    Handle a = rt.keys.add(&order, [&](const KeyEvent&) { order.push_back(1); return true; });
    Handle b = rt.keys.add(&releases, [&](const KeyEvent&) { order.push_back(2); return false; });
    Handle again = rt.keys.add(&order, [&](const KeyEvent&) { order.push_back(9); return true; });
    // Both handlers run although the first returns true; the result is true when one of them
    // returned true.
    EXPECT_TRUE(rt.keys.deliver(KeyEvent{"back", KeyPhase::Up}));
    EXPECT_EQ(order, (std::vector<int>{1, 2}));  // installed twice, there once
    a.reset();
    EXPECT_FALSE(rt.keys.deliver(KeyEvent{"back", KeyPhase::Up}));
}

TEST_F(RuntimeFixture, AHandlerRemovedDuringDeliveryGetsNothingMore) {
    int second = 0;
    Handle h2;
    // h2 is captured by reference because it is filled in only on the next line; the handler order
    // makes h1 run first and remove it.
    Handle h1 = rt.systemEvents.add(&second, [&](const SystemEvent&) { h2.reset(); });
    h2 = rt.systemEvents.add(&releases, [&](const SystemEvent&) { ++second; });
    rt.queueInput(SystemEvent{"system", "applicationResume"});
    frame();
    EXPECT_EQ(second, 0);
}

TEST_F(RuntimeFixture, ATimerStartedByInputCountsFromThatFrame) {
    std::vector<std::uint64_t> fired;
    Handle timer;
    Handle h = rt.touch.add(&fired, [&](const TouchEvent& t) {
        if (t.phase == TouchPhase::Ended) timer = rt.timers().start(1, [&] { fired.push_back(rt.frameCount()); });
    });
    touch(TouchPhase::Began, 300, 300);
    touch(TouchPhase::Ended, 300, 300);
    // The timer's 1 ms delay has passed by the following frame, so it fires at tapFrame + 1; the
    // second frame shows that it fires only once.
    std::uint64_t tapFrame = rt.frameCount();
    frame();
    frame();
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0], tapFrame + 1);
}

TEST_F(RuntimeFixture, AButtonHeldWhenItsSceneIsLeftLetsGo) {
    rt.scenes().add("other", [](Runtime& r, const std::string& n) { return std::make_unique<Plain>(r, n); });
    touch(TouchPhase::Began, 100, 100);
    ASSERT_TRUE(button->pressed);
    rt.scenes().gotoScene("other");
    frame();
    touch(TouchPhase::Ended, 100, 100);
    EXPECT_EQ(releases, 0);
    EXPECT_FALSE(button->pressed);
    // Began went to the button, and leaving the scene let go of it, so Ended is the one touch that
    // reaches the listener.
    EXPECT_EQ(sceneTouches, (std::vector<TouchPhase>{TouchPhase::Ended}));
}
