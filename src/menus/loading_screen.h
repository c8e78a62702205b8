// The loading screen before each level: the background, a turning gear and a
// caption for 2000 ms, while the level's scene is preloaded behind it two
// timer ticks after the show; then the level is entered, already built.
// One type serves `loadingscene` (level 1) and `loadingscene2`..`loadingscene30`.
#pragma once

#include <memory>
#include <string>

#include "engine/core/display.h"

#include "engine/core/handle.h"
#include "engine/core/scene.h"

namespace quadrivo {

class LoadingScreen : public engine::Scene {
public:
    static constexpr double kEntryMs = 2000;
    static constexpr double kGearStepDegrees = 5;

    LoadingScreen(engine::Runtime& rt, const std::string& name, std::string levelScene);

    void create() override;
    void show(engine::Phase phase) override;
    void hide(engine::Phase phase) override;

    const std::string& levelScene() const { return levelScene_; }

private:
    void rotategears();

    std::string levelScene_;
    std::shared_ptr<engine::Image> gear_;
    engine::Handle geartimer, scenechangetimer1, scenechangetimer23, scenechangetimer2;
};

}  // namespace quadrivo
