// The row of level 7.
#include "levels/level_rows.h"

namespace quadrivo {

LevelSpec makeLevel7() {
    using enum BodyKind;
    return {
        .levelNumber = 7,
        .blueStart = {25, 385},
        .redStart = {59, 115.5},
        .blockDensity = 10000,
        .blockFriction = 0,
        .impulse = 139000,
        .starThresholds = {17, 30, 50},
        .parSeconds = 35,
        .swipeRearmMs = 250,
        .resultsDelayMs = 1500,
        .controlsLockMs = 0,
        .showsTutorial = false,
        .showsClosingScreen = false,
        .restartBackgroundY = 180,
        .walls = {
            // centreX, centreY, width, height, bodyKind
            {250,   115,   20,  20,  Static},  // 1: hangs from the top frame
            {245,   385.2, 120, 20,  Static},  // 2: stands on the bottom frame, 0.2 into it
            {185,   345,   20,  100, Static},  // 3: stands on the bottom frame
            {60,    325,   100, 20,  Static},  // 4: juts from the left frame
            {70,    345,   20,  20,  Static},  // 5: under wall 4
            {250,   215.5, 20,  80,  Static},  // 6: T with wall 7
            {251.1, 185,   65,  20,  Static},  // 7: T with wall 6
            {100,   166.5, 20,  40,  Static},  // 8: obstacle
            {100,   115,   60,  20,  Static},  // 9: hangs from the top frame
            {100,   226.1, 60,  20,  Static},  // 10: obstacle
            {10,    250,   10,  300, Static},  // 11: left frame
            {310,   250,   10,  300, Static},  // 12: right frame
            {160,   100,   310, 10,  Static},  // 13: top frame
            {160,   400,   310, 10,  Static},  // 14: bottom frame
        },
        .movers = {},
    };
}

}  // namespace quadrivo
