// Time comes from outside: nothing in the engine or the game reads a clock of
// its own. The runtime passes the frame's time in; the windowed game drives
// it from the system's monotonic clock, the headless driver and the tests
// from a virtual clock that only moves when they say so.
#pragma once

#include <cstdint>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since the clock's origin; never goes backwards.
    virtual double nowMs() const = 0;
};

class VirtualClock : public Clock {
public:
    double nowMs() const override { return now_; }
    void advance(double ms) { if (ms > 0) now_ += ms; }
    void set(double ms) { if (ms > now_) now_ = ms; }

private:
    double now_ = 0;
};

// The system's monotonic clock, in milliseconds from the moment the clock
// was made. It is not the wall clock: setting the system's date and
// time back or forward leaves it untouched.
class SteadyClock : public Clock {
public:
    SteadyClock();
    double nowMs() const override;

private:
    double origin_;
};

// The beat of a loop that runs a frame every period of real time: each frame
// is due one period after the last one was due, so the rate holds however
// the waits round. A frame that runs more than a period late starts the beat
// afresh from its own time instead of being followed by a burst.
class FrameBeat {
public:
    FrameBeat(double periodMs, double startMs) : period_(periodMs), due_(startMs) {}
    // A frame ran at nowMs; returns when the next one is due.
    double next(double nowMs) {
        due_ += period_;
        if (due_ <= nowMs - period_) due_ = nowMs + period_;
        return due_;
    }

private:
    double period_;
    double due_;
};

}  // namespace engine
