// What the game is called where the system shows it or keeps its files.
#pragma once

namespace quadrivo {

// The window's title, and the title of every message box.
inline constexpr const char* kGameTitle = "Quadrivo";
// The saves' folder under the per-user data folder.
inline constexpr const char* kSavesFolder = "Quadrivo/quadrivo";
// What the name of a run's private temporary folder begins with.
inline constexpr const char* kPrivateFolderPrefix = "quadrivo-";

}  // namespace quadrivo
