/*
 * Images, text lines and scaled pixel blocks are made on first request and looked up from then on.
 * A loaded or rasterised surface passes through finish, which gives it a texture, an id and, for
 * surface drawing, a pixel copy; prepared cuts, scales and tints that copy into a block filed
 * under the id. Lines and blocks are stamped with the current frame on every request, and
 * endFrame, called after a frame's drawing, advances that frame and sweeps by the stamps. Pointers
 * handed out for lines and blocks therefore hold only until a sweep drops them, those for images
 * as long as the cache.
 */
#include "engine/render/render_cache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/render/font_cache.h"
#include "engine/render/render_pixels.h"
#include "engine/storage/assets.h"

namespace engine {

using pixels::row;
using pixels::surfaceOpaque;
using pixels::visibleSpans;

TextureCache::TextureCache(SDL_Renderer* target, bool keepPixels)
    : target_(target), keepPixels_(keepPixels), fonts_(std::make_unique<FontCache>()) {}

// Textures and surfaces are plain SDL handles that the map entries do not free themselves, so each
// is let go of by hand, while the SDL renderer still exists.
TextureCache::~TextureCache() {
    for (auto& level : images_)
        for (auto& [key, t] : level) release(t);
    for (auto& [key, t] : lines_) release(t);
    for (auto& [key, p] : prepared_) SDL_FreeSurface(p.pixels);
}

std::size_t TextureCache::size() const {
    // Failed loads stay in the maps with a null texture and are not counted.
    std::size_t n = prepared_.size();
    for (auto& level : images_)
        for (auto& [key, t] : level) n += t.texture != nullptr;
    for (auto& [key, t] : lines_) n += t.texture != nullptr;
    return n;
}

// Hashes views, so that a lookup needs no string of its own; the stored key's overload comes
// through here too, since both forms must hash alike to meet.
std::size_t TextureCache::LineHash::operator()(const LineView& k) const {
    const std::size_t h = std::hash<std::string_view>{}(k.font) * 0x9E3779B97F4A7C15ull ^ std::size_t(k.pixelSize);
    return h * 0x9E3779B97F4A7C15ull ^ std::hash<std::string_view>{}(k.text);
}

std::size_t TextureCache::PreparedHash::operator()(const PreparedKey& k) const {
    std::size_t h = std::hash<std::uint64_t>{}(k.id);
    // Two ints share each 64-bit word. The low one goes through uint32_t because a negative int
    // widened directly would set all the upper bits and wipe out its partner.
    for (std::uint64_t v : {std::uint64_t(k.sx) << 32 | std::uint32_t(k.sy), std::uint64_t(k.sw) << 32 | std::uint32_t(k.sh),
                            std::uint64_t(k.w) << 32 | std::uint32_t(k.h), std::uint64_t(k.rgb)})
        h = h * 0x9E3779B97F4A7C15ull ^ std::hash<std::uint64_t>{}(v);
    return h;
}

// The id is taken even when the surface or texture fails. Ids are not reused, so a line swept and
// rasterised again gets a new one and cannot pick up blocks made from its predecessor; those age
// out by themselves. The caller still owns the surface.
void TextureCache::finish(DrawTexture& t, SDL_Surface* s) {
    t.id = nextId_++;
    if (!s) return;
    t.texture = SDL_CreateTextureFromSurface(target_, s);
    if (!t.texture) return;
    SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
    t.width = s->w;
    t.height = s->h;
    t.opaque = surfaceOpaque(s);
    if (keepPixels_) t.pixels = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
}

void TextureCache::release(const DrawTexture& t) {
    if (t.texture) SDL_DestroyTexture(t.texture);
    if (t.pixels) SDL_FreeSurface(t.pixels);
}

const CachedImage* TextureCache::image(const std::string& file, int variantLevel) {
    if (file.empty()) return nullptr;
    // Filed under the level asked for, not the one found, so a file without larger variants is
    // loaded once per level requested. A failed load is filed as well and not tried again.
    auto& images = images_[std::clamp(variantLevel, 0, 2)];
    if (auto it = images.find(std::string_view(file)); it != images.end()) return &it->second;
    CachedImage t;
    int level = 0;
    const std::string name = variantFile(file, variantLevel, &level);
    SDL_Surface* s = IMG_Load(assetPath(name).string().c_str());
    finish(t, s);
    if (t.texture) {
        // Content size: the base file's pixels, or the variant's over its factor.
        const double factor = level == 2 ? 4 : level == 1 ? 2 : 1;
        if (auto base = imageSize(file)) {
            t.baseWidth = base->width;
            t.baseHeight = base->height;
        } else {
            // A level 2 variant 200 pixels wide gives 200 / 4 = 50 content units.
            t.baseWidth = t.width / factor;
            t.baseHeight = t.height / factor;
        }
    }
    if (s) SDL_FreeSurface(s);
    return &images.emplace(file, t).first->second;
}

TTF_Font* TextureCache::font(const std::string& name, int pixelSize) { return fonts_->get(name, pixelSize, frame_); }

const DrawTexture* TextureCache::textLine(const std::string& fontName, int pixelSize, std::string_view line) {
    auto it = lines_.find(LineView{fontName, pixelSize, line});
    if (it == lines_.end()) {
        TTF_Font* f = font(fontName, pixelSize);
        // Nothing is stored for a missing font, so the next call asks for it again.
        if (!f) return nullptr;
        // Rasterised in white; the colour is applied when drawing.
        Line t;
        // SDL_ttf wants a terminated string, which a view does not promise.
        const std::string text(line);
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
        finish(t, s);
        if (s) SDL_FreeSurface(s);
        it = lines_.emplace(LineKey{fontName, pixelSize, text}, t).first;
    }
    it->second.used = frame_;
    return &it->second;
}

const PreparedPixels* TextureCache::prepared(const DrawTexture& t, const SDL_Rect& from, int w, int h, SDL_Color c) {
    constexpr long long kMaxPixels = 4096LL * 4096;
    // The product is taken in 64 bits, as two large ints could overflow before the comparison. The
    // limit keeps one block to 64 MiB at 4 bytes a pixel.
    if (!t.pixels || w <= 0 || h <= 0 || static_cast<long long>(w) * h > kMaxPixels) return nullptr;
    // Alpha is left out of the key: it is applied at copying, so a fading text reuses one block at
    // every step.
    PreparedKey key{t.id, from.x, from.y, from.w, from.h, w, h,
                    std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b};
    auto it = prepared_.find(key);
    if (it == prepared_.end()) {
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!out) return nullptr;
        bool ok;
        if (from.w == w && from.h == h) {
            // Without blending, the blit carries the source's alpha over unchanged instead of
            // mixing it with the empty block.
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
                    // A channel of 200 under a tint of 128 becomes 200 * 128 / 255 = 100, rounded
                    // down; alpha stays.
                    Uint32 r = ((p[x] >> 16) & 0xFF) * c.r / 255, g = ((p[x] >> 8) & 0xFF) * c.g / 255,
                           b = (p[x] & 0xFF) * c.b / 255;
                    p[x] = (p[x] & 0xFF000000) | r << 16 | g << 8 | b;
                }
            }
        }
        it = prepared_.emplace(key, PreparedPixels{out, visibleSpans(out), 0}).first;
    }
    it->second.used = frame_;
    return &it->second;
}

void TextureCache::evictUnused() {
    // The frame is unsigned, so subtracting early on would wrap to a huge cutoff and drop
    // everything. The first sweep to remove anything comes at frame 180, with cutoff 60: last used
    // in 59 goes, in 60 stays.
    if (frame_ <= kUnusedFrames) return;
    const std::uint64_t cutoff = frame_ - kUnusedFrames;
    std::erase_if(lines_, [&](auto& kv) {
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

void TextureCache::endFrame() {
    if (++frame_ % kSweepEvery == 0) evictUnused();
}

}  // namespace engine
