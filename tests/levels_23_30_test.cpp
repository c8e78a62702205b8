// Levels 23 to 30 in the running level scene: where the first moves leave the
// blocks, when each moving obstacle jumps, the very dense blocks of levels 24
// and 29, and a seeded monkey over all eight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "level_cases.h"
#include "level_row.h"
#include "level_monkey.h"
#include "level/level_scene.h"
#include "level_support.h"
#include "levels/level_spec.h"

using namespace level_support;
namespace cases = quadrivo::cases;

namespace {

constexpr double kRestMs = 1500;  // every first move has come to rest by then
constexpr double kNear = 0.5;     // a resting centre against the table's
// A block that does not move: one pressed against a wall may sink into it
// by the physics' contact slop (0.15 units).
constexpr double kStill = 0.2;

bool inRange(int level) { return level >= 23 && level <= 30; }

// Enters a level built anew, as every way into a level does: a copy left
// loaded and hidden (by the stand-in menus, which remove nothing) goes first.
void enterAnew(LevelGame& g, const std::string& level) {
    g.s().rt().scenes().remove(level);
    g.enter(level);
}

std::vector<std::string> split(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream in(s);
    for (std::string part; std::getline(in, part, ',');) out.push_back(part);
    return out;
}

// The gap between two 20 by 20 boxes; 0 or less when they touch or overlap.
double gap(const engine::DisplayObject& a, const engine::DisplayObject& b) {
    return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)) - 20;
}

void expectRest(const engine::DisplayObject& block, const cases::BlockRest& rest, quadrivo::Point start,
                bool vertical, const char* which) {
    switch (rest.kind) {
        case cases::Rest::Unchecked: break;
        case cases::Rest::At:
            if (rest.x) {
                EXPECT_NEAR(block.x, *rest.x, kNear) << which;
            }
            if (rest.y) {
                EXPECT_NEAR(block.y, *rest.y, kNear) << which;
            }
            break;
        case cases::Rest::Stays:
            EXPECT_NEAR(block.x, *rest.x, kStill) << which;
            EXPECT_NEAR(block.y, *rest.y, kStill) << which;
            break;
        case cases::Rest::AtMost: {
            const double moved = vertical ? block.y - start.y : block.x - start.x;
            EXPECT_LE(std::abs(moved), rest.travel + kStill) << which;
            break;
        }
    }
}

// Every place an obstacle can stand: its start and whatever any step makes of
// a place it can stand (a start begins the cycle again from where it stands).
std::vector<quadrivo::Point> placesOf(const quadrivo::Mover& m) {
    std::vector<quadrivo::Point> places{{m.obstacle.centreX, m.obstacle.centreY}};
    for (std::size_t i = 0; i < places.size(); ++i) {
        for (const auto& step : m.steps) {
            quadrivo::Point p{step.targetX.value_or(places[i].x), step.targetY.value_or(places[i].y)};
            if (std::none_of(places.begin(), places.end(), [&](auto q) { return q.x == p.x && q.y == p.y; }))
                places.push_back(p);
        }
    }
    return places;
}

bool standsOnItsCycle(const engine::DisplayObject& o, const quadrivo::Mover& m) {
    for (auto p : placesOf(m))
        if (o.x == p.x && o.y == p.y) return true;
    return false;
}

}  // namespace

// The first moves of each level's table, made as soon as the level shows.
TEST(Levels23To30, FirstMovesComeToRestWhereTheyShould) {
    int rows = 0;
    for (const auto& c : cases::kMoveCases) {
        if (!inRange(c.level)) continue;
        ++rows;
        SCOPED_TRACE("level " + std::to_string(c.level) + " " + c.swipes + (*c.note ? std::string(": ") + c.note : ""));
        LevelGame g;
        g.enter(quadrivo::levelName(c.level));
        const auto swipes = split(c.swipes);
        bool touched = false;
        for (const auto& s : swipes) {
            g.move(s == "up" ? 'u' : s == "down" ? 'd' : s == "left" ? 'l' : 'r');
            for (double end = g.s().now() + kRestMs; g.s().now() < end;) {
                g.s().step();
                touched = touched || g.state("pausebtnval") == 2;
            }
        }
        EXPECT_EQ(g.state("count"), static_cast<double>(swipes.size()));
        const bool vertical = swipes.back() == "up" || swipes.back() == "down";
        expectRest(g.obj("rect"), c.blue, quadrivo::levelRow(c.level).blueStart, vertical, "blue");
        expectRest(g.obj("rect2"), c.red, quadrivo::levelRow(c.level).redStart, vertical, "red");
        if (c.meeting != cases::Meeting::Unchecked) {
            EXPECT_FALSE(touched) << "the blocks met";
            if (c.gap > 0) {
                EXPECT_NEAR(gap(g.obj("rect"), g.obj("rect2")), c.gap, kNear);
            }
        }
    }
    EXPECT_GT(rows, 0);
}

