#include "app/game.h"
#include "app/scenes.h"
#include "level/level_scene.h"
#include "level/restart_scene.h"

namespace quadrivo {

// Every row gives a level scene and its restart scene; no level has code of
// its own.
void registerLevelScenes(Game& game) {
    auto& scenes = game.rt().scenes();
    for (const LevelSpec& spec : allLevels()) {
        const LevelSceneNames names = sceneNamesOf(spec.levelNumber);
        const std::string& level = names.levelScene;
        scenes.add(level, [&game, &spec](engine::Runtime& rt, const std::string& name) {
            return std::make_unique<LevelScene>(rt, name, game, spec);
        });
        scenes.add(names.replayScene, [level, &spec](engine::Runtime& rt, const std::string& name) {
            return std::make_unique<RestartScene>(rt, name, level, spec.restartBackgroundY);
        });
    }
}

}  // namespace quadrivo
