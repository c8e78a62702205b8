#include "engine/core/runtime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/ui.h"

namespace engine {

namespace {

// The topmost enabled, drawn button under a point, in drawing order.
Button* buttonAt(const Group& root, double x, double y) {
    Button* hit = nullptr;
    root.forEach([&](DisplayObject& o) {
        if (o.kind() != Kind::Button) return;
        auto& b = static_cast<Button&>(o);
        if (b.enabled && b.effectivelyVisible() && b.hits(x, y)) hit = &b;
    });
    return hit;
}

}  // namespace

Runtime::Runtime(RuntimeParts parts, ContentConfig config)
    : parts_(std::move(parts)), config_(config), scenes_(*this), overlay_(std::make_shared<Group>()) {
    now_ = parts_.clock ? parts_.clock->nowMs() : 0;
    physicsTime_ = now_;
    timers_.update(now_);
    tweens_.update(now_);
}

Runtime::~Runtime() = default;

void Runtime::console(const std::string& line) const {
    if (parts_.console) {
        parts_.console(line);
    } else {
        std::fputs(line.c_str(), stdout);
        std::fputc('\n', stdout);
    }
}

void Runtime::animate(const std::shared_ptr<Sprite>& sprite) {
    for (auto& w : sprites_)
        if (w.lock() == sprite) return;
    sprites_.push_back(sprite);
}

void Runtime::frame() {
    now_ = std::max(now_, parts_.clock->nowMs());
    ++frames_;

    // 1. Input queued since the last frame, one event at a time; what it
    // starts counts from this frame.
    timers_.sync(now_);
    tweens_.sync(now_);
    while (!input_.empty()) {
        InputEvent e = std::move(input_.front());
        input_.pop_front();
        deliver(e);
    }
    if (parts_.ads) parts_.ads->deliverPending();

    // 2. Timers, then tweens and sprite sequences.
    timers_.update(now_);
    tweens_.update(now_);
    std::erase_if(sprites_, [this](const std::weak_ptr<Sprite>& w) {
        auto s = w.lock();
        if (!s) return true;
        s->update(now_);
        return false;
    });

    // 3. The scenes' worlds (the physics) at a fixed 1/60 s, catching up at most a few steps
    // after a stall; collision reports after each step.
    int steps = 0;
    while (physicsTime_ + kFrameMs <= now_ + 1e-6 && steps < 4) {
        physicsTime_ += kFrameMs;
        ++steps;
        const std::vector<Scene*> loaded = scenes_.loadedScenes();
        for (Scene* s : loaded)
            if (World* w = s->world()) w->step(kFrameMs / 1000.0);
        // Scene changes are queued until the end of the frame, so one list
        // serves both passes.
        for (Scene* s : loaded)
            if (World* w = s->world()) w->deliverCollisions();
    }
    if (physicsTime_ + kFrameMs <= now_) physicsTime_ = now_;  // drop what a stall left behind

    // 4. A scene change requested during the frame.
    scenes_.update(now_);
}

void Runtime::deliver(const InputEvent& event) {
    if (auto* t = std::get_if<TouchEvent>(&event)) {
        deliverTouch(*t);
    } else if (auto* k = std::get_if<KeyEvent>(&event)) {
        keys.deliver(*k);
    } else if (auto* s = std::get_if<SystemEvent>(&event)) {
        systemEvents.deliver(*s);
    }
}

bool Runtime::onStage(const DisplayObject& o) const {
    const DisplayObject* root = &o;
    while (root->parent()) root = root->parent();
    const Scene* current = scenes_.current();
    return root == overlay_.get() || (current && root == current->viewPtr().get());
}

void Runtime::deliverTouch(const TouchEvent& t) {
    // A touch that begins on a button belongs to it until it ends, while the
    // button stays on the stage: one whose scene has been left lets go.
    if (auto focus = focus_.lock(); focus && !onStage(*focus)) {
        static_cast<Button*>(focus.get())->pressed = false;
        focus_.reset();
    }
    if (auto focus = focus_.lock()) {
        auto* b = static_cast<Button*>(focus.get());
        bool on = b->enabled && b->effectivelyVisible() && b->hits(t.x, t.y);
        switch (t.phase) {
            case TouchPhase::Began:
            case TouchPhase::Moved:
                b->pressed = on;
                return;
            case TouchPhase::Ended: {
                b->pressed = false;
                focus_.reset();
                if (on && b->def.onRelease) {
                    auto fn = b->def.onRelease;  // the handler may destroy the button
                    fn();
                }
                return;
            }
            case TouchPhase::Cancelled:
                b->pressed = false;
                focus_.reset();
                return;
        }
    }
    if (t.phase == TouchPhase::Began) {
        Button* hit = nullptr;
        if (Scene* s = scenes_.current()) hit = buttonAt(s->view(), t.x, t.y);
        if (Button* o = buttonAt(*overlay_, t.x, t.y)) hit = o;
        if (hit) {
            hit->pressed = true;
            focus_ = hit->weak_from_this();
            return;
        }
    }
    touch.deliver(t);
}

}  // namespace engine
