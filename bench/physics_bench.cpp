// One physics step of a level-sized world: 2 dynamic blocks and 25 static
// walls (a frame and a grid of obstacles), stepped at 1/60 s with the
// collision reports delivered.
#include <benchmark/benchmark.h>

#include "engine/physics/physics.h"

using namespace engine;

namespace {

struct Maze {
    std::shared_ptr<Group> root = std::make_shared<Group>();
    PhysicsWorld world;
    Body* blue = nullptr;
    Body* red = nullptr;
    int reports = 0;
    Handle counting = world.collisions.add(this, [this](const CollisionEvent&) { ++reports; });

    Maze() {
        BodyDef wall;
        wall.friction = -100;
        auto addWall = [&](double x, double y, double w, double h) {
            world.addBody(newRect(root.get(), x, y, w, h), wall);
        };
        addWall(10, 250, 10, 300);
        addWall(310, 250, 10, 300);
        addWall(160, 100, 310, 10);
        addWall(160, 400, 310, 10);
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 7; ++col) addWall(40 + col * 40, 170 + row * 80, 20, 10);

        BodyDef block;
        block.type = BodyType::Dynamic;
        block.density = 10000;
        block.fixedRotation = true;
        block.awake = false;
        blue = world.addBody(newRect(root.get(), 30, 130, 20, 20), block);
        red = world.addBody(newRect(root.get(), 290, 370, 20, 20), block);
    }

    void frame() {
        world.step(1.0 / 60);
        world.deliverCollisions();
    }
};

// Blocks kept on the move: a swipe every 15 frames, turning through the
// four directions.
void BM_PhysicsStepMoving(benchmark::State& state) {
    Maze maze;
    const double dirs[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    int frame = 0;
    for (auto _ : state) {
        if (frame % 15 == 0) {
            const auto& d = dirs[(frame / 15) % 4];
            maze.blue->applyLinearImpulse(d[0] * 128000, d[1] * 128000);
            maze.red->applyLinearImpulse(-d[0] * 128000, -d[1] * 128000);
        }
        maze.frame();
        ++frame;
    }
    benchmark::DoNotOptimize(maze.reports);
}
BENCHMARK(BM_PhysicsStepMoving);

// Both blocks asleep: the cost of a frame in which nothing moves.
void BM_PhysicsStepAtRest(benchmark::State& state) {
    Maze maze;
    for (auto _ : state) maze.frame();
}
BENCHMARK(BM_PhysicsStepAtRest);

}  // namespace

