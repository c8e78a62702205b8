// One frame as a list of drawing operations, in output pixels: what the
// renderer's walk of the display list decided to draw, and where (render.h).
// Both ways of drawing (SDL's renderer, pixels written into a surface)
// execute the same list, and the windowed loop compares its signature with
// the last presented frame's to tell whether anything changed, and its
// operations' keys to tell where (damage.h).
//
// An operation that draws nothing (cut away by its clip) is left out, and
// so is one that a later opaque operation covers wholly, pixel for pixel.
// An opaque operation that covers the whole launch view (a screen's
// background) hides everything drawn before it beyond the view too (a dim
// layer stretched over the margin, say), so that the margin around it
// shows as it does on every screen; the margin itself stays.
#pragma once

#include <SDL_pixels.h>
#include <SDL_rect.h>
#include <SDL_render.h>

#include <cstdint>
#include <vector>

namespace engine {

// A texture the operations draw from: the renderer's cached image or text
// line. `id` is never reused, unlike addresses.
struct DrawTexture {
    SDL_Texture* texture = nullptr;  // null: missing or unreadable
    SDL_Surface* pixels = nullptr;   // drawing into a surface: its ARGB8888 copy
    std::uint64_t id = 0;
    int width = 0, height = 0;  // texture pixels
    bool opaque = false;        // every pixel opaque
};

struct DrawOp {
    enum class Kind : std::uint8_t {
        Fill,  // `rect` in `colour` at its alpha
        Copy,  // `source` of `texture` scaled to `rect`, multiplied by `colour`
        Mesh,  // a fan of `count` vertices from `first` (turned shapes and images), `texture` or none
    };
    Kind kind = Kind::Fill;
    bool frame = false;  // the backdrop and the margin, drawn before everything
    SDL_Rect clip{};     // no pixel outside it is written
    SDL_Rect rect{};     // Fill, Copy
    SDL_Rect source{};   // Copy: texture pixels
    SDL_Color colour{};
    const DrawTexture* texture = nullptr;
    int first = 0, count = 0;  // Mesh

    // Whether every pixel it may write is written opaque.
    bool opaque() const {
        return colour.a == 255 && (kind == Kind::Fill || (kind == Kind::Copy && texture->opaque));
    }
};

struct Picture {
    int width = 0, height = 0;
    std::vector<DrawOp> ops;
    std::vector<SDL_Vertex> vertices;  // the meshes'
    // Beside each operation, once the list is complete: the pixels it may
    // write (dropHidden) and its key (sign), equal for two operations that
    // draw the same pixels from the same textures.
    std::vector<SDL_Rect> reaches;
    std::vector<std::uint64_t> keys;

    void clear(int outputWidth, int outputHeight);
    // Leaves out what draws nothing and what a later opaque operation
    // covers; `view`, in pixels, is the launch view's visible part.
    void dropHidden(const SDL_Rect& view);
    // The pixels an operation may write: inside its clip and its shape.
    SDL_Rect reach(const DrawOp& op) const;
    // Keys the operations, and returns the list's signature: equal for two
    // lists that draw the same pixels from the same textures.
    std::uint64_t sign();

private:
    std::vector<SDL_Rect> covers_;
};

}  // namespace engine
