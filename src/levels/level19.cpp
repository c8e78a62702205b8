// The row of level 19.
#include "levels/level_rows.h"

namespace quadrivo {

LevelSpec makeLevel19() {
    using enum BodyKind;
    return {
        .levelNumber = 19,
        .blueStart = {294.5, 384},
        .redStart = {25.5, 115.5},
        .blockDensity = 10000000000000,
        .blockFriction = 0,
        .impulse = 149250000000000.94,
        .starThresholds = {14, 20, 30},
        .parSeconds = 35,
        .swipeRearmMs = 275,
        .resultsDelayMs = 1500,
        .controlsLockMs = 0,
        .showsTutorial = false,
        .showsClosingScreen = false,
        .walls = {
            // centreX, centreY, width, height, bodyKind
            {25,    157,   22,  20,  Static},  // 1: obstacle
            {105.1, 368.1, 94,  70,  Static},  // 2: obstacle, at (105.1, 368.1) exactly
            {184,   323,   20,  20,  Static},  // 3: obstacle
            {240.5, 385,   45,  20,  Static},  // 4: obstacle
            {68,    219,   20,  184, Static},  // 5: long upright beside the left channel
            {80,    137,   40,  20,  Static},  // 6: obstacle
            {10,    250,   10,  300, Static},  // 7: left frame
            {310,   250,   10,  300, Static},  // 8: right frame
            {160,   100,   310, 10,  Static},  // 9: top frame
            {160,   400,   310, 10,  Static},  // 10: bottom frame
        },
        .movers = {
            // mover 1, after wall 4 in creation order; never returns to x 181
            {.obstacle = {181, 148, 22, 42, Static},
             .steps = {
                 // delayMs, targetX, targetY
                 {1000, 110, unchanged},
                 {1000, 206, unchanged},
                 {1000, 251, unchanged},
             }},
            // mover 2, after wall 6 in creation order; in the channel along the left frame
            {.obstacle = {37, 198, 45, 20, Static},
             .steps = {
                 // delayMs, targetX, targetY
                 {1000, unchanged, 238},
                 {1000, unchanged, 278},
                 {1000, unchanged, 342.9},
                 {1000, unchanged, 198},
             }},
        },
    };
}

}  // namespace quadrivo
