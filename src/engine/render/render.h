// Drawing the display list with SDL over the whole output: the content mapped
// onto it keeping its aspect (mapping.h), the backdrop wherever nothing is
// drawn, texts rasterised at the output's real scale and image variants
// picked for it, so that both stay crisp in a large window.
//
// What shows beyond the launch view (ContentMapping::launchView, the part
// of the content the window showed at its launch shape, as a phone would):
// only what covers it. An object covers the launch view when it is upright
// and its drawn bounds contain the view's visible part (half a pixel
// spared). Then:
// - a rectangle object that covers it (a dim or fade layer) is stretched to
//   the output's edges;
// - an image object drawn untinted that covers it (a background, whose
//   margins fade into the backdrop) is drawn whole; when its pixels are all
//   opaque, the backdrop, at its alpha, takes its place beyond its bounds
//   too, so that it hides what lies under it across the whole output as it
//   does inside the view;
// - every other object (tinted images, sprites, circles, texts, buttons with
//   their images and labels, turned objects) is clipped to the launch
//   view's visible part.
// At the launch shape of a 2:3 or 3:4 window the launch view is the whole
// output, so nothing is cut there. A text block that sticks out a little is
// moved inside the launch view's visible part; a button label centred on
// its button (no horizontal offset) and wider than it is drawn at the
// largest whole pixel size that fits, one beside its button keeps its size.
#pragma once

#include <SDL_rect.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/mapping.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
typedef struct _TTF_Font TTF_Font;

namespace engine {

struct Affine;
class Button;
struct ButtonDef;
class FontCache;

// The asset to load for `file` at a scale: "name@4x.png" from 3, "name@2x.png"
// from 1.5, each only when it exists, else the file itself.
std::string imageFileForScale(const std::string& file, double scale);

// The font asset of a font name: the system bold font is "systembold.ttf",
// any other name N is "N.ttf".
std::string fontFile(const std::string& fontName);

// Draws layers and an overlay through an SDL renderer (a window's with a
// GPU), or straight into an ARGB8888 or XRGB8888 surface (the window's own
// pixels without a GPU, shots, benchmarks; other formats go through SDL's
// software renderer), where upright images, texts and rectangles are copied
// as prepared pixels and only turned ones go through SDL's software
// renderer, whose per-row blits are slow. The surface path is kept for the
// window without a GPU: on the pulsing main menu it costs a third of SDL's
// software renderer and a ninth of Mesa's llvmpipe, and only it keeps the
// menu within its CPU budget (scripts/measure-cpu --compare). Textures,
// fonts and prepared pixels are cached per renderer; text lines and prepared
// pixels go when they have been unused for a while, images stay. The SDL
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
    const ContentMapping& mapping() const { return mapping_; }
    const ContentConfig& content() const { return content_; }

    // Clears to the backdrop and draws the layers bottom first, each at its
    // alpha, then the overlay. Through an SDL renderer: queued, present after.
    void draw(const std::vector<SceneManager::Layer>& layers, const Group& overlay);

    // Cached textures and prepared pixel blocks, for tests and benchmarks.
    std::size_t cachedTextures() const;

private:
    struct TexRegion {
        bool whole = true;
        SDL_Rect rect{};  // texture pixels, when not whole
    };
    // A loaded image or a rasterised text line.
    struct Tex {
        SDL_Texture* tex = nullptr;     // null: missing or unreadable
        SDL_Surface* pixels = nullptr;  // drawing into a surface: its ARGB8888 copy
        std::uint64_t id = 0;           // never reused, unlike addresses
        int width = 0, height = 0;      // texture pixels
        double baseWidth = 0, baseHeight = 0;  // images: content units at scale 1
        bool opaque = false;
        std::uint64_t used = 0;
    };
    // A source region scaled to a pixel size and multiplied by a colour.
    struct PreparedKey {
        std::uint64_t id;
        int sx, sy, sw, sh, w, h;
        std::uint32_t rgb;
        bool operator==(const PreparedKey&) const = default;
    };
    struct PreparedHash {
        std::size_t operator()(const PreparedKey& k) const;
    };
    struct Prepared {
        SDL_Surface* pixels = nullptr;
        std::vector<std::pair<int, int>> spans;  // per row: its visible columns [first, end)
        std::uint64_t used = 0;
    };

