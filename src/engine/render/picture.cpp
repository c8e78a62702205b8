#include "engine/render/picture.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>

#include "engine/core/affine.h"
#include "engine/storage/assets.h"
#include "engine/core/mapping.h"
#include "engine/core/ui.h"

namespace engine {

namespace {

// Order matters: every value is folded into the running state.
class Hasher {
public:
    std::uint64_t value() const { return h_; }

    void add(std::uint64_t v) {
        // The final mix of MurmurHash3's 64-bit variant, over state and value.
        std::uint64_t x = h_ ^ (v + 0x9E3779B97F4A7C15ull);
        x ^= x >> 33;
        x *= 0xFF51AFD7ED558CCDull;
        x ^= x >> 33;
        x *= 0xC4CEB9FE1A85EC53ull;
        x ^= x >> 33;
        h_ = x;
    }
    void add(double v) { add(v == 0 ? std::uint64_t{0} : std::bit_cast<std::uint64_t>(v)); }
    void add(bool v) { add(std::uint64_t{v}); }
    void add(int v) { add(static_cast<std::uint64_t>(static_cast<std::int64_t>(v))); }
    void add(const Color& c) {
        add(std::uint64_t{std::bit_cast<std::uint32_t>(c.r)} << 32 | std::bit_cast<std::uint32_t>(c.g));
        add(std::uint64_t{std::bit_cast<std::uint32_t>(c.b)} << 32 | std::bit_cast<std::uint32_t>(c.a));
    }
    void add(std::string_view s) {
        add(static_cast<std::uint64_t>(s.size()));
        std::size_t i = 0;
        for (; i + 8 <= s.size(); i += 8) {
            std::uint64_t w;
            std::memcpy(&w, s.data() + i, 8);
            add(w);
        }
        if (i < s.size()) {
            std::uint64_t w = 0;
            std::memcpy(&w, s.data() + i, s.size() - i);
            add(w);
        }
    }

private:
    std::uint64_t h_ = 0x243F6A8885A308D3ull;
};

Rect centred(double width, double height) { return {-width / 2, -height / 2, width / 2, height / 2}; }

Rect unite(const Rect& p, const Rect& q) {
    return {std::min(p.xMin, q.xMin), std::min(p.yMin, q.yMin), std::max(p.xMax, q.xMax), std::max(p.yMax, q.yMax)};
}

bool inside(const Rect& inner, const Rect& outer) {  // edges may meet
    return outer.xMin <= inner.xMin && inner.xMax <= outer.xMax && outer.yMin <= inner.yMin && inner.yMax <= outer.yMax;
}

// What lies inside this is hidden under a cover of box `r`.
Rect lessSlack(const Rect& r) {
    return {r.xMin + kCoverSlack, r.yMin + kCoverSlack, r.xMax - kCoverSlack, r.yMax - kCoverSlack};
}

// The size an image is drawn at: its own, or its file's where it gives none.
std::optional<Rect> imageBox(const std::string& file, double width, double height) {
    if (width <= 0 || height <= 0) {
        const auto base = imageSize(file);
        if (!base) return std::nullopt;
        if (width <= 0) width = base->width;
        if (height <= 0) height = base->height;
    }
    return centred(width, height);
}

// Opaque at whichever scale the renderer draws it.
bool opaqueAtEveryScale(const std::string& file) {
    return imageOpaque(file) && imageOpaque(withVariantSuffix(file, 1)) && imageOpaque(withVariantSuffix(file, 2));
}

// Where a text centred on (cx, cy) can be drawn (see picture.h).
Rect textBox(const std::string& font, double size, const std::string& text, double cx, double cy) {
    const TextMetrics t = measureText(font, size, text);
    const double shadow = size / 24 + 1;
    const double hw = 1.5 * t.width + shadow, hh = 1.5 * t.height + shadow;
    return {cx - hw, cy - hh, cx + hw, cy + hh};
}

// The upright box that an object's drawing can reach, in content units;
// nothing when it cannot be told.
std::optional<Rect> reach(const DisplayObject& o, const Affine& m) {
    switch (o.kind()) {
        case Kind::Group:
            return std::nullopt;
        case Kind::Image: {
            const auto& i = static_cast<const Image&>(o);
            const auto box = imageBox(i.file, i.width, i.height);
            if (!box) return std::nullopt;
            return m.around(*box);
        }
        case Kind::Rect: {
            const auto& r = static_cast<const RectShape&>(o);
            return m.around(centred(r.width, r.height));
        }
        case Kind::Circle: {
            const double d = 2 * std::abs(static_cast<const Circle&>(o).radius);
            return m.around(centred(d, d));
        }
        case Kind::Text: {
            const auto& t = static_cast<const Text&>(o);
            return m.around(textBox(t.font, t.size, t.text, 0, 0));
        }
        case Kind::Sprite: {
            const auto& s = static_cast<const Sprite&>(o);
            return m.around(centred(s.frameWidth, s.frameHeight));
        }
        case Kind::Button: {
            const auto& b = static_cast<const Button&>(o);
            const ButtonDef& d = b.def;
            // As the renderer draws it: the image (none at 0 by 0), then the label.
            std::optional<Rect> box;
            const double iw = d.imageWidth < 0 ? d.width : d.imageWidth;
            const double ih = d.imageHeight < 0 ? d.height : d.imageHeight;
            if (iw != 0 || ih != 0) {
                const bool down = b.pressed && b.enabled;
                box = imageBox(down && !d.overFile.empty() ? d.overFile : d.defaultFile, iw, ih);
                if (!box) return std::nullopt;
            }
            if (!d.label.empty() && d.fontSize > 0) {
                // A label that does not fit its button is drawn smaller, never larger.
                const Rect label = textBox(d.font, d.fontSize, d.label, d.labelXOffset, d.labelYOffset);
                box = box ? unite(*box, label) : label;
            }
            return m.around(box.value_or(Rect{}));
        }
    }
    return std::nullopt;
}

void addOwn(Hasher& h, const DisplayObject& o) {
    h.add(static_cast<int>(o.kind()));
    h.add(o.x);
    h.add(o.y);
    h.add(o.rotation);
    h.add(o.xScale);
    h.add(o.yScale);
    h.add(o.alpha);
    h.add(o.fill);
    h.add(o.tint);
}

void addContent(Hasher& h, const DisplayObject& o) {
    switch (o.kind()) {
        case Kind::Group:
            break;
        case Kind::Image: {
            const auto& i = static_cast<const Image&>(o);
            h.add(i.file);
            h.add(i.width);
            h.add(i.height);
            break;
        }
        case Kind::Rect: {
            const auto& r = static_cast<const RectShape&>(o);
            h.add(r.width);
            h.add(r.height);
            break;
        }
        case Kind::Circle:
            h.add(static_cast<const Circle&>(o).radius);
            break;
        case Kind::Text: {
            const auto& t = static_cast<const Text&>(o);
            h.add(t.text);
            h.add(t.font);
            h.add(t.size);
            break;
        }
        case Kind::Sprite: {
            const auto& s = static_cast<const Sprite&>(o);
            h.add(s.sheet);
            h.add(s.frameWidth);
            h.add(s.frameHeight);
            h.add(s.frameCount);
            h.add(s.frame);
            break;
        }
        case Kind::Button: {
            const auto& b = static_cast<const Button&>(o);
            const ButtonDef& d = b.def;
            h.add(b.pressed && b.enabled);
            h.add(d.defaultFile);
            h.add(d.overFile);
            h.add(d.width);
            h.add(d.height);
            h.add(d.imageWidth);
            h.add(d.imageHeight);
            h.add(d.label);
            h.add(d.fontSize);
            h.add(d.font);
            h.add(d.labelColor);
            h.add(d.labelOverColor);
            h.add(d.labelXOffset);
            h.add(d.labelYOffset);
            h.add(d.emboss);
            break;
        }
    }
}

// The launch view's visible part (render.h), in content units, and what the
// renderer does there: what covers it is drawn beyond it, a rectangle
// stretched to the output's edges, an untinted image whole; everything else
// is clipped to it. Its tests lean each way as safety asks: an object is
// taken to reach beyond the view when it may, a cover to hide the whole
// output only when it surely does. Without a view (an output too small to
// hold one) nothing is taken to be clipped or to cover it.
class View {
public:
    explicit View(const ContentMapping& m) {
        const Rect launch = m.launchView, shown = m.visible();
        const Rect r{std::max(launch.xMin, shown.xMin), std::max(launch.yMin, shown.yMin),
                     std::min(launch.xMax, shown.xMax), std::min(launch.yMax, shown.yMax)};
        // The renderer's own test spares half a pixel; its view is rounded to whole pixels.
        px_ = m.scale > 0 ? 1 / m.scale : 0;
        if (m.scale > 0 && r.xMax - r.xMin > 2 * px_ && r.yMax - r.yMin > 2 * px_) r_ = r;
    }
    const Rect& rect() const { return r_; }
    // The renderer may take the box (under an axis-aligned map) as covering the view.
    bool mayBeCovered(const Rect& box) const { return inside(grown(-2 * px_), box); }
    bool surelyCovered(const Rect& box) const { return inside(grown(px_), box); }
    // Whether a point lies within reach of the view.
    bool near(double x, double y) const {
        const Rect v = grown(kCoverSlack);
        return v.xMin <= x && x <= v.xMax && v.yMin <= y && y <= v.yMax;
    }
    // What of a box can show once clipped to the view.
    Rect clip(const Rect& box) const {
        const Rect v = grown(kCoverSlack);
        return {std::max(box.xMin, v.xMin), std::max(box.yMin, v.yMin), std::min(box.xMax, v.xMax),
                std::min(box.yMax, v.yMax)};
    }

private:
    Rect grown(double by) const { return {r_.xMin - by, r_.yMin - by, r_.xMax + by, r_.yMax + by}; }

