// The row of level 1.
#include "levels/level_rows.h"

namespace quadrivo {

LevelSpec makeLevel1() {
    using enum BodyKind;
    return {
        .levelNumber = 1,
        .blueStart = {80, 150},
        .redStart = {200, 310},
        .blockDensity = 10000,
        .blockFriction = 0,
        .impulse = 128000,
        .starThresholds = {4, 10, 15},
        .parSeconds = 30,
        .swipeRearmMs = 250,
        .resultsDelayMs = 1500,
        .controlsLockMs = 2000,
        .showsTutorial = true,
        .showsClosingScreen = false,
        .restartBackgroundY = 180,
        .walls = {
            // centreX, centreY, width, height, bodyKind
            {65,  359, 100, 20,  Static},  // 1: obstacle; its left edge meets the left frame at x 15
            {10,  250, 10,  300, Static},  // 2: left frame
            {310, 250, 10,  300, Static},  // 3: right frame
            {160, 105, 310, 10,  Static},  // 4: top frame
            {160, 395, 310, 10,  Static},  // 5: bottom frame
        },
        .movers = {},
    };
}

}  // namespace quadrivo
