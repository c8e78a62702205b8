#include "app/scenes.h"

#include "app/game.h"
#include "app/startup.h"
#include "engine/display.h"

namespace quadrivo {

namespace {

// Stands in for a screen that is not built yet: the background alone.
class BackgroundScene : public engine::Scene {
public:
    using engine::Scene::Scene;
    void create() override {
        auto bg = engine::newImage(&view(), "bg.png", 0, 0);
        bg->name = "background";
        bg->x = 160;
        bg->y = 160;
    }
};

template <class T>
engine::SceneFactory plain() {
    return [](engine::Runtime& rt, const std::string& name) { return std::make_unique<T>(rt, name); };
}

}  // namespace

void registerGameScenes(Game& game) {
    auto& scenes = game.rt().scenes();
    scenes.add("main", plain<StartScene>());
    scenes.add("mainmenu", plain<BackgroundScene>());
    scenes.add("levelselectscene", plain<BackgroundScene>());
}

}  // namespace quadrivo
