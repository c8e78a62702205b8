/*
 * Folds the drawn state of the layers and the overlay into one 64-bit value. pictureSignature
 * feeds a Hasher the output size, then walks the layers and the overlay through addObject, which
 * recurses into groups and passes each field to the overload for its type. Equal pictures have to
 * give equal sequences of add calls, so the order of the calls is part of the result, and the
 * tests that skip objects follow those of the renderer.
 */
#include "picture.h"

#include <bit>
#include <cstring>
#include <string_view>

#include "ui.h"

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
    // Both zeros hash alike, since -0.0 == 0 although their bits differ.
    void add(double v) { add(v == 0 ? std::uint64_t{0} : std::bit_cast<std::uint64_t>(v)); }
    void add(bool v) { add(std::uint64_t{v}); }
    // Sign-extends first, so -1 becomes a word of all ones.
    void add(int v) { add(static_cast<std::uint64_t>(static_cast<std::int64_t>(v))); }
    void add(const Color& c) {
        add(std::uint64_t{std::bit_cast<std::uint32_t>(c.r)} << 32 | std::bit_cast<std::uint32_t>(c.g));
        add(std::uint64_t{std::bit_cast<std::uint32_t>(c.b)} << 32 | std::bit_cast<std::uint32_t>(c.a));
    }
    // The length goes in first, so "ab" then "c" feeds other words than "a" then "bc", and the
    // zero padding of the last word stays unambiguous. An 11-byte string adds 11, one full word
    // and a word with its last 3 bytes. A bare char pointer would pick the bool overload, so pass
    // a std::string or a view.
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

// A field that changes what the renderer draws has to be added here too, or a change of it alone
// leaves the signature as it was. A hidden object returns before its kind is added, and its whole
// subtree is left out with it.
void addObject(Hasher& h, const DisplayObject& o) {
    if (!o.visible || o.alpha <= 0) return;
    h.add(static_cast<int>(o.kind()));
    h.add(o.x);
    h.add(o.y);
    h.add(o.rotation);
    h.add(o.xScale);
    h.add(o.yScale);
    h.add(o.alpha);
    h.add(o.fill);
    h.add(o.tint);
    switch (o.kind()) {
        case Kind::Group: {
            const auto& children = static_cast<const Group&>(o).children();
            // The count closes the group, so that nesting counts too.
            for (const auto& c : children) addObject(h, *c);
            h.add(static_cast<std::uint64_t>(children.size()));
            break;
        }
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
            // Same condition as in drawButton: a press on a disabled button changes nothing on
            // screen.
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

}  // namespace

std::uint64_t pictureSignature(const std::vector<SceneManager::Layer>& layers, const Group& overlay,
                               int outputWidth, int outputHeight) {
    Hasher h;
    h.add(outputWidth);
    h.add(outputHeight);
    std::uint64_t drawn = 0;
    for (const auto& layer : layers) {
        // Same test as in Renderer::draw; a skipped layer adds nothing, not even its alpha.
        if (!layer.view || layer.alpha <= 0) continue;
        h.add(layer.alpha);
        addObject(h, *layer.view);
        ++drawn;
    }
    h.add(drawn);
    addObject(h, overlay);
    return h.value();
}

}  // namespace engine
