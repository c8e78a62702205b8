// What the renderer keeps between frames, for one SDL renderer (and, drawing
// into a surface, its pixels): images, text lines rasterised per font and
// pixel size, pixel blocks prepared for the surface path, and the fonts.
//
// Eviction: the cache counts drawn frames (endFrame). Every 60 of them it
// lets go of the text lines, prepared blocks and fonts that no frame has
// used for 120 drawn frames; images stay for the cache's life. A frame that
// is walked but not drawn (the picture unchanged) counts as using what it
// walked, and one drawn only where it changed as using the blocks of all
// its operations, so nothing a screen shows goes.
#pragma once

#include <SDL_pixels.h>
#include <SDL_rect.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/picture.h"

struct SDL_Renderer;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontCache;

// A loaded image: its texture, and its size in content units at scale 1 (the
// base file's pixels).
struct CachedImage : DrawTexture {
    double baseWidth = 0, baseHeight = 0;
};

// A source region scaled to a pixel size and multiplied by a colour, with
// the visible columns of each row.
struct PreparedPixels {
    SDL_Surface* pixels = nullptr;
    std::vector<std::pair<int, int>> spans;
    std::uint64_t used = 0;
};

class TextureCache {
public:
    static constexpr std::uint64_t kSweepEvery = 60;   // drawn frames between sweeps
    static constexpr std::uint64_t kUnusedFrames = 120;  // drawn frames unused before it goes

    // `keepPixels`: also keep each texture's pixels, for drawing into a surface.
    TextureCache(SDL_Renderer* target, bool keepPixels);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The image `file` at a variant level (0 the file, 1 "@2x", 2 "@4x",
    // each the best that exists at or below it); one whose texture is null
    // when it cannot be read.
    const CachedImage* image(const std::string& file, int variantLevel);
    // A line of text rasterised in white; null for a missing font.
    const DrawTexture* textLine(const std::string& font, int pixelSize, std::string_view line);
    // The font at a pixel size; null when it is missing.
    TTF_Font* font(const std::string& name, int pixelSize);
    // `source` of `t` scaled to w x h and multiplied by `c`; null when it cannot be made.
    const PreparedPixels* prepared(const DrawTexture& t, const SDL_Rect& source, int w, int h, SDL_Color c);

    // Counts a drawn frame, and now and then lets go of what went unused.
    void endFrame();
    // Textures and prepared blocks held, for tests and benchmarks.
    std::size_t size() const;

private:
    struct Line : DrawTexture {
        std::uint64_t used = 0;
    };
    struct LineKey {
        std::string font;
        int pixelSize;
        std::string text;
    };
    struct LineView {
        std::string_view font;
        int pixelSize;
        std::string_view text;
    };
    struct LineHash {
        using is_transparent = void;
        std::size_t operator()(const LineView& k) const;
        std::size_t operator()(const LineKey& k) const { return (*this)(LineView{k.font, k.pixelSize, k.text}); }
    };
    struct LineEq {
        using is_transparent = void;
        static LineView view(const LineKey& k) { return {k.font, k.pixelSize, k.text}; }
        static const LineView& view(const LineView& k) { return k; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            const LineView x = view(a), y = view(b);
            return x.pixelSize == y.pixelSize && x.font == y.font && x.text == y.text;
        }
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct PreparedKey {
        std::uint64_t id;
        int sx, sy, sw, sh, w, h;
        std::uint32_t rgb;
        bool operator==(const PreparedKey&) const = default;
    };
    struct PreparedHash {
        std::size_t operator()(const PreparedKey& k) const;
    };

    void finish(DrawTexture& t, SDL_Surface* s);
    static void release(const DrawTexture& t);
    void evictUnused();

    SDL_Renderer* target_;
    bool keepPixels_;
    std::uint64_t frame_ = 1;
    std::uint64_t nextId_ = 1;
    std::unordered_map<std::string, CachedImage, NameHash, std::equal_to<>> images_[3];
    std::unordered_map<LineKey, Line, LineHash, LineEq> lines_;
    std::unordered_map<PreparedKey, PreparedPixels, PreparedHash> prepared_;
    std::unique_ptr<FontCache> fonts_;
};

}  // namespace engine
