// The runtime: one event loop, one frame at a time. A frame delivers the
// queued input, fires due timers, advances tweens and sprites, steps the
// physics at a fixed 1/60 s and delivers its collision reports, applies a
// queued scene change, and leaves drawing to the front end. The frame's time
// comes from the injected clock.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/anim.h"
#include "engine/core/clock.h"
#include "engine/core/display.h"
#include "engine/core/input.h"
#include "engine/core/mapping.h"
#include "engine/core/scene.h"
#include "engine/core/services.h"

namespace engine {

// The services a runtime is given; their own folders define them.
class Audio;
class Storage;

struct RuntimeParts {
    const Clock* clock = nullptr;
    Audio* audio = nullptr;
    System* system = nullptr;
    Storage* storage = nullptr;
    Ads* ads = nullptr;
    std::function<void(const std::string&)> console;  // one line, no line end
};

class Runtime {
public:
    static constexpr double kFrameMs = 1000.0 / 60.0;

    Runtime(RuntimeParts parts, ContentConfig config);
    ~Runtime();

    // Runs one frame at the clock's current time.
    void frame();
    double now() const { return now_; }
    std::uint64_t frameCount() const { return frames_; }

    // Input from the front end, delivered at the start of the next frame.
    using InputEvent = std::variant<TouchEvent, KeyEvent, SystemEvent>;
    void queueInput(InputEvent event) { input_.push_back(std::move(event)); }

    const ContentConfig& content() const { return config_; }
    Timers& timers() { return timers_; }
    Tweens& tweens() { return tweens_; }
    SceneManager& scenes() { return scenes_; }
    Audio& audio() { return *parts_.audio; }
    System& system() { return *parts_.system; }
    Storage& storage() { return *parts_.storage; }
    Ads& ads() { return *parts_.ads; }
    void console(const std::string& line) const;

    // Objects that belong to no scene, drawn above every scene.
    Group& overlay() { return *overlay_; }

    // Scene touch handlers get the touches no button takes.
    HandlerList<TouchEvent> touch;
    // Every key handler receives each key event; the result tells whether
    // any consumed it.
    HandlerList<KeyEvent, bool> keys;
    HandlerList<SystemEvent> systemEvents;

    // Sprites whose sequence is playing advance every frame.
    void animate(const std::shared_ptr<Sprite>& sprite);

private:
    void deliver(const InputEvent& event);
    void deliverTouch(const TouchEvent& t);
    bool onStage(const DisplayObject& o) const;

    RuntimeParts parts_;
    ContentConfig config_;
    Timers timers_;
    Tweens tweens_;
    SceneManager scenes_;
    std::shared_ptr<Group> overlay_;
    std::deque<InputEvent> input_;
    std::vector<std::weak_ptr<Sprite>> sprites_;
    std::weak_ptr<DisplayObject> focus_;  // the button a touch began on
    double now_ = 0;
    double physicsTime_ = 0;
    std::uint64_t frames_ = 0;
};

}  // namespace engine
