// The row of level 5.
#include "levels/level_rows.h"

namespace quadrivo {

LevelSpec makeLevel5() {
    using enum BodyKind;
    return {
        .levelNumber = 5,
        .blueStart = {92, 205},
        .redStart = {295, 297},
        .blockDensity = 10000,
        .blockFriction = 0,
        .impulse = 128000,
        .starThresholds = {14, 30, 40},
        .parSeconds = 35,
        .swipeRearmMs = 250,
        .resultsDelayMs = 1500,
        .controlsLockMs = 0,
        .showsTutorial = false,
        .showsClosingScreen = false,
        .walls = {
            // centreX, centreY, width, height, bodyKind
            {40,    115,    60,  30,  Static},  // 1: obstacle
            {195,   110,    50,  40,  Static},  // 2: obstacle
            {164,   120,    20,  60,  Static},  // 3: obstacle
            {264,   115,    90,  30,  Static},  // 4: obstacle
            {285,   128,    40,  50,  Static},  // 5: obstacle
            {100,   184.5,  60,  20,  Static},  // 6: obstacle
            {25,    255,    20,  20,  Static},  // 7: obstacle
            {70,    195,    20,  40,  Static},  // 8: obstacle
            {75,    320,    30,  20,  Static},  // 9: obstacle
            {75,    340,    30,  24,  Static},  // 10: obstacle
            {70,    320,    20,  60,  Static},  // 11: obstacle
            {100,   361,    80,  18,  Static},  // 12: obstacle, 18 high
            {150,   340,    130, 60,  Static},  // 13: obstacle
            {285,   355,    40,  90,  Static},  // 14: obstacle
            {295,   255,    20,  20,  Static},  // 15: obstacle
            {173.9, 205.01, 40,  20,  Static},  // 16: obstacle, at (173.9, 205.01) exactly
            {10,    250,    10,  300, Static},  // 17: left frame
            {310,   250,    10,  300, Static},  // 18: right frame
            {160,   95,     310, 10,  Static},  // 19: top frame
            {160,   400,    310, 10,  Static},  // 20: bottom frame
        },
        .movers = {},
    };
}

}  // namespace quadrivo
