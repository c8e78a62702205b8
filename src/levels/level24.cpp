// The row of level 24.
#include "levels/level_rows.h"

namespace quadrivo {

LevelSpec makeLevel24() {
    using enum BodyKind;
    return {
        .levelNumber = 24,
        .blueStart = {25, 268},  // starts 0.5 inside wall 4
        .redStart = {99.5, 384.5},
        .blockDensity = 1e14,
        .blockFriction = -1e18,
        .impulse = 1290000000000000,
        .starThresholds = {15, 30, 50},
        .parSeconds = 40,
        .swipeRearmMs = 275,
        .resultsDelayMs = 1500,
        .controlsLockMs = 0,
        .showsTutorial = false,
        .showsClosingScreen = false,
        .walls = {
            // centreX, centreY, width, height, bodyKind
            {25,   141,   20,  90,  Static},  // 1: obstacle
            {280,  248.5, 50,  20,  Static},  // 2: obstacle
            {295,  176,   20,  20,  Static},  // 3: obstacle
            {24.9, 248.5, 20,  20,  Static},  // 4: above the blue block, which starts 0.5 inside it
            {295,  349,   20,  80,  Static},  // 5: obstacle
            {210,  385,   200, 20,  Static},  // 6: long low wall
            {100,  305.5, 20,  52,  Static},  // 7: short pillar
            {10,   250,   10,  300, Static},  // 8: left frame
            {310,  250,   10,  300, Static},  // 9: right frame
            {160,  100,   310, 10,  Static},  // 10: top frame
            {160,  400,   310, 10,  Static},  // 11: bottom frame
        },
        .movers = {
            // mover 1, after wall 1 in creation order; never back to x 100
            {.obstacle = {100, 177, 30, 80, Heavy},
             .steps = {
                 // delayMs, targetX, targetY
                 {2000, 240, unchanged},
                 {2000, 95,  unchanged},
             }},
            // mover 2, after wall 3 in creation order. It also comes with the heavy
            // density and friction -1e17, values that mean nothing to a static body:
            // built as a plain static obstacle
            {.obstacle = {141.8, 299, 21, 21, Static},
             .steps = {
                 // delayMs, targetX, targetY
                 {2000, unchanged, 320.6},
                 {2000, unchanged, 299},
             }},
        },
    };
}

}  // namespace quadrivo
