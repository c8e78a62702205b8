// The row of level 25.
#include "levels/level_rows.h"

namespace quadrivo {

LevelSpec makeLevel25() {
    using enum BodyKind;
    return {
        .levelNumber = 25,
        .blueStart = {294.5, 278.5},
        .redStart = {113.5, 115.5},
        .blockDensity = 1000,
        .blockFriction = 0,
        .impulse = 12525.93,
        .starThresholds = {8, 15, 30},
        .parSeconds = 35,
        .swipeRearmMs = 275,
        .resultsDelayMs = 1500,
        .controlsLockMs = 0,
        .showsTutorial = false,
        .showsClosingScreen = false,
        .walls = {
            // centreX, centreY, width, height, bodyKind
            {222.5, 250,   45,  200, Static},  // 1: tall pillar
            {105,   196.5, 45,  93,  Static},  // 2: column, upper part
            {105,   308.5, 45,  83,  Static},  // 3: column, lower part
            {295,   300,   20,  20,  Static},  // 4: below the blue block's start
            {92.3,  115,   20,  20,  Static},  // 5: left of the red block's start
            {10,    250,   10,  300, Static},  // 6: left frame
            {310,   250,   10,  300, Static},  // 7: right frame
            {160,   100,   310, 10,  Static},  // 8: top frame
            {160,   400,   310, 10,  Static},  // 9: bottom frame
        },
        .movers = {
            // mover 1, after mover 2 (before wall 4) in creation order; along the bottom frame, never back to x 67
            {.obstacle = {67, 385, 20, 20, Static},
             .steps = {
                 // delayMs, targetX, targetY
                 {1500, 168,  unchanged},
                 {1500, 235,  unchanged},
                 {1500, 92.5, unchanged},
             }},
            // mover 2, after wall 3 in creation order; beside the column, never back to y 159.85
            {.obstacle = {60, 159.85, 45, 20, Static},
             .steps = {
                 // delayMs, targetX, targetY
                 {1000, unchanged, 233.5},
                 {1000, unchanged, 276.5},
                 {1000, unchanged, 320.1},
                 {1000, unchanged, 179.85},
             }},
        },
    };
}

}  // namespace quadrivo
