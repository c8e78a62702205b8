// The renderer's walk of the display list: each layer at its alpha, every
// object through its parent's map onto the output, clipped to the launch
// view unless it covers it (render.h), the backdrop's clear, and the two
// ways of putting shapes and images on the output: SDL's renderer, or pixels
// written straight into the target surface.
#include "engine/render/render.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/affine.h"
#include "engine/render/font_cache.h"
#include "engine/render/render_pixels.h"
#include "engine/core/ui.h"

namespace engine {

using pixels::channel;
using pixels::copyPixels;
using pixels::fillPixels;

namespace {

Color withAlpha(Color c, double alpha) {
    c.a = static_cast<float>(c.a * alpha);
    return c;
}

// The whole pixels between two corners given in output pixels, in any order:
// each edge at its nearest pixel boundary.
SDL_Rect pixelRect(double x0, double y0, double x1, double y1) {
    const int left = static_cast<int>(std::lround(std::min(x0, x1)));
    const int top = static_cast<int>(std::lround(std::min(y0, y1)));
    return {left, top, static_cast<int>(std::lround(std::max(x0, x1))) - left,
            static_cast<int>(std::lround(std::max(y0, y1))) - top};
}

// The parts of the output around `hole`, a rectangle inside it: above,
// below, left and right; empty ones are left out. Returns how many.
int around(const SDL_Rect& output, const SDL_Rect& hole, SDL_Rect out[4]) {
    const int w = output.w, h = output.h, bottom = hole.y + hole.h, right = hole.x + hole.w;
    const SDL_Rect parts[4] = {{0, 0, w, hole.y},
                               {0, bottom, w, h - bottom},
                               {0, hole.y, hole.x, hole.h},
                               {right, hole.y, w - right, hole.h}};
    int n = 0;
    for (const SDL_Rect& r : parts)
        if (r.w > 0 && r.h > 0) out[n++] = r;
    return n;
}

}  // namespace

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
    if (f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888) surface_ = target;
    setOutputSize(target->w, target->h);
}

Renderer::~Renderer() {
    for (auto& [key, t] : images_) release(t);
    for (auto& [key, t] : texts_) release(t);
    for (auto& [key, p] : prepared_) SDL_FreeSurface(p.pixels);
    if (ownsTarget_) SDL_DestroyRenderer(target_);
}

void Renderer::setOutputSize(int width, int height) {
    output_ = SDL_Rect{0, 0, std::max(width, 0), std::max(height, 0)};
    mapping_ = mapContent(content_, width, height);
    const Rect& v = mapping_.launchView;
    double x0, y0, x1, y1;
    mapping_.toOutput(v.xMin, v.yMin, x0, y0);
    mapping_.toOutput(v.xMax, v.yMax, x1, y1);
    const SDL_Rect view = pixelRect(x0, y0, x1, y1);
    if (!SDL_IntersectRect(&view, &output_, &view_)) view_ = SDL_Rect{0, 0, 0, 0};
    clip_ = view_;
}

bool Renderer::coversView(const Affine& m, double x0, double y0, double x1, double y1) const {
    if (!m.axisAligned()) return false;
    double ax, ay, bx, by;
    m.apply(x0, y0, ax, ay);
    m.apply(x1, y1, bx, by);
    constexpr double kSlack = 0.5;  // pixels
    return std::min(ax, bx) <= view_.x + kSlack && std::max(ax, bx) >= view_.x + view_.w - kSlack &&
           std::min(ay, by) <= view_.y + kSlack && std::max(ay, by) >= view_.y + view_.h - kSlack;
}

void Renderer::draw(const std::vector<SceneManager::Layer>& layers, const Group& overlay) {
    if (!target_) return;
    clearPending_ = true;
    sdlClipKnown_ = false;
    if (!surface_) clearBefore(nullptr);

    Affine root;
    root.a = root.d = mapping_.scale;
    root.tx = mapping_.offsetX;
    root.ty = mapping_.offsetY;
    for (const auto& layer : layers)
        if (layer.view && layer.alpha > 0) drawObject(*layer.view, root, layer.alpha);
    drawObject(overlay, root, 1);

    clearBefore(nullptr);  // when nothing was drawn
    clip_ = output_;
    if (sdlClipKnown_) sdlClip();  // the SDL renderer is left unclipped
    if (ownsTarget_) {
        SDL_RenderFlush(target_);
        sdlPending_ = false;
    }
    endFrame();
}

