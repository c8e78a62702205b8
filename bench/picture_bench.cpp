// The windowed loop walks the display list every frame into its drawing
// operations and their signature, to decide whether to draw it: the walk's
// cost on the game's busiest resting screens (its textures already made),
// next to what drawing them costs (the frame it saves).
#include <SDL.h>
#include <benchmark/benchmark.h>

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

// One frame of the same screen drawn into a window-sized surface by the
// pixel path, as the window draws without a GPU.
void BM_DrawGameScreen(benchmark::State& state) {
    quadrivo::Session session(benchSessionOptions());
    auto& rt = reach(session, static_cast<int>(state.range(0))).rt();
    const int w = static_cast<int>(state.range(1)), h = static_cast<int>(state.range(2));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    {
        engine::Renderer renderer(surface, rt.content());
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

}  // namespace
