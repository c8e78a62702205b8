// The row of level 17.
#include "levels/level_rows.h"

namespace quadrivo {

LevelSpec makeLevel17() {
    using enum BodyKind;
    return {
        .levelNumber = 17,
        .blueStart = {214, 111},  // starts 4 inside the top frame
        .redStart = {295, 189},
        .blockDensity = 10000,
        .blockFriction = -1e18,
        .impulse = 139000,
        .starThresholds = {8, 15, 30},
        .parSeconds = 30,
        .swipeRearmMs = 250,
        .resultsDelayMs = 1500,
        .controlsLockMs = 0,
        .showsTutorial = false,
        .showsClosingScreen = false,
        .walls = {
            // centreX, centreY, width, height, bodyKind
            {162.5, 115, 80,  20,  Static},  // 1: obstacle
            {25,    200, 20,  40,  Static},  // 2: obstacle
            {280,   210, 50,  20,  Static},  // 3: obstacle
            {80,    310, 40,  50,  Heavy},   // 4: heavy, never moves
            {10,    250, 10,  300, Static},  // 5: left frame
            {310,   250, 10,  300, Static},  // 6: right frame
            {160,   100, 310, 10,  Static},  // 7: top frame
            {160,   400, 310, 10,  Static},  // 8: bottom frame
        },
        .movers = {
            // mover 1, after wall 3 in creation order; up and down in the lower right
            {.obstacle = {277, 335, 55, 30, Heavy},
             .steps = {
                 // delayMs, targetX, targetY
                 {1250, unchanged, 285},
                 {1250, unchanged, 335},
             }},
        },
    };
}

}  // namespace quadrivo
