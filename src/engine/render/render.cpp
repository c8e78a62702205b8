// The renderer's walk of the display list: each layer at its alpha, every
// object through its parent's map onto the output, cut at the launch view
// unless it covers it (render.h), into the frame's drawing operations; the
// backdrop and the margin around the view come first.
#include "engine/render/render.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/affine.h"
#include "engine/core/ui.h"
#include "engine/render/damage.h"
#include "engine/render/render_pixels.h"
#include "engine/render/render_walk.h"

namespace engine {

using pixels::channel;

namespace {

Color withAlpha(Color c, double alpha) {
    c.a = static_cast<float>(c.a * alpha);
    return c;
}

SDL_Color bytes(const Color& c) { return SDL_Color{channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

// The whole pixels between two corners given in output pixels, in any order:
// each edge at its nearest pixel boundary.
SDL_Rect pixelRect(double x0, double y0, double x1, double y1) {
    // Edges are rounded, not the size, so two shapes sharing an edge meet without gap or overlap.
    // From 10.4 to 20.6 gives left 10 and width 11; from 10.1 to 10.4 gives width 0.
    const int left = static_cast<int>(std::lround(std::min(x0, x1)));
    const int top = static_cast<int>(std::lround(std::min(y0, y1)));
    return {left, top, static_cast<int>(std::lround(std::max(x0, x1))) - left,
            static_cast<int>(std::lround(std::max(y0, y1))) - top};
}

// The parts of a rectangle `outer` around `hole`, a rectangle inside it:
// above, below, left and right; empty ones are left out. Returns how many.
int around(const SDL_Rect& outer, const SDL_Rect& hole, SDL_Rect out[4]) {
    const int right = hole.x + hole.w, bottom = hole.y + hole.h;
    const int outerRight = outer.x + outer.w, outerBottom = outer.y + outer.h;
    // The upper and lower strips take the full width, the side ones just the hole's height. No
    // pixel lies in two parts, which matters for translucent fills: a corner drawn twice would
    // come out darker.
    const SDL_Rect parts[4] = {{outer.x, outer.y, outer.w, hole.y - outer.y},
                               {outer.x, bottom, outer.w, outerBottom - bottom},
                               {outer.x, hole.y, hole.x - outer.x, hole.h},
                               {right, hole.y, outerRight - right, hole.h}};
    int n = 0;
    for (const SDL_Rect& r : parts)
        if (r.w > 0 && r.h > 0) out[n++] = r;
    return n;
}

SDL_Rect grown(const SDL_Rect& r, int by) { return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }

}  // namespace

Color marginColour(const Color& backdrop) {
    // Darker and greyer: the same hue, a step back from the screen.
    const float grey = 0.299f * backdrop.r + 0.587f * backdrop.g + 0.114f * backdrop.b;
    // Pure red (1, 0, 0) has grey 0.299 and becomes about (0.63, 0.07, 0.07).
    auto tone = [grey](float v) { return 0.8f * (0.7f * v + 0.3f * grey); };
    return {tone(backdrop.r), tone(backdrop.g), tone(backdrop.b), 1};
}

// ---- The walk ----

Walk::Walk(TextureCache& cache, const ContentMapping& mapping, const SDL_Rect& output, const SDL_Rect& view,
           Picture& out)
    : cache_(cache), mapping_(mapping), output_(output), view_(view), clip_(view), out_(out) {}

// Frame fills may write the whole output, since the margin lies outside the view. Others take
// clip_, which object sets before it draws.
void Walk::fill(const SDL_Rect& r, SDL_Color c, bool frame) {
    DrawOp op;
    op.kind = DrawOp::Kind::Fill;
    op.frame = frame;
    op.clip = frame ? output_ : clip_;
    op.rect = r;
    op.colour = c;
    out_.ops.push_back(op);
}

void Walk::frame(const Color& backdrop) {
    const SDL_Color screen = bytes(backdrop);
    // With no visible view, or one that fills the output, there is no margin to draw, and the
    // backdrop takes everything.
    if (view_.w <= 0 || view_.h <= 0 || SDL_RectEquals(&view_, &output_)) {
        fill(output_, screen, true);
        return;
    }
    fill(view_, screen, true);
    SDL_Rect parts[4];
    const SDL_Color margin = bytes(marginColour(backdrop));
    for (int i = 0, n = around(output_, view_, parts); i < n; ++i) fill(parts[i], margin, true);
    // The view's shadow on the margin: rings of a pixel, fading outwards.
    const int depth = std::max(3, static_cast<int>(std::lround(5 * mapping_.scale)));
    // At scale 1 there are 5 rings: the innermost has alpha 0.3, the next 0.3 * 0.8 * 0.8 = 0.192,
    // the last 0.012. Each ring is the view grown by i + 1 pixels less the view grown by i, so
    // rings never overlap; the clip cuts what passes the output's edge.
    for (int i = 0; i < depth; ++i) {
        const double t = 1 - static_cast<double>(i) / depth;
        const SDL_Color shade{0, 0, 0, channel(static_cast<float>(0.3 * t * t))};
        // t only shrinks from here, so the rings further out would not show either.
        if (shade.a == 0) break;
        for (int k = 0, n = around(grown(view_, i + 1), grown(view_, i), parts); k < n; ++k) fill(parts[k], shade, true);
    }
}

// Tells a full-screen layer from an ordinary shape. Half a pixel of slack absorbs rounding in the
// mapping: on a view from 0 to 800, a rectangle from 0.4 to 799.6 still covers. Min and max allow
// for flipped corners; a map that is not axis-aligned never counts.
bool Walk::coversView(const Affine& m, double x0, double y0, double x1, double y1) const {
    if (!m.axisAligned()) return false;
    double ax, ay, bx, by;
    m.apply(x0, y0, ax, ay);
    m.apply(x1, y1, bx, by);
    constexpr double kSlack = 0.5;  // pixels
    return std::min(ax, bx) <= view_.x + kSlack && std::max(ax, bx) >= view_.x + view_.w - kSlack &&
           std::min(ay, by) <= view_.y + kSlack && std::max(ay, by) >= view_.y + view_.h - kSlack;
}

// Walks the tree depth first, parents' maps and alphas multiplied in on the way down. An invisible
// object, or one whose alpha reaches 0, therefore takes its whole subtree with it.
void Walk::object(const DisplayObject& o, const Affine& parent, double alpha) {
    if (!o.visible) return;
    alpha *= o.alpha;
    if (alpha <= 0) return;
    const Affine m = parent.then(o);
    // Set anew for each object, because a covering Rect visited earlier leaves clip_ at the whole
    // output.
    clip_ = view_;  // unless it covers the launch view
    switch (o.kind()) {
        case Kind::Group:
            for (const auto& child : static_cast<const Group&>(o).children()) object(*child, m, alpha);
            break;
        case Kind::Image: {
            const auto& img = static_cast<const Image&>(o);
            image(img.file, img.width, img.height, m, withAlpha(o.tint, alpha));
            break;
        }
        case Kind::Rect: {
            const auto& r = static_cast<const RectShape&>(o);
            const double hw = r.width / 2, hh = r.height / 2;
            if (coversView(m, -hw, -hh, hw, hh)) {
                // A dim or fade layer: to the output's edges.
                clip_ = output_;
                const SDL_Color c = bytes(withAlpha(o.fill, alpha));
                if (c.a > 0) fill(output_, c);
                break;
            }
            // Corners go round the shape, so that the first and third are opposite; polygon relies
            // on this.
            const double xy[8] = {-hw, -hh, hw, -hh, hw, hh, -hw, hh};
            polygon(xy, 4, m, withAlpha(o.fill, alpha));
            break;
        }
        case Kind::Circle: {
            const double radius = static_cast<const Circle&>(o).radius;
            // The square root of the map's determinant is its mean scale, which turns the radius
            // into pixels. The circle gets a corner about every 3 pixels of its edge: a radius of
            // 100 pixels gives 628.3 / 3, rounded up to 210. The limits hold below about 7.6
            // pixels (16 corners) and above about 122 (256).
            const double pixels = radius * std::sqrt(std::abs(m.a * m.d - m.b * m.c));
            const int n = std::clamp(static_cast<int>(std::ceil(2 * std::numbers::pi * pixels / 3)), 16, 256);
            std::vector<double> xy(2 * n);
            for (int i = 0; i < n; ++i) {
                const double t = 2 * std::numbers::pi * i / n;
                xy[2 * i] = radius * std::cos(t);
                xy[2 * i + 1] = radius * std::sin(t);
            }
            polygon(xy.data(), n, m, withAlpha(o.fill, alpha));
            break;
        }
        case Kind::Text: {
            const auto& t = static_cast<const Text&>(o);
            text(t.text, t.font, t.size, 0, 0, m, withAlpha(o.fill, alpha));
            break;
        }
        case Kind::Sprite:
            sprite(static_cast<const Sprite&>(o), m, alpha);
            break;
        case Kind::Button:
            button(static_cast<const Button&>(o), m, alpha);
            break;
    }
}

void Walk::image(const std::string& file, double w, double h, const Affine& m, const Color& c) {
    const CachedImage* t = cache_.image(file, mapping_.variantLevel);
    if (!t || !t->texture) return;
    // A size of 0 or less means the base image's own, for each axis separately.
    if (w <= 0) w = t->baseWidth;
    if (h <= 0) h = t->baseHeight;
    quad(*t, nullptr, -w / 2, -h / 2, w / 2, h / 2, m, c);
}

void Walk::sprite(const Sprite& s, const Affine& m, double alpha) {
    const CachedImage* t = cache_.image(s.sheet, mapping_.variantLevel);
    if (!t || !t->texture || s.frameWidth <= 0 || s.frameHeight <= 0 || t->baseWidth <= 0) return;
    // Frame numbers start at 1; one outside the sheet's range shows the nearest end, and a
    // frameCount below 1 counts as 1.
    const int frame = std::clamp(s.frame, 1, std::max(1, s.frameCount));
    // Frames lie in one row, measured in the base image's pixels.
    const double fx = t->width / t->baseWidth, fy = t->height / t->baseHeight;
    // A texture 800 pixels wide for a base width of 400 makes fx 2, so frame 3 of width 50 starts
    // at 2 * 50 * 2 = 200 and is 100 wide.
    const SDL_Rect src{static_cast<int>(std::lround((frame - 1) * s.frameWidth * fx)), 0,
                       static_cast<int>(std::lround(s.frameWidth * fx)), static_cast<int>(std::lround(s.frameHeight * fy))};
    if (src.x + src.w > t->width || src.h > t->height) return;  // the sheet has no such frame
    // The drawn size comes from the base pixels, so a finer variant of the sheet sharpens the
    // sprite without enlarging it.
    const double hw = s.frameWidth / 2.0, hh = s.frameHeight / 2.0;
    quad(*t, &src, -hw, -hh, hw, hh, m, withAlpha(s.tint, alpha));
}

void Walk::button(const Button& b, const Affine& m, double alpha) {
    const ButtonDef& d = b.def;
    // A disabled button keeps its default look even while pressed. Without an overFile the image
    // stays too, but the label still takes its pressed colour.
    const bool down = b.pressed && b.enabled;
    const std::string& file = down && !d.overFile.empty() ? d.overFile : d.defaultFile;
    // An image size of 0 by 0 draws no image: only the label shows.
    const double iw = d.imageWidth < 0 ? d.width : d.imageWidth;
    // A negative image size means the button's own size on that axis.
    const double ih = d.imageHeight < 0 ? d.height : d.imageHeight;
    // If just one of the two is 0, image replaces it with the base image's size.
    if (iw != 0 || ih != 0) image(file, iw, ih, m, withAlpha(b.tint, alpha));
    if (d.label.empty() || d.fontSize <= 0) return;
    const Color lc = withAlpha(down ? d.labelOverColor : d.labelColor, alpha);
    text(d.label, d.font, labelSize(d), d.labelXOffset, d.labelYOffset, m, lc, d.emboss);
}

void Walk::polygon(const double* xy, int corners, const Affine& m, const Color& c) {
    if (c.a <= 0 || corners < 3) return;
    const SDL_Color col = bytes(c);
    // An alpha just above 0 can still become the byte 0, and would add an operation that changes
    // nothing.
    if (col.a == 0) return;
    // Takes corners 0 and 2 as opposite ones, so four corners must describe a rectangle, in order
    // round it. Any other four-cornered shape would be filled as its diagonal's box.
    if (corners == 4 && m.axisAligned()) {
        double x0, y0, x1, y1;
        m.apply(xy[0], xy[1], x0, y0);
        m.apply(xy[4], xy[5], x1, y1);
        fill(pixelRect(x0, y0, x1, y1), col);
        return;
    }
    DrawOp op;
    op.kind = DrawOp::Kind::Mesh;
    op.clip = clip_;
    op.colour = col;
    // Kept as an index, not a pointer, since vertices may move in memory as it grows.
    op.first = static_cast<int>(out_.vertices.size());
    op.count = corners;
    for (int i = 0; i < corners; ++i) {
        double ox, oy;
        m.apply(xy[2 * i], xy[2 * i + 1], ox, oy);
        out_.vertices.push_back(SDL_Vertex{{static_cast<float>(ox), static_cast<float>(oy)}, col, {0, 0}});
    }
    out_.ops.push_back(op);
}

void Walk::quad(const DrawTexture& t, const SDL_Rect* source, double x0, double y0, double x1, double y1,
                const Affine& m, const Color& c) {
    const SDL_Color col = bytes(c);
    if (col.a == 0) return;
    double px[4], py[4];
    m.apply(x0, y0, px[0], py[0]);
    m.apply(x1, y0, px[1], py[1]);
    m.apply(x1, y1, px[2], py[2]);
    m.apply(x0, y1, px[3], py[3]);
    DrawOp op;
    op.clip = clip_;
    op.colour = col;
    // The operation holds the texture's address, so the cache entry must stay in place until the
    // picture has been signed and executed.
    op.texture = &t;
    if (m.upright()) {
        // Axis-aligned and unflipped: a plain copy, to whole pixels.
        const int left = static_cast<int>(std::lround(px[0])), top = static_cast<int>(std::lround(py[0]));
        // Size is taken between rounded corners, as in pixelRect, so neighbouring images meet
        // exactly.
        const int w = static_cast<int>(std::lround(px[2])) - left, h = static_cast<int>(std::lround(py[2])) - top;
        if (w <= 0 || h <= 0) return;
        op.kind = DrawOp::Kind::Copy;
        op.rect = SDL_Rect{left, top, w, h};
        op.source = source ? *source : SDL_Rect{0, 0, t.width, t.height};
        out_.ops.push_back(op);
        return;
    }
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (source) {
        // Source pixels become fractions of the texture: x 200 and width 100 of 800 give 0.25 to
        // 0.375.
        u0 = static_cast<float>(source->x) / t.width;
        v0 = static_cast<float>(source->y) / t.height;
        u1 = static_cast<float>(source->x + source->w) / t.width;
        v1 = static_cast<float>(source->y + source->h) / t.height;
    }
    // Same order as px and py: top left, top right, bottom right, bottom left, before the map is
    // applied.
    const float u[4] = {u0, u1, u1, u0}, v[4] = {v0, v0, v1, v1};
    op.kind = DrawOp::Kind::Mesh;
    op.first = static_cast<int>(out_.vertices.size());
    op.count = 4;
    for (int i = 0; i < 4; ++i)
        out_.vertices.push_back(
            SDL_Vertex{{static_cast<float>(px[i]), static_cast<float>(py[i])}, col, {u[i], v[i]}});
    out_.ops.push_back(op);
}

// ---- The renderer ----

struct Renderer::Parts {
    Parts(SDL_Renderer* t, SDL_Surface* s, bool owns, const ContentConfig& c)
        : target(t), surface(s), ownsTarget(owns), content(c), cache(t, s != nullptr) {}

    SDL_Renderer* target = nullptr;
    SDL_Surface* surface = nullptr;  // drawing into a surface
    bool ownsTarget = false;
    ContentConfig content;
    ContentMapping mapping;
    SDL_Rect output{};  // the whole output, in pixels
    SDL_Rect view{};    // the launch view's visible part, in pixels
    TextureCache cache;
    Picture picture;
    Damage damage;  // against the frame drawn last
    std::vector<SDL_Rect> drawn;  // the parts of the output the last draw wrote
};

namespace {

// Null for any other pixel format; the software renderer then does the drawing, and always whole,
// since drawChanges works in parts only with a surface.
SDL_Surface* directTarget(SDL_Surface* s) {
    if (!s) return nullptr;
    const Uint32 f = s->format->format;
    return f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888 ? s : nullptr;
}

}  // namespace

Renderer::Renderer(SDL_Renderer* target, ContentConfig content, int outputWidth, int outputHeight)
    : p_(std::make_unique<Parts>(target, nullptr, false, content)) {
    setOutputSize(outputWidth, outputHeight);
}

Renderer::Renderer(SDL_Surface* target, ContentConfig content) {
    // With no target, or if creation fails, Parts holds a null renderer: walk then yields an empty
    // list and drawChanges draws nothing.
    SDL_Renderer* software = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    p_ = std::make_unique<Parts>(software, software ? directTarget(target) : nullptr, software != nullptr, content);
    if (target) setOutputSize(target->w, target->h);
}

Renderer::~Renderer() {
    SDL_Renderer* owned = p_->ownsTarget ? p_->target : nullptr;
    p_.reset();  // the textures go before their renderer
    if (owned) SDL_DestroyRenderer(owned);
}

const ContentMapping& Renderer::mapping() const { return p_->mapping; }
const ContentConfig& Renderer::content() const { return p_->content; }
std::size_t Renderer::cachedTextures() const { return p_->cache.size(); }

void Renderer::setOutputSize(int width, int height) {
    Parts& p = *p_;
    // Done even when the size is unchanged, so calling this makes the next draw a whole one.
    p.damage.forget();
    p.output = SDL_Rect{0, 0, std::max(width, 0), std::max(height, 0)};
    p.mapping = mapContent(p.content, width, height);
    const Rect& v = p.mapping.launchView;
    double x0, y0, x1, y1;
    p.mapping.toOutput(v.xMin, v.yMin, x0, y0);
    p.mapping.toOutput(v.xMax, v.yMax, x1, y1);
    const SDL_Rect view = pixelRect(x0, y0, x1, y1);
    // Where view and output do not meet, the view is empty: frame then fills the whole output with
    // the backdrop, and dropHidden never takes the screen as covered.
    if (!SDL_IntersectRect(&view, &p.output, &p.view)) p.view = SDL_Rect{0, 0, 0, 0};
}

// Rebuilds the picture that drawWalked and drawChanges draw, so it has to run before them. Layers
// go in list order with the overlay last, hence on top. Without a target the signature depends on
// the output size alone.
std::uint64_t Renderer::walk(const std::vector<SceneManager::Layer>& layers, const Group& overlay) {
    Parts& p = *p_;
    p.picture.clear(p.output.w, p.output.h);
    if (!p.target) return p.picture.sign();
    Walk walk(p.cache, p.mapping, p.output, p.view, p.picture);
    walk.frame(p.content.backdrop);
    Affine root;
    root.a = root.d = p.mapping.scale;
    root.tx = p.mapping.offsetX;
    root.ty = p.mapping.offsetY;
    for (const auto& layer : layers)
        if (layer.view && layer.alpha > 0) walk.object(*layer.view, root, layer.alpha);
    walk.object(overlay, root, 1);
    p.picture.dropHidden(p.view);
    return p.picture.sign();
}

// Forgetting the recorded frame makes find fail, which forces the whole output to be drawn.
void Renderer::drawWalked() {
    p_->damage.forget();
    drawChanges();
}

const std::vector<SDL_Rect>& Renderer::drawChanges() {
    Parts& p = *p_;
    const bool inParts = p.target && p.surface && p.damage.find(p.picture, p.drawn);
    // find may leave rectangles in p.drawn even when it returns false, so the list is replaced by
    // the whole output here.
    if (!inParts) p.drawn.assign(1, p.output);
    // An empty list means the new picture draws the same as the recorded one. The record can stay,
    // as it still describes the output.
    if (!p.target || p.drawn.empty()) return p.drawn;
    execute(p.picture, p.target, p.surface, p.cache, inParts ? &p.drawn : nullptr);
    // SDL queues drawing commands; the flush gets them into the surface before the caller reads
    // its pixels.
    if (p.ownsTarget) SDL_RenderFlush(p.target);
    p.cache.endFrame();
    // Recorded only once drawn, so that the next find compares with what the output really shows.
    p.damage.record(p.picture);
    return p.drawn;
}

void Renderer::draw(const std::vector<SceneManager::Layer>& layers, const Group& overlay) {
    walk(layers, overlay);
    drawWalked();
}

}  // namespace engine
