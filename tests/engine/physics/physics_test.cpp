// The physics world: rest positions in level 1's arena, speeds, frictionless
// slides, no tunnelling, extreme values, heavy bodies, jumps, sleeping bodies
// and collision reports.
#include "engine/physics/physics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kMove = 128000;  // level 1's impulse

// The level's closed test: boxes that share only an edge or a corner touch.
bool boxesTouch(const DisplayObject& a, const DisplayObject& b) {
    Rect r = a.bounds(), s = b.bounds();
    return r.xMin <= s.xMax && s.xMin <= r.xMax && r.yMin <= s.yMax && s.yMin <= r.yMax;
}

struct Report {
    std::string phase;
    DisplayObject* a;
    DisplayObject* b;
    bool between(const DisplayObject* x, const DisplayObject* y) const {
        return (a == x && b == y) || (a == y && b == x);
    }
};

struct Arena {
    std::shared_ptr<Group> root = std::make_shared<Group>();
    PhysicsWorld world;
    std::vector<Report> reports;
    Handle listening = world.collisions.add(this, [this](const CollisionEvent& e) {
        reports.push_back({e.phase, e.objectA, e.objectB});
    });

    Body* wall(double x, double y, double w, double h, bool heavy = false) {
        BodyDef d;
        d.friction = heavy ? -1e17 : -100;
        if (heavy) d.density = 1e19, d.heavy = true;
        return world.addBody(newRect(root.get(), x, y, w, h), d);
    }
    Body* block(double x, double y, double density = 10000, double friction = 0, bool awake = false) {
        BodyDef d;
        d.type = BodyType::Dynamic;
        d.density = density;
        d.friction = friction;
        d.fixedRotation = true;
        d.awake = awake;
        return world.addBody(newRect(root.get(), x, y, 20, 20), d);
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            world.step(kFrame);
            world.deliverCollisions();
        }
    }
    bool reported(const char* phase, const Body* a, const Body* b) const {
        for (const auto& r : reports)
            if (r.phase == phase && r.between(a->object(), b->object())) return true;
        return false;
    }
};

// Level 1: the obstacle, then the frame (left, right, top, bottom); the
// blue and the red block.
struct Level1 : Arena {
    Body* obstacle = wall(65, 359, 100, 20);
    Body* left = wall(10, 250, 10, 300);
    Body* right = wall(310, 250, 10, 300);
    Body* top = wall(160, 105, 310, 10);
    Body* bottom = wall(160, 395, 310, 10);
    Body* blue;
    Body* red;
    explicit Level1(double density = 10000, double friction = 0) {
        blue = block(80, 150, density, friction);
        red = block(200, 310, density, friction);
    }
    // A swipe: the blue block gets the impulse, the red one its opposite.
    void move(double dx, double dy, double impulse = kMove) {
        blue->applyLinearImpulse(dx * impulse, dy * impulse);
        red->applyLinearImpulse(-dx * impulse, -dy * impulse);
    }
};

void expectAt(const Body* b, double x, double y, double tolerance) {
    EXPECT_NEAR(b->object()->x, x, tolerance);
    EXPECT_NEAR(b->object()->y, y, tolerance);
    EXPECT_EQ(b->x(), b->object()->x);
    EXPECT_EQ(b->y(), b->object()->y);
}

void expectInsideLevel1Frame(const Body* b) {
    EXPECT_TRUE(std::isfinite(b->x()) && std::isfinite(b->y()));
    EXPECT_GE(b->x(), 25 - 0.5);
    EXPECT_LE(b->x(), 295 + 0.5);
    EXPECT_GE(b->y(), 120 - 0.5);
    EXPECT_LE(b->y(), 380 + 0.5);
}

