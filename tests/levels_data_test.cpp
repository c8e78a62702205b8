// Structural checks of the level rows: they catch slips in the transcribed
// numbers, and check the expectation tables of level_cases.h against the rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "level_cases.h"
#include "level_row.h"
#include "levels/level_spec.h"
#include "monkey.h"

namespace quadrivo {
namespace {

using monkey::Box;
using monkey::boxOf;

Box blockBox(Point centre) { return monkey::blockAt(centre.x, centre.y); }

// Where a mover's obstacle stands `ms` after a start from `from`, jumping
// through its steps with no pause.
Point moverAt(const Mover& mover, Point from, int ms) {
    // Keeps whichever coordinate no step has set yet, so a mover that only travels along x stays
    // at the y it was given.
    Point at = from;
    double due = 0;
    // Runs round the steps until a return ends it, so the list must hold at least one step. The
    // comparison with ms is strict: a jump due exactly at ms has already happened. With two steps
    // of 500 ms each, 499 still gives the start, 500 the first target, 1000 the second and 1500
    // the first again.
    for (std::size_t k = 0;; k = (k + 1) % mover.steps.size()) {
        const MoverStep& step = mover.steps[k];
        // A delay of zero or less would not bring the sum closer to ms, and a list of such steps
        // would keep this loop going forever.
        if (step.delayMs <= 0) {
            return at;  // reported by MoversAreWellFormed
        }
        due += step.delayMs;
        if (due > ms) {
            return at;
        }
        // A step may set one axis only; the other keeps the value left by the steps before it.
        at.x = step.targetX.value_or(at.x);
        at.y = step.targetY.value_or(at.y);
    }
}

TEST(LevelsData, EveryLevelIsPresentUnderItsOwnNumber) {
    const auto& levels = allLevels();
    // Stops the test on a wrong count, because the loop below indexes the list directly.
    ASSERT_EQ(levels.size(), 30u);
    for (int n = 1; n <= 30; ++n) {
        EXPECT_EQ(levels[n - 1].levelNumber, n);
        // Compares addresses, so findLevel must hand out the element of the shared list and not an
        // equal copy.
        EXPECT_EQ(findLevel(n), &levels[n - 1]);
    }
    // The numbers just outside both ends of the range must give null, not a neighbouring level.
    EXPECT_EQ(findLevel(0), nullptr);
    EXPECT_EQ(findLevel(31), nullptr);
    EXPECT_EQ(&allLevels(), &levels);  // built once
}

// Pins the exceptions at the two ends: level 1 has no previous scene and a loading scene without a
// number, and level 30 has no next scene. A missing neighbour is an empty name.
TEST(LevelsData, SceneNamesAndFlagsFollowTheLevelNumber) {
    for (const LevelSpec& spec : allLevels()) {
        const int n = spec.levelNumber;
        const std::string num = std::to_string(n);
        SCOPED_TRACE("level " + num);
        const LevelSceneNames names = sceneNamesOf(n);
        EXPECT_EQ(names.levelScene, "level" + num);
        EXPECT_EQ(names.nextScene, n == 30 ? "" : "level" + std::to_string(n + 1));
        EXPECT_EQ(names.replayScene, "level" + num + "replay");
        EXPECT_EQ(names.loadingScene, n == 1 ? "loadingscene" : "loadingscene" + num);
        EXPECT_EQ(names.previousLevelScene, n == 1 ? "" : "level" + std::to_string(n - 1));
        EXPECT_EQ(spec.swipeRearmMs, n <= 17 ? 250 : 275);
        EXPECT_EQ(spec.resultsDelayMs, n == 30 ? 2000 : 1500);
        EXPECT_EQ(spec.controlsLockMs, n == 1 ? 2000 : 0);
        EXPECT_EQ(spec.showsTutorial, n == 1);
        EXPECT_EQ(spec.showsClosingScreen, n == 30);
    }
}

TEST(LevelsData, StarThresholdsAndParLieInTheirRanges) {
    for (const LevelSpec& spec : allLevels()) {
        SCOPED_TRACE("level " + std::to_string(spec.levelNumber));
        // Unpacking into three names compiles only while a level has exactly three thresholds.
        const auto [t1, t2, t3] = spec.starThresholds;
        // The ranges further down overlap, so they can't catch swapped numbers: 30, 10, 15 would
        // pass all three of them. Strict order also leaves each star count at least one move count
        // of its own.
        EXPECT_LT(t1, t2);
        EXPECT_LT(t2, t3);
        EXPECT_TRUE(t1 >= 4 && t1 <= 30) << t1;
        EXPECT_TRUE(t2 >= 10 && t2 <= 45) << t2;
        EXPECT_TRUE(t3 >= 15 && t3 <= 60) << t3;
        EXPECT_TRUE(spec.parSeconds >= 30 && spec.parSeconds <= 45) << spec.parSeconds;
    }
}

// The block body and impulse of every level, the sizes of its lists, and the
// y of the top and bottom frame walls where the level uses the usual frame
// (0 where it builds a frame of its own).
struct Expected {
    double density;
    double friction;
    double impulse;
    std::size_t walls;
    std::size_t movers;
    // Zero here also switches off the frame comparison for the level, as for levels 11 and 15.
    double frameTop;
    double frameBottom;
};

// Looked up by level number minus 1, so the rows must stay in level order. The array has a fixed
// size: a row left out would move the later ones up and leave zeros at the end, which the density
// check reports.
const Expected kExpected[30] = {
    /*  1 */ {10000, 0, 128000, 5, 0, 105, 395},
    /*  2 */ {10000, 0, 128000, 8, 0, 105, 395},
    /*  3 */ {10000, 0, 128000, 12, 0, 100, 400},
    /*  4 */ {10000, 0, 128000, 12, 0, 100, 400},
    /*  5 */ {10000, 0, 128000, 20, 0, 95, 400},
    /*  6 */ {10000, 0, 128000, 19, 0, 100, 400},
    /*  7 */ {10000, 0, 139000, 14, 0, 100, 400},
    /*  8 */ {10000, 0, 128000, 21, 0, 100, 400},
    /*  9 */ {10000, 0, 135000, 25, 0, 100, 400},
    /* 10 */ {10000, 0, 128000, 11, 0, 100, 400},
    /* 11 */ {1000, 0, 12525.93, 10, 0, 0, 0},
    /* 12 */ {10000, 0, 128000, 15, 0, 100, 400},
    /* 13 */ {10000, 0, 128000, 17, 0, 100, 400},
    /* 14 */ {10000, 0, 128000, 16, 0, 95, 400},
    /* 15 */ {10000, 0, 128000, 18, 0, 0, 0},
    /* 16 */ {10000, -1e18, 128000, 7, 1, 100, 400},
    /* 17 */ {10000, -1e18, 139000, 8, 1, 100, 400},
    /* 18 */ {10000, 0, 142000, 6, 4, 100, 400},
    /* 19 */ {1e13, 0, 149250000000000.94, 10, 2, 100, 400},
    /* 20 */ {1000, 0, 13025.93, 9, 2, 100, 400},
    /* 21 */ {1000, 0, 13025.93, 11, 2, 100, 400},
    /* 22 */ {1000, 0, 13025.93, 10, 2, 100, 400},
    /* 23 */ {1000, 0, 13025.93, 11, 2, 100, 400},
    /* 24 */ {1e14, -1e18, 1290000000000000, 11, 2, 100, 400},
    /* 25 */ {1000, 0, 12525.93, 9, 2, 100, 400},
    /* 26 */ {1000, 0, 12525.93, 12, 2, 100, 400},
    /* 27 */ {1000, 0, 12525.93, 10, 2, 100, 400},
    /* 28 */ {1000, 0, 12525.93, 14, 2, 100, 400},
    /* 29 */ {1e14, -1e18, 1290000000000000, 13, 1, 100, 400},
    /* 30 */ {1000, 0, 12025.93, 9, 2, 100, 400},
};

TEST(LevelsData, BodiesListsAndFrameMatchTheExpectedTable) {
    for (const LevelSpec& spec : allLevels()) {
        SCOPED_TRACE("level " + std::to_string(spec.levelNumber));
        const Expected& e = kExpected[spec.levelNumber - 1];
        // These comparisons are exact, with no tolerance, so the table has to carry the same
        // digits as the level rows.
        EXPECT_EQ(spec.blockDensity, e.density);
        EXPECT_EQ(spec.blockFriction, e.friction);
        EXPECT_EQ(spec.impulse, e.impulse);
        // A move sets a block off in proportion to impulse / density.
        const double ratio = spec.impulse / spec.blockDensity;
        // Densities run from 1000 to 1e14, yet the ratio stays in a narrow band, so a lost or
        // extra digit in either number falls outside it. The bounds sit close to the extremes:
        // level 30 gives 12025.93 / 1000 = 12.026 and level 19 gives about 14.925.
        EXPECT_TRUE(ratio > 12.02 && ratio < 14.93) << ratio;
        EXPECT_EQ(spec.walls.size(), e.walls);
        EXPECT_EQ(spec.movers.size(), e.movers);
        // The size test matters even though the wall count was checked above, since that check
        // doesn't stop the test. With three walls the unsigned subtraction below would wrap round
        // to a huge index.
        if (e.frameTop == 0 || spec.walls.size() < 4) {
            continue;
        }
        // The frame has to be the last four walls of the list, in this order. In level 3, with 12
        // walls, it starts at index 8.
        const WallRect* frame = &spec.walls[spec.walls.size() - 4];  // left, right, top, bottom
        // Positions are centres: the left wall at x 10, 10 wide, covers 5 to 15 and the right one
        // 305 to 315, which leaves 290 between them. Top and bottom are 310 wide and so reach the
        // outer edges of both sides.
        const WallRect expected[4] = {{10, 250, 10, 300, BodyKind::Static},
                                      {310, 250, 10, 300, BodyKind::Static},
                                      {160, e.frameTop, 310, 10, BodyKind::Static},
                                      {160, e.frameBottom, 310, 10, BodyKind::Static}};
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE("frame wall " + std::to_string(i));
            EXPECT_EQ(frame[i].centreX, expected[i].centreX);
            EXPECT_EQ(frame[i].centreY, expected[i].centreY);
            EXPECT_EQ(frame[i].width, expected[i].width);
            EXPECT_EQ(frame[i].height, expected[i].height);
            EXPECT_EQ(frame[i].bodyKind, expected[i].bodyKind);
        }
    }
}

TEST(LevelsData, RectanglesHaveAnExtent) {
    for (const LevelSpec& spec : allLevels()) {
        SCOPED_TRACE("level " + std::to_string(spec.levelNumber));
        for (std::size_t i = 0; i < spec.walls.size(); ++i) {
            EXPECT_TRUE(spec.walls[i].width > 0 && spec.walls[i].height > 0) << "wall " << i + 1;
        }
        // Movers keep their rectangle in a list apart from the walls, so the loop above doesn't
        // cover them.
        for (std::size_t i = 0; i < spec.movers.size(); ++i) {
            const WallRect& o = spec.movers[i].obstacle;
            EXPECT_TRUE(o.width > 0 && o.height > 0) << "mover " << i + 1;
        }
    }
}

// Guards what moverAt relies on: a list that isn't empty and delays that add up. Two steps are the
// least that keep an obstacle moving, as a single one would send it to the same target each time
// round.
TEST(LevelsData, MoversAreWellFormed) {
    for (const LevelSpec& spec : allLevels()) {
        for (std::size_t i = 0; i < spec.movers.size(); ++i) {
            SCOPED_TRACE("level " + std::to_string(spec.levelNumber) + " mover " + std::to_string(i + 1));
            const auto& steps = spec.movers[i].steps;
            EXPECT_GE(steps.size(), 2u);
            for (const MoverStep& step : steps) {
                EXPECT_GT(step.delayMs, 0);
                // Tests whether a target is present, not its value, so a target of 0 counts.
                EXPECT_TRUE(step.targetX || step.targetY);
            }
        }
    }
}

TEST(LevelsData, BlocksStartInsideTheFrameAndApart) {
    for (const LevelSpec& spec : allLevels()) {
        SCOPED_TRACE("level " + std::to_string(spec.levelNumber));
        // The box below is seeded from the first wall, which an empty list doesn't have.
        ASSERT_FALSE(spec.walls.empty());
        // Grows to the box around all the walls, measured to their outer edges. A block that
        // starts partly inside a wall therefore passes; only one that sticks out beyond the walls
        // fails.
        Box outer = boxOf(spec.walls.front());
        for (const WallRect& wall : spec.walls) {
            const Box b = boxOf(wall);
            outer = {std::min(outer.left, b.left), std::min(outer.top, b.top), std::max(outer.right, b.right),
                     std::max(outer.bottom, b.bottom)};
        }
        for (Point start : {spec.blueStart, spec.redStart}) {
            const Box b = blockBox(start);
            EXPECT_TRUE(b.left >= outer.left && b.right <= outer.right && b.top >= outer.top &&
                        b.bottom <= outer.bottom)
                << "block at (" << start.x << ", " << start.y << ")";
        }
        // Boxes that touch complete the level, so none may start touching.
        const Box blue = blockBox(spec.blueStart);
        const Box red = blockBox(spec.redStart);
        // One separating side is enough, with y growing downwards. The comparisons are strict, so
        // edges that coincide count as touching: a blue right edge at 110 and a red left edge at
        // 110 don't separate the blocks.
        const bool apart =
            blue.right < red.left || red.right < blue.left || blue.bottom < red.top || red.bottom < blue.top;
        EXPECT_TRUE(apart);
    }
}

// ---- The expectation tables against the rows ----

int starBonus(const LevelSpec& spec, int moves) {
    // Counts the thresholds not yet passed, each one inclusive. With thresholds 10, 20 and 30, 10
    // moves give 3000, 11 give 2000 and 31 give 0.
    int stars = 0;
    for (int t : spec.starThresholds) {
        stars += moves <= t ? 1 : 0;
    }
    return 1000 * stars;
}

// Pays 98.9 points for each second under par, rounded to the nearest whole number and never below
// 0. With a par of 30, a clock of 27 gives 296.7, so 297, and a clock of 31 gives -99, so 0.
long timeBonus(const LevelSpec& spec, int clockSeconds) {
    const long bonus = std::lround((spec.parSeconds - clockSeconds) * 98.9);
    return bonus > 0 ? bonus : 0;
}

TEST(LevelCases, StarsParAndBonusesAgreeWithTheRows) {
    for (const auto& c : cases::kStarCases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        const LevelSpec& spec = levelRow(c.level);
        EXPECT_EQ(spec.starThresholds[0], c.threeStarsUpTo);
        EXPECT_EQ(spec.starThresholds[1], c.twoStarsUpTo);
        EXPECT_EQ(spec.starThresholds[2], c.oneStarUpTo);
        EXPECT_EQ(spec.parSeconds, c.parSeconds);
    }
    for (const auto& c : cases::kTimeBonusCases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " at " + std::to_string(c.clockSeconds) + " s");
        EXPECT_EQ(timeBonus(levelRow(c.level), c.clockSeconds), c.timeBonus);
    }
    for (const auto& c : cases::kScoreCases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        const LevelSpec& spec = levelRow(c.level);
        // Checking both ends of the range is enough: the bonus can't rise as moves increase, so if
        // the ends agree, the counts between them do too.
        EXPECT_EQ(starBonus(spec, c.fewestMoves), c.starBonus);
        EXPECT_EQ(starBonus(spec, c.mostMoves), c.starBonus);
        EXPECT_EQ(timeBonus(spec, c.clockSeconds), c.timeBonus);
    }
}

