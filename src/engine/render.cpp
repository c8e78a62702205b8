/*
 * Draws a scene tree through SDL or, for a 32-bit surface, partly by writing its pixels directly.
 * draw sets a root map from content units to output pixels, and drawObject carries map and alpha
 * down the tree to fillPolygon and texturedQuad, which do the painting. Both may take either
 * route, so clearBefore, beforeSdl and beforeDirect keep the deferred clear, SDL's queued commands
 * and direct writes in drawing order. Images, text lines, fonts and resized copies are cached and
 * stamped with the frame number. The end holds a text measurer and a PNG export built on the same
 * parts.
 */
#include "render.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <numbers>

#include "assets.h"
#include "ui.h"

namespace engine {

// A 2-D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Renderer::Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    void apply(double x, double y, double& ox, double& oy) const {
        ox = a * x + c * y + tx;
        oy = b * x + d * y + ty;
    }
    // An exact comparison: a rotation of 0 gives true zeros, while 180 degrees leaves about 1e-16
    // from sin and so counts as rotated.
    bool axisAligned() const { return b == 0 && c == 0; }

    // This map followed by an object's own: scale, then rotation (degrees,
    // clockwise on screen), then its position.
    Affine then(const DisplayObject& o) const {
        double cs = 1, sn = 0;
        if (o.rotation != 0) {
            double r = o.rotation * std::numbers::pi / 180.0;
            cs = std::cos(r);
            sn = std::sin(r);
        }
        // The object's own matrix; at 90 degrees and scale 1 it sends (1, 0) to (0, 1), which is
        // downwards on screen.
        double la = cs * o.xScale, lb = sn * o.xScale, lc = -sn * o.yScale, ld = cs * o.yScale;
        Affine m;
        m.a = a * la + c * lb;
        m.b = b * la + d * lb;
        m.c = a * lc + c * ld;
        m.d = b * lc + d * ld;
        // The position is in the parent's units, so the parent's map alone turns it into the new
        // origin.
        apply(o.x, o.y, m.tx, m.ty);
        return m;
    }
};

namespace {

// Sweeps fall on frame counts divisible by 60, so with the limit below an entry can stay for up to
// 180 frames after its last use.
constexpr std::uint64_t kSweepEvery = 60;   // frames between sweeps of the text cache
constexpr std::uint64_t kTextUnused = 120;  // frames a text line may go undrawn before it goes

Color withAlpha(Color c, double alpha) {
    c.a = static_cast<float>(c.a * alpha);
    return c;
}

// Rounds to nearest, so 0.5 becomes 127.5 and then 128. Clamping first keeps the cast from
// wrapping.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Returns at least one line, even for an empty text, so lines.size() - 1 can't wrap. A trailing
// newline adds an empty last line.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char ch : text) {
        if (ch == '\n')
            lines.emplace_back();
        else
            lines.back() += ch;
    }
    return lines;
}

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
    // The base name comes back unchecked, with found at 0; a missing base file shows up when it is
    // loaded.
    return file;
}

// Pixel work for drawing straight into a 32-bit surface (ARGB8888 or
// XRGB8888).
Uint32* row(SDL_Surface* s, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
}

bool surfaceOpaque(SDL_Surface* s) {
    if (!s->format->Amask) return true;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return false;
    bool opaque = true;
    for (int y = 0; y < argb->h && opaque; ++y) {
        const Uint32* p = row(argb, y);
        opaque = std::all_of(p, p + argb->w, [](Uint32 px) { return (px >> 24) == 0xFF; });
    }
    SDL_FreeSurface(argb);
    return opaque;
}


