#include "app/game.h"
#include "app/scenes.h"

namespace quadrivo {

void registerLevelScenes(Game&) {}

}  // namespace quadrivo
