// The row of level 26.
#include "levels/level_rows.h"

namespace quadrivo {

LevelSpec makeLevel26() {
    using enum BodyKind;
    return {
        .levelNumber = 26,
        .blueStart = {25.5, 177.5},
        .redStart = {25.5, 115.5},
        .blockDensity = 1000,
        .blockFriction = 0,
        .impulse = 12525.93,
        .starThresholds = {10, 20, 30},
        .parSeconds = 40,
        .swipeRearmMs = 275,
        .resultsDelayMs = 1500,
        .controlsLockMs = 0,
        .showsTutorial = false,
        .showsClosingScreen = false,
        .walls = {
            // centreX, centreY, width, height, bodyKind
            {25,  157,   22,  20,  Static},  // 1: between the blocks
            {25,  373.5, 22,  44,  Static},  // 2: bottom-left corner
            {226, 385,   20,  20,  Static},  // 3: on the bottom frame
            {101, 310,   46,  40,  Static},  // 4: block
            {64,  320.5, 55,  20,  Static},  // 5: bar left of wall 4
            {68,  182,   20,  70,  Static},  // 6: upright bar
            {251, 330,   22,  42,  Static},  // 7: post on wall 8
            {249, 342,   66,  20,  Static},  // 8: bar under wall 7
            {10,  250,   10,  300, Static},  // 9: left frame
            {310, 250,   10,  300, Static},  // 10: right frame
            {160, 100,   310, 10,  Static},  // 11: top frame
            {160, 400,   310, 10,  Static},  // 12: bottom frame
        },
        .movers = {
            // mover 1, after wall 3 in creation order; along y 160, never back to x 181
            {.obstacle = {181, 160, 22, 22, Static},
             .steps = {
                 // delayMs, targetX, targetY
                 {1000, 205, unchanged},
                 {1000, 251, unchanged},
                 {1000, 161, unchanged},
             }},
            // mover 2, after wall 6 in creation order; against the right frame
            {.obstacle = {284, 205, 42, 24, Static},
             .steps = {
                 // delayMs, targetX, targetY
                 {2000, unchanged, 257},
                 {2000, unchanged, 205},
             }},
        },
    };
}

}  // namespace quadrivo