// s over d at coverage a (0..255), rounded. The frame is opaque from its
// clear on, so the result is too.
inline Uint32 blendPixel(Uint32 d, Uint32 s, Uint32 a) {
    // Red and blue share one word, 16 bits apart, and green has its own. The two weights add up to
    // 255, so a lane holds at most 255 * 255 = 65025 and the rounding terms can't carry into its
    // neighbour; a coverage above 255 would break this.
    Uint32 ia = 255 - a;
    Uint32 rb = (s & 0x00FF00FF) * a + (d & 0x00FF00FF) * ia;
    Uint32 g = (s & 0x0000FF00) * a + (d & 0x0000FF00) * ia;
    // Adding 128 and the high byte, then shifting by 8, is a rounded division by 255: 255 over 0
    // at coverage 128 gives 32640, plus 128 plus 127 is 32895, and 32895 >> 8 is 128.
    rb = ((rb + 0x00800080 + ((rb >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
    g = ((g + 0x00008000 + ((g >> 8) & 0x0000FF00)) >> 8) & 0x0000FF00;
    return 0xFF000000u | rb | g;
}

void fillPixels(SDL_Surface* dst, const SDL_Rect& clip, const SDL_Rect& r, SDL_Color c) {
    SDL_Rect cut;
    if (!SDL_IntersectRect(&r, &clip, &cut)) return;
    Uint32 colour = 0xFF000000u | Uint32(c.r) << 16 | Uint32(c.g) << 8 | c.b;
    for (int y = cut.y; y < cut.y + cut.h; ++y) {
        Uint32* d = row(dst, y) + cut.x;
        if (c.a == 255) {
            std::fill_n(d, cut.w, colour);
        } else {
            for (int x = 0; x < cut.w; ++x) d[x] = blendPixel(d[x], colour, c.a);
        }
    }
}

// Per row of a source, the columns [first, end) that are not fully
// transparent.
using Spans = std::vector<std::pair<int, int>>;

// The surface has to be ARGB8888, as alpha is read from the top byte. A fully transparent row
// yields {w, w}, an empty span.
Spans visibleSpans(SDL_Surface* s) {
    Spans spans(s->h);
    for (int y = 0; y < s->h; ++y) {
        const Uint32* p = row(s, y);
        int first = 0, end = s->w;
        while (first < end && (p[first] >> 24) == 0) ++first;
        while (end > first && (p[end - 1] >> 24) == 0) --end;
        spans[y] = {first, end};
    }
    return spans;
}

// Copies src (ARGB8888) with its top-left at (x, y), its alpha scaled by
// `alpha`; an opaque source at full alpha is a plain copy, and only the
// visible span of each row of another is blended.
void copyPixels(SDL_Surface* dst, const SDL_Rect& clip, SDL_Surface* src, const Spans& spans, int x,
                int y, Uint8 alpha, bool opaque) {
    SDL_Rect r{x, y, src->w, src->h}, cut;
    if (!SDL_IntersectRect(&r, &clip, &cut)) return;
    const int ox = cut.x - x;  // the first source column drawn
    for (int j = 0; j < cut.h; ++j) {
        const Uint32* s = row(src, cut.y - y + j) + ox;
        Uint32* d = row(dst, cut.y + j) + cut.x;
        if (opaque && alpha == 255) {
            std::memcpy(d, s, static_cast<std::size_t>(cut.w) * 4);
            continue;
        }
        // Spans are in source columns, while from and to count from the clipped edge. With x = -3
        // and a clip starting at 0, ox is 3, and a span of 5 to 9 becomes 2 to 6.
        const auto& [first, end] = spans[cut.y - y + j];
        int from = std::max(first - ox, 0), to = std::min(end - ox, cut.w);
        // Transparent pixels, most of a text line's, are skipped; the blend is
        // exact at full coverage, so opaque ones need no branch of their own.
        int i = from;
        if (alpha == 255) {
            for (; i + 4 <= to; i += 4) {
                if (((s[i] | s[i + 1] | s[i + 2] | s[i + 3]) >> 24) == 0) continue;
                for (int k = i; k < i + 4; ++k) d[k] = blendPixel(d[k], s[k], s[k] >> 24);
            }
        }
        for (; i < to; ++i) {
            Uint32 a = s[i] >> 24;
            if (alpha != 255) a = (a * alpha + 127) / 255;
            if (a) d[i] = blendPixel(d[i], s[i], a);
        }
    }
}

}  // namespace

// Fonts opened once per (font name, pixel size); a missing font stays null.
// Holds SDL_ttf initialised while it lives.
class FontCache {
public:
    // SDL_ttf counts its TTF_Init calls, so the renderer's cache and the measurer's can exist side
    // by side, each with its own TTF_Quit.
    FontCache() { TTF_Init(); }
    ~FontCache() {
        for (auto& [key, e] : fonts_)
            if (e.font) TTF_CloseFont(e.font);
        TTF_Quit();
    }
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    TTF_Font* get(const std::string& name, int pixelSize, std::uint64_t now = 0) {
        // The separator keeps name and size apart: without it "font1" at 2 and "font" at 12 would
        // share the key "font12".
        std::string key = name + '\x1f' + std::to_string(pixelSize);
        auto it = fonts_.find(key);
        // A null result is stored as well, so a missing file isn't opened again on each call while
        // its entry lasts.
        if (it == fonts_.end())
            it = fonts_.emplace(key, Entry{TTF_OpenFont(assetPath(fontFile(name)).string().c_str(), pixelSize), 0})
                     .first;
        it->second.used = now;
        return it->second.font;
    }

    // Closes the fonts last used before `cutoff`.
    void evict(std::uint64_t cutoff) {
        // Pointers handed out by get die here, so this must not run while a font is still in use;
        // evictUnused calls it after drawing.
        std::erase_if(fonts_, [cutoff](auto& kv) {
            if (kv.second.used >= cutoff) return false;
            if (kv.second.font) TTF_CloseFont(kv.second.font);
            return true;
        });
    }

private:
    struct Entry {
        TTF_Font* font;
        std::uint64_t used;
    };
    std::map<std::string, Entry> fonts_;
};

std::string imageFileForScale(const std::string& file, double scale) {
    int found = 0;
    return variantFile(file, variantLevelFor(scale), found);
}

std::string fontFile(const std::string& fontName) {
    if (fontName == kSystemBoldFont) return "systembold.ttf";
    if (fontName.size() > 4 && fontName.ends_with(".ttf")) return fontName;
    return fontName + ".ttf";
}

Renderer::Renderer(SDL_Renderer* target, ContentConfig content, int outputWidth, int outputHeight)
    : target_(target), content_(content), fonts_(std::make_unique<FontCache>()) {
    setOutputSize(outputWidth, outputHeight);
}

Renderer::Renderer(SDL_Surface* target, ContentConfig content)
    : content_(content), fonts_(std::make_unique<FontCache>()) {
    if (!target) return;
    target_ = SDL_CreateSoftwareRenderer(target);
    ownsTarget_ = target_ != nullptr;
    Uint32 f = target->format->format;
    // Direct pixel writes need one of these two 32-bit layouts; a surface in another format is
    // drawn wholly through SDL.
    if (f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888) surface_ = target;
    setOutputSize(target->w, target->h);
}

Renderer::~Renderer() {
    // Textures go before the renderer, because SDL_DestroyRenderer frees those it still holds and
    // destroying them afterwards would touch freed memory.
    for (auto& [key, t] : images_) release(t);
    for (auto& [key, t] : texts_) release(t);
    for (auto& [key, p] : prepared_) SDL_FreeSurface(p.pixels);
    if (ownsTarget_) SDL_DestroyRenderer(target_);
}

// Can be called again on a resize. Cached images are keyed by variant level, so a new scale finds
// the right ones without a flush.
void Renderer::setOutputSize(int width, int height) {
    output_ = SDL_Rect{0, 0, std::max(width, 0), std::max(height, 0)};
    mapping_ = mapContent(content_, width, height);
}

std::size_t Renderer::cachedTextures() const {
    std::size_t n = prepared_.size();
    for (auto& [key, t] : images_) n += t.tex != nullptr;
    for (auto& [key, t] : texts_) n += t.tex != nullptr;
    return n;
}

void Renderer::draw(const std::vector<SceneManager::Layer>& layers, const Group& overlay) {
    if (!target_) return;
    // For a surface the clear waits for the first painting call, which may cover the frame and
    // make most of it needless; for an SDL target it is done at once.
    clearPending_ = true;
    // Nothing is clipped to the content area: what a scene draws beyond it
    // shows, as it does on a phone whose screen is wider than the area.
    if (!surface_) clearBefore(nullptr);

    Affine root;
    root.a = root.d = mapping_.scale;
    root.tx = mapping_.offsetX;
    root.ty = mapping_.offsetY;
    for (const auto& layer : layers)
        if (layer.view && layer.alpha > 0) drawObject(*layer.view, root, layer.alpha);
    drawObject(overlay, root, 1);

    clearBefore(nullptr);  // when nothing was drawn
    if (ownsTarget_) {
        // SDL batches its commands, so without the flush the caller could read a surface that
        // lacks the last shapes.
        SDL_RenderFlush(target_);
        sdlPending_ = false;
    }
    // Runs after all drawing, because evicting frees the fonts and text lines that a draw in
    // progress points to.
    if (++frame_ % kSweepEvery == 0) evictUnused();
}

void Renderer::clearBefore(const SDL_Rect* opaqueCover) {
    if (!clearPending_) return;
    // Reset first, so the frame is cleared once, whichever route paints first.
    clearPending_ = false;
    const Color& b = content_.backdrop;
    const SDL_Color backdrop{channel(b.r), channel(b.g), channel(b.b), 255};
    if (!surface_) {
        SDL_SetRenderDrawColor(target_, backdrop.r, backdrop.g, backdrop.b, 255);
        SDL_RenderClear(target_);
        return;
    }
    SDL_Rect cover;
    if (!opaqueCover || !SDL_IntersectRect(opaqueCover, &output_, &cover)) {
        fillPixels(surface_, output_, output_, backdrop);
        return;
    }
    // The first thing drawn is opaque: only what it leaves uncovered is cleared.
    const int w = output_.w, h = output_.h;
    // Full-width strips above and below, then the pieces left and right of the cover. For a 100 by
    // 50 output and a cover of {10, 5, 80, 40}, the strips are 5 high and the side pieces 10 wide
    // and 40 high, so no pixel is filled twice.
    const SDL_Rect around[4] = {{0, 0, w, cover.y},
                                {0, cover.y + cover.h, w, h - cover.y - cover.h},
                                {0, cover.y, cover.x, cover.h},
                                {cover.x + cover.w, cover.y, w - cover.x - cover.w, cover.h}};
    for (const SDL_Rect& r : around)
        if (r.w > 0 && r.h > 0) fillPixels(surface_, output_, r, backdrop);
}

void Renderer::beforeSdl() {
    // No cover is passed, because what SDL draws next may be blended or have slanted edges; the
    // whole frame has to hold the backdrop first.
    clearBefore(nullptr);
    sdlPending_ = true;
}

void Renderer::beforeDirect() {
    // Direct writes reach memory at once while SDL's commands wait in a queue; unflushed, an
    // earlier SDL shape would land on top of a later direct one.
    if (!sdlPending_) return;
    SDL_RenderFlush(target_);
    sdlPending_ = false;
}

void Renderer::drawObject(const DisplayObject& o, const Affine& parent, double alpha) {
    if (!o.visible) return;
    alpha *= o.alpha;
    if (alpha <= 0) return;
    Affine m = parent.then(o);
    switch (o.kind()) {
        case Kind::Group:
            for (const auto& child : static_cast<const Group&>(o).children()) drawObject(*child, m, alpha);
            break;
        case Kind::Image: {
            const auto& img = static_cast<const Image&>(o);
            drawImage(img.file, img.width, img.height, m, withAlpha(o.tint, alpha));
            break;
        }
        case Kind::Rect: {
            const auto& r = static_cast<const RectShape&>(o);
            double hw = r.width / 2, hh = r.height / 2;
            const double xy[8] = {-hw, -hh, hw, -hh, hw, hh, -hw, hh};
            fillPolygon(xy, 4, m, withAlpha(o.fill, alpha));
            break;
        }
        case Kind::Circle: {
            double radius = static_cast<const Circle&>(o).radius;
            // The square root of the map's determinant is its mean scale, so this is the radius in
            // output pixels, also under rotation or uneven scale.
            double pixels = radius * std::sqrt(std::abs(m.a * m.d - m.b * m.c));
            // About 3 pixels of outline per side, within 16 to 256 sides: a radius of 100 pixels
            // gives 209.4, so 210; one of 5 gives 11, raised to 16.
            int n = std::clamp(static_cast<int>(std::ceil(2 * std::numbers::pi * pixels / 3)), 16, 256);
            std::vector<double> xy(2 * n);
            for (int i = 0; i < n; ++i) {
                double t = 2 * std::numbers::pi * i / n;
                xy[2 * i] = radius * std::cos(t);
                xy[2 * i + 1] = radius * std::sin(t);
            }
            fillPolygon(xy.data(), n, m, withAlpha(o.fill, alpha));
            break;
        }
        case Kind::Text: {
            const auto& t = static_cast<const Text&>(o);
            drawText(t.text, t.font, t.size, 0, 0, m, withAlpha(o.fill, alpha));
            break;
        }
        case Kind::Sprite:
            drawSprite(static_cast<const Sprite&>(o), m, alpha);
            break;
        case Kind::Button:
            drawButton(static_cast<const Button&>(o), m, alpha);
            break;
    }
}

void Renderer::drawImage(const std::string& file, double w, double h, const Affine& m, const Color& c) {
    Tex* t = image(file);
    if (!t || !t->tex) return;
    // Each missing side falls back on its own to the image's size in content units.
    if (w <= 0) w = t->baseWidth;
    if (h <= 0) h = t->baseHeight;
    texturedQuad(*t, TexRegion{}, -w / 2, -h / 2, w / 2, h / 2, m, c, false);
}

void Renderer::drawSprite(const Sprite& s, const Affine& m, double alpha) {
    Tex* t = image(s.sheet);
    if (!t || !t->tex || s.frameWidth <= 0 || s.frameHeight <= 0 || t->baseWidth <= 0) return;
    int frame = std::clamp(s.frame, 1, std::max(1, s.frameCount));
    // Frames lie in one row, measured in the base image's pixels.
    double fx = t->width / t->baseWidth, fy = t->height / t->baseHeight;
    // With 32-pixel frames and a variant twice as wide, fx is 2, so frame 3 starts at (3 - 1) * 32
    // * 2 = 128 and is 64 wide. Its size in content units stays 32.
    TexRegion src{false, SDL_Rect{static_cast<int>(std::lround((frame - 1) * s.frameWidth * fx)), 0,
                                  static_cast<int>(std::lround(s.frameWidth * fx)),
                                  static_cast<int>(std::lround(s.frameHeight * fy))}};
    if (src.rect.x + src.rect.w > t->width || src.rect.h > t->height) return;  // the sheet has no such frame
    double hw = s.frameWidth / 2.0, hh = s.frameHeight / 2.0;
    texturedQuad(*t, src, -hw, -hh, hw, hh, m, withAlpha(s.tint, alpha), false);
}

namespace {
bool isLight(const Color& c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b >= 0.6; }
}  // namespace

// How far to move a span [lo, hi] of an output [0, limit] along one axis so
// that it lies inside: by its whole overhang while that is at most half its
// length, so a text the layout lets stick out a little is drawn wholly on
// screen; beyond that less and less, down to nothing once it would be gone
// anyway, so a text that slides out of the screen keeps moving, never jumps.
double Renderer::nudgeInside(double lo, double hi, double limit) {
    // For a length of 100 in an output of 320, lo = -10 gives 10, lo = -70 gives 100 - 70 = 30,
    // and lo = -100 gives 0. The two branches meet at an overhang of 50. A span longer than the
    // output can't fit and stays where it is.
    double length = hi - lo;
    if (length <= 0 || length > limit) return 0;
    auto shift = [length](double over) {
        if (over <= 0 || over >= length) return 0.0;
        return over <= length / 2 ? over : length - over;
    };
    if (lo < 0) return shift(-lo);
    if (hi > limit) return -shift(hi - limit);
    return 0;
}

// Collects the cached textures of the lines, with sizes in output pixels. False means there is no
// font, and out is left untouched. The pointers in out belong to texts_ and hold until evictUnused
// removes their entries.
bool Renderer::layoutText(const std::string& text, const std::string& fontName, int pixelSize, TextBlock& out) {
    TTF_Font* f = fonts_->get(fontName, pixelSize, frame_);
    if (!f) return false;
    auto lines = splitLines(text);
    out.lines.clear();
    out.lines.reserve(lines.size());
    out.width = 0;
    for (const auto& line : lines) {
        Tex* t = line.empty() ? nullptr : textLine(fontName, f, pixelSize, line);
        // An empty line, or one that failed to render, becomes a null entry but still takes up its
        // height.
        if (t && !t->tex) t = nullptr;
        if (t) out.width = std::max(out.width, t->width);
        out.lines.push_back(t);
    }
    out.skip = TTF_FontLineSkip(f);
    // The last line adds the font's height, not a skip: 3 lines with a skip of 20 and a height of
    // 18 make 58 pixels.
    out.height = static_cast<int>(lines.size() - 1) * out.skip + TTF_FontHeight(f);
    return true;
}

void Renderer::drawText(const std::string& text, const std::string& fontName, double size, double cx, double cy,
                        const Affine& m, const Color& c, bool emboss) {
    if (size <= 0 || c.a <= 0 || text.empty()) return;
    const double scale = mapping_.scale;
    TextBlock block;
    // Rasterised for the content scale alone; an object's own scale stretches the finished
    // texture.
    if (!layoutText(text, fontName, std::max(1, static_cast<int>(std::lround(size * scale))), block)) return;
    Affine at = m;
    if (m.axisAligned()) {
        // The block's corners on the output, then moved inside it.
        double hw = block.width / (2 * scale), hh = block.height / (2 * scale), x0, y0, x1, y1;
        m.apply(cx - hw, cy - hh, x0, y0);
        m.apply(cx + hw, cy + hh, x1, y1);
        // The min and max are needed because a negative scale swaps the corners.
        at.tx += nudgeInside(std::min(x0, x1), std::max(x0, x1), output_.w);
        at.ty += nudgeInside(std::min(y0, y1), std::max(y0, y1), output_.h);
    }
    if (isLight(c)) {
        // A soft dark shadow, so that light texts read on the light
        // background as well as on the dark panels.
        double off = std::max(0.6, size / 24);
        // Drawn first, so the text covers it, and at 0.7 of the text's alpha, so both fade
        // together. The offset is size / 24 for sizes above 14.4, for example 2 units at 48.
        drawTextBlock(block, cx + off, cy + off, at, {0.02f, 0.04f, 0.18f, c.a * 0.7f});
    } else if (emboss) {
        drawTextBlock(block, cx, cy + 1, at, {1, 1, 1, c.a * 0.6f});
    }
    drawTextBlock(block, cx, cy, at, c);
}

void Renderer::drawTextBlock(const TextBlock& b, double cx, double cy, const Affine& m, const Color& c) {
    // Lines are left-aligned in a block centred on (cx, cy); in content units.
    const double scale = mapping_.scale;
    double left = cx - b.width / (2 * scale), top = cy - b.height / (2 * scale);
    for (std::size_t i = 0; i < b.lines.size(); ++i) {
        Tex* t = b.lines[i];
        if (!t) continue;
        double y0 = top + static_cast<double>(i) * b.skip / scale;
        texturedQuad(*t, TexRegion{}, left, y0, left + t->width / scale, y0 + t->height / scale, m, c, true);
    }
}

void Renderer::drawButton(const Button& b, const Affine& m, double alpha) {
    const ButtonDef& d = b.def;
    bool down = b.pressed && b.enabled;
    const std::string& file = down && !d.overFile.empty() ? d.overFile : d.defaultFile;
    // An image size of 0 by 0 draws no image: only the label shows.
    double iw = d.imageWidth < 0 ? d.width : d.imageWidth;
    // A negative size stands for the button's own. If just one side is 0, drawImage fills it in
    // from the image.
    double ih = d.imageHeight < 0 ? d.height : d.imageHeight;
    if (iw != 0 || ih != 0) drawImage(file, iw, ih, m, withAlpha(b.tint, alpha));
    if (d.label.empty() || d.fontSize <= 0) return;
    Color lc = withAlpha(down ? d.labelOverColor : d.labelColor, alpha);
    drawText(d.label, d.font, labelSize(d), d.labelXOffset, d.labelYOffset, m, lc, d.emboss);
}

double Renderer::labelSize(const ButtonDef& d) {
    // A label wider than its button is drawn at the largest size that fits.
    const double scale = mapping_.scale;
    int px = std::max(1, static_cast<int>(std::lround(d.fontSize * scale)));
    const double room = d.width * scale + 0.5;  // pixels, rounding allowed for
    TextBlock block;
    if (d.width <= 0 || !layoutText(d.label, d.font, px, block) || block.width <= room) return d.fontSize;
    // Width grows roughly in step with size, so this is a close first guess: 40 pixels with a
    // width of 200 in a room of 100.5 gives 20.1, so 20. Rounded glyph widths can still leave the
    // label too wide, hence the loop, which stops at 1.
    int fits = std::max(1, static_cast<int>(px * room / block.width));
    while (fits > 1 && layoutText(d.label, d.font, fits, block) && block.width > room) --fits;
    // Back to content units, since drawText multiplies by the scale and rounds to the same pixel
    // size.
    return fits / scale;
}

// The corners have to go round a convex outline, since the general path cuts it into a fan from
// corner 0. Four corners are taken to be an upright rectangle before the map, with corners 0 and 2
// opposite each other.
void Renderer::fillPolygon(const double* xy, int corners, const Affine& m, const Color& c) {
    if (c.a <= 0 || corners < 3) return;
    SDL_Color col{channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
    if (col.a == 0) return;
    if (corners == 4 && m.axisAligned()) {
        double x0, y0, x1, y1;
        m.apply(xy[0], xy[1], x0, y0);
        m.apply(xy[4], xy[5], x1, y1);
        if (surface_) {
            // Edges are rounded, not the width, so shapes that share an edge meet without a gap:
            // 0.4 to 10.6 becomes 0 to 11, and a neighbour starting at 10.6 starts at 11.
            int left = static_cast<int>(std::lround(std::min(x0, x1)));
            int top = static_cast<int>(std::lround(std::min(y0, y1)));
            SDL_Rect r{left, top, static_cast<int>(std::lround(std::max(x0, x1))) - left,
                       static_cast<int>(std::lround(std::max(y0, y1))) - top};
            clearBefore(col.a == 255 ? &r : nullptr);
            beforeDirect();
            fillPixels(surface_, output_, r, col);
            return;
        }
        // beforeSdl isn't needed here: without surface_ the frame was cleared in draw, and there
        // are no direct writes to keep in order.
        SDL_FRect r{static_cast<float>(std::min(x0, x1)), static_cast<float>(std::min(y0, y1)),
                    static_cast<float>(std::abs(x1 - x0)), static_cast<float>(std::abs(y1 - y0))};
        SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(target_, col.r, col.g, col.b, col.a);
        SDL_RenderFillRectF(target_, &r);
        return;
    }
    vertices_.resize(corners);
    for (int i = 0; i < corners; ++i) {
        double ox, oy;
        m.apply(xy[2 * i], xy[2 * i + 1], ox, oy);
        vertices_[i] = SDL_Vertex{{static_cast<float>(ox), static_cast<float>(oy)}, col, {0, 0}};
    }
    indices_.clear();
    for (int i = 1; i + 1 < corners; ++i) indices_.insert(indices_.end(), {0, i, i + 1});
    beforeSdl();
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(target_, nullptr, vertices_.data(), corners, indices_.data(),
                       static_cast<int>(indices_.size()));
}

void Renderer::texturedQuad(const Tex& t, const TexRegion& src, double x0, double y0, double x1, double y1,
                            const Affine& m, const Color& c, bool snap) {
    SDL_Color col{channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
    if (col.a == 0) return;
    // Blending is left out just when neither the texture nor the colour lets anything through.
    SDL_BlendMode blend = t.opaque && col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    // Corners run clockwise from the top left, the order that u, v and kQuad rely on.
    double px[4], py[4];
    m.apply(x0, y0, px[0], py[0]);
    m.apply(x1, y0, px[1], py[1]);
    m.apply(x1, y1, px[2], py[2]);
    m.apply(x0, y1, px[3], py[3]);
    if (m.axisAligned() && m.a > 0 && m.d > 0) {
        // Upright and unflipped: a plain copy.
        if (surface_ && t.pixels) {
            int left = static_cast<int>(std::lround(px[0])), top = static_cast<int>(std::lround(py[0]));
            int w = static_cast<int>(std::lround(px[2])) - left, h = static_cast<int>(std::lround(py[2])) - top;
            if (w <= 0 || h <= 0) return;
            // The copy is already resized and tinted, and alpha is applied while copying. A null
            // result falls through to the SDL route below.
            if (const Prepared* p = prepared(t, src, w, h, col)) {
                SDL_Rect dst{left, top, w, h};
                clearBefore(blend == SDL_BLENDMODE_NONE ? &dst : nullptr);
                beforeDirect();
                copyPixels(surface_, output_, p->pixels, p->spans, left, top, col.a, t.opaque);
                return;
            }
        }
        double left = px[0], top = py[0];
        if (snap) {
            // Whole-pixel placement keeps rasterised text sharp.
            left = std::round(left);
            top = std::round(top);
        }
        SDL_FRect dst{static_cast<float>(left), static_cast<float>(top), static_cast<float>(px[2] - px[0]),
                      static_cast<float>(py[2] - py[0])};
        beforeSdl();
        SDL_SetTextureBlendMode(t.tex, blend);
        SDL_SetTextureColorMod(t.tex, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(t.tex, col.a);
        SDL_RenderCopyF(target_, t.tex, src.whole ? nullptr : &src.rect, &dst);
        return;
    }
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (!src.whole) {
        u0 = static_cast<float>(src.rect.x) / t.width;
        v0 = static_cast<float>(src.rect.y) / t.height;
        u1 = static_cast<float>(src.rect.x + src.rect.w) / t.width;
        v1 = static_cast<float>(src.rect.y + src.rect.h) / t.height;
    }
    const float u[4] = {u0, u1, u1, u0}, v[4] = {v0, v0, v1, v1};
    vertices_.resize(4);
    for (int i = 0; i < 4; ++i)
        vertices_[i] = SDL_Vertex{{static_cast<float>(px[i]), static_cast<float>(py[i])}, col, {u[i], v[i]}};
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    beforeSdl();
    SDL_SetTextureBlendMode(t.tex, blend);
    SDL_SetTextureColorMod(t.tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(t.tex, 255);
    SDL_RenderGeometry(target_, t.tex, vertices_.data(), 4, kQuad, 6);
}

std::size_t Renderer::PreparedHash::operator()(const PreparedKey& k) const {
    std::size_t h = std::hash<std::uint64_t>{}(k.id);
    for (std::uint64_t v : {std::uint64_t(k.sx) << 32 | std::uint32_t(k.sy), std::uint64_t(k.sw) << 32 | std::uint32_t(k.sh),
                            std::uint64_t(k.w) << 32 | std::uint32_t(k.h), std::uint64_t(k.rgb)})
        h = h * 0x9E3779B97F4A7C15ull ^ std::hash<std::uint64_t>{}(v);
    return h;
}

// Returns the region resized to w by h pixels with the colour multiplied in, made on first use and
// kept in prepared_. Alpha isn't part of the key, so a fading image reuses one copy, while a
// change of size or colour makes a new one.
const Renderer::Prepared* Renderer::prepared(const Tex& t, const TexRegion& src, int w, int h, SDL_Color c) {
    constexpr long long kMaxPixels = 4096LL * 4096;
    if (static_cast<long long>(w) * h > kMaxPixels) return nullptr;
    SDL_Rect from = src.whole ? SDL_Rect{0, 0, t.width, t.height} : src.rect;
    // Each texture gets a new id, so an evicted text line that comes back can't match a copy of
    // its former pixels.
    PreparedKey key{t.id, from.x, from.y, from.w, from.h, w, h,
                    std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b};
    auto it = prepared_.find(key);
    if (it == prepared_.end()) {
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!out) return nullptr;
        bool ok;
        if (from.w == w && from.h == h) {
            // Without this the blit could blend onto the empty surface instead of copying colour
            // and alpha as they are.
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

// Gives t an id and a use stamp even if s is null, so that failures can be cached too. The surface
// stays the caller's to free.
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
    // Kept for direct drawing; if the conversion fails, pixels is null and texturedQuad goes
    // through SDL.
    if (surface_) t.pixels = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
}

void Renderer::release(const Tex& t) {
    if (t.tex) SDL_DestroyTexture(t.tex);
    if (t.pixels) SDL_FreeSurface(t.pixels);
}

Renderer::Tex* Renderer::image(const std::string& file) {
    if (file.empty()) return nullptr;
    // The wanted level leads the key, so a file has one entry per level. A file found at a lower
    // level is still stored under the wanted one, which spares the search next time.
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
        // The base size stays in content units whatever variant was loaded: if imageSize knows
        // none, a level 2 file 400 pixels wide gives 400 / 4 = 100.
        if (auto base = imageSize(file)) {
            t.baseWidth = base->width;
            t.baseHeight = base->height;
        } else {
            t.baseWidth = t.width / factor;
            t.baseHeight = t.height / factor;
        }
    }
    if (s) SDL_FreeSurface(s);
    // Images aren't swept by evictUnused; they stay until the destructor releases them.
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
    // The subtraction below is unsigned: before frame 120 it would wrap to a huge cutoff and evict
    // everything.
    if (frame_ <= kTextUnused) return;
    std::uint64_t cutoff = frame_ - kTextUnused;
    std::erase_if(texts_, [&](auto& kv) {
        if (kv.second.used >= cutoff) return false;
        release(kv.second);
        return true;
    });
    // A copy's stamp is no later than that of the text line it was made from, so the copies of an
    // evicted line go in the same sweep.
    std::erase_if(prepared_, [&](auto& kv) {
        if (kv.second.used >= cutoff) return false;
        SDL_FreeSurface(kv.second.pixels);
        return true;
    });
    fonts_->evict(cutoff);
}

void installTtfTextMeasurer() {
    // Shared, so that copies of the function object use one cache, which lives as long as the last
    // of them.
    auto fonts = std::make_shared<FontCache>();
    setTextMeasurer([fonts](const std::string& font, double size, const std::string& text) -> TextMetrics {
        auto lines = splitLines(text);
        int px = std::max(1, static_cast<int>(std::lround(size)));
        TTF_Font* f = fonts->get(font, px);
        if (!f) {
            // No font file: the same estimate as without a measurer.
            std::size_t longest = 0;
            // Counts UTF-8 characters by leaving out continuation bytes: "é" takes two bytes but
            // adds 1.
            for (const auto& l : lines)
                longest = std::max<std::size_t>(
                    longest, std::count_if(l.begin(), l.end(), [](char ch) { return (ch & 0xC0) != 0x80; }));
            return {0.6 * size * static_cast<double>(longest), 1.2 * size * static_cast<double>(lines.size())};
        }
        int widest = 0;
        for (const auto& l : lines) {
            int w = 0, h = 0;
            if (!l.empty() && TTF_SizeUTF8(f, l.c_str(), &w, &h) == 0) widest = std::max(widest, w);
        }
        // Fonts open at whole pixel sizes, so the result is scaled back: size 12.4 is measured at
        // 12, and k = 1.033 turns 60 pixels into 62.
        double k = size / px;
        int height = static_cast<int>(lines.size() - 1) * TTF_FontLineSkip(f) + TTF_FontHeight(f);
        return {widest * k, height * k};
    });
}

bool renderToPng(const ContentConfig& content, int width, int height, const std::vector<SceneManager::Layer>& layers,
                 const Group& overlay, const std::string& path) {
    if (width <= 0 || height <= 0) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    {
        // The inner scope ends the renderer before the surface it paints into is freed.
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
        // The 1 makes SDL_image close the sink, which frees it, so sink must not be touched after
        // this.
        ok = IMG_SavePNG_RW(surface, sink, 1) == 0 && !png.empty();
    }
    SDL_FreeSurface(surface);
    if (!ok) return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    ok = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // fclose is evaluated first, so the file is closed after a short write too, and an error in
    // flushing the last bytes still makes the result false.
    return std::fclose(file) == 0 && ok;
}

}  // namespace engine
