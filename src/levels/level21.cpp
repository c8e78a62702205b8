// The row of level 21.
#include "levels/level_rows.h"

namespace quadrivo {

LevelSpec makeLevel21() {
    using enum BodyKind;
    return {
        .levelNumber = 21,
        .blueStart = {212, 234.5},
        .redStart = {25.5, 115.5},
        .blockDensity = 1000,
        .blockFriction = 0,
        .impulse = 13025.93,
        .starThresholds = {10, 20, 30},
        .parSeconds = 40,
        .swipeRearmMs = 275,
        .resultsDelayMs = 1500,
        .controlsLockMs = 0,
        .showsTutorial = false,
        .showsClosingScreen = false,
        .walls = {
            // centreX, centreY, width, height, bodyKind
            {272.5, 220,   22,  139.5,  Static},  // 1: upright on the right
            {150,   250,   20,  199.99, Static},  // 2: central column
            {130,   250,   24,  162,    Static},  // 3: central column
            {194.5, 255,   140, 20,     Static},  // 4: long bar
            {233,   115,   60,  28,     Static},  // 5: hangs from the top frame
            {170,   340.5, 20,  20,     Static},  // 6: at the foot of the column
            {243,   235,   40,  20,     Static},  // 7: short bar on the long bar
            {10,    250,   10,  300,    Static},  // 8: left frame
            {310,   250,   10,  300,    Static},  // 9: right frame
            {160,   100,   310, 10,     Static},  // 10: top frame
            {160,   400,   310, 10,     Static},  // 11: bottom frame
        },
        .movers = {
            // mover 1, after wall 7 in creation order; along the bottom corridor and up under the long bar
            {.obstacle = {67, 385, 18, 20, Static},
             .steps = {
                 // delayMs, targetX, targetY
                 {2000, 191, 385},
                 {2000, 191, 275},
                 {2000, 67,  385},
             }},
            // mover 2, after wall 4 in creation order; down the column's left face, never back to y 159.9999
            {.obstacle = {106.9, 159.9999, 67, 20, Static},
             .steps = {
                 // delayMs, targetX, targetY
                 {1000, unchanged, 205},
                 {1000, unchanged, 255},
                 {1000, unchanged, 300},
                 {1000, unchanged, 340.5},
                 {1000, unchanged, 159.9999999},
             }},
        },
    };
}

}  // namespace quadrivo
