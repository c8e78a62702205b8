// The row of level 14.
#include "levels/level_rows.h"

namespace quadrivo {

LevelSpec makeLevel14() {
    using enum BodyKind;
    return {
        .levelNumber = 14,
        .blueStart = {26, 111},
        .redStart = {27, 303},
        .blockDensity = 10000,
        .blockFriction = 0,
        .impulse = 128000,
        .starThresholds = {16, 30, 50},
        .parSeconds = 35,
        .swipeRearmMs = 250,
        .resultsDelayMs = 1500,
        .controlsLockMs = 0,
        .showsTutorial = false,
        .showsClosingScreen = false,
        .walls = {
            // centreX, centreY, width, height, bodyKind
            {21,     235,   30,  50,  Static},  // 1: obstacle, reaches into the left frame
            {140,    160,   60,  20,  Static},  // 2: obstacle
            {220,    160,   120, 20,  Static},  // 3: obstacle
            {230,    110,   20,  20,  Static},  // 4: hangs from the top frame
            {263.5,  252,   40,  80,  Static},  // 5: obstacle
            {110,    190,   20,  80,  Static},  // 6: obstacle
            {160.5,  343.5, 206, 20,  Static},  // 7: obstacle
            {253.51, 323.5, 20,  20,  Static},  // 8: stands on wall 7, at x 253.51 exactly
            {21,     333.5, 30,  40,  Static},  // 9: obstacle, reaches into the left frame
            {295,    385,   20,  20,  Static},  // 10: bottom-right corner
            {295,    343.5, 20,  20,  Static},  // 11: against the right frame
            {160.5,  385,   206, 20,  Static},  // 12: lies on the bottom frame
            {10,     250,   10,  300, Static},  // 13: left frame
            {310,    250,   10,  300, Static},  // 14: right frame
            {160,    95,    310, 10,  Static},  // 15: top frame
            {160,    400,   310, 10,  Static},  // 16: bottom frame
        },
        .movers = {},
    };
}

}  // namespace quadrivo
