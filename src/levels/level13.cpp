// The row of level 13.
#include "levels/level_rows.h"

namespace quadrivo {

LevelSpec makeLevel13() {
    using enum BodyKind;
    return {
        .levelNumber = 13,
        .blueStart = {25, 225},  // starts inside wall 2
        .redStart = {185, 385},  // starts inside wall 13
        .blockDensity = 10000,
        .blockFriction = 0,
        .impulse = 128000,
        .starThresholds = {24, 35, 50},
        .parSeconds = 40,
        .swipeRearmMs = 250,
        .resultsDelayMs = 1500,
        .controlsLockMs = 0,
        .showsTutorial = false,
        .showsClosingScreen = false,
        .walls = {
            // centreX, centreY, width, height, bodyKind
            {112,   120.8, 20,  50,  Static},  // 1: obstacle
            {36,    214,   45,  20,  Static},  // 2: obstacle; the blue block starts 9 inside it
            {295,   144,   20,  80,  Static},  // 3: obstacle
            {295,   321,   20,  150, Static},  // 4: obstacle
            {202.5, 193.9, 40,  20,  Static},  // 5: obstacle
            {180,   136,   40,  20,  Static},  // 6: obstacle
            {67.5,  245,   20,  40,  Static},  // 7: obstacle
            {87.5,  244.9, 30,  40,  Static},  // 8: obstacle, 0.1 higher than wall 7
            {121,   275,   38,  60,  Static},  // 9: obstacle
            {192.5, 235,   20,  20,  Static},  // 10: obstacle
            {36,    374,   45,  42,  Static},  // 11: obstacle
            {181,   343,   158, 20,  Static},  // 12: obstacle
            {192.5, 385,   20,  20,  Static},  // 13: obstacle; the red block starts 12.5 inside it
            {10,    250,   10,  300, Static},  // 14: left frame
            {310,   250,   10,  300, Static},  // 15: right frame
            {160,   100,   310, 10,  Static},  // 16: top frame
            {160,   400,   310, 10,  Static},  // 17: bottom frame
        },
        .movers = {},
    };
}

}  // namespace quadrivo