// Every obstacle jumps on its frame from the moment the level shows, with
// the physics, the blocks and the scene around it.
TEST(Levels23To30, MoversJumpOnTheirTimesInTheLevel) {
    std::map<int, std::map<int, std::vector<const cases::MoverTiming*>>> byLevel;
    for (const auto& t : cases::kMoverTimings)
        if (inRange(t.level)) byLevel[t.level][t.mover].push_back(&t);
    ASSERT_EQ(byLevel.size(), 8u);

    for (const auto& [level, movers] : byLevel) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_EQ(movers.size(), quadrivo::levelRow(level).movers.size());
        LevelGame g;
        g.enter(quadrivo::sceneNamesOf(level).levelScene);
        const double shown = g.s().now();  // the movers start as the level shows
        double last = 0;
        for (const auto& [m, rows] : movers) last = std::max(last, double(rows.back()->fromMs));
        for (double since = 0; since <= last + 1e-6; since = g.s().now() - shown) {
            for (const auto& [m, rows] : movers) {
                if (since > rows.back()->fromMs + 1e-6) continue;  // beyond its own last row
                const cases::MoverTiming* want = rows.front();
                for (const auto* r : rows)
                    if (r->fromMs <= since + 1e-6) want = r;
                const auto& o = g.obj("mover" + std::to_string(m));
                ASSERT_TRUE(o.x == want->x && o.y == want->y)
                    << "mover " << m << " at (" << o.x << ", " << o.y << ") " << since << " ms after the show, not ("
                    << want->x << ", " << want->y << ")";
            }
            g.s().step();
        }
    }
}