TEST(LevelCases, BlocksThatStayAreAtTheirStart) {
    for (const auto& c : cases::kMoveCases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " " + c.swipes);
        const LevelSpec& spec = levelRow(c.level);
        for (auto [rest, start] : {std::pair{c.blue, spec.blueStart}, std::pair{c.red, spec.redStart}}) {
            if (rest.kind == cases::Rest::Stays) {
                // The expected coordinates are optional, and an empty one equals no number. A row
                // marked Stays that lacks x or y fails here.
                EXPECT_EQ(rest.x, start.x);
                EXPECT_EQ(rest.y, start.y);
            }
        }
    }
}

TEST(LevelCases, MoverTimingsFollowTheSteps) {
    for (const LevelSpec& spec : allLevels()) {
        for (std::size_t i = 0; i < spec.movers.size(); ++i) {
            const int mover = static_cast<int>(i) + 1;
            // Each mover needs a timing row at 0 ms, which the loop below compares with the
            // obstacle's own position, since no step is due yet.
            const bool timed = std::any_of(std::begin(cases::kMoverTimings), std::end(cases::kMoverTimings),
                                           [&](const auto& c) {
                                               return c.level == spec.levelNumber && c.mover == mover &&
                                                      c.fromMs == 0;
                                           });
            EXPECT_TRUE(timed) << "level " << spec.levelNumber << " mover " << mover << " has no timing";
        }
    }
    for (const auto& c : cases::kMoverTimings) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " mover " + std::to_string(c.mover) + " at " +
                     std::to_string(c.fromMs) + " ms");
        const LevelSpec& spec = levelRow(c.level);
        // Mover numbers count from 1. A number past the end stops the whole test before it is used
        // as an index.
        ASSERT_LE(static_cast<std::size_t>(c.mover), spec.movers.size());
        const Mover& mover = spec.movers[c.mover - 1];
        const Point start{mover.obstacle.centreX, mover.obstacle.centreY};
        const Point at = moverAt(mover, start, c.fromMs);
        // Exact comparison works because moverAt copies coordinates from the row and does no
        // arithmetic on them.
        EXPECT_EQ(at.x, c.x);
        EXPECT_EQ(at.y, c.y);
    }
    for (const auto& c : cases::kResumeTimings) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " mover " + std::to_string(c.mover) + ", " +
                     std::to_string(c.afterResumeMs) + " ms after the resume");
        const LevelSpec& spec = levelRow(c.level);
        ASSERT_LE(static_cast<std::size_t>(c.mover), spec.movers.size());
        // After a resume the steps begin again from the first with its full delay, wherever the
        // pause fell in the cycle. The obstacle sets off from its paused position, so an axis that
        // the first step leaves alone keeps its paused value.
        const Point at = moverAt(spec.movers[c.mover - 1], {c.pausedX, c.pausedY}, c.afterResumeMs);
        EXPECT_EQ(at.x, c.x);
        EXPECT_EQ(at.y, c.y);
    }
}

}  // namespace
}  // namespace quadrivo
