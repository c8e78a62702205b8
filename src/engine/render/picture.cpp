/*
 * Holds one frame's operations, thins them out and hashes them. After clear, ops and vertices are
 * filled from outside; dropHidden then removes what cannot show and fills reaches, and sign fills
 * keys from what is left. Both arrays are matched to ops by index, so sign has to follow
 * dropHidden, and a later change to ops leaves them stale.
 */
#include "engine/render/picture.h"

#include <algorithm>
#include <bit>
#include <cmath>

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
    // Each int goes through 32 unsigned bits, so a negative low half cannot spill into the high
    // one: add(1, -1) folds in 0x00000001FFFFFFFF.
    void add(int a, int b) { add(std::uint64_t{std::uint32_t(a)} << 32 | std::uint32_t(b)); }
    void add(const SDL_Rect& r) {
        add(r.x, r.y);
        add(r.w, r.h);
    }
    void add(const SDL_Color& c) { add(std::uint64_t{c.r} << 24 | std::uint64_t{c.g} << 16 | c.b << 8 | c.a); }
    void add(float a, float b) { add(std::uint64_t{std::bit_cast<std::uint32_t>(a)} << 32 | std::bit_cast<std::uint32_t>(b)); }

private:
    std::uint64_t h_ = 0x243F6A8885A308D3ull;
};

bool empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

bool inside(const SDL_Rect& inner, const SDL_Rect& outer) {
    return outer.x <= inner.x && outer.y <= inner.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

SDL_Rect cut(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect r;
    if (!SDL_IntersectRect(&a, &b, &r)) return SDL_Rect{0, 0, 0, 0};
    return r;
}

}  // namespace

void Picture::clear(int outputWidth, int outputHeight) {
    width = outputWidth;
    height = outputHeight;
    ops.clear();
    vertices.clear();
    reaches.clear();
    keys.clear();
}

SDL_Rect Picture::reach(const DrawOp& op) const {
    if (op.kind != DrawOp::Kind::Mesh) return cut(op.rect, op.clip);
    if (op.count < 3) return SDL_Rect{0, 0, 0, 0};
    // A pixel is drawn when its centre lies inside: within the corners' box,
    // widened to whole pixels.
    float x0 = HUGE_VALF, y0 = HUGE_VALF, x1 = -HUGE_VALF, y1 = -HUGE_VALF;
    for (int i = op.first; i < op.first + op.count; ++i) {
        const SDL_FPoint& p = vertices[i].position;
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    // One pixel more on each side than rounding outwards needs: corners from 10.2 to 20.5 give 9
    // to 22. A mesh past both limits is 2e9 wide, which still fits an int.
    const auto lo = [](float v) { return static_cast<int>(std::max(std::floor(v) - 1, -1e9f)); };
    const auto hi = [](float v) { return static_cast<int>(std::min(std::ceil(v) + 1, 1e9f)); };
    const SDL_Rect box{lo(x0), lo(y0), hi(x1) - lo(x0), hi(y1) - lo(y0)};
    return cut(box, op.clip);
}

void Picture::dropHidden(const SDL_Rect& view) {
    // From the top down, so that every cover is known before what lies below it.
    covers_.clear();
    reaches.resize(ops.size());
    bool screenCovered = false;  // an opaque operation above covers the whole view
    std::size_t kept = ops.size();
    for (std::size_t i = ops.size(); i-- > 0;) {
        const DrawOp& op = ops[i];
        const SDL_Rect r = reach(op);
        // Frame operations are exempt from screenCovered, or the margin would vanish under any
        // full background. A single cover that contains one still removes it below.
        bool hidden = empty(r) || (screenCovered && !op.frame);
        // Covers are tried one at a time: an operation hidden only by two of them together is
        // kept.
        for (std::size_t c = 0; c < covers_.size() && !hidden; ++c) hidden = inside(r, covers_[c]);
        if (hidden) continue;
        if (op.opaque()) {
            covers_.push_back(r);
            if (!empty(view) && inside(view, r)) screenCovered = true;
        }
        // Survivors are packed towards the end of the same array. `kept` never drops below i, so
        // no unread operation is overwritten: of five with number 3 hidden, 4 stays, 2 moves to 3,
        // 1 to 2, 0 to 1, and the first slot is erased.
        --kept;
        ops[kept] = op;
        reaches[kept] = r;
    }
    ops.erase(ops.begin(), ops.begin() + static_cast<std::ptrdiff_t>(kept));
    reaches.erase(reaches.begin(), reaches.begin() + static_cast<std::ptrdiff_t>(kept));
}

std::uint64_t Picture::sign() {
    keys.clear();
    Hasher list;
    list.add(width, height);
    for (const DrawOp& op : ops) {
        Hasher h;
        h.add(static_cast<int>(op.kind), op.frame);
        h.add(op.clip);
        h.add(op.colour);
        h.add(op.texture ? op.texture->id : 0);
        if (op.kind == DrawOp::Kind::Mesh) {
            // `first` is left out on purpose: the same mesh stored elsewhere in vertices must get
            // the same key.
            h.add(op.count, 0);
            for (int i = op.first; i < op.first + op.count; ++i) {
                const SDL_Vertex& v = vertices[i];
                h.add(v.position.x, v.position.y);
                h.add(v.tex_coord.x, v.tex_coord.y);
                h.add(v.color);
            }
        } else {
            h.add(op.rect);
            if (op.kind == DrawOp::Kind::Copy) h.add(op.source);
        }
        keys.push_back(h.value());
        list.add(h.value());
    }
    return list.value();
}

}  // namespace engine
