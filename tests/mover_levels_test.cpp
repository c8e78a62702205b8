// Levels 16 to 22 in the running game, on the virtual clock: the moving
// obstacles' cycles from the show, through the pause menu, behind the results
// screen and after the level has gone; jumps onto blocks; heavy obstacles,
// extreme frictions, densities and impulses; the re-arm; the first moves'
// rest positions; and the seeded monkey playing each level for minutes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "level/level_scene.h"
#include "level_cases.h"
#include "level_row.h"
#include "level_support.h"
#include "levels/level_spec.h"
#include "monkey.h"

using namespace level_support;
using quadrivo::LevelSpec;
using quadrivo::levelName;
using quadrivo::levelRow;
using quadrivo::cases::Meeting;
using quadrivo::cases::Rest;

namespace {

constexpr double kFrame = engine::Runtime::kFrameMs;
constexpr double kExact = 1e-9;
constexpr double kNear = 0.5;
constexpr int kFirst = 16, kLast = 22;

// The results' buttons work 2500 ms into the results, which start 1500 ms
// after the touch.
constexpr double kResultsButtonsActiveMs = 1500 + 2500;

struct Place {
    double x, y;
    bool operator==(const Place& o) const {
        return std::abs(x - o.x) <= kExact && std::abs(y - o.y) <= kExact;
    }
};

std::string str(Place p) {
    char b[64];
    std::snprintf(b, sizeof b, "(%.7f, %.7f)", p.x, p.y);
    return b;
}

Place placeOf(const engine::DisplayObject& o) { return {o.x, o.y}; }

using monkey::Box;
using monkey::boxOf;
using monkey::depth;

// Every level from 16 on uses the standard frame: the field spans x 15 to
// 305 and y 105 to 395, so a block's centre stays within x 25 to 295 and
// y 115 to 385.
bool insideField(Place c, double tolerance = kNear) {
    return c.x >= 25 - tolerance && c.x <= 295 + tolerance && c.y >= 115 - tolerance && c.y <= 385 + tolerance;
}

// A level entered straight after start-up, and its pieces.
struct MoverLevel : LevelGame {
    int n;
    double shown = 0;
    explicit MoverLevel(int level, Files files = {}) : LevelGame(std::move(files)), n(level) {
        enter(levelName(n));
        shown = s().now();
    }
    double since() { return s().now() - shown; }
    void untilShown(double ms) { until(shown + ms); }
    engine::DisplayObject& mover(int m) { return obj("mover" + std::to_string(m)); }
    int moverCount() const { return static_cast<int>(levelRow(n).movers.size()); }
    // Shared handles on the scene's obstacles, kept beyond the scene's end.
    std::vector<std::shared_ptr<engine::DisplayObject>> holdObstacles() {
        std::vector<std::shared_ptr<engine::DisplayObject>> out;
        for (int m = 1; m <= moverCount(); ++m)
            for (const auto& c : s().rt().scenes().current()->view().children())
                if (c->name == "mover" + std::to_string(m)) out.push_back(c);
        return out;
    }
    // The immovable rectangles of the scene: walls, heavy obstacles and the
    // movers' obstacles.
    std::vector<engine::DisplayObject*> solids() {
        std::vector<engine::DisplayObject*> out;
        for (std::size_t i = 1; i <= levelRow(n).walls.size(); ++i) out.push_back(&obj("wall" + std::to_string(i)));
        for (int m = 1; m <= moverCount(); ++m) out.push_back(&mover(m));
        return out;
    }
    // The deepest a block's box lies inside any of them.
    double deepestInSolids(const engine::DisplayObject& block) {
        double d = 0;
        for (auto* o : solids()) d = std::max(d, depth(boxOf(block), boxOf(*o)));
        return d;
    }
};

// ---------------------------------------------------------------------------
// Schedules: where each obstacle stands from each moment on
// ---------------------------------------------------------------------------

using Rows = std::vector<std::pair<double, Place>>;  // (ms since the start, place), in time order
using Schedule = std::map<int, Rows>;                // by mover number

Schedule timingsOf(int level) {
    Schedule s;
    for (const auto& r : quadrivo::cases::kMoverTimings)
        if (r.level == level) s[r.mover].push_back({double(r.fromMs), {r.x, r.y}});
    return s;
}

Place expectedAt(const Rows& rows, double sinceMs, Place before) {
    Place p = before;
    for (const auto& [from, place] : rows)
        if (from <= sinceMs + 1e-6) p = place;
    return p;
}

// Follows the level frame by frame from now until `lastMs` after `startMs`,
// checking every mover of `schedule` against its rows (a mover is no longer
// checked past its own last row). Each start counts from the frame in which
// it was made (the show's, or the one that took the button or key), so
// every jump falls on the frame its delays put it on.
::testing::AssertionResult follows(MoverLevel& g, double startMs, const Schedule& schedule,
                                   const std::map<int, Place>& before, double lastMs) {
    for (;;) {
        const double since = g.s().now() - startMs;
        for (const auto& [m, rows] : schedule) {
            if (since > rows.back().first + 1e-6) continue;
            const Place at = placeOf(g.mover(m));
            if (!(at == expectedAt(rows, since, before.at(m))))
                return ::testing::AssertionFailure() << "mover " << m << " stands at " << str(at) << " " << since
                                                     << " ms after the start, expected "
                                                     << str(expectedAt(rows, since, before.at(m)));
        }
        if (since >= lastMs - 1e-6) return ::testing::AssertionSuccess();
        g.s().step();
    }
}

double lastRow(const Schedule& s) {
    double last = 0;
    for (const auto& [m, rows] : s) last = std::max(last, rows.back().first);
    return last;
}

std::map<int, Place> firstPlaces(const Schedule& s) {
    std::map<int, Place> out;
    for (const auto& [m, rows] : s) out[m] = rows.front().second;
    return out;
}

}  // namespace

