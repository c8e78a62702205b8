#include "levels/movers.h"

namespace quadrivo {

MovingObstacles::MovingObstacles(engine::Timers& timers, std::vector<Mover> movers,
                                 std::vector<std::shared_ptr<engine::DisplayObject>> obstacles)
    : timers_(timers),
      movers_(std::move(movers)),
      obstacles_(obstacles.begin(), obstacles.end()),
      pending_(movers_.size()) {
    // A mover without an obstacle behaves as one whose obstacle has gone.
    obstacles_.resize(movers_.size());
}

void MovingObstacles::start() {
    for (std::size_t i = 0; i < movers_.size(); ++i) schedule(i, 0);
}

void MovingObstacles::stop() {
    for (auto& handle : pending_) handle.reset();
}

bool MovingObstacles::running() const {
    for (const auto& handle : pending_)
        if (handle) return true;
    return false;
}

void MovingObstacles::schedule(std::size_t mover, std::size_t step) {
    const auto& steps = movers_[mover].steps;
    if (steps.empty()) return;
    // Replacing the handle cancels whatever step was pending before.
    pending_[mover] = timers_.start(steps[step].delayMs, [this, mover, step] { jump(mover, step); });
}

void MovingObstacles::jump(std::size_t mover, std::size_t step) {
    auto obstacle = obstacles_[mover].lock();
    if (!obstacle) {
        pending_[mover].reset();
        return;
    }
    const MoverStep& s = movers_[mover].steps[step];
    if (s.targetX) obstacle->x = *s.targetX;
    if (s.targetY) obstacle->y = *s.targetY;
    // The next delay counts from this jump: the timers' time is now the
    // frame at which it happened.
    schedule(mover, (step + 1) % movers_[mover].steps.size());
}

}  // namespace quadrivo
