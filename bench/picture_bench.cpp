// The windowed loop walks the display list every frame into its drawing
// operations and their signature, to decide whether to draw it: the walk's
// cost on the game's busiest resting screens (its textures already made),
// next to what drawing them costs (the frame it saves), whole or only where
// it changed, and the copy of a frame of the same size, the floor that
// memory sets (bench_main.cpp prints each frame's time over it).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "driver/session.h"
#include "engine/render/render.h"
#include "session_options.h"

namespace {

// 0: the main menu with its title pulsing; 1: level 1 with its swipe
// tutorial; 2: the same after one swipe, the tutorial moving on under its
// cover.
quadrivo::Session& reach(quadrivo::Session& s, int screen) {
    s.wait(12000);
    if (screen >= 1) {
        s.goTo("level1");
        s.wait(6000);
    }
    if (screen == 2) {
        s.swipe(160, 200, 160, 300);
        s.wait(3000);
    }
    return s;
}

void BM_PictureSignature(benchmark::State& state) {
    quadrivo::Session session(benchSessionOptions());
    auto& rt = reach(session, static_cast<int>(state.range(0))).rt();
    const int w = static_cast<int>(state.range(1)), h = static_cast<int>(state.range(2));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    {
        engine::Renderer renderer(surface, rt.content());
        renderer.draw(rt.scenes().layers(), rt.overlay());
        for (auto _ : state) benchmark::DoNotOptimize(renderer.walk(rt.scenes().layers(), rt.overlay()));
    }
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_PictureSignature)
    ->Args({0, 640, 960})
    ->Args({1, 640, 960})
    ->Args({2, 640, 960})
    ->Args({0, 1920, 1080})
    ->ArgNames({"screen", "w", "h"})
    ->Unit(benchmark::kMicrosecond);

// One frame of the same screen drawn whole into a window-sized surface by
// the pixel path, as the window draws without a GPU (its textures made by a
// first frame, so that a short run times the frame too).
void BM_DrawGameScreen(benchmark::State& state) {
    quadrivo::Session session(benchSessionOptions());
    auto& rt = reach(session, static_cast<int>(state.range(0))).rt();
    const int w = static_cast<int>(state.range(1)), h = static_cast<int>(state.range(2));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    {
        engine::Renderer renderer(surface, rt.content());
        renderer.draw(rt.scenes().layers(), rt.overlay());
        for (auto _ : state) renderer.draw(rt.scenes().layers(), rt.overlay());
    }
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_DrawGameScreen)
    ->Args({0, 640, 960})
    ->Args({1, 640, 960})
    ->Args({0, 1920, 1080})
    ->ArgNames({"screen", "w", "h"})
    ->Unit(benchmark::kMicrosecond);

// A frame of the main menu's pulse as the window draws it: the game steps a
// frame (not timed), then the walk and the draw of only what changed. Its
// sizes of the title are all prepared first, as they are a cycle into the
// pulse.
void BM_DrawDamagedFrame(benchmark::State& state) {
    quadrivo::Session session(benchSessionOptions());
    auto& rt = reach(session, 0).rt();
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    double pixels = 0;
    {
        engine::Renderer renderer(surface, rt.content());
        auto frame = [&]() -> const std::vector<SDL_Rect>& {
            renderer.walk(rt.scenes().layers(), rt.overlay());
            return renderer.drawChanges();
        };
        for (int i = 0; i < 240; ++i) {
            session.step();
            frame();
        }
        for (auto _ : state) {
            state.PauseTiming();
            session.step();
            state.ResumeTiming();
            for (const SDL_Rect& r : frame()) pixels += static_cast<double>(r.w) * r.h;
        }
    }
    SDL_FreeSurface(surface);
    state.counters["drawn"] = benchmark::Counter(pixels / (static_cast<double>(w) * h),
                                                 benchmark::Counter::kAvgIterations);  // of the output
}
BENCHMARK(BM_DrawDamagedFrame)->Args({640, 960})->Args({1920, 1080})->ArgNames({"w", "h"})->Unit(benchmark::kMicrosecond);

// The copy of a frame's pixels from one place in memory to another, out of
// the processor's caches: each copy reads and writes frames not touched for
// long, out of 128 MiB of them each way.
void BM_CopyFrame(benchmark::State& state) {
    const std::size_t bytes = static_cast<std::size_t>(state.range(0)) * state.range(1) * 4;
    constexpr std::size_t kPool = std::size_t{128} << 20;  // each way, far beyond the last level cache
    const std::size_t frames = std::max<std::size_t>(2, kPool / bytes);
    std::vector<std::vector<char>> from(frames, std::vector<char>(bytes, 1)), to(frames, std::vector<char>(bytes, 2));
    std::size_t i = 0;
    for (auto _ : state) {
        std::memcpy(to[i % frames].data(), from[(i + frames / 2) % frames].data(), bytes);
        benchmark::DoNotOptimize(to[i % frames].data());
        ++i;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_CopyFrame)->Args({640, 960})->Args({1920, 1080})->ArgNames({"w", "h"})->Unit(benchmark::kMicrosecond);

}  // namespace
