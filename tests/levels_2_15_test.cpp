// Levels 1 to 15 played through the level scene: the first moves and short
// move sequences from each start, blocks built inside walls and how they
// come out, the narrow gaps of level 14, the stars and time bonus of every
// level, and the roads into each level: the level select with its loading
// screen, and the previous level's Next Level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "level_cases.h"
#include "level_row.h"
#include "level_support.h"
#include "levels/level_spec.h"
#include "menu_support.h"
#include "menus/level_select.h"
#include "monkey.h"

using namespace level_support;
using quadrivo::cases::BlockRest;
using quadrivo::cases::Meeting;
using quadrivo::cases::Rest;
using quadrivo::levelName;

namespace {

constexpr int kLastLevel = 15;
constexpr double kNear = 0.5;  // how close a rest position must come to the expected one

// The distance between the blocks' boxes: above 0 while they are apart, 0 or
// less once they touch.
double boxGap(const LevelGame::Centres& c) {
    return std::max(std::abs(c.bx - c.rx), std::abs(c.by - c.ry)) - 20;
}

using monkey::boxOf;

// Checks one block's rest against what the row expects of it.
void expectRest(const char* which, const BlockRest& want, double x0, double y0, double x, double y, double maxMove,
                char lastMove) {
    SCOPED_TRACE(which);
    switch (want.kind) {
        case Rest::Unchecked: break;
        case Rest::At:
            if (want.x) {
                EXPECT_NEAR(x, *want.x, kNear);
            }
            if (want.y) {
                EXPECT_NEAR(y, *want.y, kNear);
            }
            break;
        case Rest::Stays:
            EXPECT_NEAR(x, *want.x, kNear);
            EXPECT_NEAR(y, *want.y, kNear);
            EXPECT_LE(maxMove, kNear) << "it moved on the way";
            break;
        case Rest::AtMost: {
            const bool horizontal = lastMove == 'l' || lastMove == 'r';
            EXPECT_LE(horizontal ? std::abs(x - x0) : std::abs(y - y0), want.travel + kNear);
            break;
        }
    }
}

// One level of 1 to 15, by its number.
class Level : public testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P(Levels1To15, Level, testing::Range(1, kLastLevel + 1),
                         [](const testing::TestParamInfo<int>& info) { return levelName(info.param); });

TEST_P(Level, FirstMovesComeToRestWhereTheRowsSay) {
    const int n = GetParam();
    LevelGame g;
    g.enter(levelName(n));
    bool first = true;
    for (const auto& c : quadrivo::cases::kMoveCases) {
        if (c.level != n) continue;
        SCOPED_TRACE(std::string(c.swipes) + (*c.note ? std::string(": ") + c.note : ""));
        if (!first) g.restart();  // the level built anew, as Restart does
        first = false;
        monkey::FieldWatch watch(g.s());
        const LevelGame::Centres start = g.blocks();
        double closest = boxGap(start), blueMoved = 0, redMoved = 0;
        std::string fault;
        const std::string moves = moveLetters(c.swipes);
        g.play(moves, [&] {
            const LevelGame::Centres now = g.blocks();
            closest = std::min(closest, boxGap(now));
            blueMoved = std::max(blueMoved, std::hypot(now.bx - start.bx, now.by - start.by));
            redMoved = std::max(redMoved, std::hypot(now.rx - start.rx, now.ry - start.ry));
            if (fault.empty()) fault = watch.check();
        });
        const LevelGame::Centres rest = g.blocks();
        EXPECT_EQ(fault, "");
        EXPECT_EQ(g.state("count"), static_cast<double>(moves.size())) << "every swipe counts as a move";
        expectRest("blue", c.blue, start.bx, start.by, rest.bx, rest.by, blueMoved, moves.back());
        expectRest("red", c.red, start.rx, start.ry, rest.rx, rest.ry, redMoved, moves.back());
        if (c.meeting != Meeting::Unchecked) {
            EXPECT_FALSE(g.won());
            EXPECT_GT(closest, 0) << "the blocks touched";
            if (c.gap > 0) {
                EXPECT_NEAR(c.meeting == Meeting::PassApart ? closest : boxGap(rest), c.gap, kNear);
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Blocks built inside walls
// ---------------------------------------------------------------------------

struct StartInside {
    int level;
    const char* block;  // "rect" (blue) or "rect2" (red)
    int wall;           // 1 for the first row of the level's walls
    double depth;       // how far the block's square reaches into it
};

const StartInside kStartsInside[] = {
    {6, "rect2", 11, 2.5},  {11, "rect2", 9, 10}, {12, "rect", 4, 6.5},  {12, "rect", 5, 5},
    {13, "rect", 2, 9},     {13, "rect2", 13, 12.5}, {15, "rect2", 8, 10}, {15, "rect2", 10, 5},
};

TEST(Levels1To15, BlocksStartInsideExactlyTheWallsTheRowsPutThemIn) {
    std::vector<std::tuple<int, std::string, int, double>> found, expected;
    for (int n = 1; n <= kLastLevel; ++n) {
        const quadrivo::LevelSpec& s = quadrivo::levelRow(n);
        for (auto [name, at] : {std::pair{"rect", s.blueStart}, std::pair{"rect2", s.redStart}}) {
            for (std::size_t i = 0; i < s.walls.size(); ++i) {
                const double d = monkey::depth(monkey::blockAt(at.x, at.y), boxOf(s.walls[i]));
                if (d > 0) found.emplace_back(n, name, static_cast<int>(i) + 1, d);
            }
        }
    }
    for (const StartInside& c : kStartsInside) expected.emplace_back(c.level, c.block, c.wall, c.depth);
    EXPECT_EQ(found, expected);
}

TEST(Levels1To15, BlocksBuiltInsideWallsSleepUnderThemUntilTheFirstMoveThenComeOutIntoTheField) {
    std::vector<int> levels;
    for (const StartInside& c : kStartsInside)
        if (levels.empty() || levels.back() != c.level) levels.push_back(c.level);
    for (int n : levels) {
        SCOPED_TRACE(levelName(n));
        const quadrivo::LevelSpec& s = quadrivo::levelRow(n);
        LevelGame g;
        g.enter(levelName(n));
        const auto& children = g.s().rt().scenes().current()->view().children();
        auto drawnAt = [&](const std::string& name) {
            for (std::size_t i = 0; i < children.size(); ++i)
                if (children[i]->name == name) return static_cast<int>(i);
            return -1;
        };
        for (const StartInside& c : kStartsInside) {
            if (c.level != n) continue;
            SCOPED_TRACE(std::string(c.block) + " in wall" + std::to_string(c.wall));
            EXPECT_LT(drawnAt(c.block), drawnAt("wall" + std::to_string(c.wall))) << "drawn under the wall";
        }
        // Exactly at the start centres, and nothing moves them before a move.
        for (int wait : {0, 3000}) {
            g.s().wait(wait);
            EXPECT_EQ(g.obj("rect").x, s.blueStart.x);
            EXPECT_EQ(g.obj("rect").y, s.blueStart.y);
            EXPECT_EQ(g.obj("rect2").x, s.redStart.x);
            EXPECT_EQ(g.obj("rect2").y, s.redStart.y);
        }
        // Whichever the first move, each block comes out into the field,
        // through no wall, and ends in none.
        for (char d : std::string("udlr")) {
            SCOPED_TRACE(std::string("first move ") + d);
            g.restart();
            monkey::FieldWatch watch(g.s());
            EXPECT_EQ(watch.check(), "");
            std::string fault;
            g.play(std::string(1, d), [&] {
                if (fault.empty()) fault = watch.check();
            });
            EXPECT_EQ(fault, "");
            EXPECT_EQ(g.state("count"), 1);
            const LevelGame::Centres c = g.blocks();
            for (std::size_t i = 0; i < s.walls.size(); ++i) {
                EXPECT_LE(monkey::depth(monkey::blockAt(c.bx, c.by), boxOf(s.walls[i])), 0.01) << "blue, wall" << i + 1;
                EXPECT_LE(monkey::depth(monkey::blockAt(c.rx, c.ry), boxOf(s.walls[i])), 0.01) << "red, wall" << i + 1;
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Level 14's narrow gaps
// ---------------------------------------------------------------------------

TEST(Levels1To15, LevelFourteensNarrowGapsStayOpen) {
    const quadrivo::LevelSpec& s = quadrivo::levelRow(14);
    const monkey::Box wall5 = boxOf(s.walls[4]), wall7 = boxOf(s.walls[6]), wall8 = boxOf(s.walls[7]),
                      wall12 = boxOf(s.walls[11]);
    LevelGame g;
    g.enter("level14");

    // A first move left sends the red block right between obstacles 5 and
    // 8, 1 and 0.5 clear of them, on to the right wall.
    double clear5 = 1e9, clear8 = 1e9;
    g.play("l", [&] {
        const LevelGame::Centres c = g.blocks();
        const monkey::Box red = monkey::blockAt(c.rx, c.ry);
        if (red.right > wall5.left && red.left < wall5.right) clear5 = std::min(clear5, red.top - wall5.bottom);
        if (red.right > wall8.left && red.left < wall8.right) clear8 = std::min(clear8, wall8.top - red.bottom);
    });
    EXPECT_NEAR(g.blocks().rx, 295, kNear);
    EXPECT_NEAR(g.blocks().ry, 303, 0.01);
    EXPECT_NEAR(clear5, 1, 0.01);
    EXPECT_NEAR(clear8, 0.5, 0.01);

    // A block that has come to rest against obstacle 8's right face drops
    // past the right ends of obstacles 7 and 12, 0.01 beside them, to the
    // bottom wall. It gets there on obstacle 11 and one move left.
    g.restart();
    g.placeBlocks(290, 323.5, 26, 111);
    g.play("l");
    EXPECT_NEAR(g.blocks().bx, 273.51, 0.01);
    EXPECT_NEAR(g.blocks().by, 323.5, 0.01);
    double beside = 1e9;
    g.play("d", [&] {
        const monkey::Box blue = monkey::blockAt(g.blocks().bx, g.blocks().by);
        for (const monkey::Box& w : {wall7, wall12})
            if (blue.bottom > w.top && blue.top < w.bottom) beside = std::min(beside, blue.left - w.right);
    });
    EXPECT_NEAR(g.blocks().bx, 273.51, 0.01);
    EXPECT_NEAR(g.blocks().by, 385, kNear);
    EXPECT_GT(beside, 0);
    EXPECT_NEAR(beside, 0.01, 0.005);
    EXPECT_FALSE(g.won());
}

// ---------------------------------------------------------------------------
// Stars and time bonus
// ---------------------------------------------------------------------------

TEST_P(Level, StarsGoOutPastEachThresholdAndTheTimeBonusFollowsTheClock) {
    const int n = GetParam();
    const auto* row = std::find_if(std::begin(quadrivo::cases::kStarCases), std::end(quadrivo::cases::kStarCases),
                                   [n](const auto& c) { return c.level == n; });
    ASSERT_NE(row, std::end(quadrivo::cases::kStarCases));
    const auto& c = *row;
    const int thresholds[3] = {c.threeStarsUpTo, c.twoStarsUpTo, c.oneStarUpTo};

    // Taps are down moves; the HUD stars after every one of them.
    {
        LevelGame g;
        g.enter(levelName(n));
        for (int count = 1; count <= c.oneStarUpTo + 1; ++count) {
            g.tapField();
            g.s().wait(260);
            ASSERT_EQ(g.state("count"), count);
            ASSERT_FALSE(g.won());
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(g.visible("star" + std::to_string(i + 1)), count <= thresholds[i])
                    << "star" << i + 1 << " after " << count << " moves";
        }
    }
    // Won with the last move that keeps three stars, and with one more.
    for (int moves : {c.threeStarsUpTo, c.threeStarsUpTo + 1}) {
        SCOPED_TRACE(std::to_string(moves) + " moves");
        LevelGame g;
        g.enter(levelName(n));
        for (int i = 1; i < moves; ++i) {
            g.tapField();
            g.s().wait(260);
        }
        g.winInTheOpen();
        EXPECT_EQ(g.state("count"), moves);
        g.s().wait(1600);
        EXPECT_EQ(g.state("starscore"), moves <= c.threeStarsUpTo ? 3000 : 2000);
    }
    // The time bonus, by whole seconds on the level clock: entered at 4.1 s
    // (a clock reading of 4), won a fraction after the second.
    EXPECT_EQ(quadrivo::levelRow(n).parSeconds, c.parSeconds);
    for (const auto& t : quadrivo::cases::kTimeBonusCases) {
        if (t.level != n) continue;
        SCOPED_TRACE("won at " + std::to_string(t.clockSeconds) + " s");
        LevelGame g;
        g.enter(levelName(n));
        g.until((4 + t.clockSeconds) * 1000.0 + 300);
        g.winInTheOpen();
        EXPECT_EQ(g.state("finaltime"), t.clockSeconds);
        EXPECT_EQ(g.state("timescore"), t.timeBonus);
        EXPECT_EQ(g.text("timescoretext2"), std::to_string(t.timeBonus));
    }
}

// ---------------------------------------------------------------------------
// The roads into each level
// ---------------------------------------------------------------------------

// A level as it stands when it has just been built: blocks at their start,
// no move made, nothing pending.
void expectFreshlyBuilt(LevelGame& g, int n) {
    const quadrivo::LevelSpec& s = quadrivo::levelRow(n);
    EXPECT_EQ(g.s().sceneName(), levelName(n));
    EXPECT_EQ(g.state("count"), 0);
    EXPECT_EQ(g.state("pausebtnval"), 0);
    EXPECT_EQ(g.obj("rect").x, s.blueStart.x);
    EXPECT_EQ(g.obj("rect").y, s.blueStart.y);
    EXPECT_EQ(g.obj("rect2").x, s.redStart.x);
    EXPECT_EQ(g.obj("rect2").y, s.redStart.y);
    EXPECT_NE(g.s().object("wall" + std::to_string(s.walls.size())), nullptr);
}

TEST(Levels1To15, EachLevelIsEnteredThroughTheLevelSelectAndItsLoadingScreen) {
    // Levels 1 to 14 completed once, so that 2 to 15 are open.
    LevelGame::Files files;
    for (int n = 1; n < kLastLevel; ++n) files.emplace_back("lev" + std::to_string(n) + "starscore.txt", "0");
    LevelGame g(files);
    quadrivo::Session& s = g.s();
    testing_support::runUntilShown(s, "mainmenu");
    s.goTo("levelselectscene");
    for (int n = 1; n <= kLastLevel; ++n) {
        SCOPED_TRACE(levelName(n));
        ASSERT_EQ(s.sceneName(), "levelselectscene");
        ASSERT_TRUE(testing_support::enabled(s, "lev" + std::to_string(n) + "screen"));
        testing_support::tapObject(s, "lev" + std::to_string(n) + "screen");
        EXPECT_EQ(s.sceneName(), quadrivo::sceneNamesOf(n).loadingScene);
        testing_support::runUntilShown(s, levelName(n));
        expectFreshlyBuilt(g, n);
        EXPECT_FALSE(s.rt().scenes().loaded(quadrivo::sceneNamesOf(n).loadingScene));
        g.play("d");  // it plays

        // Out again through the pause menu's Level Select.
        s.key("back");
        EXPECT_EQ(g.state("pausebtnval"), 1);
        testing_support::tapObject(s, "levelselectButton");
        s.step();
    }
}

TEST(Levels1To15, NextLevelLeadsFromEachLevelToTheNextUpToSixteen) {
    LevelGame g;
    quadrivo::Session& s = g.s();
    g.enter("level1");
    for (int n = 1; n <= kLastLevel; ++n) {
        SCOPED_TRACE(levelName(n));
        g.winInTheOpen();
        // The results screen's buttons become active 2500 ms into the
        // results, which start 1500 ms after the touch.
        s.wait(4100);
        ASSERT_TRUE(testing_support::enabled(s, "nextlevelButton"));
        testing_support::tapObject(s, "nextlevelButton");
        s.step();
        ASSERT_EQ(s.sceneName(), levelName(n + 1));
        EXPECT_FALSE(s.rt().scenes().loaded(levelName(n))) << "the level left behind is removed";
        if (n + 1 <= kLastLevel) expectFreshlyBuilt(g, n + 1);
    }
}

}  // namespace
