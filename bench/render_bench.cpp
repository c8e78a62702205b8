// One drawn frame of a typical level screen at 640x960 in SDL's software
// renderer, with the texture caches warm.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/ui.h"
#include "engine/render/render.h"
#include "engine/storage/assets.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;

// Generated stand-ins for the art, in a folder of their own.
fs::path makeAssets() {
    // mkdtemp overwrites the six X's in place, so the template lives in a mutable string, which
    // afterwards holds the folder's real name. When no folder can be made the result is an empty
    // path.
    std::string tmpl = (fs::temp_directory_path() / "render_bench_XXXXXX").string();
    if (!mkdtemp(tmpl.data())) return {};
    fs::path dir = tmpl;
    auto write = [&](const char* name, int w, int h, Uint32 argb, Uint32 inner) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, argb);
        // The inner colour fills the middle half each way: a 400x760 image gets a 200x380
        // rectangle at (100, 190).
        SDL_Rect r{w / 4, h / 4, w / 2, h / 2};
        SDL_FillRect(s, &r, inner);
        IMG_SavePNG(s, (dir / name).string().c_str());
        SDL_FreeSurface(s);
    };
    write("bg.png", 400, 760, 0xFF203050, 0xFF304060);
    write("bg@2x.png", 800, 1520, 0xFF203050, 0xFF304060);
    // The fill stores alpha 0 as given instead of blending it, so the block keeps a transparent
    // border around an opaque centre.
    write("block.png", 30, 30, 0x00000000, 0xFF2040FF);
    write("block@2x.png", 60, 60, 0x00000000, 0xFF2040FF);
    write("btn.png", 50, 50, 0x00000000, 0xFFFFFFFF);
    write("btn@2x.png", 100, 100, 0x00000000, 0xFFFFFFFF);
    fs::path font = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    // With an error code passed, a missing font is not thrown as an exception and the benchmark
    // goes on.
    std::error_code ec;
    fs::copy_file(font, dir / "systembold.ttf", ec);
    fs::copy_file(font, dir / "freshman.ttf", ec);
    return dir;
}

void buildScene(Group& scene) {
    newImage(&scene, "bg.png", 400, 760)->x = 160;
    scene.children().back()->y = 250;
    for (int i = 0; i < 25; ++i) {
        // Five columns by five rows, odd walls lying flat and even ones upright: i = 7 is column
        // 2, row 1, so 120x12 at (160, 150).
        auto wall = newRect(&scene, 20 + (i % 5) * 70, 60 + (i / 5) * 90, i % 2 ? 120 : 12, i % 2 ? 12 : 80);
        wall->fill = {0.06f, 0.1f, 0.4f, 1};
    }
    for (int i = 0; i < 2; ++i) {
        auto block = newImage(&scene, "block.png", 30, 30);
        block->x = 80 + 120 * i;
        block->y = 150 + 160 * i;
        block->tint = i ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1};
    }
    newText(&scene, "Moves: ", 60, 10, "freshman", 25)->fill = {0, 0, 0.7f, 1};
    newText(&scene, "12", 140, 10, "freshman", 25)->fill = {0, 0, 0.7f, 1};
    for (int i = 0; i < 8; ++i) newText(&scene, "Score line " + std::to_string(i), 160, 120 + 30 * i, kSystemBoldFont, 16);
    for (int i = 0; i < 3; ++i) {
        ButtonDef def;
        def.defaultFile = def.overFile = "btn.png";
        def.width = 50;
        def.height = 50;
        // Only the first button has a label to draw; the other two are image alone.
        def.label = i ? "" : "Go";
        def.fontSize = 20;
        def.emboss = true;
        auto b = scene.insert(std::make_shared<Button>(def));
        b->x = 70 + 90 * i;
        b->y = 390;
        b->tint = {0, 0, 0.7f, 1};
    }
}

void BM_DrawFrame640x960(benchmark::State& state) {
    fs::path dir = makeAssets();
    fs::path previous = assetDir();
    setAssetDir(dir);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    {
        // This scope destroys the renderer before the surface it draws into is freed below.
        Group scene, overlay;
        buildScene(scene);
        Renderer renderer(surface, ContentConfig{320, 500, true});
        std::vector<SceneManager::Layer> layers{{&scene, 1}};
        for (auto _ : state) renderer.draw(layers, overlay);
        // Read after the loop, since only drawing fills the cache, and while the renderer still
        // exists.
        state.counters["textures"] = static_cast<double>(renderer.cachedTextures());
    }
    SDL_FreeSurface(surface);
    // The asset folder is a setting shared by the whole process, so the earlier one is put back
    // for benchmarks that run later.
    setAssetDir(previous);
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_DrawFrame640x960)->Unit(benchmark::kMicrosecond);

}  // namespace
