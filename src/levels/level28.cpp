// The row of level 28.
#include "levels/level_rows.h"

namespace quadrivo {

LevelSpec makeLevel28() {
    using enum BodyKind;
    return {
        .levelNumber = 28,
        .blueStart = {25.5, 135.5},
        .redStart = {68, 340.5},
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
            {25,  115,   22,  20,  Static},  // 1: above the blue block
            {89,  320,   22,  60,  Static},  // 2: right of the red block
            {64,  320.5, 55,  20,  Static},  // 3: above the red block
            {68,  168.5, 20,  83,  Static},  // 4: obstacle
            {80,  137,   40,  20,  Static},  // 5: obstacle
            {25,  385,   22,  20,  Static},  // 6: on the bottom frame
            {295, 125,   24,  44,  Static},  // 7: top-right corner
            {250, 342,   24,  62,  Static},  // 8: obstacle
            {249, 363,   67,  20,  Static},  // 9: obstacle
            {270, 344,   25,  22,  Static},  // 10: obstacle
            {10,  250,   10,  300, Static},  // 11: left frame
            {310, 250,   10,  300, Static},  // 12: right frame
            {160, 100,   310, 10,  Static},  // 13: top frame
            {160, 400,   310, 10,  Static},  // 14: bottom frame
        },
        .movers = {
            // mover 1, after wall 1 in creation order; along the top frame, never back to x 134
            {.obstacle = {134, 115, 22, 22, Static},
             .steps = {
                 // delayMs, targetX, targetY
                 {2000, 205.5, unchanged},
                 {2000, 132.5, unchanged},
             }},
            // mover 2, after wall 6 in creation order; against the right frame
            {.obstacle = {285, 205, 44, 10, Static},
             .steps = {
                 // delayMs, targetX, targetY
                 {2000, unchanged, 242},
                 {2000, unchanged, 205},
             }},
        },
    };
}

}  // namespace quadrivo
