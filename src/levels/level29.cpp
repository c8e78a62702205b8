// The row of level 29.
#include "levels/level_rows.h"

namespace quadrivo {

LevelSpec makeLevel29() {
    using enum BodyKind;
    return {
        .levelNumber = 29,
        .blueStart = {46.3, 300},
        .redStart = {148, 384.5},
        .blockDensity = 1e14,
        .blockFriction = -1e18,
        .impulse = 1290000000000000,
        .starThresholds = {10, 20, 30},
        .parSeconds = 30,
        .swipeRearmMs = 275,
        .resultsDelayMs = 1500,
        .controlsLockMs = 0,
        .showsTutorial = false,
        .showsClosingScreen = false,
        .walls = {
            // centreX, centreY, width, height, bodyKind
            {295,   167,   20,  130, Static},  // 1: tall post on the right
            {25,    140,   20,  80,  Static},  // 2: post on the left
            {285,   310,   40,  20,  Static},  // 3: short ledge
            {295,   350,   20,  80,  Static},  // 4: post down to the bottom bars
            {250.1, 385,   100, 20,  Static},  // 5: bottom bar
            {255.1, 385,   100, 20,  Static},  // 6: bottom bar
            {210,   315,   20,  75,  Static},  // 7: free-standing post
            {106.5, 242.5, 100, 22,  Static},  // 8: long bar
            {127.5, 115,   20,  20,  Static},  // 9: under the top frame
            {10,    250,   10,  300, Static},  // 10: left frame
            {310,   250,   10,  300, Static},  // 11: right frame
            {160,   100,   310, 10,  Static},  // 12: top frame
            {160,   400,   310, 10,  Static},  // 13: bottom frame
        },
        .movers = {
            // mover 1, after wall 2 in creation order; sideways across the upper field
            {.obstacle = {76.5, 190, 40, 40, Heavy},
             .steps = {
                 // delayMs, targetX, targetY
                 {2000, 240,  unchanged},
                 {2000, 76.5, unchanged},
             }},
        },
    };
}

}  // namespace quadrivo
