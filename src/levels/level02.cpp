// The row of level 2.
#include "levels/level_rows.h"

namespace quadrivo {

LevelSpec makeLevel2() {
    using enum BodyKind;
    return {
        .levelNumber = 2,
        .blueStart = {195, 200},
        .redStart = {130, 300},
        .blockDensity = 10000,
        .blockFriction = 0,
        .impulse = 128000,
        .starThresholds = {5, 10, 15},
        .parSeconds = 30,
        .swipeRearmMs = 250,
        .resultsDelayMs = 1500,
        .controlsLockMs = 0,
        .showsTutorial = false,
        .showsClosingScreen = false,
        .walls = {
            // centreX, centreY, width, height, bodyKind
            {117.5, 125, 50,  50,  Static},  // 1: obstacle, overlaps the top frame
            {212.5, 375, 50,  50,  Static},  // 2: obstacle, overlaps the bottom frame
            {240,   215, 50,  50,  Static},  // 3: obstacle
            {80,    285, 50,  50,  Static},  // 4: obstacle (a square turned by 90 degrees)
            {10,    250, 10,  300, Static},  // 5: left frame
            {310,   250, 10,  300, Static},  // 6: right frame
            {160,   105, 310, 10,  Static},  // 7: top frame
            {160,   395, 310, 10,  Static},  // 8: bottom frame
        },
        .movers = {},
    };
}

}  // namespace quadrivo