    Rect r_{-HUGE_VAL, -HUGE_VAL, HUGE_VAL, HUGE_VAL};
    double px_ = 0;
};

bool empty(const Rect& r) { return r.xMin >= r.xMax || r.yMin >= r.yMax; }

bool untinted(const Color& c) { return c.r >= 1 && c.g >= 1 && c.b >= 1; }

// An opaque object drawn above those still to be walked. An image's files
// are read only once something may lie below it.
struct Cover {
    Rect hides{};                  // what lies inside it is hidden: its box less the slack
    const Image* image = nullptr;  // null: a rectangle
    bool everywhere = false;       // it hides the whole output (render.h)
    std::optional<bool> opaque;    // empty: an image's files not yet looked at
};

// Walks the display list from the top down, so that every cover is known
// before what lies below it, folding in what can be seen.
class Walk {
public:
    Walk(Hasher& h, const ContentMapping& mapping) : h_(h), view_(mapping) { covers_.reserve(32); }

    // Folds in what can be seen of `o`, drawn at `alpha` times its own;
    // true when anything was.
    bool add(const DisplayObject& o, const Affine& parent, double alpha) {
        if (!o.visible || o.alpha <= 0) return false;
        alpha *= o.alpha;
        const Affine m = parent.then(o);
        if (o.kind() == Kind::Group) {
            const auto& children = static_cast<const Group&>(o).children();
            std::uint64_t seen = 0;
            for (auto it = children.rbegin(); it != children.rend(); ++it) seen += add(**it, m, alpha);
            if (seen == 0) return false;
            // The group's own state and its count close it, so that nesting counts too.
            addOwn(h_, o);
            h_.add(seen);
            return true;
        }
        if (!seen(o, m)) return false;
        addOwn(h_, o);
        addContent(h_, o);
        offer(o, m, alpha);
        return true;
    }

private:
    // How far the renderer draws an object whose box is `box`: everywhere (a
    // rectangle that covers the view), its whole box (an untinted image that
    // covers it), or its box clipped to the view.
    enum class Extent { Everywhere, Whole, Clipped };
    Extent extent(const DisplayObject& o, const Affine& m, const Rect& box) const {
        if (m.axisAligned() && view_.mayBeCovered(box)) {
            if (o.kind() == Kind::Rect) return Extent::Everywhere;
            if (o.kind() == Kind::Image && untinted(o.tint)) return Extent::Whole;
        }
        return Extent::Clipped;
    }

