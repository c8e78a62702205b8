// The row of level 10.
#include "levels/level_rows.h"

namespace quadrivo {

LevelSpec makeLevel10() {
    using enum BodyKind;
    return {
        .levelNumber = 10,
        .blueStart = {295, 236},
        .redStart = {25, 258},
        .blockDensity = 10000,
        .blockFriction = 0,
        .impulse = 128000,
        .starThresholds = {18, 30, 50},
        .parSeconds = 35,
        .swipeRearmMs = 250,
        .resultsDelayMs = 1500,
        .controlsLockMs = 0,
        .showsTutorial = false,
        .showsClosingScreen = false,
        .walls = {
            // centreX, centreY, width, height, bodyKind
            {87,  115,   20,  20,  Static},  // 1: hangs from the top frame
            {25,  385,   20,  26,  Static},  // 2: bottom-left corner, 3 into the bottom frame
            {210, 385,   20,  20,  Static},  // 3: stands on the bottom frame
            {220, 114.8, 80,  20,  Static},  // 4: hangs from the top frame, 0.2 into it
            {295, 340,   20,  20,  Static},  // 5: against the right frame
            {295, 217,   20,  18,  Static},  // 6: against the right frame, 18 high
            {25,  278,   20,  20,  Static},  // 7: against the left frame
            {10,  250,   10,  300, Static},  // 8: left frame
            {310, 250,   10,  300, Static},  // 9: right frame
            {160, 100,   310, 10,  Static},  // 10: top frame
            {160, 400,   310, 10,  Static},  // 11: bottom frame
        },
        .movers = {},
    };
}

}  // namespace quadrivo
