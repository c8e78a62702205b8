#include "level/restart_scene.h"

#include "engine/audio/audio.h"
#include "engine/core/runtime.h"

namespace quadrivo {

RestartScene::RestartScene(engine::Runtime& rt, const std::string& name, std::string levelScene, double backgroundY)
    : engine::Scene(rt, name), levelScene_(std::move(levelScene)), backgroundY_(backgroundY) {}

void RestartScene::load() {
    // Nothing plays here; the level sets the volume again from the music
    // flag when it shows.
    rt().audio().setMasterVolume(1);
    // The delay counts from load, not from show.
    returnTimer_ = rt().timers().start(kReturnMs, [this] { rt().scenes().gotoScene(levelScene_, 0); });
}

void RestartScene::create() {
    auto bg = engine::newImage(&view(), "bg.png", 0, 0);
    bg->name = "background";
    bg->x = 160;
    bg->y = backgroundY_;
}

void RestartScene::show(engine::Phase phase) {
    // The other phases do nothing, so the old level stays in place until this scene reaches Did.
    if (phase == engine::Phase::Did) rt().scenes().remove(levelScene_);
}

}  // namespace quadrivo
