// Registers every scene of the game under its names.
#pragma once

namespace quadrivo {
class Game;
void registerGameScenes(Game& game);
}  // namespace quadrivo
