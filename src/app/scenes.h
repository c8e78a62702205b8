// Registers every scene of the game under its names.
#pragma once

namespace quadrivo {
class Game;
void registerGameScenes(Game& game);

// Each room registers its own scenes.
void registerMenuScenes(Game& game);   // mainmenu, levelselectscene, the loading screens
void registerLevelScenes(Game& game);  // level1..level30, level1replay..level30replay
}  // namespace quadrivo
