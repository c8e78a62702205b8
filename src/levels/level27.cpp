// The row of level 27.
#include "levels/level_rows.h"

namespace quadrivo {

LevelSpec makeLevel27() {
    using enum BodyKind;
    return {
        .levelNumber = 27,
        .blueStart = {294.5, 301},
        .redStart = {25.5, 115.5},
        .blockDensity = 1000,
        .blockFriction = 0,
        .impulse = 12525.93,
        .starThresholds = {10, 20, 30},
        .parSeconds = 35,
        .swipeRearmMs = 275,
        .resultsDelayMs = 1500,
        .controlsLockMs = 0,
        .showsTutorial = false,
        .showsClosingScreen = false,
        .walls = {
            // centreX, centreY, width, height, bodyKind
            {80,  365,   40,  65,  Static},  // 1: block at the bottom
            {80,  186,   40,  118, Static},  // 2: tall block in the upper half
            {250, 380,   120, 30,  Static},  // 3: bottom-right corner
            {280, 352.5, 55,  80,  Static},  // 4: bottom-right corner
            {290, 165,   30,  60,  Static},  // 5: top-right corner
            {250, 125,   120, 40,  Static},  // 6: top-right corner
            {10,  250,   10,  300, Static},  // 7: left frame
            {310, 250,   10,  300, Static},  // 8: right frame
            {160, 100,   310, 10,  Static},  // 9: top frame
            {160, 400,   310, 10,  Static},  // 10: bottom frame
        },
        .movers = {
            // mover 1, after wall 1 in creation order; bar in the middle
            {.obstacle = {156.5, 256, 70, 20, Static},
             .steps = {
                 // delayMs, targetX, targetY
                 {2000, unchanged, 205},
                 {2000, unchanged, 256},
             }},
            // mover 2, after wall 6 in creation order; against the left frame
            {.obstacle = {25, 205, 20, 20, Static},
             .steps = {
                 // delayMs, targetX, targetY
                 {2000, unchanged, 342},
                 {2000, unchanged, 205},
             }},
        },
    };
}

}  // namespace quadrivo
