// The row of level 3.
#include "levels/level_rows.h"

namespace quadrivo {

LevelSpec makeLevel3() {
    using enum BodyKind;
    return {
        .levelNumber = 3,
        .blueStart = {295, 385},
        .redStart = {25, 115},
        .blockDensity = 10000,
        .blockFriction = 0,
        .impulse = 128000,
        .starThresholds = {16, 30, 40},
        .parSeconds = 35,
        .swipeRearmMs = 250,
        .resultsDelayMs = 1500,
        .controlsLockMs = 0,
        .showsTutorial = false,
        .showsClosingScreen = false,
        .walls = {
            // centreX, centreY, width, height, bodyKind
            {110, 266, 80,  20,  Static},  // 1: obstacle, with wall 2 an L
            {80,  296, 20,  40,  Static},  // 2: obstacle
            {30,  385, 30,  20,  Static},  // 3: bottom-left corner
            {120, 385, 18,  20,  Static},  // 4: obstacle, 18 wide
            {270, 246, 80,  20,  Static},  // 5: obstacle, reaches into the right frame
            {270, 205, 80,  20,  Static},  // 6: obstacle, reaches into the right frame
            {85,  205, 80,  20,  Static},  // 7: obstacle
            {295, 115, 20,  20,  Static},  // 8: top-right corner
            {10,  250, 10,  300, Static},  // 9: left frame
            {310, 250, 10,  300, Static},  // 10: right frame
            {160, 100, 310, 10,  Static},  // 11: top frame
            {160, 400, 310, 10,  Static},  // 12: bottom frame
        },
        .movers = {},
    };
}

}  // namespace quadrivo
