#include "engine/render/damage.h"

#include <algorithm>

#include "engine/render/picture.h"

namespace engine {

namespace {

long long area(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

SDL_Rect bounds(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

// Below this many pixels more, two boxes are drawn as one: a rectangle of
// its own costs a pass over the operations and a present of its own.
constexpr long long kJoinSlack = 64 * 64;
// More boxes than this are drawn as their bounding box.
constexpr std::size_t kMaxParts = 16;

// Marks what is left over once a and b are matched along a shortest edit
// script (Myers' greedy algorithm): went[i] for a[i], came[j] for b[j].
// False when that takes more than maxEdits edits. `trace` is working space.
bool matchInOrder(const std::uint64_t* a, int n, const std::uint64_t* b, int m, int maxEdits,
                  std::vector<int>& trace, char* went, char* came) {
    const int most = std::min(n + m, maxEdits);
    const int width = 2 * most + 3, offset = most + 1;  // v[k + offset]: the furthest x on diagonal k
    trace.assign(static_cast<std::size_t>(width), 0);
    for (int d = 0; d <= most; ++d) {
        // Each step starts from a copy of the one before, kept to trace the path back.
        trace.resize(trace.size() + static_cast<std::size_t>(width));
        std::copy_n(trace.end() - 2 * width, width, trace.end() - width);
        int* v = trace.data() + static_cast<std::ptrdiff_t>(d + 1) * width + offset;
        for (int k = -d; k <= d; k += 2) {
            int x = k == -d || (k != d && v[k - 1] < v[k + 1]) ? v[k + 1] : v[k - 1] + 1;
            int y = x - k;
            while (x < n && y < m && a[x] == b[y]) ++x, ++y;
            v[k] = x;
            if (x < n || y < m) continue;
            // Back from the end, one edit a step.
            for (int e = d; e > 0; --e) {
                const int* before = trace.data() + static_cast<std::ptrdiff_t>(e) * width + offset;
                const int kk = x - y;
                const bool down = kk == -e || (kk != e && before[kk - 1] < before[kk + 1]);
                const int px = before[down ? kk + 1 : kk - 1], py = px - (down ? kk + 1 : kk - 1);
                if (down)
                    came[py] = 1;
                else
                    went[px] = 1;
                x = px;
                y = py;
            }
            return true;
        }
    }
    return false;
}

}  // namespace

void Damage::record(const Picture& drawn) {
    known_ = true;
    width_ = drawn.width;
    height_ = drawn.height;
    keys_ = drawn.keys;
    reaches_ = drawn.reaches;
}

void Damage::forget() { known_ = false; }

bool Damage::find(const Picture& next, std::vector<SDL_Rect>& parts) {
    parts.clear();
    if (!known_ || next.width != width_ || next.height != height_) return false;
    // What both lists begin and end with is matched as it stands.
    const int n = static_cast<int>(keys_.size()), m = static_cast<int>(next.keys.size());
    int head = 0, tail = 0;
    while (head < n && head < m && keys_[head] == next.keys[head]) ++head;
    while (tail < n - head && tail < m - head && keys_[n - 1 - tail] == next.keys[m - 1 - tail]) ++tail;
    went_.assign(static_cast<std::size_t>(n), 0);
    came_.assign(static_cast<std::size_t>(m), 0);
    if (!matchInOrder(keys_.data() + head, n - head - tail, next.keys.data() + head, m - head - tail, kMaxEdits,
                      trace_, went_.data() + head, came_.data() + head))
        return false;
    for (int i = 0; i < n; ++i)
        if (went_[i]) parts.push_back(reaches_[i]);
    for (int j = 0; j < m; ++j)
        if (came_[j]) parts.push_back(next.reaches[j]);
    joinBoxes(parts);
    long long damaged = 0;
    for (const SDL_Rect& r : parts) damaged += area(r);
    return 2 * damaged <= static_cast<long long>(width_) * height_;
}

void joinBoxes(std::vector<SDL_Rect>& boxes) {
    std::erase_if(boxes, [](const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; });
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const SDL_Rect u = bounds(boxes[i], boxes[j]);
                if (!SDL_HasIntersection(&boxes[i], &boxes[j]) && area(u) > area(boxes[i]) + area(boxes[j]) + kJoinSlack)
                    continue;
                boxes[i] = u;
                boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
                joined = true;
                j = i;  // boxes[i] grew: those after it are looked at again, those before in the next pass
            }
    }
    if (boxes.size() <= kMaxParts) return;
    SDL_Rect all = boxes[0];
    for (const SDL_Rect& r : boxes) all = bounds(all, r);
    boxes.assign(1, all);
}

}  // namespace engine
