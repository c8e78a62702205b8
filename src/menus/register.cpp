/*
 * Registers a factory for each menu scene and one loading scene per level, numbered from 1 to
 * kLevelCount inclusive. The factories hold the game by reference, so it must outlive them.
 */
#include "app/game.h"
#include "app/scenes.h"
#include "levels/level_spec.h"
#include "menus/level_select.h"
#include "menus/loading_screen.h"
#include "menus/main_menu.h"

namespace quadrivo {

void registerMenuScenes(Game& game) {
    engine::SceneManager& scenes = game.rt().scenes();
    scenes.add(kMainMenuScene, [&game](engine::Runtime& rt, const std::string& name) {
        return std::make_unique<MainMenu>(rt, name, game);
    });
    scenes.add(kLevelSelectScene, [&game](engine::Runtime& rt, const std::string& name) {
        return std::make_unique<LevelSelect>(rt, name, game);
    });
    for (int n = 1; n <= kLevelCount; ++n) {
        const LevelSceneNames names = sceneNamesOf(n);
        // Copies the level's scene name into the closure, since names is gone after this pass.
        scenes.add(names.loadingScene, [level = names.levelScene](engine::Runtime& rt, const std::string& name) {
            return std::make_unique<LoadingScreen>(rt, name, level);
        });
    }
}

}  // namespace quadrivo
