// The renderer's caches: images loaded once per variant level and kept,
// text lines rasterised per font and pixel size, and prepared pixel blocks
// (a source region scaled and coloured for the surface path); text lines,
// prepared blocks and fonts go when they have been unused for a while.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <filesystem>

#include "engine/storage/assets.h"
#include "engine/render/font_cache.h"
#include "engine/render/render.h"
#include "engine/render/render_pixels.h"

namespace engine {

using pixels::row;
using pixels::surfaceOpaque;
using pixels::visibleSpans;

namespace {

constexpr std::uint64_t kSweepEvery = 60;   // frames between sweeps of the text cache
constexpr std::uint64_t kTextUnused = 120;  // frames a text line may go undrawn before it goes

bool assetExists(const std::string& name) {
    std::error_code ec;
    return std::filesystem::is_regular_file(assetPath(name), ec);
}

// The best variant at or below `level` that exists; its level goes to `found`.
std::string variantFile(const std::string& file, int level, int& found) {
    for (found = level; found > 0; --found) {
        std::string name = withVariantSuffix(file, found);
        if (assetExists(name)) return name;
    }
    return file;
}

}  // namespace

std::string imageFileForScale(const std::string& file, double scale) {
    int found = 0;
    return variantFile(file, variantLevelFor(scale), found);
}

std::size_t Renderer::cachedTextures() const {
    std::size_t n = prepared_.size();
    for (auto& [key, t] : images_) n += t.tex != nullptr;
    for (auto& [key, t] : texts_) n += t.tex != nullptr;
    return n;
}

std::size_t Renderer::PreparedHash::operator()(const PreparedKey& k) const {
    std::size_t h = std::hash<std::uint64_t>{}(k.id);
    for (std::uint64_t v : {std::uint64_t(k.sx) << 32 | std::uint32_t(k.sy), std::uint64_t(k.sw) << 32 | std::uint32_t(k.sh),
                            std::uint64_t(k.w) << 32 | std::uint32_t(k.h), std::uint64_t(k.rgb)})
        h = h * 0x9E3779B97F4A7C15ull ^ std::hash<std::uint64_t>{}(v);
    return h;
}

const Renderer::Prepared* Renderer::prepared(const Tex& t, const TexRegion& src, int w, int h, SDL_Color c) {
    constexpr long long kMaxPixels = 4096LL * 4096;
    if (static_cast<long long>(w) * h > kMaxPixels) return nullptr;
    SDL_Rect from = src.whole ? SDL_Rect{0, 0, t.width, t.height} : src.rect;
    PreparedKey key{t.id, from.x, from.y, from.w, from.h, w, h,
                    std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b};
    auto it = prepared_.find(key);
    if (it == prepared_.end()) {
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!out) return nullptr;
        bool ok;
        if (from.w == w && from.h == h) {
            SDL_SetSurfaceBlendMode(t.pixels, SDL_BLENDMODE_NONE);
            ok = SDL_BlitSurface(t.pixels, &from, out, nullptr) == 0;
        } else {
            ok = SDL_SoftStretchLinear(t.pixels, &from, out, nullptr) == 0;
        }
        if (!ok) {
            SDL_FreeSurface(out);
            return nullptr;
        }
        if (c.r != 255 || c.g != 255 || c.b != 255) {
            // The colour multiplies each pixel once, here, not every frame.
            for (int y = 0; y < h; ++y) {
                Uint32* p = row(out, y);
                for (int x = 0; x < w; ++x) {
                    Uint32 r = ((p[x] >> 16) & 0xFF) * c.r / 255, g = ((p[x] >> 8) & 0xFF) * c.g / 255,
                           b = (p[x] & 0xFF) * c.b / 255;
                    p[x] = (p[x] & 0xFF000000) | r << 16 | g << 8 | b;
                }
            }
        }
        it = prepared_.emplace(key, Prepared{out, visibleSpans(out), 0}).first;
    }
    it->second.used = frame_;
    return &it->second;
}

void Renderer::finish(Tex& t, SDL_Surface* s) {
    t.id = nextId_++;
    t.used = frame_;
    if (!s) return;
    t.tex = SDL_CreateTextureFromSurface(target_, s);
    if (!t.tex) return;
    SDL_SetTextureScaleMode(t.tex, SDL_ScaleModeLinear);
    t.width = s->w;
    t.height = s->h;
    t.opaque = surfaceOpaque(s);
    if (surface_) t.pixels = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
}

void Renderer::release(const Tex& t) {
    if (t.tex) SDL_DestroyTexture(t.tex);
    if (t.pixels) SDL_FreeSurface(t.pixels);
}

Renderer::Tex* Renderer::image(const std::string& file) {
    if (file.empty()) return nullptr;
    std::string key = static_cast<char>('0' + mapping_.variantLevel) + file;
    auto it = images_.find(key);
    if (it != images_.end()) {
        it->second.used = frame_;
        return &it->second;
    }
    Tex t;
    int level = 0;
    std::string name = variantFile(file, mapping_.variantLevel, level);
    SDL_Surface* s = IMG_Load(assetPath(name).string().c_str());
    finish(t, s);
    if (t.tex) {
        // Content size: the base file's pixels, or the variant's over its factor.
        double factor = level == 2 ? 4 : level == 1 ? 2 : 1;
        if (auto base = imageSize(file)) {
            t.baseWidth = base->width;
            t.baseHeight = base->height;
        } else {
            t.baseWidth = t.width / factor;
            t.baseHeight = t.height / factor;
        }
    }
    if (s) SDL_FreeSurface(s);
    return &images_.emplace(std::move(key), t).first->second;
}

Renderer::Tex* Renderer::textLine(const std::string& fontName, TTF_Font* f, int pixelSize, const std::string& line) {
    // Rasterised in white; the colour is applied when drawing.
    std::string key = fontName + '\x1f' + std::to_string(pixelSize) + '\x1f' + line;
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        Tex t;
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255});
        finish(t, s);
        if (s) SDL_FreeSurface(s);
        it = texts_.emplace(std::move(key), t).first;
    }
    it->second.used = frame_;
    return &it->second;
}

void Renderer::evictUnused() {
    if (frame_ <= kTextUnused) return;
    std::uint64_t cutoff = frame_ - kTextUnused;
    std::erase_if(texts_, [&](auto& kv) {
        if (kv.second.used >= cutoff) return false;
        release(kv.second);
        return true;
    });
    std::erase_if(prepared_, [&](auto& kv) {
        if (kv.second.used >= cutoff) return false;
        SDL_FreeSurface(kv.second.pixels);
        return true;
    });
    fonts_->evict(cutoff);
}

void Renderer::endFrame() {
    if (++frame_ % kSweepEvery == 0) evictUnused();
}

}  // namespace engine
