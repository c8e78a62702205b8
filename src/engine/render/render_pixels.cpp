#include "engine/render/render_pixels.h"

#include <cstring>

namespace engine::pixels {

namespace {

// s over d at coverage a (0..255), rounded. The frame is opaque from its
// clear on, so the result is too.
inline Uint32 blendPixel(Uint32 d, Uint32 s, Uint32 a) {
    Uint32 ia = 255 - a;
    Uint32 rb = (s & 0x00FF00FF) * a + (d & 0x00FF00FF) * ia;
    Uint32 g = (s & 0x0000FF00) * a + (d & 0x0000FF00) * ia;
    rb = ((rb + 0x00800080 + ((rb >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
    g = ((g + 0x00008000 + ((g >> 8) & 0x0000FF00)) >> 8) & 0x0000FF00;
    return 0xFF000000u | rb | g;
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

}  // namespace engine::pixels
