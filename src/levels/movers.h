// Moving obstacles: each jumps, body and all, through its cycle of steps for
// as long as it runs. Every step is a cancellable delayed jump; the next one
// is scheduled when a jump happens, so at most one step per obstacle is ever
// pending.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/anim.h"
#include "engine/core/display.h"
#include "levels/level_spec.h"

namespace quadrivo {

class MovingObstacles {
public:
    // One entry per mover of the level, in list order, with the display
    // object the level built for its obstacle (its body follows the object).
    // The movers are copied; the obstacles are only watched, so an obstacle
    // that has gone ends its cycle quietly. `timers` must outlive this, or
    // at least its pending steps, which destruction cancels.
    MovingObstacles(engine::Timers& timers, std::vector<Mover> movers,
                    std::vector<std::shared_ptr<engine::DisplayObject>> obstacles);
    MovingObstacles(const MovingObstacles&) = delete;
    MovingObstacles& operator=(const MovingObstacles&) = delete;

    // startMovers: each obstacle begins its cycle at the first step, with
    // that step's full delay, from wherever it stands now. Called while
    // running, it drops the pending steps and begins again the same way.
    void start();
    // stopMovers: cancels every pending step; nothing moves.
    void stop();
    // Whether any mover has a step pending.
    bool running() const;

private:
    void schedule(std::size_t mover, std::size_t step);
    void jump(std::size_t mover, std::size_t step);

    engine::Timers& timers_;
    std::vector<Mover> movers_;
    std::vector<std::weak_ptr<engine::DisplayObject>> obstacles_;
    std::vector<engine::Handle> pending_;  // one per mover; empty while stopped
};

}  // namespace quadrivo
