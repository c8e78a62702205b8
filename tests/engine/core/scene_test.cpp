/*
 * Records each lifecycle call of small probe scenes in a shared journal and compares it with the
 * order the scene manager must keep. Requests to go to a scene wait for the next frame, while
 * removal acts at once. The frames helper moves the virtual clock before each frame, which is what
 * carries a fade forward.
 */
#include "engine/core/scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"

using namespace engine;

namespace {

// At namespace scope, so it outlives the fixture and probes destroyed along with the runtime can
// still write to it; the fixture clears it before each test.
std::vector<std::string> journal;

class Probe : public Scene {
public:
    using Scene::Scene;
    ~Probe() override { journal.push_back(name() + ":~"); }
    void load() override { journal.push_back(name() + ":load"); }
    void create() override { journal.push_back(name() + ":create"); }
    void show(Phase p) override { journal.push_back(name() + (p == Phase::Will ? ":show-will" : ":show-did")); }
    void hide(Phase p) override { journal.push_back(name() + (p == Phase::Will ? ":hide-will" : ":hide-did")); }
    void destroy() override { journal.push_back(name() + ":destroy"); }
};

struct Fixture : ::testing::Test {
    VirtualClock clock;
    Runtime rt{RuntimeParts{&clock, nullptr, nullptr, nullptr, nullptr, nullptr}, ContentConfig{}};
    Fixture() {
        journal.clear();
        auto f = [](Runtime& r, const std::string& n) { return std::make_unique<Probe>(r, n); };
        for (const char* n : {"a", "b", "c"}) rt.scenes().add(n, f);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock.advance(Runtime::kFrameMs);
            rt.frame();
        }
    }
};

}  // namespace

TEST_F(Fixture, GoToIsAppliedBetweenFramesInTheLifecycleOrder) {
    rt.scenes().gotoScene("a");
    EXPECT_TRUE(journal.empty());
    frames(1);
    rt.scenes().gotoScene("b");
    frames(1);
    // The new scene is loaded and created before the old one hears of hiding, and the will and did
    // phases of the two interleave, all within one frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:load", "a:create", "a:show-will", "a:show-did", "b:load",
                                                 "b:create", "a:hide-will", "b:show-will", "a:hide-did",
                                                 "b:show-did"}));
    EXPECT_EQ(rt.scenes().currentName(), "b");
    EXPECT_TRUE(rt.scenes().loaded("a"));  // hidden, still loaded
}

TEST_F(Fixture, PreloadedSceneIsShownWithoutASecondCreate) {
    rt.scenes().preload("b");
    rt.scenes().preload("b");
    rt.scenes().gotoScene("b");
    frames(1);
    // Two preloads and a goto give one load and one create: a loaded scene is reused.
    EXPECT_EQ(journal, (std::vector<std::string>{"b:load", "b:create", "b:show-will", "b:show-did"}));
}

TEST_F(Fixture, RemoveDestroysAndUnloadsSoTheNextUseBuildsAnew) {
    rt.scenes().gotoScene("a");
    frames(1);
    rt.scenes().gotoScene("b");
    frames(1);
    journal.clear();
    rt.scenes().remove("a");
    rt.scenes().remove("c");  // not loaded: nothing
    rt.scenes().remove("b");  // current: refused
    // No frame runs between the removals and this check. Destroy comes before the destructor, and
    // the refused and unloaded names leave no entry.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:destroy", "a:~"}));
    EXPECT_FALSE(rt.scenes().loaded("a"));
    EXPECT_TRUE(rt.scenes().loaded("b"));
    rt.scenes().gotoScene("a");
    frames(1);
    // Entries 0 and 1 are the destroy and destructor of the earlier instance, so index 2 is the
    // first call on the new one.
    EXPECT_EQ(journal[2], "a:load");
}

TEST_F(Fixture, FadeShowsTheNewSceneAfterItsDuration) {
    rt.scenes().gotoScene("a");
    frames(1);
    journal.clear();
    rt.scenes().gotoScene("b", 1000);
    frames(1);
    // The name changes as soon as the fade starts, while the only layer drawn is still the old
    // view; code asking for the current scene must not assume it is visible yet.
    EXPECT_EQ(rt.scenes().currentName(), "b");
    EXPECT_TRUE(rt.scenes().transitioning());
    ASSERT_EQ(rt.scenes().layers().size(), 1u);
    EXPECT_EQ(rt.scenes().layers()[0].view, &rt.scenes().find("a")->view());
    // With the frame above this makes 41 frames, past 500 ms but short of 1000; 30 more pass the
    // end. The counts depend on kFrameMs and must change with it.
    frames(40);  // past the middle: the new view fades in
    EXPECT_EQ(rt.scenes().layers()[0].view, &rt.scenes().find("b")->view());
    EXPECT_EQ(journal.back(), "b:show-will");
    frames(30);
    EXPECT_EQ(journal.back(), "b:show-did");
    EXPECT_FALSE(rt.scenes().transitioning());
}

TEST_F(Fixture, ALaterRequestInTheSameFrameWinsAndUnknownNamesAreIgnored) {
    rt.scenes().gotoScene("a");
    rt.scenes().gotoScene("c");
    frames(1);
    EXPECT_EQ(rt.scenes().currentName(), "c");
    rt.scenes().gotoScene("nowhere");
    frames(1);
    EXPECT_EQ(rt.scenes().currentName(), "c");
}
