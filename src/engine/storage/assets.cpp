/*
 * Resolves asset names against one process-wide folder and answers questions about images from
 * their PNG headers. The path helpers and the variant search read that folder afresh at each call,
 * while header facts are cached per name and dropped when the folder changes. imageSize and
 * imageOpaque share that cache, so asking both about one image opens it once.
 */
#include "engine/storage/assets.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <unordered_map>

#include "engine/core/display.h"
#include "engine/core/mapping.h"

namespace engine {

namespace {
std::filesystem::path& dirRef() {
    // Being local to the function, the folder is built at first use, so it is ready even for
    // callers that run during static initialisation. Until set, it is relative to the working
    // directory.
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
        if (std::filesystem::is_regular_file(dir / marker, ec)) return dir;
    }
    return std::nullopt;
}

std::string variantFile(const std::string& file, int level, int* found) {
    std::error_code ec;
    // Asked for level 2 when just the "@2x" file exists, the first pass fails and the second
    // returns that name with found = 1. The fallback to the plain name is not checked for
    // existence.
    for (; level > 0; --level) {
        std::string name = withVariantSuffix(file, level);
        if (std::filesystem::is_regular_file(assetPath(name), ec)) {
            if (found) *found = level;
            return name;
        }
    }
    if (found) *found = 0;
    return file;
}

std::string imageFileForScale(const std::string& file, double scale) {
    return variantFile(file, variantLevelFor(scale));
}

std::string fontFile(const std::string& fontName) {
    if (fontName == kSystemBoldFont) return "systembold.ttf";
    // The length test leaves a bare ".ttf" to the last line, which appends the suffix again.
    if (fontName.size() > 4 && fontName.ends_with(".ttf")) return fontName;
    return fontName + ".ttf";
}

namespace {

// What the engine reads of a PNG without decoding it.
struct PngFacts {
    std::optional<PixelSize> size;
    bool opaque = false;
};

std::uint32_t be32(const unsigned char* p) {
    // PNG stores integers with the high byte first: 00 00 01 02 gives 258. Bytes are widened
    // before shifting because a byte of 128 or more shifted by 24 would not fit a signed int.
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

PngFacts readPng(const std::filesystem::path& path) {
    PngFacts facts;
    std::ifstream in(path, std::ios::binary);
    // The signature, then the header chunk: length, "IHDR", width, height,
    // bit depth, colour type, three more bytes and its checksum.
    std::array<unsigned char, 33> h{};
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // 24 bytes are the signature (8), the chunk length and type (4 each), then width and height at
    // offsets 16 and 20. The size is thus known even if the file ends right after them.
    if (!in.read(reinterpret_cast<char*>(h.data()), 24) ||
        !std::equal(std::begin(kSignature), std::end(kSignature), h.begin()) || std::memcmp(&h[12], "IHDR", 4) != 0)
        return facts;
    facts.size = PixelSize{static_cast<int>(be32(&h[16])), static_cast<int>(be32(&h[20]))};
    // Grey (0) or colour (2) without an alpha channel is opaque, unless a
    // transparent colour ("tRNS", which comes before the image data) is given.
    if (!in.read(reinterpret_cast<char*>(&h[24]), 9) || (h[25] != 0 && h[25] != 2)) return facts;
    // The bound keeps the scan short on a file with many chunks. Running out of it, or out of
    // file, leaves opaque false, the answer that promises nothing.
    for (int chunk = 0; chunk < 64; ++chunk) {
        unsigned char c[8];
        if (!in.read(reinterpret_cast<char*>(c), 8)) return facts;
        if (std::memcmp(c + 4, "tRNS", 4) == 0) return facts;
        if (std::memcmp(c + 4, "IDAT", 4) == 0) {
            facts.opaque = true;
            return facts;
        }
        // The 8 bytes of length and type are already consumed, so a chunk with 4 data bytes is
        // passed by skipping 8.
        if (!in.seekg(std::streamoff{be32(c)} + 4, std::ios::cur)) return facts;  // the data and its checksum
    }
    return facts;
}

// Looked up by name, in the folder they were read from: each file's header is
// read once.
const PngFacts& pngFacts(const std::string& name) {
    // A missing or invalid file is cached too, so one that appears later under the same name goes
    // unnoticed until the folder changes. The returned reference survives later insertions but not
    // the clear, so callers copy what they need at once.
    static std::string folder;
    static std::unordered_map<std::string, PngFacts> cache;
    if (folder != dirRef().native()) {
        folder = dirRef().native();
        cache.clear();
    }
    auto it = cache.find(name);
    if (it == cache.end()) it = cache.emplace(name, readPng(assetPath(name))).first;
    return it->second;
}

}  // namespace

std::optional<PixelSize> imageSize(const std::string& name) { return pngFacts(name).size; }

bool imageOpaque(const std::string& name) { return pngFacts(name).opaque; }

}  // namespace engine
