#include "engine/render/render_pixels.h"

#include <pixman.h>

#include <cstring>

namespace engine::pixels {

namespace {

// The pixel loops below are plain code that the compiler vectorizes; on x86
// each is built twice, for AVX2 and for the SSE2 every such processor has,
// and the one the processor runs is picked when the program starts.
#if defined(__x86_64__) && defined(__has_attribute)
#if __has_attribute(target_clones)
#define PIXEL_LOOP __attribute__((target_clones("avx2", "default")))
#endif
#endif
#ifndef PIXEL_LOOP
#define PIXEL_LOOP
#endif

// s over d at coverage a (0..255), rounded. The frame is opaque from its
// clear on, so the result is too. At coverage 0 it is d, at 255 s.
inline Uint32 blendPixel(Uint32 d, Uint32 s, Uint32 a) {
    Uint32 ia = 255 - a;
    Uint32 rb = (s & 0x00FF00FF) * a + (d & 0x00FF00FF) * ia;
    Uint32 g = (s & 0x0000FF00) * a + (d & 0x0000FF00) * ia;
    rb = ((rb + 0x00800080 + ((rb >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
    g = ((g + 0x00008000 + ((g >> 8) & 0x0000FF00)) >> 8) & 0x0000FF00;
    return 0xFF000000u | rb | g;
}

// n pixels of s over d, each at its own alpha.
PIXEL_LOOP void blendRow(Uint32* __restrict d, const Uint32* __restrict s, int n) {
    for (int i = 0; i < n; ++i) d[i] = blendPixel(d[i], s[i], s[i] >> 24);
}

// The same with each alpha scaled by `alpha`.
PIXEL_LOOP void blendRow(Uint32* __restrict d, const Uint32* __restrict s, int n, Uint32 alpha) {
    for (int i = 0; i < n; ++i) d[i] = blendPixel(d[i], s[i], ((s[i] >> 24) * alpha + 127) / 255);
}

// n pixels of one colour at coverage a over d.
PIXEL_LOOP void blendRow(Uint32* __restrict d, int n, Uint32 colour, Uint32 a) {
    for (int i = 0; i < n; ++i) d[i] = blendPixel(d[i], colour, a);
}

}  // namespace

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

void fillPixels(SDL_Surface* dst, const SDL_Rect& clip, const SDL_Rect& r, SDL_Color c) {
    SDL_Rect cut;
    if (!SDL_IntersectRect(&r, &clip, &cut)) return;
    const Uint32 colour = 0xFF000000u | Uint32(c.r) << 16 | Uint32(c.g) << 8 | c.b;
    // An opaque fill at the speed of memory: pixman's.
    if (c.a == 255 && pixman_fill(static_cast<uint32_t*>(dst->pixels), dst->pitch / 4, 32, cut.x, cut.y, cut.w,
                                  cut.h, colour))
        return;
    for (int y = cut.y; y < cut.y + cut.h; ++y) {
        Uint32* d = row(dst, y) + cut.x;
        if (c.a == 255)
            std::fill_n(d, cut.w, colour);
        else
            blendRow(d, cut.w, colour, c.a);
    }
}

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

void copyPixels(SDL_Surface* dst, const SDL_Rect& clip, SDL_Surface* src, const Spans& spans, int x, int y,
                Uint8 alpha, bool opaque) {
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
        // Only the visible span of each row: most of a text line's pixels are transparent.
        const auto& [first, end] = spans[cut.y - y + j];
        const int from = std::max(first - ox, 0), to = std::min(end - ox, cut.w);
        if (from >= to) continue;
        if (alpha == 255)
            blendRow(d + from, s + from, to - from);
        else
            blendRow(d + from, s + from, to - from, alpha);
    }
}

}  // namespace engine::pixels
