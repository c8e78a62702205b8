// The row of level 20.
#include "levels/level_rows.h"

namespace quadrivo {

LevelSpec makeLevel20() {
    using enum BodyKind;
    return {
        .levelNumber = 20,
        .blueStart = {294.5, 115.5},
        .redStart = {25.1, 201},  // starts 4 inside wall 2
        .blockDensity = 1000,
        .blockFriction = 0,
        .impulse = 13025.93,
        .starThresholds = {10, 20, 30},
        .parSeconds = 45,
        .swipeRearmMs = 275,
        .resultsDelayMs = 1500,
        .controlsLockMs = 0,
        .showsTutorial = false,
        .showsClosingScreen = false,
        .walls = {
            // centreX, centreY, width, height, bodyKind
            {237.5, 140,   40,  70,  Static},  // 1: obstacle
            {40,    160,   50,  70,  Static},  // 2: obstacle; the red block starts 4 inside it
            {55,    115,   80,  20,  Static},  // 3: obstacle
            {237.5, 305,   40,  60,  Static},  // 4: obstacle
            {90,    364.9, 50,  60,  Static},  // 5: obstacle, 0.1 above the bottom frame
            {10,    250,   10,  300, Static},  // 6: left frame
            {310,   250,   10,  300, Static},  // 7: right frame
            {160,   100,   310, 10,  Static},  // 8: top frame
            {160,   400,   310, 10,  Static},  // 9: bottom frame
        },
        .movers = {
            // mover 1, after wall 3 in creation order
            {.obstacle = {100, 184.9, 70, 20, Static},
             .steps = {
                 // delayMs, targetX, targetY
                 {1000, 222.5, unchanged},
                 {1000, 100,   unchanged},
             }},
            // mover 2, after wall 4 in creation order
            {.obstacle = {207.5, 303.5, 20, 20, Static},
             .steps = {
                 // delayMs, targetX, targetY
                 {2000, 126,   unchanged},
                 {2000, 25,    unchanged},
                 {2000, 126,   unchanged},
                 {2000, 207.5, unchanged},
             }},
        },
    };
}

}  // namespace quadrivo
