/*
 * Adds the start scene to the runtime's table itself and leaves menus and levels to their own
 * functions.
 */
#include "app/scenes.h"

#include "app/game.h"
#include "app/startup.h"

namespace quadrivo {

void registerGameScenes(Game& game) {
    game.rt().scenes().add(kStartScene, [](engine::Runtime& rt, const std::string& name) {
        return std::make_unique<StartScene>(rt, name);
    });
    registerMenuScenes(game);
    registerLevelScenes(game);
}

}  // namespace quadrivo
