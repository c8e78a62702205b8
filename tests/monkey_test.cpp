// A seeded monkey on each of levels 1 to 15: random touches, swipes, taps on
// whatever buttons are on screen and back keys, for minutes of game time.
// After every frame neither block may have left the field or gone through a
// wall, and nothing may crash. The same seed plays the same game.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "monkey.h"

namespace {

// Game time per level.
constexpr double kVirtualMs = 10 * 60 * 1000;

// The watch itself: a block put across a wall in one frame, out of the
// field, or deeper into the wall it was built in is caught; one that only
// comes out of that wall is not.
TEST(FieldWatch, CatchesABlockThroughAWallOutOfTheFieldOrDeeperInItsWall) {
    struct Case {
        const char* what;
        int level;
        const char* block;
        double x, y;
        const char* fault;  // "" for none
    };
    const Case cases[] = {
        {"across level 1's obstacle in one frame", 1, "rect", 80, 380, "into wall1"},
        {"off past the right wall", 1, "rect", 400, 150, "left the field"},
        {"1 unit deeper into wall 11", 6, "rect2", 71, 285, "into wall11"},
        {"out of wall 11", 6, "rect2", 67.5, 285, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        level_support::LevelGame g;
        g.enter("level" + std::to_string(c.level));
        monkey::FieldWatch watch(g.s());
        ASSERT_EQ(watch.check(), "");
        g.obj(c.block).x = c.x;
        g.obj(c.block).y = c.y;  // seen as it will be drawn, before the physics takes it up
        const std::string fault = watch.check();
        if (*c.fault) {
            EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
        } else {
            EXPECT_EQ(fault, "");
        }
    }
}

class Monkey : public testing::TestWithParam<int> {};

TEST_P(Monkey, NoBlockLeavesTheFieldOrPassesThroughAWall) {
    const int level = GetParam();
    const monkey::Report r = monkey::run(level, 0x5eed0000u + static_cast<unsigned>(level), kVirtualMs);
    std::printf("level %d: %ld frames, %d swipes, %d taps, %d button taps, %d back keys, %d wins, %d re-entries, "
                "deepest contact %.3f\n",
                level, r.frames, r.swipes, r.taps, r.buttonTaps, r.backKeys, r.wins, r.reentries, r.deepestContact);
    EXPECT_EQ(r.fault, "");
    EXPECT_GT(r.swipes, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels1To15, Monkey, testing::Range(1, 16),
                         [](const testing::TestParamInfo<int>& info) { return "level" + std::to_string(info.param); });
// Levels 16 to 22 have their own monkey runs beside the moving obstacles'
// tests; the last eight levels are watched here too.
INSTANTIATE_TEST_SUITE_P(Levels23To30, Monkey, testing::Range(23, 31),
                         [](const testing::TestParamInfo<int>& info) { return "level" + std::to_string(info.param); });

}  // namespace
