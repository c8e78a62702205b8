// The start scene: shows the title, prepares the saved files and the flags,
// swallows the back key for the whole run and hands over to the main menu.
#pragma once

#include <memory>

#include "engine/core/display.h"
#include "engine/core/handle.h"
#include "engine/core/scene.h"

namespace quadrivo {

class Game;

// Registered as kStartScene ("main"); never shown. Its work is the start-up sequence.
class StartScene : public engine::Scene {
public:
    using engine::Scene::Scene;
};

class StartUp {
public:
    static constexpr double kTitleFadeMs = 3000;
    static constexpr double kHandOverMs = 3000;
    static constexpr double kHandOverFadeMs = 1000;

    explicit StartUp(Game& game) : game_(game) {}
    void run();

private:
    void doit();

    Game& game_;
    std::shared_ptr<engine::Image> title_;
    engine::Handle titleFade_;
    engine::Handle timer1_;
    engine::Handle androidbackbtn_;
};

}  // namespace quadrivo
