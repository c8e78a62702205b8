// A frame's drawing operations put on the output: pixels written straight
// into the target surface, or SDL's renderer (a window's with a GPU; on a
// surface, its software renderer for the turned shapes and images).
#include <SDL.h>

#include <vector>

#include "engine/render/render_pixels.h"
#include "engine/render/render_walk.h"

namespace engine {

namespace {

// Carries out one pass over a picture. On a surface two writers share the same pixels, the direct
// loops and SDL's software renderer, which queues its work; throughSdl and direct are called
// before each write to keep them in list order.
class Execution {
public:
    Execution(SDL_Renderer* sdl, SDL_Surface* surface, TextureCache& cache)
        : sdl_(sdl), surface_(surface), cache_(cache) {}

    ~Execution() {
        // The SDL renderer is left unclipped.
        if (clipSet_) SDL_RenderSetClipRect(sdl_, nullptr);
    }

    // Only the SDL renderer is cleared to black first. On a surface, pixels that no operation
    // covers keep what they held.
    void run(const Picture& picture) {
        if (!surface_) {
            SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
            SDL_RenderClear(sdl_);
        }
        for (const DrawOp& op : picture.ops) draw(picture, op, op.clip);
    }

    // Only the operations that reach into each part, cut to it.
    void run(const Picture& picture, const std::vector<SDL_Rect>& parts) {
        // This stamps the blocks with the current frame and makes those that are missing; copy
        // asks for them again below.
        for (const DrawOp& op : picture.ops)
            if (op.kind == DrawOp::Kind::Copy) keep(op);  // in use, drawn or not
        // Parts outside, operations inside: within a part the list still runs bottom first, so
        // blending stacks as in a whole frame.
        for (const SDL_Rect& part : parts)
            for (std::size_t i = 0; i < picture.ops.size(); ++i) {
                // reaches runs parallel to ops, and its test skips an operation whose clip meets
                // the part but whose drawing does not. A clip of x 0 to 15 and a part of x 10 to
                // 30 leave x 10 to 15.
                SDL_Rect clip;
                if (SDL_HasIntersection(&picture.reaches[i], &part) &&
                    SDL_IntersectRect(&picture.ops[i].clip, &part, &clip))
                    draw(picture, picture.ops[i], clip);
            }
    }

private:
    void draw(const Picture& picture, const DrawOp& op, const SDL_Rect& clip) {
        switch (op.kind) {
            case DrawOp::Kind::Fill:
                fill(op, clip);
                break;
            case DrawOp::Kind::Copy:
                copy(op, clip);
                break;
            case DrawOp::Kind::Mesh:
                mesh(picture, op, clip);
                break;
        }
    }

    void fill(const DrawOp& op, const SDL_Rect& clip) {
        if (surface_) {
            direct();
            pixels::fillPixels(surface_, clip, op.rect, op.colour);
            return;
        }
        throughSdl(clip);
        SDL_SetRenderDrawBlendMode(sdl_, op.colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(sdl_, op.colour.r, op.colour.g, op.colour.b, op.colour.a);
        SDL_RenderFillRect(sdl_, &op.rect);
    }

    // Null when drawing through an SDL renderer, and on a surface when the cache cannot make the
    // block; copy then takes the SDL way for both.
    const PreparedPixels* keep(const DrawOp& op) {
        const DrawTexture& t = *op.texture;
        return surface_ ? cache_.prepared(t, op.source, op.rect.w, op.rect.h, op.colour) : nullptr;
    }

    void copy(const DrawOp& op, const SDL_Rect& clip) {
        const DrawTexture& t = *op.texture;
        if (const PreparedPixels* p = keep(op)) {
            direct();
            // The block already holds the tint, so only alpha is left to apply.
            pixels::copyPixels(surface_, clip, p->pixels, p->spans, op.rect.x, op.rect.y, op.colour.a, t.opaque);
            return;
        }
        throughSdl(clip);
        SDL_SetTextureBlendMode(t.texture, op.opaque() ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        // Set at every copy, because operations sharing a cached texture may differ in colour and
        // alpha.
        SDL_SetTextureColorMod(t.texture, op.colour.r, op.colour.g, op.colour.b);
        SDL_SetTextureAlphaMod(t.texture, op.colour.a);
        const bool whole = op.source.x == 0 && op.source.y == 0 && op.source.w == t.width && op.source.h == t.height;
        SDL_RenderCopy(sdl_, t.texture, whole ? nullptr : &op.source, &op.rect);
    }

    void mesh(const Picture& picture, const DrawOp& op, const SDL_Rect& clip) {
        throughSdl(clip);
        fan_.clear();
        // A fan around the first vertex: 4 vertices give 0 1 2 and 0 2 3. The indices count from
        // op.first, as the vertex pointer is moved there, and the outline must be one that such a
        // fan fills, as a convex one is.
        for (int i = 1; i + 1 < op.count; ++i) fan_.insert(fan_.end(), {0, i, i + 1});
        SDL_Texture* texture = nullptr;
        if (op.texture) {
            texture = op.texture->texture;
            // Blending is skipped only when texture and colour are both opaque. The tint itself
            // comes with the vertices.
            const bool opaque = op.texture->opaque && op.colour.a == 255;
            SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
        } else {
            // Geometry without a texture follows the renderer's draw blend mode, which an opaque
            // fill before it may have left at none.
            SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
        }
        SDL_RenderGeometry(sdl_, texture, picture.vertices.data() + op.first, op.count, fan_.data(),
                           static_cast<int>(fan_.size()));
    }

    // An SDL call follows, cut to `clip`.
    void throughSdl(const SDL_Rect& clip) {
        // Set before the early return, since an SDL call follows even when the clip stays the
        // same.
        pending_ = true;
        // clipSet_ is asked first because clip_ holds no real clip until one has been set.
        if (clipSet_ && SDL_RectEquals(&clip, &clip_)) return;
        SDL_RenderSetClipRect(sdl_, &clip);
        clip_ = clip;
        clipSet_ = true;
    }

    // The surface is written next: what SDL has queued goes first.
    void direct() {
        // Without the flush, a turned shape queued earlier would land on top of pixels written
        // after it. Runs of direct writes flush at most once.
        if (!pending_) return;
        SDL_RenderFlush(sdl_);
        pending_ = false;
    }

    SDL_Renderer* sdl_;
    SDL_Surface* surface_;
    TextureCache& cache_;
    bool pending_ = false;
    bool clipSet_ = false;
    SDL_Rect clip_{};
    // Kept between meshes so that its memory is reused.
    std::vector<int> fan_;
};

}  // namespace

// Null parts draw the whole picture; an empty list draws nothing but still marks the copies'
// blocks as used. Each call starts with no clip assumed, so its first SDL operation sets one.
void execute(const Picture& picture, SDL_Renderer* sdl, SDL_Surface* surface, TextureCache& cache,
             const std::vector<SDL_Rect>* parts) {
    Execution run(sdl, surface, cache);
    if (parts)
        run.run(picture, *parts);
    else
        run.run(picture);
}

}  // namespace engine
