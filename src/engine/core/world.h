// A scene's simulated world. The runtime steps the world of every loaded
// scene at a fixed 1/60 s and then has it deliver what the step reported, so
// that no handler runs in the middle of a step. The physics is one such
// world; the core knows it only through this face.
#pragma once

namespace engine {

class World {
public:
    virtual ~World() = default;
    // Advances by dtSeconds, queueing what happened during the step.
    virtual void step(double dtSeconds) = 0;
    // Hands the queued reports to their handlers.
    virtual void deliverCollisions() = 0;
};

}  // namespace engine