    void drawObject(const DisplayObject& o, const Affine& parent, double alpha);
    // mayCover: an image object, which is not clipped when it covers the launch view.
    void drawImage(const std::string& file, double w, double h, const Affine& m, const Color& c,
                   bool mayCover = false);
    // Whether the upright box (x0, y0)-(x1, y1) under m covers the launch view's visible part.
    bool coversView(const Affine& m, double x0, double y0, double x1, double y1) const;
    void drawSprite(const Sprite& s, const Affine& m, double alpha);
    // A text's lines rasterised at a pixel size, in a block of width x height pixels.
    struct TextBlock {
        std::vector<Tex*> lines;  // null: empty or missing
        int width = 0, height = 0, skip = 0;
    };
    bool layoutText(const std::string& text, const std::string& font, int pixelSize, TextBlock& out);
    // A text block centred on (cx, cy), moved on screen to lie wholly inside
    // the launch view's visible part when it sticks out a little; light texts
    // get a shadow, dark embossed ones a light edge.
    void drawText(const std::string& text, const std::string& font, double size, double cx, double cy,
                  const Affine& m, const Color& c, bool emboss = false);
    void drawTextBlock(const TextBlock& b, double cx, double cy, const Affine& m, const Color& c);
    static double nudgeInside(double lo, double hi, double limit);
    double labelSize(const ButtonDef& d);  // content units
    void drawButton(const Button& b, const Affine& m, double alpha);
    void fillPolygon(const double* xy, int corners, const Affine& m, const Color& c);
    void texturedQuad(const Tex& t, const TexRegion& src, double x0, double y0, double x1, double y1,
                      const Affine& m, const Color& c, bool snap);

    // The backdrop's clear is put off while drawing into a surface, so that
    // an opaque first image can spare it where it covers the output.
    void clearBefore(const SDL_Rect* opaqueCover);
    // The backdrop at `alpha` over the whole output but `hole`.
    void backdropAround(const SDL_Rect& hole, float alpha);
    void beforeSdl();     // clear pending and the clip set, then an SDL call follows
    void sdlClip();       // gives the SDL renderer the clip, when it changed
    void beforeDirect();  // SDL calls done, then the surface is written
    const Prepared* prepared(const Tex& t, const TexRegion& src, int w, int h, SDL_Color c);

    Tex* image(const std::string& file);
    Tex* textLine(const std::string& fontName, TTF_Font* f, int pixelSize, const std::string& line);
    void finish(Tex& t, SDL_Surface* s);
    void release(const Tex& t);
    void endFrame();  // counts the frame; now and then drops what went unused
    void evictUnused();

    SDL_Renderer* target_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // drawing into a surface
    bool ownsTarget_ = false;
    bool sdlPending_ = false;
    ContentConfig content_;
    ContentMapping mapping_;
    SDL_Rect output_{};  // the whole output, in pixels
    SDL_Rect view_{};    // the launch view's visible part, in pixels
    SDL_Rect clip_{};    // the object being drawn: view_, or output_ when it covers the view
    SDL_Rect sdlClip_{};
    bool sdlClipKnown_ = false;  // sdlClip_ is the SDL renderer's clip
    bool clearPending_ = false;
    std::uint64_t frame_ = 1;
    std::uint64_t nextId_ = 1;
    std::unordered_map<std::string, Tex> images_;  // key: variant level + file
    std::unordered_map<std::string, Tex> texts_;   // key: font, pixel size, line
    std::unordered_map<PreparedKey, Prepared, PreparedHash> prepared_;
    std::unique_ptr<FontCache> fonts_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

// Makes measureText use the font files at the text's size in content units;
// needs no video, so the headless game measures as the window draws.
void installTtfTextMeasurer();

// Draws one frame with SDL's software renderer at w x h pixels and saves it
// as a PNG. False when any step fails.
bool renderToPng(const ContentConfig& content, int width, int height,
                 const std::vector<SceneManager::Layer>& layers, const Group& overlay,
                 const std::string& path);

}  // namespace engine