// The very dense blocks of levels 24 and 29 (density 1e14, friction -1e18,
// impulse 1.29e15) move as fast as light blocks with the same ratio of
// impulse to density, come to rest against walls, leave the heavy obstacle
// where its jumps put it, and win the level like any other.
TEST(Levels23To30, VeryDenseBlocksPlayNormally) {
    struct Case {
        int level;
        char freeMove;     // a first move in which the blue block slides freely
        const char* play;  // then these moves
        double blueX, redX, y;  // an open row where a move right brings the blocks together
    };
    for (const Case& c : {Case{24, 'r', "dlurdlurul", 140, 180, 250}, Case{29, 'u', "rdlurdlu", 100, 140, 300}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        const auto& spec = quadrivo::levelRow(c.level);
        ASSERT_EQ(spec.blockDensity, 1e14);
        ASSERT_EQ(spec.blockFriction, -1e18);
        LevelGame g;
        g.enter(quadrivo::levelName(c.level));

        // v = impulse / mass, the mass that of a 20 by 20 block at 30 units a metre.
        const double expected = spec.impulse / (spec.blockDensity * (20.0 / 30) * (20.0 / 30)) * 30;
        g.move(c.freeMove);
        g.s().wait(50);
        auto& blue = g.obj("rect");
        const double x0 = blue.x, y0 = blue.y;
        g.s().wait(100);
        const double speed = std::hypot(blue.x - x0, blue.y - y0) / 0.1;
        EXPECT_NEAR(speed, expected, expected * 0.02);
        g.s().wait(900);

        for (char d : std::string(c.play)) {
            g.move(d);
            g.s().wait(900);
            auto& red = g.obj("rect2");
            const double bx = blue.x, by = blue.y, rx = red.x, ry = red.y;
            g.s().wait(100);
            EXPECT_EQ(blue.x, bx) << "at rest after move " << d;
            EXPECT_EQ(red.y, ry) << "at rest after move " << d;
            EXPECT_EQ(blue.y, by);
            EXPECT_EQ(red.x, rx);
            for (const auto* b : {&blue, &red}) {
                EXPECT_GT(b->x, 15 + 10 - 0.5);
                EXPECT_LT(b->x, 305 - 10 + 0.5);
                EXPECT_GT(b->y, 105 + 10 - 0.5);
                EXPECT_LT(b->y, 395 - 10 + 0.5);
            }
            for (std::size_t m = 0; m < spec.movers.size(); ++m)
                EXPECT_TRUE(standsOnItsCycle(g.obj("mover" + std::to_string(m + 1)), spec.movers[m])) << m + 1;
        }
        EXPECT_EQ(g.state("count"), 1 + static_cast<double>(std::string(c.play).size()));

        g.placeBlocks(c.blueX, c.y, c.redX, c.y);
        g.move('r');
        const double t0 = g.waitForWin(1000);  // within three stars: the last move is the level's last
        g.until(t0 + 1500 + 2600);
        EXPECT_TRUE(g.seen("menureplayButton"));
        EXPECT_TRUE(g.button("nextlevelButton").enabled);
        EXPECT_EQ(testing_support::readFile(g.docs / quadrivo::starScoreFile(c.level)), "3000");
    }
}

// Random play over the eight levels: nothing crashes or leaks (the sanitizer
// build runs it too), the blocks stay in the field, every obstacle stands on
// its cycle, the level's values stay in range, and the final-level flag only
// ever goes up. The last level gets longer, so that its closing screen is
// reached and left.
TEST(Levels23To30, MonkeyRun) {
    std::set<std::string> reached;
    for (std::uint32_t seed : {1u, 23u, 2024u, 7u, 99u}) {
        LevelGame g;
        level_monkey::Monkey monkey(g, seed);
        std::string flag = "0";
        for (int level = 23; level <= 30; ++level) {
            const quadrivo::LevelSceneNames names = quadrivo::sceneNamesOf(level);
            const std::string& name = names.levelScene;
            const auto& spec = quadrivo::levelRow(level);
            g.s().wait(500);  // a restart under way comes to its end first
            enterAnew(g, name);
            const int actions = spec.showsClosingScreen ? 400 : 120;
            for (int i = 0; i < actions; ++i) {
                const std::string did = monkey.act();
                if (did.rfind("press", 0) == 0) reached.insert(did);
                SCOPED_TRACE("seed " + std::to_string(seed) + ", level " + std::to_string(level) + ", action " +
                             std::to_string(i) + ": " + did);
                const std::string now = testing_support::readFile(g.docs / "finallevelfile.txt");
                ASSERT_TRUE(now == "0" || now == "1" || now == "2") << now;
                ASSERT_GE(now, flag) << "the flag went down";
                flag = now;

                const std::string scene = g.s().sceneName();
                if (scene != name) {
                    ASSERT_TRUE(scene == "mainmenu" || scene == "levelselectscene" || scene == names.replayScene ||
                                scene == names.nextScene)
                        << scene;
                    if (scene != names.replayScene) enterAnew(g, name);
                    continue;
                }
                const double state = g.state("pausebtnval");
                ASSERT_TRUE(state == 0 || state == 1 || state == 2) << state;
                ASSERT_GE(g.state("endtransval"), 0);
                ASSERT_LE(g.state("endtransval"), 9);
                auto& blue = g.obj("rect");
                auto& red = g.obj("rect2");
                for (const auto* b : {&blue, &red}) {
                    ASSERT_TRUE(std::isfinite(b->x) && std::isfinite(b->y));
                    if (!b->visible) continue;  // won: the blocks are gone from play
                    ASSERT_GT(b->x, 15 + 10 - 3) << b->name;
                    ASSERT_LT(b->x, 305 - 10 + 3) << b->name;
                    ASSERT_GT(b->y, 105 + 10 - 3) << b->name;
                    ASSERT_LT(b->y, 395 - 10 + 3) << b->name;
                }
                for (std::size_t m = 0; m < spec.movers.size(); ++m)
                    ASSERT_TRUE(standsOnItsCycle(g.obj("mover" + std::to_string(m + 1)), spec.movers[m])) << m + 1;
                if (state == 2) reached.insert("won " + name);
                if (spec.showsClosingScreen && g.state("closingphase") == 3) {
                    ASSERT_EQ(now, "2");
                    reached.insert("closing screen");
                }
            }
        }
        // Left at the end for a scene that starts nothing, the last level
        // leaves nothing running behind it.
        g.s().goTo("main");
        g.s().wait(300);
        EXPECT_EQ(g.s().rt().timers().pending(), 0u);
        EXPECT_EQ(g.s().rt().tweens().pending(), 0u);
    }
    // What the seeds have reached between them.
    for (int level = 23; level <= 30; ++level) EXPECT_TRUE(reached.count("won " + quadrivo::sceneNamesOf(level).levelScene));
    for (const char* r : {"closing screen", "press homeButton", "press levelsButton", "press resumeButton"})
        EXPECT_TRUE(reached.count(r)) << r;
}
