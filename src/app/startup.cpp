#include "app/startup.h"

#include "app/game.h"
#include "app/scenes.h"

namespace quadrivo {

void StartUp::run() {
    engine::Runtime& rt = game_.rt();
    rt.system().hideStatusBar();

    // The title belongs to no scene: the hand-over's fade leaves it alone.
    title_ = engine::newImage(&rt.overlay(), "title.png", 300, 200);
    title_->name = "title";
    title_->x = 160;
    title_->y = 220;
    title_->alpha = 0;
    titleFade_ = rt.tweens().to(title_, {.alpha = 1.0}, 0, kTitleFadeMs);

    game_.progress().startupPass();

    timer1_ = rt.timers().start(kHandOverMs, [this] { doit(); });

    // Consumes the release of the back key for the whole run, so the key
    // never leaves the game; everything else passes on.
    androidbackbtn_ = rt.keys.add(this, [](const engine::KeyEvent& e) { return engine::isBackRelease(e); });
}

void StartUp::doit() {
    game_.rt().scenes().gotoScene(kMainMenuScene, kHandOverFadeMs);
    titleFade_.reset();
    if (title_) title_->removeSelf();
    title_.reset();
}

}  // namespace quadrivo