void Renderer::clearBefore(const SDL_Rect* opaqueCover) {
    if (!clearPending_) return;
    clearPending_ = false;
    const Color& b = content_.backdrop;
    const SDL_Color backdrop{channel(b.r), channel(b.g), channel(b.b), 255};
    if (!surface_) {
        SDL_SetRenderDrawColor(target_, backdrop.r, backdrop.g, backdrop.b, 255);
        SDL_RenderClear(target_);
        return;
    }
    SDL_Rect cover;  // what the opaque thing really draws: its part inside the clip
    if (!opaqueCover || !SDL_IntersectRect(opaqueCover, &clip_, &cover)) {
        fillPixels(surface_, output_, output_, backdrop);
        return;
    }
    // The first thing drawn is opaque: only what it leaves uncovered is cleared.
    SDL_Rect parts[4];
    for (int i = 0, n = around(output_, cover, parts); i < n; ++i) fillPixels(surface_, output_, parts[i], backdrop);
}

void Renderer::backdropAround(const SDL_Rect& hole, float alpha) {
    SDL_Rect inside, parts[4];
    if (!SDL_IntersectRect(&hole, &output_, &inside)) inside = SDL_Rect{0, 0, 0, 0};
    const int n = around(output_, inside, parts);
    const Color& b = content_.backdrop;
    const SDL_Color c{channel(b.r), channel(b.g), channel(b.b), channel(alpha)};
    if (n == 0 || c.a == 0) return;
    if (surface_) {
        beforeDirect();
        for (int i = 0; i < n; ++i) fillPixels(surface_, output_, parts[i], c);
        return;
    }
    beforeSdl();
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(target_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRects(target_, parts, n);
}

void Renderer::beforeSdl() {
    clearBefore(nullptr);
    sdlClip();
    sdlPending_ = true;
}

void Renderer::sdlClip() {
    if (sdlClipKnown_ && SDL_RectEquals(&clip_, &sdlClip_)) return;
    SDL_RenderSetClipRect(target_, SDL_RectEquals(&clip_, &output_) ? nullptr : &clip_);
    sdlClip_ = clip_;
    sdlClipKnown_ = true;
}

void Renderer::beforeDirect() {
    if (!sdlPending_) return;
    SDL_RenderFlush(target_);
    sdlPending_ = false;
}

void Renderer::drawObject(const DisplayObject& o, const Affine& parent, double alpha) {
    if (!o.visible) return;
    alpha *= o.alpha;
    if (alpha <= 0) return;
    Affine m = parent.then(o);
    clip_ = view_;  // unless it covers the launch view
    switch (o.kind()) {
        case Kind::Group:
            for (const auto& child : static_cast<const Group&>(o).children()) drawObject(*child, m, alpha);
            break;
        case Kind::Image: {
            const auto& img = static_cast<const Image&>(o);
            drawImage(img.file, img.width, img.height, m, withAlpha(o.tint, alpha), true);
            break;
        }
        case Kind::Rect: {
            const auto& r = static_cast<const RectShape&>(o);
            double hw = r.width / 2, hh = r.height / 2;
            if (coversView(m, -hw, -hh, hw, hh)) {
                // A dim or fade layer: to the output's edges.
                clip_ = output_;
                const double w = output_.w, h = output_.h, xy[8] = {0, 0, w, 0, w, h, 0, h};
                fillPolygon(xy, 4, Affine{}, withAlpha(o.fill, alpha));
                break;
            }
            const double xy[8] = {-hw, -hh, hw, -hh, hw, hh, -hw, hh};
            fillPolygon(xy, 4, m, withAlpha(o.fill, alpha));
            break;
        }
        case Kind::Circle: {
            double radius = static_cast<const Circle&>(o).radius;
            double pixels = radius * std::sqrt(std::abs(m.a * m.d - m.b * m.c));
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

void Renderer::drawImage(const std::string& file, double w, double h, const Affine& m, const Color& c,
                         bool mayCover) {
    Tex* t = image(file);
    if (!t || !t->tex) return;
    if (w <= 0) w = t->baseWidth;
    if (h <= 0) h = t->baseHeight;
    const bool untinted = c.r >= 1 && c.g >= 1 && c.b >= 1;
    if (mayCover && untinted && coversView(m, -w / 2, -h / 2, w / 2, h / 2)) {
        // A background: drawn whole; when opaque, it hides what lies beyond
        // it too, where the backdrop, into which its margins fade, stands
        // for it. (With the clear still to come, the clear does that.)
        clip_ = output_;
        if (t->opaque && !clearPending_) {
            double x0, y0, x1, y1;
            m.apply(-w / 2, -h / 2, x0, y0);
            m.apply(w / 2, h / 2, x1, y1);
            backdropAround(pixelRect(x0, y0, x1, y1), c.a);
        }
    }
    texturedQuad(*t, TexRegion{}, -w / 2, -h / 2, w / 2, h / 2, m, c, false);
}

void Renderer::drawSprite(const Sprite& s, const Affine& m, double alpha) {
    Tex* t = image(s.sheet);
    if (!t || !t->tex || s.frameWidth <= 0 || s.frameHeight <= 0 || t->baseWidth <= 0) return;
    int frame = std::clamp(s.frame, 1, std::max(1, s.frameCount));
    // Frames lie in one row, measured in the base image's pixels.
    double fx = t->width / t->baseWidth, fy = t->height / t->baseHeight;
    TexRegion src{false, SDL_Rect{static_cast<int>(std::lround((frame - 1) * s.frameWidth * fx)), 0,
                                  static_cast<int>(std::lround(s.frameWidth * fx)),
                                  static_cast<int>(std::lround(s.frameHeight * fy))}};
    if (src.rect.x + src.rect.w > t->width || src.rect.h > t->height) return;  // the sheet has no such frame
    double hw = s.frameWidth / 2.0, hh = s.frameHeight / 2.0;
    texturedQuad(*t, src, -hw, -hh, hw, hh, m, withAlpha(s.tint, alpha), false);
}

void Renderer::drawButton(const Button& b, const Affine& m, double alpha) {
    const ButtonDef& d = b.def;
    bool down = b.pressed && b.enabled;
    const std::string& file = down && !d.overFile.empty() ? d.overFile : d.defaultFile;
    // An image size of 0 by 0 draws no image: only the label shows.
    double iw = d.imageWidth < 0 ? d.width : d.imageWidth;
    double ih = d.imageHeight < 0 ? d.height : d.imageHeight;
    if (iw != 0 || ih != 0) drawImage(file, iw, ih, m, withAlpha(b.tint, alpha));
    if (d.label.empty() || d.fontSize <= 0) return;
    Color lc = withAlpha(down ? d.labelOverColor : d.labelColor, alpha);
    drawText(d.label, d.font, labelSize(d), d.labelXOffset, d.labelYOffset, m, lc, d.emboss);
}


void Renderer::fillPolygon(const double* xy, int corners, const Affine& m, const Color& c) {
    if (c.a <= 0 || corners < 3) return;
    SDL_Color col{channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
    if (col.a == 0) return;
    if (corners == 4 && m.axisAligned()) {
        double x0, y0, x1, y1;
        m.apply(xy[0], xy[1], x0, y0);
        m.apply(xy[4], xy[5], x1, y1);
        if (surface_) {
            const SDL_Rect r = pixelRect(x0, y0, x1, y1);
            clearBefore(col.a == 255 ? &r : nullptr);
            beforeDirect();
            fillPixels(surface_, clip_, r, col);
            return;
        }
        SDL_FRect r{static_cast<float>(std::min(x0, x1)), static_cast<float>(std::min(y0, y1)),
                    static_cast<float>(std::abs(x1 - x0)), static_cast<float>(std::abs(y1 - y0))};
        beforeSdl();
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
    SDL_BlendMode blend = t.opaque && col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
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
            if (const Prepared* p = prepared(t, src, w, h, col)) {
                SDL_Rect dst{left, top, w, h};
                clearBefore(blend == SDL_BLENDMODE_NONE ? &dst : nullptr);
                beforeDirect();
                copyPixels(surface_, clip_, p->pixels, p->spans, left, top, col.a, t.opaque);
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

}  // namespace engine
