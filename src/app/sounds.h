// The game's sounds and its music, each file named once, and the click of
// its buttons.
#pragma once

namespace quadrivo {

class Game;

// The files in the data folder.
namespace sounds {
inline constexpr const char* kClick = "btnclicksound.wav";                 // a button
inline constexpr const char* kMove = "movesound2.wav";                     // a move
inline constexpr const char* kExplosion = "expsound.wav";                  // the blocks meet
inline constexpr const char* kVictoryJingle = "levelcompletesound4.wav";   // "Winner Winner", at a win
inline constexpr const char* kLevelCompleted = "levelcompletedsound.wav";  // the results' fanfare
inline constexpr const char* kStar = "starsound.wav";                      // each star of the results
inline constexpr const char* kMusic = "Carefree.mp3";                      // "Carefree", the loop of the menus and levels
}  // namespace sounds

// A button's click, heard while sound effects are on.
void click(Game& game);

}  // namespace quadrivo
