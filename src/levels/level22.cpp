// The row of level 22.
#include "levels/level_rows.h"

namespace quadrivo {

LevelSpec makeLevel22() {
    using enum BodyKind;
    return {
        .levelNumber = 22,
        .blueStart = {224, 384.5},
        .redStart = {25.5, 115.5},
        .blockDensity = 1000,
        .blockFriction = 0,
        .impulse = 13025.93,
        .starThresholds = {7, 15, 30},
        .parSeconds = 45,
        .swipeRearmMs = 275,
        .resultsDelayMs = 1500,
        .controlsLockMs = 0,
        .showsTutorial = false,
        .showsClosingScreen = false,
        .walls = {
            // centreX, centreY, width, height, bodyKind
            {41.5,  166.5, 65,  40,  Static},  // 1: row across the field
            {210,   166.5, 50,  40,  Static},  // 2: row across the field
            {282.5, 166.5, 50,  40,  Static},  // 3: row across the field
            {30,    340,   50,  110, Static},  // 4: left pillar
            {257.5, 380,   45,  30,  Static},  // 5: step
            {295,   340,   30,  110, Static},  // 6: right pillar
            {10,    250,   10,  300, Static},  // 7: left frame
            {310,   250,   10,  300, Static},  // 8: right frame
            {160,   100,   310, 10,  Static},  // 9: top frame
            {160,   400,   310, 10,  Static},  // 10: bottom frame
        },
        .movers = {
            // mover 1, after wall 1 in creation order; upright post in the open middle
            {.obstacle = {109, 257.5, 20, 55, Static},
             .steps = {
                 // delayMs, targetX, targetY
                 {1000, 225, unchanged},
                 {1000, 175, unchanged},
                 {1000, 109, unchanged},
             }},
            // mover 2, after wall 6 in creation order; bar against the top frame
            {.obstacle = {94, 115, 50, 20, Static},
             .steps = {
                 // delayMs, targetX, targetY
                 {2000, 210.2, unchanged},
                 {2000, 94,    unchanged},
             }},
        },
    };
}

}  // namespace quadrivo
