// Drawing the display list with SDL over the whole output: the content mapped
// onto it (mapping.h), texts rasterised at the output's real scale and image
// variants picked for it, so that both stay crisp in a large window.
//
// The launch view (ContentMapping::launchView) is the game's screen: the
// part of the content a phone of the launch shape showed. Everything is
// drawn only inside it, cut at its edge, except a rectangle that covers it
// (axis-aligned, its drawn box containing the view's visible part with half
// a pixel spared: a dim or fade layer), which is stretched to the output's
// edges. Where the output reaches beyond the view, the margin there is the
// backdrop's quieter tone, the same on every screen, with a soft shadow
// along the view's edge, so that the screen's edge is plain to see and a
// cut at it reads as the screen's end. At the launch shape of a 2:3 or 3:4
// window the view is the whole output, so there is no margin and nothing is
// cut. A text block that sticks out a little is moved inside the view, one
// wider than the view is drawn at the largest whole pixel size that fits;
// a button label centred on its button (no horizontal offset) and wider
// than it is drawn at the largest size that fits, one beside its button
// keeps its size.
//
// One walk of the display list decides all of it: it gives the frame's list
// of drawing operations (picture.h), whose signature tells whether the
// picture changed and whose operations' keys where (damage.h), and drawing
// executes that list.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/mapping.h"
#include "engine/core/scene.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

struct Picture;

// Draws through an SDL renderer (a window's with a GPU), or straight into an
// ARGB8888 or XRGB8888 surface (the window's own pixels without a GPU,
// shots, benchmarks; other formats go through SDL's software renderer),
// where axis-aligned unflipped images, texts and rectangles are copied as
// prepared pixels and only turned or flipped ones go through SDL's software
// renderer, whose per-row blits are slow. The surface path is kept for the
// window without a GPU: it draws only what changed (drawChanges), and on
// the pulsing main menu it costs a twelfth of SDL's software renderer and a
// thirtieth of Mesa's llvmpipe, and only it keeps the menu within its CPU
// budget (scripts/measure-cpu --compare). What it keeps
// between frames, and when it lets go of it, is render_cache.h's. The SDL
// renderer or surface must outlive this object.
class Renderer {
public:
    Renderer(SDL_Renderer* target, ContentConfig content, int outputWidth, int outputHeight);
    // The output is the whole surface; it holds the frame when draw returns.
    Renderer(SDL_Surface* target, ContentConfig content);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // An SDL renderer's output changed size (a surface's never does).
    void setOutputSize(int width, int height);
    const ContentMapping& mapping() const;
    const ContentConfig& content() const;

    // Walks the layers, bottom first, each at its alpha, then the overlay,
    // into the frame's drawing operations; returns their signature, equal
    // for two frames that draw the same pixels.
    std::uint64_t walk(const std::vector<SceneManager::Layer>& layers, const Group& overlay);
    // Draws the last walk's operations, the whole frame. Through an SDL
    // renderer: queued, present after.
    void drawWalked();
    // Draws the last walk's operations only where they may draw otherwise
    // than the frame drawn before (damage.h), each cut to those parts, and
    // gives the parts: none when nothing differs. The whole frame, its one
    // part the whole output, where there is no frame before of the same
    // size, the two differ in too many operations or over most of the
    // output, or where it draws through an SDL renderer.
    const std::vector<SDL_Rect>& drawChanges();
    // walk, then drawWalked.
    void draw(const std::vector<SceneManager::Layer>& layers, const Group& overlay);

    // Cached textures and prepared pixel blocks, for tests and benchmarks.
    std::size_t cachedTextures() const;

private:
    struct Parts;
    std::unique_ptr<Parts> p_;
};

// Makes measureText use the font files at the text's size in content units;
// needs no video, so the headless game measures as the window draws.
void installTtfTextMeasurer();

// Draws one frame into a surface at w x h pixels, as the window draws
// without a GPU, and saves it as a PNG. False when any step fails; a file
// it made or cut short is then removed.
bool renderToPng(const ContentConfig& content, int width, int height,
                 const std::vector<SceneManager::Layer>& layers, const Group& overlay,
                 const std::string& path);

}  // namespace engine
