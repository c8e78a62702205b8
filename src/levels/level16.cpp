// The row of level 16.
#include "levels/level_rows.h"

namespace quadrivo {

LevelSpec makeLevel16() {
    using enum BodyKind;
    return {
        .levelNumber = 16,
        .blueStart = {154, 116},
        .redStart = {250.5, 384},
        .blockDensity = 10000,
        .blockFriction = -1e18,
        .impulse = 128000,
        .starThresholds = {6, 15, 30},
        .parSeconds = 30,
        .swipeRearmMs = 250,
        .resultsDelayMs = 1500,
        .controlsLockMs = 0,
        .showsTutorial = false,
        .showsClosingScreen = false,
        .walls = {
            // centreX, centreY, width, height, bodyKind
            {117.5, 115,   50,  20,  Static},  // 1: touches the top frame
            {212.5, 385,   50,  20,  Static},  // 2: touches the bottom frame
            {80,    277.5, 55,  30,  Heavy},   // 3: heavy, never moves
            {10,    250,   10,  300, Static},  // 4: left frame
            {310,   250,   10,  300, Static},  // 5: right frame
            {160,   100,   310, 10,  Static},  // 6: top frame
            {160,   400,   310, 10,  Static},  // 7: bottom frame
        },
        .movers = {
            // mover 1, after wall 2 in creation order; up and down above the red block's start
            {.obstacle = {240, 226.5, 55, 30, Heavy},
             .steps = {
                 // delayMs, targetX, targetY
                 {1000, unchanged, 165},
                 {1000, unchanged, 226.5},
             }},
        },
    };
}

}  // namespace quadrivo
