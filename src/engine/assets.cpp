/*
 * Resolves asset names against one process-wide folder, looks for a folder relative to the
 * executable, and reads an image's dimensions from the first 24 bytes of its PNG file. Paths are
 * built from the folder set at the time of the call, so setAssetDir affects only later lookups.
 */
#include "assets.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <array>
#include <fstream>
#include <map>

namespace engine {

namespace {
std::filesystem::path& dirRef() {
    static std::filesystem::path dir = "assets";
    return dir;
}
}  // namespace

void setAssetDir(std::filesystem::path dir) { dirRef() = std::move(dir); }
const std::filesystem::path& assetDir() { return dirRef(); }
std::filesystem::path assetPath(const std::string& name) { return dirRef() / name; }

std::optional<std::filesystem::path> programDir() {
    char* base = SDL_GetBasePath();
    if (!base) return std::nullopt;
    // SDL allocates this string, so it is copied into the path before being freed.
    std::filesystem::path dir = base;
    SDL_free(base);
    return dir;
}

std::optional<std::filesystem::path> findBesideProgram(const std::vector<std::filesystem::path>& folders,
                                                       const std::string& marker) {
    const auto base = programDir();
    if (!base) return std::nullopt;
    std::error_code ec;
    for (const auto& folder : folders) {
        const std::filesystem::path dir = (*base / folder).lexically_normal();
        // With the error_code overload a folder that cannot be examined counts as no match instead
        // of throwing; the first match in list order wins.
        if (std::filesystem::is_regular_file(dir / marker, ec)) return dir;
    }
    return std::nullopt;
}

std::optional<PixelSize> imageSize(const std::string& name) {
    // Keyed by the full path, so the same name under another asset folder gets its own entry; a
    // failed read is remembered too.
    static std::map<std::filesystem::path, std::optional<PixelSize>> cache;
    auto path = assetPath(name);
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::optional<PixelSize> result;
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 24> h{};
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (in.read(reinterpret_cast<char*>(h.data()), h.size()) &&
        std::equal(std::begin(kSignature), std::end(kSignature), h.begin()) && h[12] == 'I' &&
        h[13] == 'H' && h[14] == 'D' && h[15] == 'R') {
        // PNG stores numbers big-endian: bytes 00 00 02 80 give 2 * 256 + 128 = 640.
        auto be32 = [&](int at) {
            return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3];
        };
        result = PixelSize{be32(16), be32(20)};
    }
    cache[path] = result;
    return result;
}

}  // namespace engine