TEST(Physics, Level1FirstMoveRestsBothBlocksAgainstTheWalls) {
    struct Case {
        const char* move;
        double dx, dy;
        double blueX, blueY, redX, redY;
    };
    const Case cases[] = {
        {"down", 0, 1, 80, 339, 200, 120},   // blue on the obstacle, red under the top wall
        {"right", 1, 0, 295, 150, 25, 310},  // against the right and the left wall
        {"up", 0, -1, 80, 120, 200, 380},
        {"left", -1, 0, 25, 150, 295, 310},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.move);
        Level1 level;
        level.move(c.dx, c.dy);
        level.run(90);
        // Within the skin's settling, drawn edge on drawn edge.
        expectAt(level.blue, c.blueX, c.blueY, 0.2);
        expectAt(level.red, c.redX, c.redY, 0.2);
        EXPECT_NEAR(level.blue->vx(), 0, 1e-3);
        EXPECT_NEAR(level.blue->vy(), 0, 1e-3);
        EXPECT_TRUE(level.reported("began", level.blue, c.dy > 0 ? level.obstacle : c.dx > 0 ? level.right
                                                                  : c.dy < 0 ? level.top : level.left));
    }
}

TEST(Physics, ImpulseGivesSpeedInProportionToImpulseOverMass) {
    struct Case {
        double impulse, density, speed;
    };
    const Case cases[] = {
        {kMove, 10000, 864},         // one move of level 1
        {4 * kMove, 10000, 3456},    // four stacked moves
        {6 * kMove, 10000, 5184},    // beyond Box2D's cap at one step of 1/60 s
        {149250000000000.94, 1e13, 149250000000000.94 / (1e13 * 4.0 / 9) * 30},
        {1.29e15, 1e14, 1.29e15 / (1e14 * 4.0 / 9) * 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        Arena a;
        Body* b = a.block(100, 100, c.density);
        b->applyLinearImpulse(0, c.impulse);
        EXPECT_NEAR(b->vy(), c.speed, c.speed * 1e-5);
        a.run(1);
        EXPECT_NEAR(b->vy(), c.speed, c.speed * 1e-5);
        EXPECT_NEAR(b->vx(), 0, 1e-9);
        EXPECT_NEAR(b->object()->y, 100 + c.speed * kFrame, c.speed * 1e-4);
    }
}

TEST(Physics, OppositeImpulseStopsASlidingBlockWhereItIs) {
    Arena a;
    Body* b = a.block(50, 250);
    b->applyLinearImpulse(kMove, 0);
    a.run(10);
    b->applyLinearImpulse(-kMove, 0);
    a.run(1);
    double x = b->x();
    EXPECT_NEAR(x, 50 + 864 * 10 * kFrame, 1);
    a.run(60);
    EXPECT_NEAR(b->vx(), 0, 1e-3);
    EXPECT_NEAR(b->x(), x, 1e-3);
}

// A block pushed diagonally into a face slides along it at full speed,
// whatever the two frictions.
TEST(Physics, NoContactSlowsASlide) {
    struct Case {
        const char* name;
        double blockFriction, faceFriction;
        bool heavyFace;
    };
    const Case cases[] = {
        {"frictionless block on a wall", 0, -100, false},
        {"negative block on a wall", -1e18, -100, false},
        {"negative block on a heavy body", -1e18, -1e17, true},
        {"positive block on a negative wall", 0.5, -100, false},
        {"negative block on a positive wall", -1e18, 0.5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Arena a;
        BodyDef face;
        face.friction = c.faceFriction;
        face.heavy = c.heavyFace;
        face.density = 1e19;
        a.world.addBody(newRect(a.root.get(), 160, 395, 310, 10), face);
        Body* b = a.block(50, 380, 10000, c.blockFriction);
        b->applyLinearImpulse(kMove, kMove);
        a.run(10);
        EXPECT_NEAR(b->vx(), 864, 0.5);
        EXPECT_NEAR(b->vy(), 0, 0.5);
        EXPECT_NEAR(b->y(), 380, 0.2);
        EXPECT_NEAR(b->x(), 50 + 864 * 10 * kFrame, 1);
    }
}

// A block that has come to rest against a face sits at its drawn edge and
// slides on along it past the joints of boxes in line with that face, and
// past a box whose face lies a hundredth of a unit further back. A box that
// reaches only a hundredth of a unit into its path does not catch it either
// (the mazes' tightest steps are passed so); one that reaches half a unit
// into it stops it.
TEST(Physics, ARestingBlockSlidesOnPastFacesInLineButNotPastOnesInItsWay) {
    // Level 1's frame, with nothing inside: its floor's face at y 390, the
    // right wall's at x 305.
    auto frame = [](Arena& a) {
        a.wall(10, 250, 10, 300);
        a.wall(310, 250, 10, 300);
        a.wall(160, 105, 310, 10);
        a.wall(160, 395, 310, 10);
    };
    struct Case {
        const char* name;
        double lowerFaceX;  // the left face of the lower box of the column
        double restY;       // where the block comes to rest after sliding down
    };
    const Case cases[] = {
        {"in line", 200, 380},
        {"0.01 further back", 200.01, 380},
        {"0.01 into its path", 199.99, 380},
        {"0.5 into its path", 199.5, 260},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Arena a;
        frame(a);
        // A column of two boxes with a gap between them.
        a.wall(210, 200, 20, 100);                // left face at x 200, y 150 to 250
        a.wall(c.lowerFaceX + 10, 320, 20, 100);  // y 270 to 370
        Body* b = a.block(150, 200, 10000, 0, true);
        b->applyLinearImpulse(kMove, 0);
        a.run(60);
        EXPECT_NEAR(b->x(), 190, 0.01) << "at rest against the upper box, at its drawn edge";
        b->applyLinearImpulse(0, kMove);
        a.run(60);
        EXPECT_NEAR(b->y(), c.restY, 0.01);
        EXPECT_NEAR(b->x(), 190, 0.02);
    }

    // A floor of two boxes with their tops in line: a block that has landed
    // on the first slides on across the joint to the right wall.
    Arena a;
    frame(a);
    a.wall(160, 300, 100, 20);  // top at y 290, x 110 to 210
    a.wall(255, 300, 90, 20);   // top at y 290, x 210 to 300
    Body* b = a.block(150, 200, 10000, 0, true);
    b->applyLinearImpulse(0, kMove);
    a.run(60);
    EXPECT_NEAR(b->y(), 280, 0.01);
    b->applyLinearImpulse(kMove, 0);
    a.run(60);
    EXPECT_NEAR(b->x(), 295, 0.01);
    EXPECT_NEAR(b->y(), 280, 0.01);
}

// Two blocks at four moves' speed each, head-on, with or without a thin
// wall between them: they never pass through each other or the wall.
TEST(Physics, FastBlocksTunnelThroughNothing) {
    struct Case {
        const char* name;
        int wall;  // 0 none, 1 static, 2 heavy
        double blueRest, redRest;
    };
    const Case cases[] = {
        {"head-on", 0, 150, 170},
        {"static wall between", 1, 145, 175},
        {"heavy wall between", 2, 145, 175},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Arena a;
        Body* wall = c.wall ? a.wall(160, 250, 10, 200, c.wall == 2) : nullptr;
        Body* blue = a.block(40, 250);
        Body* red = a.block(280, 250);
        blue->applyLinearImpulse(4 * kMove, 0);
        red->applyLinearImpulse(-4 * kMove, 0);
        for (int i = 0; i < 60; ++i) {
            a.run(1);
            ASSERT_LT(blue->x(), red->x());
            if (wall) {
                ASSERT_LE(blue->x(), 145.5);
                ASSERT_GE(red->x(), 174.5);
            }
        }
        EXPECT_NEAR(blue->x(), c.blueRest, 0.2);
        EXPECT_NEAR(red->x(), c.redRest, 0.2);
        EXPECT_NEAR(blue->vx(), 0, 1e-3);
        EXPECT_EQ(a.reported("began", blue, red), wall == nullptr);
        if (wall) {
            EXPECT_TRUE(a.reported("began", blue, wall));
            EXPECT_TRUE(a.reported("began", red, wall));
            EXPECT_EQ(wall->object()->x, 160);
        }
    }
}

// The levels' largest densities, impulses and most negative frictions: four
// moves in level 1's arena (its obstacle heavy where asked) give finite
// positions inside the frame and leave a heavy obstacle where it stands.
TEST(Physics, ExtremeValuesStayFiniteAndInsideTheFrame) {
    struct Case {
        const char* name;
        double density, friction, impulse;
        bool heavyObstacle;
    };
    const Case cases[] = {
        {"dense blocks, huge impulse", 1e13, 0, 149250000000000.94, false},
        {"denser blocks, negative friction, heavy obstacle", 1e14, -1e18, 1.29e15, true},
        {"blocks as dense as heavy bodies", 1e19, -1e18, 1.5e15, true},
        {"light blocks, impulse far past the speed cap", 10000, -1e18, 1.5e15, true},
        {"light blocks, negative friction, heavy obstacle", 10000, -1e18, 139000, true},
    };
    const double moves[][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}, {1, 0}, {0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Level1 level(c.density, c.friction);
        Body* heavy = c.heavyObstacle ? level.wall(160, 250, 60, 20, true) : nullptr;
        for (const auto& m : moves) {
            level.move(m[0], m[1], c.impulse);
            level.run(40);
            for (const Body* b : {level.blue, level.red}) {
                expectInsideLevel1Frame(b);
                EXPECT_LE(std::hypot(b->vx(), b->vy()), PhysicsWorld::kMaxSpeed * 1.001);
            }
            if (heavy) {
                EXPECT_EQ(heavy->object()->x, 160);
                EXPECT_EQ(heavy->object()->y, 250);
                EXPECT_EQ(heavy->vx(), 0);
                EXPECT_EQ(heavy->vy(), 0);
            }
        }
    }
}

TEST(Physics, HeavyBodiesMeetNeitherWallsNorEachOther) {
    Arena a;
    Body* frame = a.wall(10, 250, 10, 300);
    // Overlapping the wall and each other, awake.
    Body* h1 = a.wall(20, 250, 20, 100, true);
    Body* h2 = a.wall(35, 250, 20, 100, true);
    a.run(60);
    EXPECT_TRUE(a.reports.empty());
    for (const Body* h : {h1, h2}) EXPECT_EQ(h->object()->y, 250);
    EXPECT_EQ(h1->object()->x, 20);
    EXPECT_EQ(h2->object()->x, 35);

    // A fast dense block striking it leaves it standing.
    Body* b = a.block(150, 250, 1e14);
    b->applyLinearImpulse(-1.29e15 * 4, 0);
    a.run(60);
    EXPECT_TRUE(a.reported("began", b, h2));
    EXPECT_FALSE(a.reported("began", h1, frame));
    EXPECT_FALSE(a.reported("began", h1, h2));
    EXPECT_EQ(h2->object()->x, 35);
    EXPECT_EQ(h2->vx(), 0);
    EXPECT_NEAR(b->x(), 55, 0.2);
}

// The completion test runs on the reports: at the first report of the two
// blocks meeting, and while they rest together, their drawn boxes touch.
TEST(Physics, MeetingBlocksReportBeganWithTouchingBoxes) {
    Arena a;
    a.wall(160, 395, 310, 10);
    Body* blue = a.block(100, 380);
    Body* red = a.block(220, 370);  // meet off-centre, red 10 units higher
    bool touchingAtReport = false;
    int began = 0;
    Handle h = a.world.collisions.add(&began, [&](const CollisionEvent& e) {
        if (e.phase == "began" &&
            ((e.objectA == blue->object() && e.objectB == red->object()) ||
             (e.objectA == red->object() && e.objectB == blue->object()))) {
            ++began;
            touchingAtReport = boxesTouch(*blue->object(), *red->object());
        }
    });
    blue->applyLinearImpulse(kMove, 0);
    red->applyLinearImpulse(-kMove, 0);
    a.run(60);
    EXPECT_EQ(began, 1);
    EXPECT_TRUE(touchingAtReport);
    EXPECT_TRUE(boxesTouch(*blue->object(), *red->object()));
    // Touching, not sunk into each other.
    double overlap = blue->object()->bounds().xMax - red->object()->bounds().xMin;
    EXPECT_GE(overlap, 0);
    EXPECT_LE(overlap, 0.5);
}

// The menu slides the blocks by setting x on their objects; with no other
// body about, the jumps alone must produce the meeting's report.
TEST(Physics, TweenedBlocksReportTheirMeeting) {
    Arena a;
    Body* blue = a.block(-50, 250);
    Body* red = a.block(350, 250);
    const int frames = 36;  // 600 ms
    int firstTouchFrame = -1, reportFrame = -1;
    for (int i = 1; i <= frames && reportFrame < 0; ++i) {
        double t = double(i) / frames;
        blue->object()->x = -50 + t * 210;  // to 160
        red->object()->x = 350 - t * 180;   // to 170
        if (firstTouchFrame < 0 && boxesTouch(*blue->object(), *red->object())) firstTouchFrame = i;
        a.run(1);
        if (!a.reports.empty()) {
            reportFrame = i;
            EXPECT_TRUE(boxesTouch(*blue->object(), *red->object()));
        }
    }
    ASSERT_GT(firstTouchFrame, 0);
    EXPECT_EQ(reportFrame, firstTouchFrame);
    ASSERT_EQ(a.reports.size(), 1u);
    EXPECT_EQ(a.reports[0].phase, "began");
    EXPECT_TRUE(a.reports[0].between(blue->object(), red->object()));
}

// A block created asleep 2.5 units into a wall of a closed frame stays put
// until an impulse wakes it, and then ends up inside the frame whichever
// way it was pushed.
TEST(Physics, SleepingBlockInsideAWallStaysUntilWokenThenEndsInside) {
    struct Case {
        const char* name;
        double x, y, dx, dy;
    };
    const Case cases[] = {
        {"into the wall", 22.5, 250, -1, 0},
        {"away from the wall", 22.5, 250, 1, 0},
        {"along the wall", 22.5, 250, 0, 1},
        {"corner, into both walls", 22.5, 117.5, -1, -1},
        {"corner, along the top", 22.5, 117.5, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Level1 level;
        Body* b = level.block(c.x, c.y);
        level.run(60);
        EXPECT_EQ(b->object()->x, c.x);
        EXPECT_EQ(b->object()->y, c.y);
        EXPECT_EQ(b->x(), c.x);
        EXPECT_FALSE(b->awake());
        EXPECT_TRUE(level.reports.empty());

        b->applyLinearImpulse(c.dx * kMove, c.dy * kMove);
        for (int i = 0; i < 120; ++i) {
            level.run(1);
            ASSERT_GE(b->x(), 25 - 2.5);
            ASSERT_GE(b->y(), 120 - 2.5);
        }
        expectInsideLevel1Frame(b);
    }
}

// An obstacle that jumps onto a sleeping block, by code on its object or by
// setPosition, wakes it and reports; the block is pushed out, the obstacle
// stays where it jumped.
TEST(Physics, JumpOntoASleepingBlockWakesAndPushesIt) {
    struct Case {
        const char* name;
        bool heavy, byObject;
    };
    const Case cases[] = {
        {"static, object moved", false, true},
        {"static, setPosition", false, false},
        {"heavy, object moved", true, true},
        {"heavy, setPosition", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Level1 level;
        Body* b = level.block(160, 250);
        Body* mover = level.wall(160, 200, 100, 20, c.heavy);
        level.run(10);
        if (c.byObject) {
            mover->object()->y = 265;
        } else {
            mover->setPosition(160, 265);
            EXPECT_TRUE(b->awake());
            EXPECT_EQ(mover->object()->y, 265);
        }
        level.run(60);
        EXPECT_TRUE(level.reported("began", b, mover));
        EXPECT_NEAR(b->x(), 160, 0.2);
        EXPECT_NEAR(b->y(), 245, 0.2);
        EXPECT_EQ(mover->object()->x, 160);
        EXPECT_EQ(mover->object()->y, 265);
    }
}

// A static or heavy body that jumps onto a block moves it out in the same
// step, to the nearest place where the block's box lies in no static or
// heavy body (in one it was in already, no deeper), resting against the
// jumper (in its skin, where the contact is made, until the step sets it at
// the drawn edge); ties go the way the jump went. The block keeps its
// velocity.
TEST(Physics, AJumpPushesTheBlockItLandsOnToTheNearestFreePlace) {
    struct Case {
        const char* name;
        bool heavy;
        double fromX, fromY, toX, toY, w, h;  // the jumper
        double bx, by;                        // the block, asleep, where it lands
        double restX, restY;                  // against the jumper's drawn edge
        double settledX;                      // once stepped: a block in a wall comes out of it
    };
    const Case cases[] = {
        // Right wall face at x 305: the jumper stops 0.5 short of it, the
        // block lies right of the jumper's centre; the nearest way out, to
        // the right, would wedge it in the wall.
        {"heavy, 0.5 from a wall", true, 100, 335, 277, 285, 55, 30, 295, 290, 295, 310, 295},
        {"static, 0.5 from a wall", false, 100, 335, 277, 285, 55, 30, 295, 290, 295, 310, 295},
        {"equal ways out: the way it jumped", false, 230, 115, 169, 150, 20, 20, 169, 150, 149, 150, 149},
        {"created 5 inside the wall: not pushed deeper", false, 100, 200, 30, 200, 20, 20, 20, 200, 20, 180, 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Arena a;
        Body* wallLeft = a.wall(10, 250, 10, 300);
        Body* wallRight = a.wall(310, 250, 10, 300);
        Body* jumper = a.wall(c.fromX, c.fromY, c.w, c.h, c.heavy);
        Body* b = a.block(c.bx, c.by);
        a.run(1);
        jumper->setPosition(c.toX, c.toY);
        EXPECT_NEAR(b->x(), c.restX, 0.16);
        EXPECT_NEAR(b->y(), c.restY, 0.16);
        a.run(30);
        EXPECT_NEAR(b->x(), c.settledX, 0.01);
        EXPECT_NEAR(b->y(), c.restY, 0.01);
        EXPECT_TRUE(a.reported("began", b, jumper));
        EXPECT_EQ(jumper->object()->x, c.toX);
        EXPECT_EQ(jumper->object()->y, c.toY);
        EXPECT_EQ(wallLeft->object()->x, 10);
        EXPECT_EQ(wallRight->object()->x, 310);
    }

    // A block sliding up the right wall, landed on from the left: pushed
    // up, the free way, it goes on at full speed.
    Arena a;
    a.wall(310, 250, 10, 300);
    Body* jumper = a.wall(100, 200, 40, 20);
    Body* b = a.block(295, 300, 10000, 0, true);
    b->applyLinearImpulse(0, -kMove);
    a.run(5);
    const double y = b->y();
    jumper->setPosition(280, y + 5);
    EXPECT_NEAR(b->y(), y + 5 - 20, 0.16);
    EXPECT_NEAR(b->vy(), -864, 0.5);
    a.run(1);
    EXPECT_NEAR(b->vy(), -864, 0.5);
}

TEST(Physics, InactiveBodyKeepsItsStateOutOfTheSimulation) {
    Level1 level;
    level.move(1, 0);
    level.run(5);
    level.blue->setActive(false);
    double x = level.blue->x();
    level.run(60);
    EXPECT_EQ(level.blue->x(), x);
    EXPECT_FALSE(level.blue->active());
    level.blue->setActive(true);
    level.run(60);
    EXPECT_NEAR(level.blue->x(), 295, 0.2);
    EXPECT_EQ(level.world.bodyCount(), 7u);
}

// Bodies end with their objects; handlers may remove bodies and destroy
// objects while the reports are being delivered.
TEST(Physics, BodiesEndWithTheirObjectsAndHandlersMayRemoveThem) {
    Arena a;
    a.wall(160, 395, 310, 10);
    Body* resting = a.block(100, 380, 10000, 0, true);
    a.run(5);
    // Destroyed while touching the wall: its body goes at the next step,
    // and no report names the dead object.
    a.reports.clear();
    a.root->remove(resting->object());
    EXPECT_EQ(a.world.bodyCount(), 2u);
    a.run(1);
    EXPECT_EQ(a.world.bodyCount(), 1u);  // the wall
    EXPECT_TRUE(a.reports.empty());

    Body* blue = a.block(100, 250);
    Body* red = a.block(220, 250);
    Body* third = a.block(160, 200);
    std::vector<std::string> seen;
    Handle h = a.world.collisions.add(&seen, [&](const CollisionEvent& e) {
        seen.push_back(e.phase);
        if (e.phase == "began" && blue) {
            a.world.removeBody(blue);
            a.world.removeBody(blue);  // a second removal is ignored
            a.root->remove(red->object());
            blue = nullptr;
        }
    });
    blue->applyLinearImpulse(kMove, 0);
    red->applyLinearImpulse(-kMove, 0);
    a.run(30);
    // The removal ended the touching contact; the destroyed red block's
    // reports are dropped, and its body has gone at the next step.
    EXPECT_EQ(seen, std::vector<std::string>({"began"}));
    EXPECT_EQ(a.world.bodyCount(), 2u);  // wall and third
    EXPECT_EQ(third->x(), 160);
}

}  // namespace
