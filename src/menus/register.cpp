#include "app/game.h"
#include "app/scenes.h"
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

}  // namespace

void registerMenuScenes(Game& game) {
    auto plain = [](engine::Runtime& rt, const std::string& name) {
        return std::make_unique<BackgroundScene>(rt, name);
    };
    game.rt().scenes().add("mainmenu", plain);
    game.rt().scenes().add("levelselectscene", plain);
}

}  // namespace quadrivo