    // False when nothing of it shows: wholly under a cover drawn after it,
    // or clipped away beyond the view. Its box, which may take a text
    // measured or a file read, only when its place leaves a doubt.
    bool seen(const DisplayObject& o, const Affine& m) {
        for (Cover& c : covers_)
            if (c.everywhere && opaque(c)) return false;
        const Rect at{m.tx, m.ty, m.tx, m.ty};
        const bool beyond = !view_.near(m.tx, m.ty);
        const bool under = std::any_of(covers_.begin(), covers_.end(),
                                       [&](const Cover& c) { return !c.everywhere && inside(at, c.hides); });
        if (!beyond && !under) return true;
        const std::optional<Rect> box = reach(o, m);
        if (!box) return true;
        const Extent e = extent(o, m, *box);
        const Rect drawn = e == Extent::Clipped ? view_.clip(*box) : *box;
        if (empty(drawn)) return false;
        // A cover that does not hide everything is clipped to the view, so
        // it hides only what is clipped too.
        if (e != Extent::Clipped) return true;
        return std::none_of(covers_.begin(), covers_.end(), [&](Cover& c) {
            return !c.everywhere && inside(drawn, c.hides) && opaque(c);
        });
    }

    bool opaque(Cover& c) {
        if (!c.opaque) c.opaque = c.image ? opaqueAtEveryScale(c.image->file) : true;
        return *c.opaque;
    }

