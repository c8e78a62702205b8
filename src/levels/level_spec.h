// The definition of one level: plain data, fixed at build time. The level
// scene builds every level from its row; adding a level is adding a row to
// levels.cpp.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace quadrivo {

struct Point {
    double x = 0;
    double y = 0;
};

enum class BodyKind {
    Static,  // static body, bounce 0, friction -100
    Heavy,   // dynamic body of the heavy density, friction -1e17, bounce 0, fixed rotation
};

// One axis-aligned wall rectangle; a turn by 90 or 270 degrees is folded into
// width and height already.
struct WallRect {
    double centreX = 0;
    double centreY = 0;
    double width = 0;
    double height = 0;
    BodyKind bodyKind = BodyKind::Static;
};

// One jump of a moving obstacle: wait delayMs after the previous jump (after
// the start of the cycle for the first step), then jump to the target. An
// absent coordinate is left unchanged.
struct MoverStep {
    double delayMs = 0;
    std::optional<double> targetX;
    std::optional<double> targetY;
};

// A moving obstacle: built among the walls at the obstacle's centre, then
// jumping through its steps for as long as it runs, the cycle repeating.
struct Mover {
    WallRect obstacle;
    std::vector<MoverStep> steps;  // never empty
};

// A row names what differs from these defaults, which most levels share.
struct LevelSpec {
    int levelNumber = 0;
    Point blueStart;
    Point redStart;
    double blockDensity = 10000;
    double blockFriction = 0;
    double impulse = 128000;
    std::array<int, 3> starThresholds{};  // t1 < t2 < t3
    int parSeconds = 30;
    int swipeRearmMs = 250;
    int resultsDelayMs = 1500;
    int controlsLockMs = 0;
    bool showsTutorial = false;
    bool showsClosingScreen = false;
    double restartBackgroundY = 150;  // where the restart scene centres its background
    std::vector<WallRect> walls;      // in creation order
    std::vector<Mover> movers{};      // started in list order
};

// The names of a level's scenes, which follow from its number. Empty for
// "none".
struct LevelSceneNames {
    std::string levelScene;          // "level7"
    std::string replayScene;         // "level7replay": its restart scene
    std::string loadingScene;        // "loadingscene7"; level 1's is "loadingscene"
    std::string nextScene;           // "level8"; none after the last level
    std::string previousLevelScene;  // "level6"; none before the first
};
LevelSceneNames sceneNamesOf(int levelNumber);

// The rows of every level that exists so far, indexed by levelNumber - 1.
const std::vector<LevelSpec>& allLevels();

// The row of level n, or nullptr when that level has no row.
const LevelSpec* findLevel(int levelNumber);

}  // namespace quadrivo
