// Every level without moving obstacles can be won within its three-star move
// count: a breadth-first search over the four swipes, on the real level scene
// and physics, letting the blocks come to rest after each move. It catches a
// wall that is wrong where no first move shows it. The path it finds is then
// played again, swipe by swipe, from a freshly entered level.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <set>
#include <string>
#include <tuple>

#include "level_support.h"
#include "levels/level_spec.h"

using namespace level_support;

namespace {

// Rest positions closer than this are one state.
constexpr double kStateGrid = 0.1;

using StateKey = std::tuple<long, long, long, long>;

StateKey keyOf(const LevelGame::Centres& c) {
    auto r = [](double v) { return std::lround(v / kStateGrid); };
    return {r(c.bx), r(c.by), r(c.rx), r(c.ry)};
}

struct Search {
    bool won = false;
    std::string path;  // the moves of the shortest win, "udlr"
    std::size_t states = 0;
    int unsettled = 0;  // moves after which the blocks did not come to rest in time
};

// Breadth-first from the start, up to maxMoves moves. Each move is made from
// a state by putting both blocks at its rest centres and swiping; moves from
// the start are made on a freshly built level (through its restart scene),
// where the blocks still sleep at their exact start centres.
Search solve(int level, int maxMoves) {
    const std::string name = "level" + std::to_string(level);
    LevelGame g;
    g.enter(name);
    auto fresh = [&] {
        g.s().goTo(name + "replay");
        while (g.s().sceneName() != name) g.s().step();
    };
    struct Node {
        LevelGame::Centres at;
        std::string path;
    };
    Search out;
    std::set<StateKey> seen{keyOf(g.blocks())};
    std::deque<Node> queue{{g.blocks(), ""}};
    bool first = true;
    while (!queue.empty()) {
        const Node node = queue.front();
        queue.pop_front();
        if (static_cast<int>(node.path.size()) >= maxMoves) break;
        for (char d : std::string("udlr")) {
            if (node.path.empty()) {
                if (!first) fresh();
                first = false;
            } else {
                g.placeBlocks(node.at.bx, node.at.by, node.at.rx, node.at.ry);
            }
            g.move(d);
            if (!g.settle()) ++out.unsettled;
            if (g.won()) {
                out.won = true;
                out.path = node.path + d;
                out.states = seen.size();
                return out;
            }
            const LevelGame::Centres rest = g.blocks();
            if (seen.insert(keyOf(rest)).second) queue.push_back({rest, node.path + d});
        }
    }
    out.states = seen.size();
    return out;
}

// The fewest moves that win each level, as the search finds them. Most
// equal the level's three-star count. Fewer would mean a short cut through
// the maze (a block stopping where no wall stops it, or blocks that pass in
// neighbouring lanes touching); more, a road that was lost.
constexpr int kFewestMoves[] = {0, 4, 5, 16, 14, 14, 17, 17, 19, 9, 12, 14, 11, 24, 16, 19};

class Solver : public testing::TestWithParam<int> {};

TEST_P(Solver, TheLevelCanBeWonWithinItsThreeStarCount) {
    const int level = GetParam();
    const quadrivo::LevelSpec* spec = quadrivo::findLevel(level);
    ASSERT_NE(spec, nullptr);
    ASSERT_TRUE(spec->movers.empty()) << "the search needs a maze that holds still";
    const int threeStars = spec->starThresholds[0];

    const auto t0 = std::chrono::steady_clock::now();
    const Search found = solve(level, threeStars);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    RecordProperty("states", static_cast<int>(found.states));
    RecordProperty("path", found.path);
    std::printf("level %d: %s in %zu moves, %zu states, %.2f s\n", level, found.path.c_str(), found.path.size(),
                found.states, seconds);
    ASSERT_TRUE(found.won) << "no win within " << threeStars << " moves; " << found.states << " states reached";
    EXPECT_EQ(found.unsettled, 0);
    EXPECT_EQ(static_cast<int>(found.path.size()), kFewestMoves[level]);

    // The same swipes from a freshly entered level win it.
    LevelGame g;
    g.enter("level" + std::to_string(level));
    g.play(found.path);
    EXPECT_TRUE(g.won()) << "the path " << found.path << " did not win when played";
    EXPECT_EQ(g.state("count"), static_cast<double>(found.path.size()));
    EXPECT_LE(static_cast<int>(found.path.size()), threeStars);
}

INSTANTIATE_TEST_SUITE_P(Levels1To15, Solver, testing::Range(1, 16),
                         [](const testing::TestParamInfo<int>& info) { return "level" + std::to_string(info.param); });

}  // namespace