    void offer(const DisplayObject& o, const Affine& m, double alpha) {
        if (!m.upright()) return;
        const bool rect = o.kind() == Kind::Rect;
        if (!(rect && o.fill.a * alpha >= 1) && !(o.kind() == Kind::Image && o.tint.a * alpha >= 1)) return;
        const std::optional<Rect> box = reach(o, m);
        if (!box) return;  // an image whose file gives no size: it hides nothing
        Cover c{lessSlack(*box), rect ? nullptr : static_cast<const Image*>(&o), false,
                rect ? std::optional<bool>(true) : std::nullopt};
        // Drawn to the output's edges, or whole with the backdrop beyond it
        // (render.h): nothing below shows anywhere.
        c.everywhere = view_.surelyCovered(*box) && (rect || untinted(o.tint));
        // Else clipped to the view like what it hides: its sides beyond the
        // view hide up to the output's edges.
        const Rect& v = view_.rect();
        if (c.hides.xMin <= v.xMin) c.hides.xMin = -HUGE_VAL;
        if (c.hides.yMin <= v.yMin) c.hides.yMin = -HUGE_VAL;
        if (c.hides.xMax >= v.xMax) c.hides.xMax = HUGE_VAL;
        if (c.hides.yMax >= v.yMax) c.hides.yMax = HUGE_VAL;
        covers_.push_back(c);
    }

    Hasher& h_;
    View view_;
    std::vector<Cover> covers_;
};

}  // namespace

std::uint64_t pictureSignature(const std::vector<SceneManager::Layer>& layers, const Group& overlay,
                               const ContentMapping& mapping) {
    Hasher h;
    h.add(mapping.outputWidth);
    h.add(mapping.outputHeight);
    // From the top down: the overlay, then the layers, the last drawn first.
    Walk walk(h, mapping);
    const Affine content;
    walk.add(overlay, content, 1);
    std::uint64_t drawn = 0;
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        if (!it->view || it->alpha <= 0) continue;
        walk.add(*it->view, content, it->alpha);
        h.add(it->alpha);
        ++drawn;
    }
    h.add(drawn);
    return h.value();
}

}  // namespace engine
