#include "engine/core/anim.h"

#include <algorithm>
#include <vector>

namespace engine {

// Frame times are sums of 1/60 s: a due time a hair above the frame time
// still counts as reached.
constexpr double kEpsilonMs = 1e-6;

Handle Timers::start(double delayMs, std::function<void()> fn, int iterations) {
    std::uint64_t id = next_++;
    double period = std::max(0.0, delayMs);
    timers_[id] = Entry{now_ + period, period, std::max(0, iterations), std::move(fn), 0};
    std::weak_ptr<bool> alive = alive_;
    return Handle([this, alive, id] {
        if (!alive.expired()) timers_.erase(id);
    });
}

void Timers::update(double nowMs) {
    now_ = std::max(now_, nowMs);
    ++frame_;
    // Fire in due order; a timer started or re-armed while firing waits for
    // a later frame, so no timer fires twice in one frame.
    for (;;) {
        auto best = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end(); ++it) {
            const Entry& e = it->second;
            if (e.due > now_ + kEpsilonMs || e.frameFired == frame_) continue;
            if (best == timers_.end() || e.due < best->second.due) best = it;
        }
        if (best == timers_.end()) return;
        Entry& e = best->second;
        e.frameFired = frame_;
        auto fn = e.fn;  // the callback may cancel its own timer
        if (e.remaining == 1) {
            timers_.erase(best);
        } else {
            if (e.remaining > 1) --e.remaining;
            e.due = now_ + e.period;
        }
        // A timer started inside this callback must not fire in this frame.
        std::uint64_t firstNew = next_;
        fn();
        for (auto it = timers_.lower_bound(firstNew); it != timers_.end(); ++it)
            it->second.frameFired = frame_;
    }
}

Tweens::~Tweens() = default;

Handle Tweens::to(const ObjectPtr& object, TweenTo target, double delayMs, double durationMs,
                  std::function<void()> onComplete) {
    std::uint64_t id = next_++;
    Entry e;
    e.object = object;
    e.target = target;
    e.begin = now_ + std::max(0.0, delayMs);
    e.duration = std::max(0.0, durationMs);
    e.onComplete = std::move(onComplete);
    tweens_[id] = std::move(e);
    std::weak_ptr<bool> alive = alive_;
    return Handle([this, alive, id] {
        if (!alive.expired()) tweens_.erase(id);
    });
}

namespace {

void capture(const DisplayObject& o, const TweenTo& target, TweenTo& from) {
    if (target.x) from.x = o.x;
    if (target.y) from.y = o.y;
    if (target.xScale) from.xScale = o.xScale;
    if (target.yScale) from.yScale = o.yScale;
    if (target.alpha) from.alpha = o.alpha;
    if (target.rotation) from.rotation = o.rotation;
}

void apply(DisplayObject& o, const TweenTo& from, const TweenTo& to, double f) {
    auto lerp = [f](double a, double b) { return f >= 1 ? b : a + (b - a) * f; };
    if (to.x) o.x = lerp(*from.x, *to.x);
    if (to.y) o.y = lerp(*from.y, *to.y);
    if (to.xScale) o.xScale = lerp(*from.xScale, *to.xScale);
    if (to.yScale) o.yScale = lerp(*from.yScale, *to.yScale);
    if (to.alpha) o.alpha = lerp(*from.alpha, *to.alpha);
    if (to.rotation) o.rotation = lerp(*from.rotation, *to.rotation);
}

}  // namespace

void Tweens::update(double nowMs) {
    now_ = std::max(now_, nowMs);
    // Tweens started by a completion callback begin on the next frame.
    std::uint64_t limit = next_;
    std::vector<std::uint64_t> done;
    for (auto it = tweens_.begin(); it != tweens_.end() && it->first < limit;) {
        std::uint64_t id = it->first;
        Entry& e = it->second;
        if (now_ + kEpsilonMs < e.begin) {
            ++it;
            continue;
        }
        auto object = e.object.lock();
        if (!object) {
            it = tweens_.erase(it);
            continue;
        }
        if (!e.started) {
            capture(*object, e.target, e.from);
            e.started = true;
        }
        double f = now_ + kEpsilonMs >= e.begin + e.duration ? 1 : std::max(0.0, now_ - e.begin) / e.duration;
        apply(*object, e.from, e.target, std::min(1.0, f));
        if (f < 1) {
            ++it;
            continue;
        }
        auto onComplete = std::move(e.onComplete);
        it = tweens_.erase(it);
        if (onComplete) {
            onComplete();  // may start or cancel tweens: find our place again
            it = tweens_.upper_bound(id);
        }
    }
}

}  // namespace engine
