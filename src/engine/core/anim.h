// Timers and tweens, advanced by the runtime once per frame with the frame's
// time. Both hand out a Handle: dropping or resetting it cancels.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/display.h"
#include "engine/core/handle.h"

namespace engine {

class Timers {
public:
    // fn runs once delayMs from now (iterations 1), `iterations` times in all,
    // or for ever when iterations is 0. A timer fires at most once per frame:
    // a period shorter than a frame fires once every frame. The next expiry is
    // counted from the frame time at which the timer fired.
    Handle start(double delayMs, std::function<void()> fn, int iterations = 1);

    // Fires everything due at nowMs, in order of due time, then of starting.
    void update(double nowMs);
    // Moves the clock to the frame's time without firing, so that a timer
    // started by this frame's input counts from this frame.
    void sync(double nowMs) { now_ = std::max(now_, nowMs); }
    double now() const { return now_; }
    std::size_t pending() const { return timers_.size(); }

private:
    struct Entry {
        double due;
        double period;
        int remaining;  // 0: for ever
        std::function<void()> fn;
        std::uint64_t frameFired = 0;
    };
    std::map<std::uint64_t, Entry> timers_;  // keyed by start order
    std::uint64_t next_ = 1;
    std::uint64_t frame_ = 0;
    double now_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Target values of a tween; an unset field is left alone.
struct TweenTo {
    std::optional<double> x{}, y{}, xScale{}, yScale{}, alpha{}, rotation{};
};

class Tweens {
public:
    ~Tweens();
    // Moves the object's fields to the targets at an even pace, starting
    // delayMs from now and lasting durationMs; starting values are taken when
    // the motion begins. onComplete runs once the targets are reached. A
    // tween whose object has gone ends silently.
    Handle to(const ObjectPtr& object, TweenTo target, double delayMs, double durationMs,
              std::function<void()> onComplete = nullptr);

    void update(double nowMs);
    void sync(double nowMs) { now_ = std::max(now_, nowMs); }
    double now() const { return now_; }
    std::size_t pending() const { return tweens_.size(); }

private:
    struct Entry {
        std::weak_ptr<DisplayObject> object;
        TweenTo target;
        TweenTo from;
        double begin, duration;
        bool started = false;
        std::function<void()> onComplete;
    };
    std::map<std::uint64_t, Entry> tweens_;
    std::uint64_t next_ = 1;
    double now_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
