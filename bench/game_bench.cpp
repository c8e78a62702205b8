// The game's budgets: a headless frame of a busy scene, 60 s of headless play
// replayed by the driver, and start-up to the first frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/identity.h"
#include "driver/session.h"
#include "engine/physics/physics.h"
#include "session_options.h"

namespace {

// A play field like a level's: 2 dynamic blocks, 25 static walls, and enough
// decoration to make 30 display objects, the blocks sliding back and forth.
class Arena : public engine::Scene {
public:
    using engine::Scene::Scene;
    void create() override {
        auto& world = engine::startPhysics(*this);
        auto bg = engine::newImage(&view(), "bg.png", 0, 0);
        bg->x = 160;
        bg->y = 160;
        for (int i = 0; i < 25; ++i) {
            auto w = engine::newRect(&view(), 15 + 12 * i, i % 2 ? 105 : 395, 10, 10);
            w->fill = {0.06f, 0.1f, 0.4f, 1};
            world.addBody(w, engine::BodyDef{});
        }
        auto side = [&](double x) {
            auto w = engine::newRect(&view(), x, 250, 10, 300);
            world.addBody(w, engine::BodyDef{});
        };
        side(10);
        side(310);
        for (int i = 0; i < 2; ++i) {
            auto b = engine::newRect(&view(), 80 + 120 * i, 250, 20, 20);
            engine::BodyDef d;
            d.type = engine::BodyType::Dynamic;
            d.density = 10000;
            d.fixedRotation = true;
            blocks_[i] = world.addBody(b, d);
        }
        engine::newText(&view(), "Moves: ", 60, 10, "freshman", 25);
    }
    void kick() {
        blocks_[0]->applyLinearImpulse(128000, 0);
        blocks_[1]->applyLinearImpulse(-128000, 0);
    }

private:
    engine::Body* blocks_[2] = {};
};

quadrivo::SessionOptions fresh() { return benchSessionOptions(); }

void BM_HeadlessFrame(benchmark::State& state) {
    quadrivo::Session session(fresh());
    auto& scenes = session.rt().scenes();
    scenes.add("arena", [](engine::Runtime& rt, const std::string& n) { return std::make_unique<Arena>(rt, n); });
    session.goTo("arena");
    auto* arena = static_cast<Arena*>(scenes.current());
    int n = 0;
    for (auto _ : state) {
        if (n++ % 30 == 0) arena->kick();
        session.step();
    }
}
BENCHMARK(BM_HeadlessFrame);

void BM_Replay60Seconds(benchmark::State& state) {
    // Start-up, then 60 s in level 1 with a swipe every 1.5 s: the kind of
    // session a script replays.
    for (auto _ : state) {
        quadrivo::Session session(fresh());
        session.wait(4200);
        session.goTo("level1");
        const double moves[4][4] = {{160, 200, 160, 300}, {160, 300, 260, 300}, {160, 300, 160, 200},
                                    {260, 300, 160, 300}};
        for (int i = 0; session.now() < 64200; ++i) {
            const double* m = moves[i % 4];
            session.swipe(m[0], m[1], m[2], m[3]);
            session.wait(1500);
        }
    }
}
BENCHMARK(BM_Replay60Seconds)->Unit(benchmark::kMillisecond);

void BM_StartUpToFirstFrame(benchmark::State& state) {
    auto docs = engine::Storage::makePrivateTemporary(quadrivo::kPrivateFolderPrefix);
    { quadrivo::SessionOptions o = fresh(); o.documents = docs; quadrivo::Session first(o); }
    for (auto _ : state) {
        quadrivo::SessionOptions o = fresh();
        o.documents = docs;
        quadrivo::Session session(o);
        session.step();
    }
    std::filesystem::remove_all(docs);
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
