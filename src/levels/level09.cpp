// The row of level 9.
#include "levels/level_rows.h"

namespace quadrivo {

LevelSpec makeLevel9() {
    using enum BodyKind;
    return {
        .levelNumber = 9,
        .blueStart = {295, 167},
        .redStart = {295, 115},
        .blockDensity = 10000,
        .blockFriction = 0,
        .impulse = 135000,
        .starThresholds = {30, 45, 60},
        .parSeconds = 42,
        .swipeRearmMs = 250,
        .resultsDelayMs = 1500,
        .controlsLockMs = 0,
        .showsTutorial = false,
        .showsClosingScreen = false,
        .walls = {
            // centreX, centreY, width, height, bodyKind
            {68.5, 363.5, 46,  20,  Static},  // 1: obstacle
            {280,  142,   50,  30,  Static},  // 2: obstacle between the blocks
            {210,  115,   10,  25,  Static},  // 3: obstacle, reaches into the top frame
            {110,  130,   10,  70,  Static},  // 4: obstacle, reaches into the top frame
            {250,  170,   10,  30,  Static},  // 5: obstacle, wholly inside wall 14
            {75,   160,   70,  10,  Static},  // 6: obstacle
            {210,  360,   10,  80,  Static},  // 7: obstacle, reaches into the bottom frame
            {118,  380,   10,  30,  Static},  // 8: obstacle
            {185,  175,   10,  40,  Static},  // 9: obstacle
            {175,  195,   30,  10,  Static},  // 10: obstacle
            {180,  290,   60,  10,  Static},  // 11: obstacle
            {149,  310,   10,  30,  Static},  // 12: obstacle
            {115,  260,   40,  70,  Static},  // 13: obstacle
            {245,  205,   20,  100, Static},  // 14: obstacle
            {235,  255,   40,  18,  Static},  // 15: obstacle, 18 high
            {81.5, 340,   20,  30,  Static},  // 16: obstacle
            {25,   256,   20,  20,  Static},  // 17: obstacle
            {215,  160,   50,  10,  Static},  // 18: obstacle
            {135,  290,   70,  10,  Static},  // 19: obstacle
            {86.5, 325,   30,  10,  Static},  // 20: obstacle
            {109,  310,   28,  40,  Static},  // 21: obstacle
            {10,   250,   10,  300, Static},  // 22: left frame
            {310,  250,   10,  300, Static},  // 23: right frame
            {160,  100,   310, 10,  Static},  // 24: top frame
            {160,  400,   310, 10,  Static},  // 25: bottom frame
        },
        .movers = {},
    };
}

}  // namespace quadrivo
