// Moving obstacles on a bare arena: a group of rectangles and timers advanced
// frame by frame on a virtual time, with no scene and no physics around them.
#include "levels/movers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/runtime.h"
#include "level_cases.h"
#include "level_row.h"

namespace quadrivo {
namespace {

constexpr double kFrameMs = engine::Runtime::kFrameMs;
constexpr double kPlaceTolerance = 1e-9;

// The level's obstacles as rectangles in a group, their movers, and a frame
// clock that adds 1/60 s per frame, as the runtime's virtual clock does.
struct Arena {
    explicit Arena(const std::vector<Mover>& list) {
        std::vector<std::shared_ptr<engine::DisplayObject>> objects;
        for (const Mover& m : list) {
            const WallRect& r = m.obstacle;
            objects.push_back(engine::newRect(&root, r.centreX, r.centreY, r.width, r.height));
        }
        movers = std::make_unique<MovingObstacles>(timers, list, objects);
    }
    explicit Arena(int levelNumber) : Arena(levelRow(levelNumber).movers) {}

    void frame() {
        now += kFrameMs;
        timers.update(now);
    }
    // Runs frames until `ms` of virtual time have passed since now.
    void runFor(double ms) {
        const double until = now + ms;
        while (now + kFrameMs <= until + 1e-6) frame();
    }
    engine::DisplayObject& obstacle(int mover) { return *root.children().at(mover - 1); }

    engine::Group root;
    engine::Timers timers;
    double now = 0;
    std::unique_ptr<MovingObstacles> movers;
};

struct Place {
    double x, y;
};

::testing::AssertionResult standsAt(engine::DisplayObject& o, Place p) {
    if (std::abs(o.x - p.x) <= kPlaceTolerance && std::abs(o.y - p.y) <= kPlaceTolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "stands at (" << o.x << ", " << o.y << "), expected (" << p.x
                                         << ", " << p.y << ")";
}

// Where each mover stands from each moment on: (time since the start, place)
// in time order, keyed by mover number.
using Schedule = std::map<int, std::vector<std::pair<double, Place>>>;

// The place a schedule gives for `sinceStartMs`, or `before` ahead of its first row.
Place expectedAt(const std::vector<std::pair<double, Place>>& rows, double sinceStartMs, Place before) {
    Place p = before;
    for (const auto& [from, place] : rows)
        if (from <= sinceStartMs + 1e-6) p = place;
    return p;
}

// Checks every frame from the start to the last row of the schedule; the
// arena's movers must have been started at `startMs`.
void checkEveryFrame(Arena& arena, double startMs, const Schedule& schedule,
                     const std::map<int, Place>& before, const std::string& what) {
    double last = 0;
    for (const auto& [mover, rows] : schedule) last = std::max(last, rows.back().first);
    for (;;) {
        const double since = arena.now - startMs;
        for (const auto& [mover, rows] : schedule) {
            if (since > rows.back().first + 1e-6) continue;  // beyond its own last row
            Place want = expectedAt(rows, since, before.at(mover));
            ASSERT_TRUE(standsAt(arena.obstacle(mover), want))
                << what << ", mover " << mover << ", " << since << " ms after the start";
        }
        if (since > last - 1e-6) break;
        arena.frame();
    }
}

TEST(MovingObstacles, EachLevelKeepsItsTimings) {
    std::map<int, Schedule> byLevel;
    for (const auto& row : cases::kMoverTimings)
        byLevel[row.level][row.mover].push_back({double(row.fromMs), {row.x, row.y}});

    for (const auto& [levelNumber, schedule] : byLevel) {
        SCOPED_TRACE("level " + std::to_string(levelNumber));
        const auto& list = levelRow(levelNumber).movers;
        ASSERT_EQ(schedule.size(), list.size());
        Arena arena(list);
        arena.runFor(500);  // the clock has run before the level shows
        const double start = arena.now;
        std::map<int, Place> before;
        for (const auto& [mover, rows] : schedule) {
            ASSERT_TRUE(standsAt(arena.obstacle(mover), rows.front().second)) << "start centre of mover " << mover;
            before[mover] = rows.front().second;
        }
        arena.movers->start();
        checkEveryFrame(arena, start, schedule, before, "level " + std::to_string(levelNumber));
    }
}

// The resume cases: run the level until the mover stands at the paused
// place, stop a while later, start again and follow it.
TEST(MovingObstacles, ResumeBeginsTheCycleAgainFromWhereItStands) {
    std::map<std::tuple<int, int, double, double>, std::vector<std::pair<double, Place>>> byCase;
    for (const auto& row : cases::kResumeTimings)
        byCase[{row.level, row.mover, row.pausedX, row.pausedY}].push_back(
            {double(row.afterResumeMs), {row.x, row.y}});

    for (const auto& [key, rows] : byCase) {
        const auto& [levelNumber, mover, px, py] = key;
        const Place paused{px, py};
        const std::string what = "level " + std::to_string(levelNumber) + ", mover " + std::to_string(mover) +
                                 " paused at (" + std::to_string(px) + ", " + std::to_string(py) + ")";
        SCOPED_TRACE(what);
        Arena arena(levelNumber);
        arena.movers->start();
        const double limit = arena.now + 60000;
        while (!standsAt(arena.obstacle(mover), paused) && arena.now < limit) arena.frame();
        ASSERT_TRUE(standsAt(arena.obstacle(mover), paused)) << "never reaches the paused place";
        arena.runFor(300);  // well inside the pending step: every delay is longer
        arena.movers->stop();
        arena.runFor(5000);  // the pause menu stays open a while
        ASSERT_TRUE(standsAt(arena.obstacle(mover), paused));
        const double resume = arena.now;
        arena.movers->start();
        checkEveryFrame(arena, resume, {{mover, rows}}, {{mover, paused}}, what);
    }
}

TEST(MovingObstacles, PauseAndResumeFasterThanTheFirstDelayNeverMovesIt) {
    Arena arena(16);  // one mover, 1000 ms to its first jump
    arena.movers->start();
    arena.runFor(1500);  // stands high, its way back pending
    const Place high{240, 165};
    ASSERT_TRUE(standsAt(arena.obstacle(1), high));
    for (int i = 0; i < 2; ++i) {
        arena.runFor(200);
        arena.movers->stop();
        EXPECT_EQ(arena.timers.pending(), 0u);
        arena.runFor(200);
        arena.movers->start();
        EXPECT_EQ(arena.timers.pending(), 1u);
    }
    const double resume = arena.now;
    checkEveryFrame(arena, resume, {{1, {{1000, high}, {2000, {240, 226.5}}, {3000, high}}}}, {{1, high}},
                    "after two quick pauses");
}

TEST(MovingObstacles, AStartWhileRunningBeginsAgainWithOneCycle) {
    Arena arena(18);
    arena.movers->start();
    arena.runFor(1500);  // mover 1 stands at x 169, its next step is 500 ms away
    arena.movers->start();
    EXPECT_EQ(arena.timers.pending(), 4u);
    arena.runFor(900);
    EXPECT_TRUE(standsAt(arena.obstacle(1), {169, 115})) << "the step that was pending is gone";
    arena.runFor(100);
    EXPECT_TRUE(standsAt(arena.obstacle(1), {169, 115})) << "step 1 again, in place";
    arena.runFor(1000);
    EXPECT_TRUE(standsAt(arena.obstacle(1), {230, 115}));
    EXPECT_EQ(arena.timers.pending(), 4u);
}

TEST(MovingObstacles, NothingMovesOnceStoppedNorOnceDestroyed) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "stopped");
        Arena arena(30);  // two movers of six and three steps, one of them diagonal
        arena.movers->start();
        arena.runFor(4700);
        std::vector<Place> held;
        for (int m = 1; m <= 2; ++m) held.push_back({arena.obstacle(m).x, arena.obstacle(m).y});
        if (destroy)
            arena.movers.reset();
        else
            arena.movers->stop();
        EXPECT_EQ(arena.timers.pending(), 0u);
        if (!destroy) {
            arena.movers->stop();  // a second stop is harmless
            EXPECT_FALSE(arena.movers->running());
        }
        arena.runFor(20000);
        for (int m = 1; m <= 2; ++m) EXPECT_TRUE(standsAt(arena.obstacle(m), held[m - 1])) << "mover " << m;
    }
}

