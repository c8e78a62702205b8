/*
 * Puts up a still picture with a turning gear, builds the level scene in the background, then goes
 * to it. `create` places the images, `show` starts the timers once the screen has appeared, and
 * `hide` drops them as it leaves. The gear pointer is set in `create`, so the turning timer has to
 * start after it.
 */
#include "menus/loading_screen.h"

#include "app/scenes.h"
#include "engine/core/runtime.h"

namespace quadrivo {

using engine::Phase;

LoadingScreen::LoadingScreen(engine::Runtime& rt, const std::string& name, std::string levelScene)
    : Scene(rt, name), levelScene_(std::move(levelScene)) {}

void LoadingScreen::create() {
    auto bg = engine::newImage(&view(), "bg.png", 0, 0);
    bg->name = "background";
    bg->x = 160;
    bg->y = 180;

    auto gear = engine::newImage(&view(), "gear.png", 100, 100);
    gear->name = "gear";
    gear->x = 160;
    gear->y = 220;
    gear->rotation = 0;
    gear_ = gear;

    auto text = engine::newImage(&view(), "loadingtext.png", 100, 100);
    text->name = "text";
    text->x = 160;
    text->y = 250;
}

void LoadingScreen::show(Phase phase) {
    if (phase != Phase::Did) return;
    rt().scenes().remove(kLevelSelectScene);
    engine::Timers& timers = rt().timers();
    // A period below a frame: the gear turns one step every frame.
    geartimer = timers.start(0.01, [this] { rotategears(); }, 0);
    scenechangetimer1 = timers.start(kEntryMs, [this] { rt().scenes().gotoScene(levelScene_); });
    // The preload waits two timer ticks, so it never runs inside the show.
    scenechangetimer23 = timers.start(1, [this] {
        scenechangetimer2 = rt().timers().start(1, [this] { rt().scenes().preload(levelScene_); });
    });
}

void LoadingScreen::hide(Phase phase) {
    // Cancelling at Will, before the screen is gone, keeps a pending callback from changing scene
    // a second time. scenechangetimer2 gets its timer when scenechangetimer23 fires.
    if (phase != Phase::Will) return;
    scenechangetimer1.reset();
    scenechangetimer2.reset();
    geartimer.reset();
    scenechangetimer23.reset();
}

void LoadingScreen::rotategears() { gear_->rotation += kGearStepDegrees; }

}  // namespace quadrivo
