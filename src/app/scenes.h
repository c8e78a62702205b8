// Registers every scene of the game under its names.
#pragma once

namespace quadrivo {
class Game;
void registerGameScenes(Game& game);

// The names of the scenes that are no level's (a level's follow from its
// number: sceneNamesOf): the start scene, the main menu, the level select.
inline constexpr const char* kStartScene = "main";
inline constexpr const char* kMainMenuScene = "mainmenu";
inline constexpr const char* kLevelSelectScene = "levelselectscene";

// Each room registers its own scenes.
void registerMenuScenes(Game& game);   // mainmenu, levelselectscene, the loading screens
void registerLevelScenes(Game& game);  // level1..level30, level1replay..level30replay
}  // namespace quadrivo
