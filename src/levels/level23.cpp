// The row of level 23.
#include "levels/level_rows.h"

namespace quadrivo {

LevelSpec makeLevel23() {
    using enum BodyKind;
    return {
        .levelNumber = 23,
        .blueStart = {212, 234.5},
        .redStart = {192, 275},
        .blockDensity = 1000,
        .blockFriction = 0,
        .impulse = 13025.93,
        .starThresholds = {8, 15, 30},
        .parSeconds = 45,
        .swipeRearmMs = 275,
        .resultsDelayMs = 1500,
        .controlsLockMs = 0,
        .showsTutorial = false,
        .showsClosingScreen = false,
        .walls = {
            // centreX, centreY, width, height, bodyKind
            {272.5, 250, 22,  199.5, Static},  // 1: right post of the H
            {170,   250, 20,  200,   Static},  // 2: left post of the H
            {150,   250, 20,  162,   Static},  // 3: left post of the H
            {212,   255, 105, 20,    Static},  // 4: crossbar
            {243,   115, 40,  20,    Static},  // 5: hangs from the top frame
            {190,   340, 20,  20,    Static},  // 6: lower half's bottom-left corner
            {243,   235, 40,  20,    Static},  // 7: sits on the crossbar
            {10,    250, 10,  300,   Static},  // 8: left frame
            {310,   250, 10,  300,   Static},  // 9: right frame
            {160,   100, 310, 10,    Static},  // 10: top frame
            {160,   400, 310, 10,    Static},  // 11: bottom frame
        },
        .movers = {
            // mover 1, after wall 4 in creation order; bar left of the H, never back to y 340
            {.obstacle = {120, 340, 85, 20, Static},
             .steps = {
                 // delayMs, targetX, targetY
                 {1000, unchanged, 299},
                 {1000, unchanged, 340.3},
                 {1000, unchanged, 255},
             }},
            // mover 2, after wall 7 in creation order; square along the bottom corridor, never back to its start
            {.obstacle = {67, 385, 20, 20, Static},
             .steps = {
                 // delayMs, targetX, targetY
                 {1500, 191, 385},
                 {1500, 87,  385},
                 {1500, 25,  340.5},
                 {1500, 87,  385},
             }},
        },
    };
}

}  // namespace quadrivo