// ---------------------------------------------------------------------------
// 1. Timings
// ---------------------------------------------------------------------------

// From the show on, each obstacle stands exactly where its level's timings
// put it, frame by frame, in-place first jumps (level 18's movers 2 and 4)
// and starts off the cycle (level 18's x 231, level 21's y 159.9999)
// included; the walls that some obstacles reach into stay where they are.
TEST(MoverLevels, EveryObstacleKeepsItsLevelsTimingsFromTheShow) {
    for (int n = kFirst; n <= kLast; ++n) {
        SCOPED_TRACE(levelName(n));
        MoverLevel g(n);
        const Schedule timings = timingsOf(n);
        ASSERT_EQ(static_cast<int>(timings.size()), g.moverCount());
        EXPECT_TRUE(follows(g, g.shown, timings, firstPlaces(timings), lastRow(timings) + 500));
        for (std::size_t i = 0; i < levelRow(n).walls.size(); ++i) {
            const auto& w = levelRow(n).walls[i];
            EXPECT_TRUE((placeOf(g.obj("wall" + std::to_string(i + 1))) == Place{w.centreX, w.centreY}))
                << "wall " << i + 1;
        }
    }
}

// The pause menu stops every obstacle where it stands; Resume starts every
// cycle again at its first step with its full delay, from there, whatever
// step was pending: each resume case of the levels, through the pause
// button and Resume. A place an obstacle takes twice in a cycle (level 20's
// mover 2 at x 126) is paused at on both visits.
TEST(MoverLevels, ResumeBeginsEveryCycleAgainFromWhereTheObstacleStands) {
    std::map<std::tuple<int, int, double, double>, Rows> byCase;
    for (const auto& r : quadrivo::cases::kResumeTimings)
        if (r.level >= kFirst && r.level <= kLast)
            byCase[{r.level, r.mover, r.pausedX, r.pausedY}].push_back({double(r.afterResumeMs), {r.x, r.y}});
    ASSERT_FALSE(byCase.empty());

    for (const auto& [key, rows] : byCase) {
        const auto& [n, m, px, py] = key;
        const Place paused{px, py};
        double cycle = 0;
        for (const auto& step : levelRow(n).movers[m - 1].steps) cycle += step.delayMs;
        int visits = 0;  // within the first cycle, by the level's timings
        const Schedule timings = timingsOf(n);
        for (const auto& [from, place] : timings.at(m)) visits += from <= cycle && place == paused;
        ASSERT_GE(visits, 1) << levelName(n) << ": never at the paused place";
        for (int visit = 1; visit <= visits; ++visit) {
            SCOPED_TRACE(levelName(n) + ", mover " + std::to_string(m) + " paused at " + str(paused) + ", visit " +
                         std::to_string(visit));
            MoverLevel g(n);
            // The visit-th arrival at the paused place within the first cycle
            // (standing there from the show counts as the first).
            int arrivals = placeOf(g.mover(m)) == paused ? 1 : 0;
            while (arrivals < visit && g.since() < cycle + 100) {
                const bool there = placeOf(g.mover(m)) == paused;
                g.s().step();
                if (!there && placeOf(g.mover(m)) == paused) ++arrivals;
            }
            ASSERT_EQ(arrivals, visit);
            g.s().wait(300);  // well inside the pending step: every delay is longer
            ASSERT_TRUE(placeOf(g.mover(m)) == paused);
            press(g, kPause);
            ASSERT_EQ(g.state("pausebtnval"), 1);
            std::vector<Place> held;
            for (int k = 1; k <= g.moverCount(); ++k) held.push_back(placeOf(g.mover(k)));
            // Longer than any delay: the step that was pending never jumps.
            for (int f = 0; f < 2500 / kFrame; ++f) {
                g.s().step();
                for (int k = 1; k <= g.moverCount(); ++k)
                    ASSERT_TRUE(placeOf(g.mover(k)) == held[k - 1]) << "mover " << k << " moved under the menu";
            }
            press(g, kResume);
            ASSERT_EQ(g.state("pausebtnval"), 0);
            EXPECT_TRUE(follows(g, g.s().now(), {{m, rows}}, {{m, paused}}, rows.back().first + 200));
        }
    }
}

