// The row of level 8.
#include "levels/level_rows.h"

namespace quadrivo {

LevelSpec makeLevel8() {
    using enum BodyKind;
    return {
        .levelNumber = 8,
        .blueStart = {260, 220},
        .redStart = {70, 365},
        .blockDensity = 10000,
        .blockFriction = 0,
        .impulse = 128000,
        .starThresholds = {21, 35, 50},
        .parSeconds = 40,
        .swipeRearmMs = 250,
        .resultsDelayMs = 1500,
        .controlsLockMs = 0,
        .showsTutorial = false,
        .showsClosingScreen = false,
        .restartBackgroundY = 180,
        .walls = {
            // centreX, centreY, width, height, bodyKind
            {75,    110,   130,  30,  Static},  // 1: lines the top frame
            {220,   115,   170,  20,  Static},  // 2: lines the top frame
            {249.5, 135,   120,  20,  Static},  // 3: under wall 2
            {246,   325,   68,   50,  Static},  // 4: obstacle
            {25,    160,   20,   130, Static},  // 5: left strip
            {25,    340,   20,   100, Static},  // 6: left strip
            {25,    265,   20,   90,  Static},  // 7: left strip
            {44,    220,   30,   20,  Static},  // 8: obstacle
            {56,    297,   50,   20,  Static},  // 9: obstacle
            {75,    317,   90,   20,  Static},  // 10: obstacle
            {55,    385,   90,   20,  Static},  // 11: bottom-left corner
            {90.5,  135,   20,   20,  Static},  // 12: under wall 1
            {283,   161,   55,   55,  Static},  // 13: obstacle
            {235,   255,   90,   20,  Static},  // 14: obstacle
            {260,   275,   40,   30,  Static},  // 15: obstacle
            {235,   297,   90,   20,  Static},  // 16: obstacle
            {212,   227.5, 44.5, 75,  Static},  // 17: obstacle
            {10,    250,   10,   300, Static},  // 18: left frame
            {310,   250,   10,   300, Static},  // 19: right frame
            {160,   100,   310,  10,  Static},  // 20: top frame
            {160,   400,   310,  10,  Static},  // 21: bottom frame
        },
        .movers = {},
    };
}

}  // namespace quadrivo
