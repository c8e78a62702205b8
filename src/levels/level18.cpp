// The row of level 18.
#include "levels/level_rows.h"

namespace quadrivo {

LevelSpec makeLevel18() {
    using enum BodyKind;
    return {
        .levelNumber = 18,
        .blueStart = {26, 116},
        .redStart = {89, 116},
        .blockDensity = 10000,
        .blockFriction = 0,
        .impulse = 142000,
        .starThresholds = {9, 15, 30},
        .parSeconds = 30,
        .swipeRearmMs = 275,
        .resultsDelayMs = 1500,
        .controlsLockMs = 0,
        .showsTutorial = false,
        .showsClosingScreen = false,
        .walls = {
            // centreX, centreY, width, height, bodyKind
            {67,  115, 20,  20,  Static},  // 1: touches the top frame
            {25,  175, 20,  20,  Static},  // 2: touches the left frame
            {10,  250, 10,  300, Static},  // 3: left frame
            {310, 250, 10,  300, Static},  // 4: right frame
            {160, 100, 310, 10,  Static},  // 5: top frame
            {160, 400, 310, 10,  Static},  // 6: bottom frame
        },
        .movers = {
            // mover 1, after wall 1 in creation order; along the top frame, starts at x 231, not 230
            {.obstacle = {231, 115, 20, 20, Static},
             .steps = {
                 // delayMs, targetX, targetY
                 {1000, 169, unchanged},
                 {1000, 230, unchanged},
             }},
            // mover 2, after mover 3 in creation order; its first jump is in place
            {.obstacle = {295, 216, 20, 20, Static},
             .steps = {
                 // delayMs, targetX, targetY
                 {1000, 295, unchanged},
                 {1000, 230, unchanged},
             }},
            // mover 3, after mover 1 in creation order; along the right frame, starts at y 340, not 341
            {.obstacle = {295, 340, 20, 20, Static},
             .steps = {
                 // delayMs, targetX, targetY
                 {1000, unchanged, 279.1},
                 {2000, unchanged, 341},
             }},
            // mover 4, after wall 2 in creation order; along the left frame, its first jump is in place
            {.obstacle = {25, 279, 20, 20, Static},
             .steps = {
                 // delayMs, targetX, targetY
                 {1000, unchanged, 279},
                 {1000, unchanged, 341},
             }},
        },
    };
}

}  // namespace quadrivo