TEST(MovingObstacles, StartCentreOffTheCycleIsNeverSeenAgain) {
    Arena arena(18);  // mover 1 starts at x 231; its cycle returns to x 230
    arena.movers->start();
    arena.runFor(1000);
    for (int round = 0; round < 6; ++round) {
        for (int f = 0; f < 200; ++f) {
            arena.frame();
            ASSERT_NE(arena.obstacle(1).x, 231.0) << "round " << round;
        }
        arena.movers->stop();
        arena.runFor(700);
        arena.movers->start();
    }
}

TEST(MovingObstacles, AGoneObstacleEndsOnlyItsOwnCycle) {
    Arena arena(20);
    arena.movers->start();
    arena.runFor(500);
    std::weak_ptr<engine::DisplayObject> first = arena.root.children().at(0);
    engine::ObjectPtr second = arena.root.children().at(1);
    arena.root.remove(first.lock().get());
    ASSERT_TRUE(first.expired());
    arena.runFor(1000);  // mover 1's step falls due on nothing
    EXPECT_EQ(arena.timers.pending(), 1u);
    EXPECT_TRUE(arena.movers->running());
    arena.runFor(600);
    EXPECT_TRUE(standsAt(*second, {126, 303.5})) << "mover 2 goes on";
}

// Each next delay counts from the frame of the jump before it, so a late
// jump would make every later one late too; on whole-frame delays no jump
// may slip, however long the level runs.
TEST(MovingObstacles, JumpsStayOnTheirFramesOverALongRun) {
    Arena arena(17);  // 1250 ms between jumps, 75 frames
    arena.movers->start();
    const double start = arena.now;
    int jumps = 0;
    double y = arena.obstacle(1).y;
    while (arena.now - start < 30 * 60 * 1000.0) {
        arena.frame();
        if (arena.obstacle(1).y == y) continue;
        y = arena.obstacle(1).y;
        ++jumps;
        ASSERT_NEAR(arena.now - start, jumps * 1250.0, kFrameMs / 2) << "jump " << jumps;
    }
    EXPECT_EQ(jumps, 30 * 60 * 1000 / 1250);
}

}  // namespace
}  // namespace quadrivo
