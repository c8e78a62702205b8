// Pixel work for drawing straight into a 32-bit surface (ARGB8888 or
// XRGB8888): the renderer's path for the window without a GPU, shots and
// benchmarks. Every write is cut to a clip rectangle; the frame is opaque
// from its clear on, and stays so. Opaque fills and copies run at the speed
// of memory (pixman's fill, memcpy); the blends, one rule for the window and
// the shots, in loops the compiler vectorizes.
#pragma once

#include <SDL_pixels.h>
#include <SDL_rect.h>
#include <SDL_surface.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace engine::pixels {

// A colour channel (0..1) as a byte.
inline Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

inline Uint32* row(SDL_Surface* s, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
}

// True when every pixel is opaque (or the format has no alpha).
bool surfaceOpaque(SDL_Surface* s);

// Fills r, cut to clip, with c at its alpha.
void fillPixels(SDL_Surface* dst, const SDL_Rect& clip, const SDL_Rect& r, SDL_Color c);

// Per row of a source, the columns [first, end) that are not fully
// transparent.
using Spans = std::vector<std::pair<int, int>>;
Spans visibleSpans(SDL_Surface* s);

// Copies src (ARGB8888) with its top-left at (x, y), its alpha scaled by
// `alpha`; an opaque source at full alpha is a plain copy, and only the
// visible span of each row of another is blended.
void copyPixels(SDL_Surface* dst, const SDL_Rect& clip, SDL_Surface* src, const Spans& spans, int x, int y,
                Uint8 alpha, bool opaque);

}  // namespace engine::pixels
