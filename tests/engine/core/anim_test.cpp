/*
 * Steps the Timers and Tweens queues by hand with times in milliseconds, so the results do not
 * depend on a real clock. Work happens only inside update(now), and a pending timer or tween is
 * cancelled when its Handle goes, which is why tests keep handles they never use again. Timer
 * callbacks read the test's own now, which runTo advances before it calls update, so the times
 * they store are frame times.
 */
#include "engine/core/anim.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/runtime.h"

using namespace engine;

namespace {

constexpr double kFrame = Runtime::kFrameMs;  // the runtime's frame

// Runs frames of 1/60 s up to `until`.
template <class T>
void runTo(T& t, double& now, double until) {
    // The small slack absorbs rounding from adding kFrame again and again; without it a run up to
    // 10 * kFrame could stop a frame short.
    while (now + kFrame <= until + 1e-9) {
        now += kFrame;
        t.update(now);
    }
}

}  // namespace

TEST(Timers, OneShotFiresOnTheFirstFrameAtOrAfterItsDelay) {
    Timers timers;
    double now = 0;
    std::vector<double> fired;
    Handle h = timers.start(100, [&] { fired.push_back(now); });
    runTo(timers, now, 1000);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_NEAR(fired[0], 6 * kFrame, 1e-9);  // the frame at 100 ms
    Handle late = timers.start(101, [&] { fired.push_back(now); });
    // The delay counts from the last update's time, so the expected firing time is measured from
    // here and not from zero.
    double start = now;
    runTo(timers, now, start + 1000);
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_NEAR(fired[1] - start, 7 * kFrame, 1e-9);  // 116.7 ms: the first frame past 101
}

TEST(Timers, ShortPeriodFiresOncePerFrameAndRepeatsUntilCancelled) {
    Timers timers;
    double now = 0;
    int ticks = 0;
    // A count of 0 repeats without end. Periods missed within a frame are not made up: ten frames
    // span about 166 ms, yet give 10 ticks.
    Handle h = timers.start(1, [&] { ++ticks; }, 0);
    runTo(timers, now, 10 * kFrame);
    EXPECT_EQ(ticks, 10);
    h.reset();
    runTo(timers, now, 20 * kFrame);
    EXPECT_EQ(ticks, 10);
}

TEST(Timers, IterationCountAndDueOrder) {
    Timers timers;
    double now = 0;
    std::vector<int> order;
    // Due at 50, 100 and 150 ms, so the timer started second, due at 20, fires first. Finished
    // timers leave the queue even though their handles are still held.
    Handle a = timers.start(50, [&] { order.push_back(1); }, 3);
    Handle b = timers.start(20, [&] { order.push_back(2); });
    runTo(timers, now, 1000);
    EXPECT_EQ(order, (std::vector<int>{2, 1, 1, 1}));
    EXPECT_EQ(timers.pending(), 0u);
}

TEST(Timers, DroppingTheHandleCancelsAndACallbackMayCancelOthers) {
    Timers timers;
    double now = 0;
    int fired = 0;
    Handle second;
    // Both timers fall due in the same frame and run in starting order, so the queue must notice a
    // cancellation made in the middle of an update.
    Handle first = timers.start(10, [&] { second.reset(); });
    second = timers.start(10, [&] { ++fired; });
    { Handle dropped = timers.start(10, [&] { ++fired; }); }
    runTo(timers, now, 100);
    EXPECT_EQ(fired, 0);
}

TEST(Timers, ATimerStartedInACallbackWaitsForALaterFrame) {
    Timers timers;
    double now = 0;
    std::vector<double> fired;
    Handle inner;
    // The inner timer is due as soon as it starts, in frame 1, but must wait for frame 2.
    // Otherwise a callback that keeps starting zero-delay timers could hold a single update
    // forever.
    Handle outer = timers.start(10, [&] { inner = timers.start(0, [&] { fired.push_back(now); }); });
    runTo(timers, now, 100);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_NEAR(fired[0], 2 * kFrame, 1e-9);
}

// A handle whose queue has gone cancels nothing: not even the timer of the
// same number in a new queue that took the old one's place.
TEST(Timers, HandleOutlivingTheQueueIsHarmless) {
    std::optional<Timers> timers(std::in_place);
    Handle old = timers->start(10, [] {});
    timers.emplace();  // the old queue gone, a new one in its storage, numbering from 1 again
    int fired = 0;
    Handle h = timers->start(10, [&] { ++fired; });
    // Number and storage address both match the new timer's, so neither is enough to tell the
    // queues apart. A mistaken cancel would leave 0 pending.
    old.reset();
    EXPECT_EQ(timers->pending(), 1u);
    timers->update(20);
    EXPECT_EQ(fired, 1);
}

TEST(Tweens, EvenPaceFromValuesTakenWhenTheMotionBegins) {
    Tweens tweens;
    auto o = std::make_shared<RectShape>(10, 10);
    o->x = 0;
    bool done = false;
    // The wait ends at 100 and the motion at 300. At 200 it is halfway from 20 to 100, which is
    // 60; had the start been taken at this call, it would be 50.
    Handle h = tweens.to(o, {.x = 100.0}, 100, 200, [&] { done = true; });
    tweens.update(50);
    o->x = 20;  // moved before the tween begins: it starts from here
    tweens.update(100);
    EXPECT_DOUBLE_EQ(o->x, 20);
    tweens.update(200);
    EXPECT_DOUBLE_EQ(o->x, 60);
    EXPECT_FALSE(done);
    tweens.update(300);
    EXPECT_DOUBLE_EQ(o->x, 100);
    EXPECT_TRUE(done);
    EXPECT_EQ(tweens.pending(), 0u);
}

TEST(Tweens, CancelledOrOrphanedTweensDoNothing) {
    Tweens tweens;
    auto kept = std::make_shared<RectShape>(10, 10);
    auto gone = std::make_shared<RectShape>(10, 10);
    bool completed = false;
    Handle a = tweens.to(kept, {.alpha = 0.0}, 0, 100, [&] { completed = true; });
    Handle b = tweens.to(gone, {.alpha = 0.0}, 0, 100, [&] { completed = true; });
    a.reset();
    // The tween must not keep its target alive: this drops the last owner, and then even the
    // completion callback is not run.
    gone.reset();
    tweens.update(200);
    EXPECT_DOUBLE_EQ(kept->alpha, 1);
    EXPECT_FALSE(completed);
}

TEST(Tweens, CompletionMayStartTheNextTweenOfACycle) {
    Tweens tweens;
    auto o = std::make_shared<RectShape>(10, 10);
    Handle h;
    int legs = 0;
    std::function<void()> leg = [&] {
        ++legs;
        // Assigning h replaces the handle of the tween whose completion is running, which must not
        // disturb the new leg. Odd legs shrink to 0.8 and even ones return to 1.0.
        h = tweens.to(o, {.xScale = legs % 2 ? 0.8 : 1.0}, 0, 100, leg);
    };
    leg();
    for (double t = kFrame; t < 1000; t += kFrame) tweens.update(t);
    // Legs of six frames give about 10 in a second. If rounding pushes each end to a seventh
    // frame, 8 completions plus the first leg still make 9.
    EXPECT_GE(legs, 9);
    EXPECT_LE(legs, 11);
}
