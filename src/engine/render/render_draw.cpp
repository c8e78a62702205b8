// A frame's drawing operations put on the output: pixels written straight
// into the target surface, or SDL's renderer (a window's with a GPU; on a
// surface, its software renderer for the turned shapes and images).
#include <SDL.h>

#include <vector>

#include "engine/render/render_pixels.h"
#include "engine/render/render_walk.h"

namespace engine {

namespace {

class Execution {
public:
    Execution(SDL_Renderer* sdl, SDL_Surface* surface, TextureCache& cache)
        : sdl_(sdl), surface_(surface), cache_(cache) {}

    ~Execution() {
        // The SDL renderer is left unclipped.
        if (clipSet_) SDL_RenderSetClipRect(sdl_, nullptr);
    }

    void run(const Picture& picture) {
        if (!surface_) {
            SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
            SDL_RenderClear(sdl_);
        }
        for (const DrawOp& op : picture.ops) {
            switch (op.kind) {
                case DrawOp::Kind::Fill:
                    fill(op);
                    break;
                case DrawOp::Kind::Copy:
                    copy(op);
                    break;
                case DrawOp::Kind::Mesh:
                    mesh(picture, op);
                    break;
            }
        }
    }

private:
    void fill(const DrawOp& op) {
        if (surface_) {
            direct();
            pixels::fillPixels(surface_, op.clip, op.rect, op.colour);
            return;
        }
        throughSdl(op.clip);
        SDL_SetRenderDrawBlendMode(sdl_, op.colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(sdl_, op.colour.r, op.colour.g, op.colour.b, op.colour.a);
        SDL_RenderFillRect(sdl_, &op.rect);
    }

    void copy(const DrawOp& op) {
        const DrawTexture& t = *op.texture;
        if (surface_) {
            if (const PreparedPixels* p = cache_.prepared(t, op.source, op.rect.w, op.rect.h, op.colour)) {
                direct();
                pixels::copyPixels(surface_, op.clip, p->pixels, p->spans, op.rect.x, op.rect.y, op.colour.a,
                                   t.opaque);
                return;
            }
        }
        throughSdl(op.clip);
        SDL_SetTextureBlendMode(t.texture, op.opaque() ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(t.texture, op.colour.r, op.colour.g, op.colour.b);
        SDL_SetTextureAlphaMod(t.texture, op.colour.a);
        const bool whole = op.source.x == 0 && op.source.y == 0 && op.source.w == t.width && op.source.h == t.height;
        SDL_RenderCopy(sdl_, t.texture, whole ? nullptr : &op.source, &op.rect);
    }

    void mesh(const Picture& picture, const DrawOp& op) {
        throughSdl(op.clip);
        fan_.clear();
        for (int i = 1; i + 1 < op.count; ++i) fan_.insert(fan_.end(), {0, i, i + 1});
        SDL_Texture* texture = nullptr;
        if (op.texture) {
            texture = op.texture->texture;
            const bool opaque = op.texture->opaque && op.colour.a == 255;
            SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
        } else {
            SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
        }
        SDL_RenderGeometry(sdl_, texture, picture.vertices.data() + op.first, op.count, fan_.data(),
                           static_cast<int>(fan_.size()));
    }

    // An SDL call follows, cut to `clip`.
    void throughSdl(const SDL_Rect& clip) {
        pending_ = true;
        if (clipSet_ && SDL_RectEquals(&clip, &clip_)) return;
        SDL_RenderSetClipRect(sdl_, &clip);
        clip_ = clip;
        clipSet_ = true;
    }

    // The surface is written next: what SDL has queued goes first.
    void direct() {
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
    std::vector<int> fan_;
};

}  // namespace

void execute(const Picture& picture, SDL_Renderer* sdl, SDL_Surface* surface, TextureCache& cache) {
    Execution(sdl, surface, cache).run(picture);
}

}  // namespace engine
