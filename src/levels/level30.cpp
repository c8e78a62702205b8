// The row of level 30.
#include "levels/level_rows.h"

namespace quadrivo {

LevelSpec makeLevel30() {
    using enum BodyKind;
    return {
        .levelNumber = 30,
        .blueStart = {294.5, 360.5},
        .redStart = {25.5, 201},
        .blockDensity = 1000,
        .blockFriction = 0,
        .impulse = 12025.93,
        .starThresholds = {9, 15, 30},
        .parSeconds = 45,
        .swipeRearmMs = 275,
        .resultsDelayMs = 2000,
        .controlsLockMs = 0,
        .showsTutorial = false,
        .showsClosingScreen = true,
        .walls = {
            // centreX, centreY, width, height, bodyKind
            {45,    170, 65,  40,  Static},  // 1: uppermost on the left
            {57.5,  330, 40,  40,  Static},  // 2: on the left
            {63.5,  250, 28,  70,  Static},  // 3: on the left
            {210,   170, 50,  40,  Static},  // 4: upper half, right of centre
            {281.1, 330, 50,  40,  Static},  // 5: juts from the right frame
            {10,    250, 10,  300, Static},  // 6: left frame
            {310,   250, 10,  300, Static},  // 7: right frame
            {160,   100, 310, 10,  Static},  // 8: top frame
            {160,   400, 310, 10,  Static},  // 9: bottom frame
        },
        .movers = {
            // mover 1, after wall 4 in creation order; along the lower middle
            {.obstacle = {174, 305, 20, 50, Static},
             .steps = {
                 // delayMs, targetX, targetY
                 {1500, 225, unchanged},
                 {1500, 174, unchanged},
                 {1500, 113, unchanged},
             }},
            // mover 2, after wall 5 in creation order; tours the top of the field
            {.obstacle = {93, 115, 20, 20, Static},
             .steps = {
                 // delayMs, targetX, targetY
                 {1500, 225.2, 115},
                 {1500, 245,   159.9},
                 {1500, 295,   159.9},
                 {1500, 245,   159.9},
                 {1500, 225.2, 115},
                 {1500, 93,    115},
             }},
        },
    };
}

}  // namespace quadrivo
