// The row of level 12.
#include "levels/level_rows.h"

namespace quadrivo {

LevelSpec makeLevel12() {
    using enum BodyKind;
    return {
        .levelNumber = 12,
        .blueStart = {120, 350},  // starts inside walls 4 and 5
        .redStart = {294, 136},
        .blockDensity = 10000,
        .blockFriction = 0,
        .impulse = 128000,
        .starThresholds = {13, 30, 50},
        .parSeconds = 32,
        .swipeRearmMs = 250,
        .resultsDelayMs = 1500,
        .controlsLockMs = 0,
        .showsTutorial = false,
        .showsClosingScreen = false,
        .walls = {
            // centreX, centreY, width, height, bodyKind
            {65,    115,   100, 20,  Static},  // 1: obstacle
            {231.5, 115,   150, 20,  Static},  // 2: obstacle
            {45,    185,   70,  120, Static},  // 3: obstacle
            {87.5,  363.5, 95,  20,  Static},  // 4: obstacle; the blue block starts 6.5 inside it
            {77.5,  343.5, 75,  20,  Static},  // 5: obstacle; the blue block starts 5 inside it
            {60,    314,   40,  42,  Static},  // 6: obstacle
            {231.5, 376,   150, 45,  Static},  // 7: obstacle
            {295,   300,   20,  110, Static},  // 8: obstacle
            {200,   322,   40,  20,  Static},  // 9: obstacle
            {125,   235,   20,  20,  Static},  // 10: obstacle
            {189.9, 135,   20,  20,  Static},  // 11: obstacle, at x 189.9 exactly
            {10,    250,   10,  300, Static},  // 12: left frame
            {310,   250,   10,  300, Static},  // 13: right frame
            {160,   100,   310, 10,  Static},  // 14: top frame
            {160,   400,   310, 10,  Static},  // 15: bottom frame
        },
        .movers = {},
    };
}

}  // namespace quadrivo
