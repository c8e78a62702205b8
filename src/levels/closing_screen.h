// Level 30's closing screen: the congratulations that end the game, with
// Return Home and Return to Levels. It is no scene of its own: the level
// creates its objects at two places of its drawing order, and when the
// results start on a first completion it schedules the closing sequence,
// which takes the results away and brings the closing screen in.
//
// Every timer and tween of the sequence is held here, so cancel() or the
// destruction of the component stops whatever is still to come; tweens only
// watch their objects, so results objects that have gone are skipped.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/anim.h"
#include "engine/core/display.h"
#include "engine/core/handle.h"
#include "engine/core/ui.h"

namespace quadrivo {

class ClosingScreen {
public:
    struct Actions {
        std::function<void()> gohome;           // Return Home
        std::function<void()> gotolevelselect;  // Return to Levels
    };

    // None: nothing scheduled (or cancelled before the screen was complete);
    // Pending: waiting for the sequence to begin; Running: the sequence is
    // under way; Complete: the closing screen stands.
    enum class Phase { None, Pending, Running, Complete };

    // Both must be the level's own, advanced every frame; pending steps that
    // outlive them are dropped safely.
    ClosingScreen(engine::Timers& timers, engine::Tweens& tweens);
    ClosingScreen(const ClosingScreen&) = delete;
    ClosingScreen& operator=(const ClosingScreen&) = delete;

    // `secondbg`, the second copy of the background, hidden, at (x, y),
    // where the level's own background stands; the level calls this right
    // after its pause panel and before the results halves.
    void createBackground(engine::Group& view, double x, double y);
    // `congratstext`, `congratstext2` (transparent), `homeButton` and
    // `levelsButton` (hidden); the level calls this after every results
    // object. The buttons' releases call the actions.
    void createTextsAndButtons(engine::Group& view, Actions actions);

    // Called as the results start with the final-level flag at 1: the closing
    // sequence begins kClosingDelayMs from now. resultsObjects are the fourteen
    // results objects that leave the screen; onBegin runs once, as the
    // sequence begins (the level advances the flag to 2 there). Calling it
    // again starts over.
    void schedule(std::vector<engine::ObjectPtr> resultsObjects, engine::ObjectPtr firstHalf,
                  engine::ObjectPtr secondHalf, std::function<void()> onBegin);

    // Drops every pending timer and tween of the closing sequence, wherever
    // it stands; what has moved stays where it is. Every exit of the level
    // and its hide call this.
    void cancel();

    Phase phase() const { return phase_; }

    static constexpr double kClosingDelayMs = 7000;  // from the results' start

private:
    void begin();
    void keep(engine::Handle handle) { pending_.push_back(std::move(handle)); }

    engine::Timers& timers_;
    engine::Tweens& tweens_;

    // The objects belong to the level's view; the component only watches them.
    std::weak_ptr<engine::Image> secondbg_;
    std::weak_ptr<engine::Text> congratstext_, congratstext2_;
    std::weak_ptr<engine::Button> homeButton_, levelsButton_;

    std::vector<std::weak_ptr<engine::DisplayObject>> results_;
    std::weak_ptr<engine::DisplayObject> firstHalf_, secondHalf_;
    std::function<void()> onBegin_;

    std::vector<engine::Handle> pending_;
    Phase phase_ = Phase::None;
};

}  // namespace quadrivo