// The back key released four times, faster than any first delay: each
// resume schedules step 1 anew and each pause cancels it, so nothing moves
// until a full first delay after the last resume, and no obstacle ever has
// two steps pending.
TEST(MoverLevels, QuickPausesAndResumesNeverMoveAnObstacle) {
    for (int n = kFirst; n <= kLast; ++n) {
        SCOPED_TRACE(levelName(n));
        MoverLevel g(n);
        g.untilShown(300);
        auto& timers = g.s().rt().timers();
        const std::size_t running = timers.pending();
        std::vector<Place> start;
        for (int m = 1; m <= g.moverCount(); ++m) start.push_back(placeOf(g.mover(m)));
        double firstDelay = 1e9;
        for (const auto& mover : levelRow(n).movers) firstDelay = std::min(firstDelay, mover.steps[0].delayMs);

        for (int i = 0; i < 2; ++i) {
            g.s().key("back");
            EXPECT_EQ(g.state("pausebtnval"), 1);
            EXPECT_EQ(timers.pending(), running - g.moverCount());
            g.s().wait(300);
            g.s().key("back");
            EXPECT_EQ(g.state("pausebtnval"), 0);
            EXPECT_EQ(timers.pending(), running);
            g.s().wait(300);
        }
        // From the last resume (600 ms ago) each first step is due after its
        // full delay, as after a single resume.
        Schedule again;
        std::map<int, Place> before;
        for (int m = 1; m <= g.moverCount(); ++m) {
            const auto& step = levelRow(n).movers[m - 1].steps[0];
            const Place target{step.targetX.value_or(start[m - 1].x), step.targetY.value_or(start[m - 1].y)};
            again[m] = {{0, start[m - 1]}, {step.delayMs, target}};
            before[m] = start[m - 1];
        }
        const double lastResume = g.s().now() - 300;
        EXPECT_TRUE(follows(g, lastResume, again, before, firstDelay + 50));
        EXPECT_EQ(timers.pending(), running);
    }
}

// Level 18's mover 1 starts at x 231 and its cycle returns to x 230: once
// it has left, it never stands at x 231 again, not even after pauses taken
// at each of its places.
TEST(MoverLevels, AStartOffTheCycleIsNeverSeenAgain) {
    MoverLevel g(18);
    g.untilShown(1000 + kFrame);
    ASSERT_EQ(g.mover(1).x, 169);
    for (int round = 0; round < 6; ++round) {
        for (int f = 0; f < 70 + 13 * round; ++f) {
            g.s().step();
            ASSERT_NE(g.mover(1).x, 231.0) << "round " << round;
        }
        g.s().key("back");
        g.s().wait(500);
        ASSERT_NE(g.mover(1).x, 231.0);
        g.s().key("back");
    }
}

// Completing a level stops no obstacle: they jump behind the results
// screen, on the same frames as in a run of the same level left unwon,
// until the level is left.
TEST(MoverLevels, ObstaclesRunOnBehindTheResultsScreen) {
    for (int n = kFirst; n <= kLast; ++n) {
        SCOPED_TRACE(levelName(n));
        MoverLevel won(n), played(n);
        ASSERT_EQ(won.shown, played.shown);
        won.untilShown(300);
        played.untilShown(300);
        won.winInTheOpen();
        int jumps = 0;
        while (played.s().now() < won.s().now()) played.s().step();
        for (int f = 0; f < 10000 / kFrame; ++f) {
            std::vector<Place> before;
            for (int m = 1; m <= won.moverCount(); ++m) before.push_back(placeOf(won.mover(m)));
            won.s().step();
            played.s().step();
            for (int m = 1; m <= won.moverCount(); ++m) {
                ASSERT_TRUE(placeOf(won.mover(m)) == placeOf(played.mover(m))) << "mover " << m << ", frame " << f;
                jumps += !(placeOf(won.mover(m)) == before[m - 1]);
            }
        }
        EXPECT_TRUE(won.seen("scorebgfirsthalf"));
        EXPECT_TRUE(won.seen("scorebgsecondhalf"));
        EXPECT_GE(jumps, 4) << "the obstacles went on jumping behind the results";
    }
}

