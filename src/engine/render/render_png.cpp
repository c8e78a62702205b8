// One frame drawn into a surface and saved as a PNG file: the headless
// driver's shots, and the tests' pictures.
#include <SDL.h>
#include <SDL_image.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "engine/render/render.h"

namespace engine {

bool renderToPng(const ContentConfig& content, int width, int height, const std::vector<SceneManager::Layer>& layers,
                 const Group& overlay, const std::string& path) {
    if (width <= 0 || height <= 0) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    {
        Renderer renderer(surface, content);
        renderer.draw(layers, overlay);
    }
    // Encoded in memory first: SDL_image does not report a file whose writes
    // fail, so the bytes are written, and their closing checked, here.
    std::string png;
    SDL_RWops* sink = SDL_AllocRW();
    bool ok = sink != nullptr;
    if (sink) {
        sink->type = SDL_RWOPS_UNKNOWN;
        sink->hidden.unknown.data1 = &png;
        sink->size = [](SDL_RWops*) -> Sint64 { return -1; };
        sink->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
        sink->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
        sink->write = [](SDL_RWops* rw, const void* p, size_t size, size_t n) -> size_t {
            static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(p), size * n);
            return n;
        };
        sink->close = [](SDL_RWops* rw) -> int {
            SDL_FreeRW(rw);
            return 0;
        };
        ok = IMG_SavePNG_RW(surface, sink, 1) == 0 && !png.empty();
    }
    SDL_FreeSurface(surface);
    if (!ok) return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    ok = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    struct stat st {};
    const bool plainFile = ::fstat(::fileno(file), &st) == 0 && S_ISREG(st.st_mode);
    ok = std::fclose(file) == 0 && ok;
    // A picture not written whole is no picture: the file this made or cut
    // short goes. A device or a pipe in its place stays as it is.
    if (!ok && plainFile) ::unlink(path.c_str());
    return ok;
}

}  // namespace engine
