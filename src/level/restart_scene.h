// The restart scene: shows the background (at the y of the level's row) for
// 100 ms and goes back, with a fade of 0 ms, to its level, which it removes
// when it shows so that the level comes back freshly loaded and built. One
// type serves every level.
#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/core/scene.h"

namespace quadrivo {

class RestartScene : public engine::Scene {
public:
    static constexpr double kReturnMs = 100;

    RestartScene(engine::Runtime& rt, const std::string& name, std::string levelScene, double backgroundY);

    void load() override;
    void create() override;
    void show(engine::Phase phase) override;

private:
    std::string levelScene_;
    double backgroundY_;
    // The only way out. Held so that it cannot outlive the scene.
    engine::Handle returnTimer_;
};

}  // namespace quadrivo
