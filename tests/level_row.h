// The row of a level, for the tests that read the rows: a level with no row
// throws, so the test that asks for it fails naming it. And the name of a
// level's scene.
#pragma once

#include <stdexcept>
#include <string>

#include "levels/level_spec.h"

namespace quadrivo {

inline const LevelSpec& levelRow(int levelNumber) {
    const LevelSpec* row = findLevel(levelNumber);
    if (row == nullptr) throw std::out_of_range("no row for level " + std::to_string(levelNumber));
    return *row;
}

inline std::string levelName(int levelNumber) { return sceneNamesOf(levelNumber).levelScene; }

}  // namespace quadrivo
