// The row of level 15.
#include "levels/level_rows.h"

namespace quadrivo {

LevelSpec makeLevel15() {
    using enum BodyKind;
    return {
        .levelNumber = 15,
        .blueStart = {264.5, 163.5},
        .redStart = {200, 310},  // starts inside walls 8 and 10
        .blockDensity = 10000,
        .blockFriction = 0,
        .impulse = 128000,
        .starThresholds = {19, 30, 50},
        .parSeconds = 35,
        .swipeRearmMs = 250,
        .resultsDelayMs = 1500,
        .controlsLockMs = 0,
        .showsTutorial = false,
        .showsClosingScreen = false,
        .walls = {
            // centreX, centreY, width, height, bodyKind
            {90,    329.9, 80,  40,  Static},  // 1: obstacle
            {53,    309,   30,  80,  Static},  // 2: obstacle, reaches into the left frame
            {78,    195.5, 20,  50,  Static},  // 3: obstacle
            {98,    225.5, 60,  20,  Static},  // 4: obstacle
            {220.5, 199,   20,  50,  Static},  // 5: obstacle
            {180,   184,   100, 20,  Static},  // 6: obstacle
            {220.5, 300,   20,  60,  Static},  // 7: obstacle
            {200,   320,   60,  20,  Static},  // 8: obstacle; the red block starts 10 inside it
            {231,   279,   40,  20,  Static},  // 9: obstacle
            {210.5, 335,   40,  40,  Static},  // 10: obstacle; the red block's corner starts inside it
            {266.9, 375,   30,  30,  Static},  // 11: obstacle, reaches into the right and bottom frame
            {264,   184,   22,  20,  Static},  // 12: obstacle
            {140,   172,   20,  40,  Static},  // 13: obstacle
            {160,   390,   310, 20,  Static},  // 14: bottom frame, 20 thick
            {25,    250,   40,  300, Static},  // 15: left frame, 40 thick
            {295,   250,   40,  300, Static},  // 16: right frame, 40 thick
            {160,   110,   310, 20,  Static},  // 17: top frame, 20 thick
            {80,    350,   100, 60,  Static},  // 18: obstacle, reaches into the left frame
        },
        .movers = {},
    };
}

}  // namespace quadrivo
