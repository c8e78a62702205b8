// The row of level 4.
#include "levels/level_rows.h"

namespace quadrivo {

LevelSpec makeLevel4() {
    using enum BodyKind;
    return {
        .levelNumber = 4,
        .blueStart = {295, 385},
        .redStart = {25, 115},
        .blockDensity = 10000,
        .blockFriction = 0,
        .impulse = 128000,
        .starThresholds = {14, 30, 50},
        .parSeconds = 35,
        .swipeRearmMs = 250,
        .resultsDelayMs = 1500,
        .controlsLockMs = 0,
        .showsTutorial = false,
        .showsClosingScreen = false,
        .walls = {
            // centreX, centreY, width, height, bodyKind
            {158, 252, 110, 110, Static},  // 1: central square
            {156, 125, 20,  42,  Static},  // 2: hangs from the top frame
            {35,  257, 42,  20,  Static},  // 3: juts from the left frame
            {46,  238, 20,  22,  Static},  // 4: on top of wall 3
            {285, 253, 42,  20,  Static},  // 5: juts from the right frame
            {274, 272, 20,  22,  Static},  // 6: below wall 5
            {154, 375, 20,  42,  Static},  // 7: stands on the bottom frame
            {135, 364, 22,  20,  Static},  // 8: left of wall 7
            {10,  250, 10,  300, Static},  // 9: left frame
            {310, 250, 10,  300, Static},  // 10: right frame
            {160, 100, 310, 10,  Static},  // 11: top frame
            {160, 400, 310, 10,  Static},  // 12: bottom frame
        },
        .movers = {},
    };
}

}  // namespace quadrivo
