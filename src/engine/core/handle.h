// A move-only handle that runs its release function once when it is reset or
// destroyed. Timers, tweens, handlers and bodies hand out such handles so that
// whoever starts something also ends it, by scope.
#pragma once

#include <functional>
#include <utility>

namespace engine {

class Handle {
public:
    Handle() = default;
    explicit Handle(std::function<void()> release) : release_(std::move(release)) {}
    ~Handle() { reset(); }
    Handle(Handle&& other) noexcept : release_(std::exchange(other.release_, nullptr)) {}
    Handle& operator=(Handle&& other) noexcept {
        if (this != &other) {
            reset();
            release_ = std::exchange(other.release_, nullptr);
        }
        return *this;
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    // Cancels or removes what the handle stands for; harmless when empty.
    void reset() {
        if (auto release = std::exchange(release_, nullptr)) release();
    }
    // Lets go without releasing: what it stood for lives on by itself.
    void detach() { release_ = nullptr; }
    explicit operator bool() const { return static_cast<bool>(release_); }

private:
    std::function<void()> release_;
};

}  // namespace engine