// The blocks meet while the pause menu is open: the obstacles stay where
// the pause left them until Resume, and then begin their cycles again.
TEST(MoverLevels, AWinUnderThePauseMenuLeavesTheObstaclesStoppedUntilResume) {
    MoverLevel g(16);
    g.untilShown(1300);  // the obstacle stands high
    g.placeBlocks(30, 330, 290, 330);
    g.move('r');
    g.s().key("back");
    g.waitForWin(1000);
    for (int f = 0; f < 4000 / kFrame; ++f) {
        g.s().step();
        ASSERT_TRUE((placeOf(g.mover(1)) == Place{240, 165}));
    }
    press(g, kResume);
    const Schedule again{{1, {{1000, {240, 165}}, {2000, {240, 226.5}}, {3000, {240, 165}}}}};
    EXPECT_TRUE(follows(g, g.s().now(), again, {{1, {240, 165}}}, 3200));
}

// Leaving the level, by any of its exits: no obstacle jumps once the scene
// has begun to hide; what is due before (the 100 ms between Restart and
// leaving are still play) still happens. The next entry shows every
// obstacle at its start centre, and the level entered next runs its own.
TEST(MoverLevels, NoObstacleJumpsOnceItsLevelHasLeft) {
    enum class Via { TopRestart, MenuRestart, MenuLevelSelect, MenuNextLevel, ResultsRestart, ResultsLevelSelect,
                     ResultsNextLevel };
    struct Case {
        int level;
        Via via;
        double atMs;  // when the way out is taken, after the show (after the touch for the results)
        const char* next;
    };
    const Case cases[] = {
        {16, Via::TopRestart, 950, "level16"},  // the jump at 1000 happens before it leaves
        {17, Via::MenuNextLevel, 1400, "level18"},
        {18, Via::MenuRestart, 1500, "level18"},
        {19, Via::MenuLevelSelect, 2500, "levelselectscene"},
        {20, Via::ResultsNextLevel, kResultsButtonsActiveMs + 300, "level21"},
        {21, Via::ResultsLevelSelect, kResultsButtonsActiveMs + 700, "levelselectscene"},
        {22, Via::ResultsRestart, kResultsButtonsActiveMs + 100, "level22"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(levelName(c.level) + " left for " + c.next);
        MoverLevel g(c.level);
        auto obstacles = g.holdObstacles();
        ASSERT_EQ(static_cast<int>(obstacles.size()), g.moverCount());
        const bool results = c.via == Via::ResultsRestart || c.via == Via::ResultsLevelSelect ||
                             c.via == Via::ResultsNextLevel;
        double from = g.shown;
        if (results) {
            g.untilShown(300);
            g.winInTheOpen();
            from = g.s().now();
        }
        if (c.via == Via::MenuNextLevel) g.s().game().shared().levStarScore[c.level - 1] = "0";
        const bool menu = c.via == Via::MenuRestart || c.via == Via::MenuLevelSelect || c.via == Via::MenuNextLevel;
        g.until(from + c.atMs - (menu ? 300 : 0));
        if (menu) {
            press(g, kPause);
            g.s().wait(300);
        }
        switch (c.via) {
            case Via::TopRestart: press(g, kTopRestart); break;
            case Via::MenuRestart: press(g, kMenuRestart); break;
            case Via::MenuLevelSelect: press(g, kMenuLevelSelect); break;
            case Via::MenuNextLevel: press(g, kMenuNextLevel); break;
            case Via::ResultsRestart: press(g, kResultsRestart); break;
            case Via::ResultsLevelSelect: press(g, kResultsLevelSelect); break;
            case Via::ResultsNextLevel: press(g, kResultsNextLevel); break;
        }
        // Until the level scene hides (at once, or about 100 ms after a
        // Restart) it is still played.
        const bool restart = c.via == Via::TopRestart || c.via == Via::MenuRestart || c.via == Via::ResultsRestart;
        const double released = g.s().now();
        while (g.s().sceneName() == levelName(c.level) && g.s().now() < released + 500) g.s().step();
        ASSERT_NE(g.s().sceneName(), levelName(c.level));
        if (restart) {
            EXPECT_GE(g.s().now() - released, 100 - 1.5 * kFrame);
        }
        if (c.via == Via::TopRestart) {
            EXPECT_EQ(obstacles[0]->y, 165) << "the jump due before leaving happened";
        }
        std::vector<Place> left;
        for (const auto& o : obstacles) left.push_back(placeOf(*o));
        const double leftAt = g.s().now();
        while (g.s().sceneName() != c.next && g.s().now() < leftAt + 1000) g.s().step();
        ASSERT_EQ(g.s().sceneName(), c.next);
        if (restart) {
            // Built anew, every obstacle at its start centre.
            for (int m = 1; m <= g.moverCount(); ++m) {
                const auto& o = levelRow(c.level).movers[m - 1].obstacle;
                EXPECT_NE(&g.mover(m), obstacles[m - 1].get()) << "the scene was built anew";
                EXPECT_TRUE((placeOf(g.mover(m)) == Place{o.centreX, o.centreY})) << "mover " << m;
            }
        }
        while (g.s().now() < leftAt + 8000) {
            g.s().step();
            for (std::size_t i = 0; i < obstacles.size(); ++i)
                ASSERT_TRUE(placeOf(*obstacles[i]) == left[i]) << "mover " << i + 1 << " of the level left";
        }
    }
}

// Level 21 entered through level 20's Next Level runs its own obstacles from
// its own show; level 20's, kept beyond their scene, never move again.
TEST(MoverLevels, TheNextLevelRunsItsOwnObstaclesFromItsOwnShow) {
    MoverLevel g(20);
    g.untilShown(300);
    g.winInTheOpen();
    auto old = g.holdObstacles();
    g.s().wait(kResultsButtonsActiveMs + 100);
    std::vector<Place> left;
    for (const auto& o : old) left.push_back(placeOf(*o));
    press(g, kResultsNextLevel);
    ASSERT_EQ(g.s().sceneName(), "level21");
    const double shown21 = g.s().now();
    g.n = 21;  // the level now played
    const Schedule timings = timingsOf(21);
    EXPECT_TRUE(follows(g, shown21, timings, firstPlaces(timings), lastRow(timings) + 200));
    for (std::size_t i = 0; i < old.size(); ++i) EXPECT_TRUE(placeOf(*old[i]) == left[i]);
}

// ---------------------------------------------------------------------------
// 2. Jumps onto blocks
// ---------------------------------------------------------------------------

// An obstacle, static or heavy, that jumps onto a block: in the frame of
// the jump the block is pushed out to the nearest free place (ties go the
// way the obstacle jumped), never into a wall or out of the field, and rests
// against the obstacle; the obstacle stands at its target.
TEST(MoverLevels, AJumpOntoABlockPushesItOutToFreeSpace) {
    struct Case {
        int level, mover;
        double atMs;         // the jump, after the show
        Place block, other;  // the blue block where the obstacle lands; the red one out of the way
        Place pushedTo;
        const char* what;
    };
    const Case cases[] = {
        {16, 1, 1000, {240, 165}, {160, 300}, {240, 140}, "heavy, centred: up, the way it jumped"},
        {16, 1, 1000, {262, 160}, {160, 300}, {277.5, 160}, "heavy, near its right end: right"},
        {17, 1, 1250, {295, 290}, {160, 250}, {295, 310}, "heavy, 0.5 from the right wall: down, not into the wall"},
        {17, 1, 1250, {290, 292}, {160, 250}, {290, 310}, "heavy, near the right wall: down"},
        {18, 1, 1000, {169, 115}, {160, 300}, {149, 115}, "on the top wall: left, the way it jumped"},
        {18, 2, 3000, {295, 216}, {160, 300}, {295, 196}, "at the right wall: up, not into the wall"},
        {18, 2, 3000, {290, 216}, {160, 300}, {275, 216}, "5 from the right wall: left"},
        {18, 3, 1000, {295, 280}, {160, 300}, {295, 299.1}, "at the right wall: down"},
        {18, 4, 2000, {25, 341}, {160, 300}, {25, 361}, "at the left wall: down, the way it jumped"},
        {19, 1, 1000, {104, 140}, {160, 300}, {131, 140}, "beside row 6: right, not into row 6"},
        {19, 2, 1000, {36.5, 240}, {160, 300}, {36.5, 258}, "in the closed channel: down"},
        {20, 1, 1000, {222.5, 185}, {160, 250}, {222.5, 204.9}, "under row 1: down, not into row 1"},
        {20, 2, 4000, {25, 303.5}, {160, 250}, {25, 283.5}, "at the left wall: up, not into the wall"},
        {21, 1, 2000, {191, 385}, {250, 300}, {210, 385}, "on the floor: right, the way it jumped"},
        {21, 1, 4000, {191, 275}, {250, 300}, {172, 275}, "under wall 4: sideways, not into wall 4"},
        {21, 1, 6000, {67, 385}, {250, 300}, {48, 385}, "diagonal jump, on the floor: left"},
        {21, 2, 1000, {108, 205}, {250, 300}, {108, 225}, "against wall 3: down, not into wall 3"},
        {22, 1, 1000, {225, 257.5}, {160, 320}, {245, 257.5}, "centred: right, the way it jumped"},
        {22, 2, 2000, {210.2, 115}, {160, 320}, {210.2, 135}, "on the top wall: down, into the gap above row 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(levelName(c.level) + ", mover " + std::to_string(c.mover) + ": " + c.what);
        MoverLevel g(c.level);
        g.untilShown(c.atMs - 200);
        g.placeBlocks(c.block.x, c.block.y, c.other.x, c.other.y);
        const Place before = placeOf(g.mover(c.mover));
        while (placeOf(g.mover(c.mover)) == before && g.since() < c.atMs + 100) g.s().step();
        ASSERT_FALSE(placeOf(g.mover(c.mover)) == before) << "no jump";
        const Place target = placeOf(g.mover(c.mover));
        auto& blue = g.obj("rect");
        // Within the frame of the jump.
        EXPECT_NEAR(blue.x, c.pushedTo.x, 0.2);
        EXPECT_NEAR(blue.y, c.pushedTo.y, 0.2);
        for (int f = 0; f < 30; ++f) {
            EXPECT_LE(g.deepestInSolids(blue), 0.2) << "frame " << f;
            EXPECT_TRUE(insideField(placeOf(blue))) << str(placeOf(blue));
            EXPECT_TRUE(placeOf(g.mover(c.mover)) == target);
            g.s().step();
        }
        EXPECT_NEAR(blue.x, c.pushedTo.x, 0.2);
        EXPECT_NEAR(blue.y, c.pushedTo.y, 0.2);
        EXPECT_EQ(g.state("pausebtnval"), 0) << "the blocks are apart: no win";
    }
}

// The collision that a jump causes runs the completion test: an obstacle
// that pushes one block onto the other (which bars no way: it is pushed on
// in turn) wins the level.
TEST(MoverLevels, AJumpThatPushesOneBlockAgainstTheOtherWinsTheLevel) {
    struct Case {
        int level, mover;
        double atMs;
        Place blue, red;
        const char* what;
    };
    const Case cases[] = {
        {16, 1, 1000, {240, 165}, {240, 125}, "heavy, upwards"},
        {18, 1, 1000, {169, 115}, {134, 115}, "static, leftwards along the top wall"},
        {21, 1, 6000, {67, 385}, {33, 385}, "diagonal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(levelName(c.level) + ": " + c.what);
        MoverLevel g(c.level);
        g.untilShown(c.atMs - 200);
        g.placeBlocks(c.blue.x, c.blue.y, c.red.x, c.red.y);
        g.s().wait(100);
        ASSERT_EQ(g.state("pausebtnval"), 0);
        g.untilShown(c.atMs + 2 * kFrame);
        EXPECT_EQ(g.state("pausebtnval"), 2);
        EXPECT_EQ(g.state("endtransval"), 1);
    }
}

// ---------------------------------------------------------------------------
// 3. Heavy obstacles, frictions, densities, impulses and the re-arm
// ---------------------------------------------------------------------------

// Levels 16 and 17: blocks driven into the fixed heavy obstacle and the
// heavy mover from every side, several moves stacked, leave both exactly
// where they stand (the mover where its cycle puts it).
TEST(MoverLevels, BlocksNeverMoveAHeavyObstacle) {
    struct Case {
        int level;
        int heavyWall;  // the fixed heavy obstacle's row
        Place blue, red;
        const char* moves;
    };
    const Case cases[] = {
        {16, 3, {80, 370}, {80, 140}, "uuu"},    // both into row 3, from below and above
        {16, 3, {25, 277.5}, {140, 277.5}, "rrl"},  // from the left, and the red one from the right
        {16, 3, {250, 384}, {170, 130}, "uudd"},    // the red one into the mover
        {17, 4, {80, 380}, {80, 250}, "uud"},
        {17, 4, {30, 310}, {200, 310}, "rrr"},
        {17, 4, {277, 384}, {277, 130}, "uuu"},  // the blue one into the mover
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(levelName(c.level) + " " + c.moves);
        MoverLevel g(c.level);
        auto& heavy = g.obj("wall" + std::to_string(c.heavyWall));
        const Place fixed = placeOf(heavy);
        g.untilShown(100);
        g.placeBlocks(c.blue.x, c.blue.y, c.red.x, c.red.y);
        // The heavy mover only ever stands at one of its two places.
        const auto& o = levelRow(c.level).movers[0];
        const Place low{o.obstacle.centreX, o.obstacle.centreY}, high{low.x, *o.steps[0].targetY};
        for (const char* m = c.moves; *m; ++m) {
            g.move(*m);
            for (int f = 0; f < 20; ++f) {
                g.s().step();
                ASSERT_TRUE(placeOf(heavy) == fixed) << "the fixed heavy obstacle moved";
                ASSERT_TRUE(placeOf(g.mover(1)) == low || placeOf(g.mover(1)) == high)
                    << "the heavy mover at " << str(placeOf(g.mover(1)));
            }
        }
        EXPECT_TRUE(placeOf(heavy) == fixed);
    }
}

// A move sends each block off at 67.5 units per second for each unit of
// impulse over density (864 for 12.8), the densest blocks and largest
// impulses of level 19 included; and with the blocks' friction of -1e18
// (levels 16 and 17) a block struck into a face while it slides along it
// keeps its speed along the face.
TEST(MoverLevels, BlocksSetOffAndSlideAtTheirUsualSpeed) {
    struct Case {
        int level;
        Place blue, red;  // two free lanes, blue moving right along y, red left
    };
    const Case cases[] = {
        {16, {30, 330}, {290, 360}}, {17, {30, 140}, {290, 240}},   {18, {35, 240}, {285, 300}},
        {19, {90, 250}, {290, 290}}, {20, {30, 250}, {290, 230}},   {21, {180, 300}, {140, 130}},
        {22, {30, 215}, {290, 125}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(levelName(c.level));
        MoverLevel g(c.level);
        const double speed = 67.5 * levelRow(c.level).impulse / levelRow(c.level).blockDensity;
        g.untilShown(100);
        g.placeBlocks(c.blue.x, c.blue.y, c.red.x, c.red.y);
        g.move('r');
        auto& blue = g.obj("rect");
        auto& red = g.obj("rect2");
        const Place b0 = placeOf(blue), r0 = placeOf(red);
        g.s().step();
        g.s().step();
        EXPECT_NEAR((blue.x - b0.x) * 30, speed, speed * 0.002);
        EXPECT_NEAR((r0.x - red.x) * 30, speed, speed * 0.002);
        EXPECT_NEAR(blue.y, b0.y, 1e-3);
        EXPECT_NEAR(red.y, r0.y, 1e-3);
    }

    // Sliding along a frame wall, struck into it as soon as the re-arm lets
    // the next move through (a touch that ends then, judged from the start
    // of the touch before it): no friction takes any of the speed along the
    // wall in the frame of the strike.
    struct Slide {
        int level;
        Place blue, red;
        char along;
        Place strikeEnd;  // where the striking touch ends
    };
    const Slide slides[] = {
        {16, {25.2, 115.2}, {290, 384}, 'd', {60, 200}},  // down the left wall, struck left
        {17, {26, 384.8}, {290, 160}, 'r', {100, 350}},  // right along the bottom wall, struck down
    };
    for (const Slide& c : slides) {
        SCOPED_TRACE(levelName(c.level) + " along a wall");
        MoverLevel g(c.level);
        const double speed = 67.5 * levelRow(c.level).impulse / levelRow(c.level).blockDensity;
        g.untilShown(100);
        g.placeBlocks(c.blue.x, c.blue.y, c.red.x, c.red.y);
        g.move(c.along);
        while (g.state("touchinput") == 0) g.s().step();
        auto& blue = g.obj("rect");
        const bool vertical = c.along == 'd';
        const Place p0 = placeOf(blue);
        ASSERT_LT(vertical ? p0.y : p0.x, (vertical ? 385 : 295) - speed / 60 - 1)
            << "still sliding, more than a frame from the end";
        g.s().touch(engine::TouchPhase::Ended, c.strikeEnd.x, c.strikeEnd.y);
        g.s().step();  // the strike
        EXPECT_EQ(g.state("count"), 2);
        EXPECT_NEAR((vertical ? blue.y - p0.y : blue.x - p0.x) * 60, speed, speed * 0.002);
        EXPECT_NEAR(vertical ? blue.x : blue.y, vertical ? 25 : 385, 0.2) << "against the wall";
    }
}

// Touch input comes back swipeRearmMs after a move: 250 ms in levels 16
// and 17, 275 ms from level 18 on, at the first frame that far from the
// move's.
TEST(MoverLevels, SwipesAreTakenAgainAfterTheLevelsRearm) {
    for (int n = kFirst; n <= kLast; ++n) {
        SCOPED_TRACE(levelName(n));
        MoverLevel g(n);
        const double rearm = n <= 17 ? 250 : 275;
        ASSERT_EQ(levelRow(n).swipeRearmMs, rearm);
        g.untilShown(100);
        g.tapField();
        const double moved = g.s().now();
        ASSERT_EQ(g.state("touchinput"), 0);
        while (g.state("touchinput") == 0 && g.s().now() < moved + 500) g.s().step();
        const double back = g.s().now() - moved;
        EXPECT_GE(back, rearm - 1e-6);
        EXPECT_LT(back, rearm + kFrame);
    }
}

// ---------------------------------------------------------------------------
// 4. First moves and rest positions
// ---------------------------------------------------------------------------

namespace {

// Runs frames until neither block has moved for a while.
void untilAtRest(MoverLevel& g, double limitMs = 3000) {
    const double end = g.s().now() + limitMs;
    int still = 0;
    Place b = placeOf(g.obj("rect")), r = placeOf(g.obj("rect2"));
    while (still < 20 && g.s().now() < end) {
        g.s().step();
        Place b2 = placeOf(g.obj("rect")), r2 = placeOf(g.obj("rect2"));
        const bool moved = std::abs(b2.x - b.x) + std::abs(b2.y - b.y) + std::abs(r2.x - r.x) + std::abs(r2.y - r.y) > 1e-4;
        still = moved ? 0 : still + 1;
        b = b2;
        r = r2;
    }
}

void expectRest(const quadrivo::cases::BlockRest& want, Place start, Place rest, bool vertical, const char* who) {
    SCOPED_TRACE(who);
    switch (want.kind) {
        case Rest::Unchecked: break;
        case Rest::At:
            if (want.x) {
                EXPECT_NEAR(rest.x, *want.x, kNear);
            }
            if (want.y) {
                EXPECT_NEAR(rest.y, *want.y, kNear);
            }
            break;
        case Rest::Stays:
            EXPECT_NEAR(rest.x, *want.x, kNear);
            EXPECT_NEAR(rest.y, *want.y, kNear);
            EXPECT_NEAR(start.x, *want.x, kExact);
            EXPECT_NEAR(start.y, *want.y, kExact);
            break;
        case Rest::AtMost:
            EXPECT_LE(std::abs(vertical ? rest.y - start.y : rest.x - start.x), want.travel + 0.05);
            break;
    }
}

}  // namespace

TEST(MoverLevels, FirstMovesComeToRestWhereTheyShould) {
    int rows = 0;
    for (const auto& c : quadrivo::cases::kMoveCases) {
        if (c.level < kFirst || c.level > kLast) continue;
        ++rows;
        SCOPED_TRACE(levelName(c.level) + " " + c.swipes + (*c.note ? std::string(": ") + c.note : ""));
        MoverLevel g(c.level);
        g.untilShown(c.afterShowMs);
        const Place blue0 = placeOf(g.obj("rect")), red0 = placeOf(g.obj("rect2"));
        std::string swipes = c.swipes;
        int count = 0;
        bool vertical = true, met = false;
        for (std::size_t at = 0; at <= swipes.size();) {
            const std::size_t comma = std::min(swipes.find(',', at), swipes.size());
            const std::string dir = swipes.substr(at, comma - at);
            at = comma + 1;
            vertical = dir == "up" || dir == "down";
            g.move(dir == "up" ? 'u' : dir == "down" ? 'd' : dir == "left" ? 'l' : 'r');
            ++count;
            untilAtRest(g);
            met = met || g.state("pausebtnval") == 2;
            g.s().wait(levelRow(c.level).swipeRearmMs);
        }
        EXPECT_EQ(g.state("count"), count);
        expectRest(c.blue, blue0, placeOf(g.obj("rect")), vertical, "blue");
        expectRest(c.red, red0, placeOf(g.obj("rect2")), vertical, "red");
        if (c.meeting == Meeting::Apart || c.meeting == Meeting::PassApart) {
            EXPECT_FALSE(met) << "the blocks met";
            if (c.gap > 0) {
                const Box b = boxOf(g.obj("rect")), r = boxOf(g.obj("rect2"));
                EXPECT_NEAR(-depth(b, r), c.gap, kNear);
            }
        }
    }
    EXPECT_GT(rows, 0);
}

// ---------------------------------------------------------------------------
// 5. The monkey
// ---------------------------------------------------------------------------

// (level, seed): five virtual minutes of the monkey's play for each, every
// frame watched: no block out of its field, through a wall or a heavy
// obstacle, or deeper into one than the contact depth.
class MoverLevelsMonkey : public ::testing::TestWithParam<std::tuple<int, std::uint32_t>> {};

TEST_P(MoverLevelsMonkey, NoBlockLeavesTheFieldOrPassesThroughAWall) {
    const auto [n, seed] = GetParam();
    const monkey::Report r = monkey::run(n, 0x6d0e0000u + 100 * seed + static_cast<std::uint32_t>(n), 5 * 60 * 1000);
    std::printf("%s, seed %u: %ld frames, %d swipes, %d taps, %d button taps, %d back keys, %d wins, %d re-entries, "
                "deepest contact %.3f\n",
                levelName(n).c_str(), seed, r.frames, r.swipes, r.taps, r.buttonTaps, r.backKeys, r.wins,
                r.reentries, r.deepestContact);
    EXPECT_EQ(r.fault, "");
    EXPECT_GT(r.swipes, 0);
    EXPECT_GT(r.wins, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels16To22, MoverLevelsMonkey,
                         ::testing::Combine(::testing::Range(kFirst, kLast + 1), ::testing::Values(1u, 2u)),
                         [](const auto& info) {
                             return levelName(std::get<0>(info.param)) + "_seed" +
                                    std::to_string(std::get<1>(info.param));
                         });
