// Inside the renderer: the walk that turns the display list into a frame's
// drawing operations (render.cpp, render_text.cpp) and their execution
// (render_draw.cpp).
#pragma once

#include <SDL_rect.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/mapping.h"
#include "engine/render/picture.h"
#include "engine/render/render_cache.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

struct Affine;
class Button;
struct ButtonDef;

// The backdrop's quieter tone: the margin's colour beyond the launch view.
Color marginColour(const Color& backdrop);

class Walk {
public:
    Walk(TextureCache& cache, const ContentMapping& mapping, const SDL_Rect& output, const SDL_Rect& view,
         Picture& out);

    // The backdrop inside the launch view and the margin around it.
    void frame(const Color& backdrop);
    void object(const DisplayObject& o, const Affine& parent, double alpha);

private:
    // A text's lines rasterised at a pixel size, in a block of width x height pixels.
    struct TextBlock {
        std::vector<const DrawTexture*> lines;  // null: empty or missing
        int width = 0, height = 0, skip = 0;
    };

    // Whether the axis-aligned box (x0, y0)-(x1, y1) under m covers the launch view's visible part.
    bool coversView(const Affine& m, double x0, double y0, double x1, double y1) const;
    void image(const std::string& file, double w, double h, const Affine& m, const Color& c);
    void sprite(const Sprite& s, const Affine& m, double alpha);
    void button(const Button& b, const Affine& m, double alpha);
    bool layoutText(const std::string& text, const std::string& font, int pixelSize, TextBlock& out);
    // The largest pixel size below px at which the text is at most `room`
    // pixels wide (1 at the least); `block` is its layout at px, too wide.
    int fittingSize(const std::string& text, const std::string& font, int px, double room, TextBlock& block);
    // A text block centred on (cx, cy), moved to lie wholly inside the
    // launch view's visible part when it sticks out a little, and drawn
    // smaller when it is wider than the view; light texts get a shadow,
    // dark embossed ones a light edge.
    void text(const std::string& text, const std::string& font, double size, double cx, double cy,
              const Affine& m, const Color& c, bool emboss = false);
    void textBlock(const TextBlock& b, double cx, double cy, const Affine& m, const Color& c);
    double labelSize(const ButtonDef& d);  // content units
    void polygon(const double* xy, int corners, const Affine& m, const Color& c);
    void quad(const DrawTexture& t, const SDL_Rect* source, double x0, double y0, double x1, double y1,
              const Affine& m, const Color& c);
    void fill(const SDL_Rect& r, SDL_Color c, bool frame = false);

    TextureCache& cache_;
    const ContentMapping& mapping_;
    SDL_Rect output_, view_;
    SDL_Rect clip_;  // the object being walked: view_, or output_ when it covers the view
    Picture& out_;
};

// Draws a walk's operations into a surface (when `surface` is given, with
// `sdl` its software renderer for the meshes) or through an SDL renderer.
// With `parts` (into a surface only), only those rectangles of the output
// are drawn: each operation that reaches into one, cut to it.
void execute(const Picture& picture, SDL_Renderer* sdl, SDL_Surface* surface, TextureCache& cache,
             const std::vector<SDL_Rect>* parts = nullptr);

// How far to move a span [lo, hi] of an output [0, limit] along one axis so
// that it lies inside (render_text.cpp).
double nudgeInside(double lo, double hi, double limit);

}  // namespace engine
